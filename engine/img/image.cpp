// Reader base: channel conversion shared by both readers, and the reader
// chosen by extension.
#include "engine/img/image.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file.h"
#include "engine/util/str.h"

cFileImage::~cFileImage() = default;

// Returns 0 on success, 1 when the file is empty or cannot be read, and otherwise what Load
// returns. The buffer passes to Load, which has to free it even when decoding fails.
int cFileImage::LoadFile(const char* name) {
    uint8_t* buffer = nullptr;
    int32_t size = fileLoad(name, &buffer);
    if (!buffer || size <= 0) {
        if (buffer) memFree(buffer);
        return 1;
    }
    return Load(buffer, size);
}

// The base knows no format, so it fails, but it still frees the buffer it was given to keep to
// that ownership rule.
int cFileImage::Load(uint8_t* buffer, int32_t) {
    if (buffer) memFree(buffer);
    return -1;
}

void cFileImage::FreeData() {}

// With this answer LoadAlpha reports the picture as not gray scale.
int cFileImage::IsGrey() { return 0; }

namespace {

// Assembles the bytes lowest first, whatever the alignment or the machine's byte order: 0x34, 0x12
// gives 0x1234.
inline uint32_t readPixel(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= (uint32_t)p[i] << (8 * i);
    return v;
}

inline void writePixel(uint8_t* p, int bytes, uint32_t v) {
    for (int i = 0; i < bytes; ++i) p[i] = (uint8_t)(v >> (8 * i));
}

// Drops the low bits of an 8-bit value down to `bits` (at most 8).
inline uint32_t reduce(uint32_t v8, int bits) { return bits >= 8 ? v8 : (v8 >> (8 - bits)); }

}  // namespace

// Fast path in which the reader writes finished rows itself. A negative result means it cannot
// supply them, and Convert then falls back to its general loop.
bool cFileImage::ConvertRows(int x, int y, int w, int h, uint8_t* out, int dx, int dy, int pitch, bool alpha) {
    std::vector<uint16_t> scratch;
    for (int j = 0; j < h; ++j) {
        uint8_t* p = out + (size_t)(dy + j) * pitch + (size_t)dx * (alpha ? 1 : 2);
        int got;
        if (alpha) {
            got = FetchRowAlpha(y + j, x, w, p);
        } else if (reinterpret_cast<uintptr_t>(p) % alignof(uint16_t) == 0) {
            got = FetchRow565(y + j, x, w, reinterpret_cast<uint16_t*>(p));
        } else {
            // A uint16_t pointer to an odd address must not be written through, so the row is
            // built in scratch and copied bytewise. It is copied only when the fetch returned 1;
            // otherwise the destination row stays as it was.
            scratch.resize((size_t)w);
            got = FetchRow565(y + j, x, w, scratch.data());
            if (got == 1) std::memcpy(p, scratch.data(), (size_t)w * 2);
        }
        if (got < 0) return false;  // only ever on the first row
    }
    return true;
}

