// Uncompressed TGA: 8-bit palette or grey, 16, 24 and 32 bits, rows bottom-up
// or top-down.  Every field is checked against the buffer: a short file
// gives the complete rows it holds, a broken header gives no image.
#include <algorithm>
#include <cstring>

#include "engine/file/file.h"
#include "engine/img/image.h"

namespace {
// TGA_PALETTE_BYTES is 256 entries of three bytes; with TGA_MAX_SIDE a 32-bit row takes at most
// 131068 bytes, so the row size fits an int32_t.
enum { TGA_HEADER = 18, TGA_PALETTE_BYTES = 768, TGA_MAX_SIDE = 32767 };

// 8-bit channels to RGB565, dropping the low bits.
inline uint16_t tgaPack565(unsigned r, unsigned g, unsigned b) {
    // For example r 255, g 128, b 8 become 31, 32 and 1, packed as 0xFC01.
    return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
}  // namespace

cTGAImage::~cTGAImage() { cTGAImage::FreeData(); }

// m_palette and m_pixels point into m_data, so they are cleared with it and not freed themselves.
// A null m_pixels is what makes RowAt refuse rows afterwards.
void cTGAImage::FreeData() {
    if (m_data) memFree(m_data);
    m_data = nullptr;
    m_size = 0;
    m_palette = nullptr;
    m_pixels = nullptr;
    m_rowBytes = 0;
    width = height = bitsPerPixel = 0;
}

int cTGAImage::IsGrey() { return m_palette ? 0 : 1; }

// A refused header also returns 0: the buffer stays owned until FreeData, but width and height
// remain zero and m_pixels null, so there are no rows to fetch.
int cTGAImage::Load(uint8_t* buffer, int32_t size) {
    FreeData();
    m_data = buffer;
    // A null buffer or negative size counts as zero bytes, so the size test below also guards the
    // reads from m_data.
    m_size = buffer ? std::max<int32_t>(size, 0) : 0;
    std::memset(header, 0, sizeof(header));
    descriptor = 0;
    if (m_size < TGA_HEADER) return 0;
    std::memcpy(header, m_data, sizeof(header));
    const int idLength = m_data[0];
    const int mapType = m_data[1];
    // Low byte first: 0x40, 0x01 gives 320.
    const int w = m_data[12] | (m_data[13] << 8);
    const int h = m_data[14] | (m_data[15] << 8);
    const int bpp = m_data[16];
    descriptor = m_data[17];

    int32_t offset = TGA_HEADER + idLength;
    if (mapType == 1) {
        // Without an id field the palette ends at byte 786, so a 785-byte file is refused here (18
        // > 17).
        if (offset > m_size - TGA_PALETTE_BYTES) return 0;
        m_palette = m_data + offset;
        offset += TGA_PALETTE_BYTES;
    }
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (w <= 0 || h <= 0 || w > TGA_MAX_SIDE || h > TGA_MAX_SIDE || offset > m_size) return 0;
    const int32_t rowBytes = w * (bpp / 8);
    // rowBytes is at least 1 after the checks above. With 300-byte rows and 1000 bytes left, three
    // rows are kept.
    const int32_t rows = std::min<int32_t>(h, (m_size - offset) / rowBytes);
    if (rows <= 0) return 0;
    m_pixels = m_data + offset;
    m_rowBytes = rowBytes;
    width = w;
    height = rows;  // a short file keeps the rows it has
    bitsPerPixel = bpp;
    if (bpp == 8)
        for (int i = 0; i < 256; ++i) {
            const uint8_t* e = m_palette ? m_palette + i * 3 : nullptr;
            // Palette entries are stored blue first, so e[2] is red. Without a palette the index
            // is the grey level: 200 gives 0xCE59.
            m_lut565[i] = e ? tgaPack565(e[2], e[1], e[0]) : tgaPack565(i, i, i);
        }
    return 0;
}

const uint8_t* cTGAImage::RowAt(int y, int x, int w) const {
    if (!m_pixels || y < 0 || y >= height || x < 0 || w < 0 || x + w > width) return nullptr;
    const bool topDown = (descriptor & 0x20) != 0;
    // Bottom-up files store the lowest row first. If 60 of 100 rows are present, height is 60 and
    // y 0 reads file row 59.
    const int fileRow = topDown ? y : height - 1 - y;
    return m_pixels + (size_t)fileRow * m_rowBytes + (size_t)x * (bitsPerPixel / 8);
}

int cTGAImage::FetchRow565(int y, int x, int w, uint16_t* out) {
    const uint8_t* p = RowAt(y, x, w);
    if (!p) return 0;
    switch (bitsPerPixel) {
        case 8:
            for (int i = 0; i < w; ++i) out[i] = m_lut565[p[i]];
            break;
        case 16:
            // Five bits a channel: green gains a low zero bit.
            for (int i = 0; i < w; ++i, p += 2) {
                const unsigned v = p[0] | (p[1] << 8);
                // Red sits in bits 10 to 14, green in 5 to 9, blue in 0 to 4; bit 15 is ignored.
                // 0x7FFF gives 0xFFDF.
                out[i] = (uint16_t)((((v >> 10) & 31) << 11) | (((v >> 5) & 31) << 6) | (v & 31));
            }
            break;
        case 24:
            for (int i = 0; i < w; ++i, p += 3) out[i] = tgaPack565(p[2], p[1], p[0]);
            break;
        default:
            for (int i = 0; i < w; ++i, p += 4) out[i] = tgaPack565(p[2], p[1], p[0]);
            break;
    }
    return 1;
}

// Each depth must give the same byte that FetchRow puts in rgba[3], or the row path and the
// general path would disagree.
int cTGAImage::FetchRowAlpha(int y, int x, int w, uint8_t* out) {
    const uint8_t* p = RowAt(y, x, w);
    if (!p) return 0;
    switch (bitsPerPixel) {
        case 8:
            // A grey picture is its own alpha; a palette gives its blue.
            if (!m_palette) std::memcpy(out, p, (size_t)w);
            else
                for (int i = 0; i < w; ++i) out[i] = m_palette[p[i] * 3];
            break;
        case 16:
            // Blue lies wholly in the low five bits of the first byte, so the second is not read.
            for (int i = 0; i < w; ++i, p += 2) out[i] = (uint8_t)((p[0] & 31) << 3);
            break;
        case 24:
            for (int i = 0; i < w; ++i, p += 3) out[i] = p[0];
            break;
        default:
            for (int i = 0; i < w; ++i, p += 4) out[i] = p[3];
            break;
    }
    return 1;
}

// Five-bit channels are widened by a shift, so 31 becomes 248. Packing that to RGB565 gives the
// same bits as FetchRow565.
bool cTGAImage::FetchRow(int y, int x, int w, uint8_t* rgba) {
    const uint8_t* p = RowAt(y, x, w);
    if (!p) return false;
    const int bytes = bitsPerPixel / 8;
    for (int i = 0; i < w; ++i, p += bytes, rgba += 4) {
        switch (bitsPerPixel) {
            case 8: {
                const int idx = p[0];
                if (m_palette) {
                    const uint8_t* e = m_palette + idx * 3;
                    rgba[0] = e[2], rgba[1] = e[1], rgba[2] = e[0], rgba[3] = e[0];
                } else {
                    rgba[0] = rgba[1] = rgba[2] = rgba[3] = (uint8_t)idx;
                }
                break;
            }
            case 16: {
                const unsigned v = p[0] | (p[1] << 8);
                rgba[0] = (uint8_t)(((v >> 10) & 31) << 3);
                rgba[1] = (uint8_t)(((v >> 5) & 31) << 3);
                rgba[2] = (uint8_t)((v & 31) << 3);
                rgba[3] = rgba[2];
                break;
            }
            case 24:
                rgba[0] = p[2], rgba[1] = p[1], rgba[2] = p[0], rgba[3] = p[0];
                break;
            default:
                rgba[0] = p[2], rgba[1] = p[1], rgba[2] = p[0], rgba[3] = p[3];
                break;
        }
    }
    return true;
}
