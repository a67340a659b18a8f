// Baseline JPEG through libjpeg, from memory.  The error exit jumps back
// into Load, which then holds nothing: a failed decode is no image.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/file/file.h"
#include "engine/img/image.h"

namespace {

// Larger pictures than this are refused: the compressed size does not
// bound what a header can ask for.
constexpr int64_t JPG_MAX_PIXELS = 4096 * 4096;

struct sJpegError {
    jpeg_error_mgr pub;
    jmp_buf back;
};

void jpgErrorExit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    longjmp(reinterpret_cast<sJpegError*>(cinfo->err)->back, 1);
}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void jpgInitSource(j_decompress_ptr) {}
void jpgTermSource(j_decompress_ptr) {}

// Nothing more to read: hand over an end-of-image marker so that a
// truncated file ends with a warning instead of an error.
boolean jpgFillInput(j_decompress_ptr cinfo) {
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    if (cinfo->err->emit_message) {
        cinfo->err->msg_code = JWRN_JPEG_EOF;
        (*cinfo->err->emit_message)(reinterpret_cast<j_common_ptr>(cinfo), -1);
    }
    return TRUE;
}

void jpgSkipInput(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if ((size_t)count >= src->bytes_in_buffer) {
        src->next_input_byte += src->bytes_in_buffer;
        src->bytes_in_buffer = 0;
    } else {
        src->next_input_byte += count;
        src->bytes_in_buffer -= (size_t)count;
    }
}

}  // namespace

cJPGImage::~cJPGImage() { cJPGImage::FreeData(); }

void cJPGImage::FreeData() {
    std::free(m_pixels);
    m_pixels = nullptr;
    m_rowBytes = 0;
    m_is565 = false;
    width = height = bitsPerPixel = 0;
}

int cJPGImage::Load(uint8_t* buffer, int32_t size) {
    FreeData();
    if (!buffer || size <= 0) {
        if (buffer) memFree(buffer);
        return 1;
    }
    jpeg_decompress_struct cinfo;
    sJpegError err;
    jpeg_source_mgr src;
    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpgErrorExit;
    if (setjmp(err.back)) {
        jpeg_destroy_decompress(&cinfo);
        memFree(buffer);
        FreeData();
        return 1;
    }
    jpeg_create_decompress(&cinfo);
    src.next_input_byte = buffer;
    src.bytes_in_buffer = (size_t)size;
    src.init_source = jpgInitSource;
    src.fill_input_buffer = jpgFillInput;
    src.skip_input_data = jpgSkipInput;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = jpgTermSource;
    cinfo.src = &src;
    jpeg_read_header(&cinfo, TRUE);
    // Refuse a picture too large before decoding starts: a progressive
    // stream would otherwise hold every coefficient of the whole picture.
    if ((int64_t)cinfo.image_width * cinfo.image_height > JPG_MAX_PIXELS) {
        jpeg_destroy_decompress(&cinfo);
        memFree(buffer);
        return 1;
    }
    // Grey pictures come out as grey RGB, so every JPEG has three bytes.
    // Colour pictures can come out as RGB565 instead: the decoder packs
    // the same RGB it would give, when it does not dither.
    const bool direct = m_prefer565 && cinfo.jpeg_color_space == JCS_YCbCr && cinfo.num_components == 3;
    cinfo.out_color_space = direct ? JCS_RGB565 : JCS_RGB;
    if (direct) cinfo.dither_mode = JDITHER_NONE;
    jpeg_start_decompress(&cinfo);
    const int w = (int)cinfo.output_width, h = (int)cinfo.output_height, comps = cinfo.output_components;
    // RGB565 still counts three components, packed in two bytes.
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || (int64_t)w * h > JPG_MAX_PIXELS || comps != 3) {
        jpeg_destroy_decompress(&cinfo);
        memFree(buffer);
        return 1;
    }
    m_rowBytes = w * (direct ? 2 : 3);
    m_pixels = static_cast<uint8_t*>(std::calloc((size_t)h, (size_t)m_rowBytes));
    if (!m_pixels) {
        jpeg_destroy_decompress(&cinfo);
        memFree(buffer);
        FreeData();
        return 1;
    }
    JSAMPARRAY rowBuf = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                    (JDIMENSION)m_rowBytes, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION row = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, rowBuf, 1) != 1) break;
        std::memcpy(m_pixels + (size_t)row * m_rowBytes, rowBuf[0], (size_t)m_rowBytes);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    memFree(buffer);
    width = w;
    height = h;
    bitsPerPixel = 24;
    m_is565 = direct;
    return 0;
}

bool cJPGImage::FetchRow(int y, int x, int w, uint8_t* rgba) {
    if (!m_pixels || y < 0 || y >= height || x < 0 || w < 0 || x + w > width) return false;
    if (m_is565) {
        // The dropped low bits come back as zeros.
        const uint8_t* p = m_pixels + (size_t)y * m_rowBytes + (size_t)x * 2;
        for (int i = 0; i < w; ++i, p += 2, rgba += 4) {
            uint16_t v;
            std::memcpy(&v, p, 2);
            rgba[0] = (uint8_t)((v >> 11) << 3), rgba[1] = (uint8_t)(((v >> 5) & 63) << 2);
            rgba[2] = (uint8_t)((v & 31) << 3), rgba[3] = 255;
        }
        return true;
    }
    const uint8_t* p = m_pixels + (size_t)y * m_rowBytes + (size_t)x * 3;
    for (int i = 0; i < w; ++i, p += 3, rgba += 4) {
        rgba[0] = p[0], rgba[1] = p[1], rgba[2] = p[2], rgba[3] = 255;
    }
    return true;
}

int cJPGImage::FetchRow565(int y, int x, int w, uint16_t* out) {
    if (!m_pixels || y < 0 || y >= height || x < 0 || w < 0 || x + w > width) return 0;
    if (m_is565) {
        std::memcpy(out, m_pixels + (size_t)y * m_rowBytes + (size_t)x * 2, (size_t)w * 2);
        return 1;
    }
    const uint8_t* p = m_pixels + (size_t)y * m_rowBytes + (size_t)x * 3;
    for (int i = 0; i < w; ++i, p += 3)
        out[i] = (uint16_t)(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    return 1;
}
