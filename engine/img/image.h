// Image readers: uncompressed TGA (8-bit palette or grey, 16, 24, 32 bits)
// and baseline JPEG, read from memory and converted on request into the
// packed pixel layout the caller asks for (RGB565 for sprites, 8-bit maps
// for alpha).  The file's bytes come from fileLoad and are owned by the
// reader once handed to Load.
#pragma once

#include <cstdint>

class cFileImage {
public:
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int16_t imageCount = 1;
    int32_t frameCount = 0;  // 0 means 1

    cFileImage() = default;
    cFileImage(const cFileImage&) = delete;
    cFileImage& operator=(const cFileImage&) = delete;
    virtual ~cFileImage();

    // fileLoad then Load; 1 when the file is not found.
    virtual int LoadFile(const char* name);
    // Takes ownership of buffer (released with memFree); 0 on success.
    virtual int Load(uint8_t* buffer, int32_t size);
    virtual void FreeData();

    // Converts the source rectangle into the destination rectangle of a
    // buffer of bytesPerPixel-sized pixels (pitch in bytes); each channel
    // goes to its bit count and shift, other bits stay as they were.
    // A destination of another size averages the covered source pixels.
    virtual int ConvertAlpha(int x, int y, int w, int h, void* dst, int dx, int dy, int dw, int dh, int frame,
                             int bytesPerPixel, int pitch, int bits, int shift);
    virtual int ConvertRGB(int x, int y, int w, int h, void* dst, int dx, int dy, int dw, int dh, int frame,
                           int bytesPerPixel, int pitch, int redBits, int greenBits, int blueBits, int alphaBits,
                           int redShift, int greenShift, int blueShift, int alphaShift);
    // 1 when the image has no palette (an 8-bit TGA is then grey).
    virtual int IsGrey();
    // Asked before Load by a caller that will only convert to RGB565: a
    // reader may then decode straight to it.  Other conversions stay exact
    // for channels of at most 5, 6 and 5 bits.
    virtual void PreferRGB565() {}

protected:
    // Fills rgba (4 bytes per pixel: r, g, b, alpha source) for w pixels
    // of top-down row y from column x.  False when the row cannot be read.
    virtual bool FetchRow(int y, int x, int w, uint8_t* rgba) = 0;
    // Whether ConvertAlpha has a source at all.
    virtual bool HasAlphaSource() { return false; }
    // The two conversions sprites need, a row at a time without the
    // channel-by-channel path: w RGB565 pixels (red 11, green 5, blue 0)
    // or w alpha bytes of top-down row y from column x.  1 done, 0 the row
    // cannot be read, -1 no such form here (the general path runs).
    virtual int FetchRow565(int, int, int, uint16_t*) { return -1; }
    virtual int FetchRowAlpha(int, int, int, uint8_t*) { return -1; }

private:
    int Convert(int x, int y, int w, int h, void* dst, int dx, int dy, int dw, int dh, int bytesPerPixel, int pitch,
                const int* bits, const int* shifts, const int* channels, int channelCount);
    // The row forms above for a whole-size conversion; false when the
    // reader has none and the general path must run.
    bool ConvertRows(int x, int y, int w, int h, uint8_t* out, int dx, int dy, int pitch, bool alpha);
};

class cTGAImage : public cFileImage {
public:
    ~cTGAImage() override;
    int Load(uint8_t* buffer, int32_t size) override;
    void FreeData() override;
    int IsGrey() override;

    uint8_t header[12] = {};
    uint8_t descriptor = 0;

protected:
    bool FetchRow(int y, int x, int w, uint8_t* rgba) override;
    bool HasAlphaSource() override { return true; }
    int FetchRow565(int y, int x, int w, uint16_t* out) override;
    int FetchRowAlpha(int y, int x, int w, uint8_t* out) override;

private:
    // The file row behind top-down row y from column x, or null.
    const uint8_t* RowAt(int y, int x, int w) const;

    uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    const uint8_t* m_palette = nullptr;  // 256 entries of blue, green, red
    const uint8_t* m_pixels = nullptr;
    int32_t m_rowBytes = 0;
    uint16_t m_lut565[256] = {};  // 8-bit pictures: index to RGB565
};

class cJPGImage : public cFileImage {
public:
    ~cJPGImage() override;
    int Load(uint8_t* buffer, int32_t size) override;
    void FreeData() override;
    int IsGrey() override { return 0; }
    // Colour pictures then decode straight to RGB565 (the decoder's own
    // output, the same bytes as converting its RGB); grey ones do not.
    void PreferRGB565() override { m_prefer565 = true; }
    bool IsRGB565() const { return m_is565; }

protected:
    bool FetchRow(int y, int x, int w, uint8_t* rgba) override;
    int FetchRow565(int y, int x, int w, uint16_t* out) override;

private:
    uint8_t* m_pixels = nullptr;  // rows top-down, R G B (or RGB565 words)
    int32_t m_rowBytes = 0;
    bool m_prefer565 = false;
    bool m_is565 = false;
};

// A reader for the file's extension (".tga", ".jpg"), or null.
cFileImage* imgCreateReader(const char* fileName);
