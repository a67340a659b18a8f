// xvfb_input_frame SHOT.png PICTURE.jpg: exit 0 when the screenshot shows
// the picture (its top-left 800 x 600), as the 16-bit display can draw it.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// After <cstdio>: the JPEG header needs FILE and size_t.
#include <jpeglib.h>
#include <png.h>

#include <vector>

namespace {

constexpr int kW = 800, kH = 600;

// RGB bytes, 3 a pixel; empty when the file does not read.
std::vector<unsigned char> ReadPng(const char* path, int* w, int* h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path)) return {};
    // Set between the two read calls: it makes libpng convert whatever the file holds to 8-bit
    // RGB, and PNG_IMAGE_SIZE below depends on it (800 x 600 gives 1,440,000 bytes).
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
        png_image_free(&img);
        return {};
    }
    *w = (int)img.width;
    *h = (int)img.height;
    return px;
}

// mgr must stay the first member: OnJpegError casts the library's pointer to it back to the whole
// struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would exit the process; an error handler must not
// return, so it jumps back into ReadJpeg.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

std::vector<unsigned char> ReadJpeg(const char* path, int* w, int* h) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return {};
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    std::vector<unsigned char> px;
    // Armed before the first decoder call that can fail; an error in any later one lands here and
    // yields an empty result.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // After the header, which sets the default colour space, and before decompression starts,
    // which fixes the output layout.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *w = (int)cinfo.output_width;
    *h = (int)cinfo.output_height;
    px.resize((size_t)*w * (size_t)*h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = px.data() + (size_t)cinfo.output_scanline * (size_t)*w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return px;
}

}  // namespace

// Exits with 2 for wrong usage and 1 for an unreadable file, a wrong size or a differing picture.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xvfb_input_frame SHOT.png PICTURE.jpg\n");
        return 2;
    }
    int sw = 0, sh = 0, pw = 0, ph = 0;
    const std::vector<unsigned char> shot = ReadPng(argv[1], &sw, &sh);
    const std::vector<unsigned char> pic = ReadJpeg(argv[2], &pw, &ph);
    if (shot.empty() || pic.empty()) {
        std::fprintf(stderr, "cannot read %s\n", shot.empty() ? argv[1] : argv[2]);
        return 1;
    }
    if (sw != kW || sh != kH || pw < kW || ph < kH) {
        std::fprintf(stderr, "sizes: frame %d x %d, picture %d x %d\n", sw, sh, pw, ph);
        return 1;
    }
    // The display keeps 5 or 6 bits a channel: compare the mean distance.
    double diff = 0;
    // Each image has its own row length: with a picture 1024 wide, row 1 starts at byte 2400 in
    // the frame but 3072 in the picture.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW * 3; ++x)
            diff += std::abs((int)shot[(size_t)y * kW * 3 + x] - (int)pic[(size_t)y * pw * 3 + x]);
    const double mean = diff / (kW * kH * 3);
    // Cutting a channel to 5 bits loses at most 7 (255 becomes 248), so rounding down alone stays
    // under this limit.
    if (mean >= 8.0) {
        std::fprintf(stderr, "mean channel distance %.2f (at most 8 expected)\n", mean);
        return 1;
    }
    return 0;
}
