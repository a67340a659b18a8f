/*
 * Encodes canvases into files under the output folder, naming the relative path on stderr when a
 * write fails, and builds strip names such as "a|80|6".
 */
#include "tools/sampledata/sd_day_paint.h"

#include <cstdio>

#include "tools/sampledata/sd_image.h"

namespace {

bool reported(bool ok, const std::string& rel) {
    if (!ok) std::fprintf(stderr, "sampledata: cannot write %s\n", rel.c_str());
    return ok;
}

}  // namespace

bool sdDayTga(const std::string& outDir, const std::string& rel, const SdCanvas& c) {
    return reported(sdWriteTga32(outDir + "/" + rel, c.picture(), true), rel);
}

bool sdDayJpeg(const std::string& outDir, const std::string& rel, const SdCanvas& c) {
    SdPicture p = c.picture();
    // Only fully clear pixels change, and they stay clear; soft edge pixels keep their colour.
    for (SdRgba& px : p.px)
        if (px.a == 0) px = {128, 128, 128, 0};
    return reported(sdWriteJpegWithAlpha(outDir + "/" + rel, p, 90), rel);
}

std::string sdStripName(const std::string& file, int period, int count) {
    return file + "|" + std::to_string(period) + "|" + std::to_string(count);
}