// Entry c of bits, shifts and channels describes one output field: its width, its position, and
// which of the four bytes per fetched pixel feeds it. Returns -1 before writing anything if the
// arguments do not fit, else 0, even if single rows could not be fetched.
int cFileImage::Convert(int x, int y, int w, int h, void* dst, int dx, int dy, int dw, int dh, int bytesPerPixel,
                        int pitch, const int* bits, const int* shifts, const int* channels, int channelCount) {
    if (!dst || w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return -1;
    // Written as width - w because x + w could overflow.
    if (x < 0 || y < 0 || dx < 0 || dy < 0 || x > width - w || y > height - h) return -1;
    if (bytesPerPixel < 1 || bytesPerPixel > 4 || pitch < dw * bytesPerPixel) return -1;
    uint32_t masks[4];
    for (int c = 0; c < channelCount; ++c) {
        if (bits[c] < 0 || bits[c] > 8 || shifts[c] < 0 || shifts[c] + bits[c] > 8 * bytesPerPixel) return -1;
        // Five bits at shift 11 give the mask 0xF800.
        masks[c] = ((1u << bits[c]) - 1u) << shifts[c];
    }
    uint8_t* out = static_cast<uint8_t*>(dst);
    std::vector<uint8_t> row((size_t)w * 4);
    // Reads the pixel back first, so bits outside the masks survive. A value of 200 reduced to 5
    // bits is 25, and at shift 11 it is stored as 0xC800.
    auto store = [&](uint8_t* p, const uint32_t* v8) {
        uint32_t v = readPixel(p, bytesPerPixel);
        for (int c = 0; c < channelCount; ++c) {
            if (!bits[c]) continue;
            v = (v & ~masks[c]) | ((reduce(v8[c], bits[c]) << shifts[c]) & masks[c]);
        }
        writePixel(p, bytesPerPixel, v);
    };
    if (dw == w && dh == h) {
        // The two layouts sprites are made of go a row at a time.
        const bool rgb565 = channelCount == 3 && bytesPerPixel == 2 && bits[0] == 5 && bits[1] == 6 &&
                            bits[2] == 5 && shifts[0] == 11 && shifts[1] == 5 && shifts[2] == 0 && channels[0] == 0 &&
                            channels[1] == 1 && channels[2] == 2;
        const bool alpha8 = channelCount == 1 && bytesPerPixel == 1 && bits[0] == 8 && shifts[0] == 0 &&
                            channels[0] == 3;
        // When ConvertRows declines, the loop below does the whole area again from its first row.
        if ((rgb565 || alpha8) && ConvertRows(x, y, w, h, out, dx, dy, pitch, alpha8)) return 0;
        for (int j = 0; j < h; ++j) {
            if (!FetchRow(y + j, x, w, row.data())) continue;
            uint8_t* p = out + (size_t)(dy + j) * pitch + (size_t)dx * bytesPerPixel;
            for (int i = 0; i < w; ++i, p += bytesPerPixel) {
                uint32_t v8[4];
                for (int c = 0; c < channelCount; ++c) v8[c] = row[(size_t)i * 4 + channels[c]];
                store(p, v8);
            }
        }
        return 0;
    }
    // Another size: each destination pixel averages the source pixels it
    // covers, stepping in 16.16 fixed point.
    const int64_t stepX = ((int64_t)w << 16) / dw, stepY = ((int64_t)h << 16) / dh;
    std::vector<uint32_t> sums((size_t)dw * 4);
    std::vector<uint32_t> counts((size_t)dw);
    for (int j = 0; j < dh; ++j) {
        // Shrinking 5 rows to 2 averages rows 0 to 1, then 2 to 4.
        int sy0 = (int)((j * stepY) >> 16), sy1 = (int)(((j + 1) * stepY) >> 16);
        // When enlarging, the range can be empty: 2 rows to 4 gives 0 to 0 for the first. It is
        // widened so each destination row has a source.
        if (sy1 <= sy0) sy1 = sy0 + 1;
        if (sy1 > h) sy1 = h;
        std::fill(sums.begin(), sums.end(), 0u);
        std::fill(counts.begin(), counts.end(), 0u);
        for (int sy = sy0; sy < sy1; ++sy) {
            if (!FetchRow(y + sy, x, w, row.data())) continue;
            for (int i = 0; i < dw; ++i) {
                int sx0 = (int)((i * stepX) >> 16), sx1 = (int)(((i + 1) * stepX) >> 16);
                if (sx1 <= sx0) sx1 = sx0 + 1;
                if (sx1 > w) sx1 = w;
                for (int sx = sx0; sx < sx1; ++sx) {
                    for (int c = 0; c < channelCount; ++c) sums[(size_t)i * 4 + c] += row[(size_t)sx * 4 + channels[c]];
                    ++counts[(size_t)i];
                }
            }
        }
        uint8_t* p = out + (size_t)(dy + j) * pitch + (size_t)dx * bytesPerPixel;
        for (int i = 0; i < dw; ++i, p += bytesPerPixel) {
            // None of the source rows could be fetched: the pixel is left alone and a division by
            // zero avoided.
            if (!counts[(size_t)i]) continue;
            uint32_t v8[4];
            for (int c = 0; c < channelCount; ++c) v8[c] = sums[(size_t)i * 4 + c] / counts[(size_t)i];
            store(p, v8);
        }
    }
    return 0;
}

// The unnamed argument is ignored. Alpha is written only if the caller wants alpha bits and the
// source has them; otherwise three channels are converted and the destination's alpha bits are
// left as they are.
int cFileImage::ConvertRGB(int x, int y, int w, int h, void* dst, int dx, int dy, int dw, int dh, int,
                           int bytesPerPixel, int pitch, int redBits, int greenBits, int blueBits, int alphaBits,
                           int redShift, int greenShift, int blueShift, int alphaShift) {
    const int bits[4] = {redBits, greenBits, blueBits, alphaBits};
    const int shifts[4] = {redShift, greenShift, blueShift, alphaShift};
    const int channels[4] = {0, 1, 2, 3};
    return Convert(x, y, w, h, dst, dx, dy, dw, dh, bytesPerPixel, pitch, bits, shifts, channels,
                   alphaBits > 0 && HasAlphaSource() ? 4 : 3);
}

int cFileImage::ConvertAlpha(int x, int y, int w, int h, void* dst, int dx, int dy, int dw, int dh, int,
                             int bytesPerPixel, int pitch, int bits, int shift) {
    // Without alpha in the source the destination is not touched, so it must already hold usable
    // values.
    if (!HasAlphaSource()) return -1;
    const int channels[1] = {3};
    return Convert(x, y, w, h, dst, dx, dy, dw, dh, bytesPerPixel, pitch, &bits, &shift, channels, 1);
}

// Goes by the file name alone, not the contents, and returns null for other extensions. The caller
// owns the reader and deletes it.
cFileImage* imgCreateReader(const char* fileName) {
    if (strMatchExt(fileName, "tga")) return new cTGAImage;
    if (strMatchExt(fileName, "jpg")) return new cJPGImage;
    return nullptr;
}
