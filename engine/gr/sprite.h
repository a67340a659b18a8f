// Sprites and the sprite table.
//
// Every picture is a sprite: one RGB565 buffer holding imageCount images
// stacked vertically, an optional 8-bit alpha map (width bytes per row, the
// rows of all images in turn) and the names it was loaded from.  Sprites are
// shared by key with a reference count in g_spriteTable; entry 0 is the back
// buffer.  The handle every draw call takes is a CSprite* pointing into a
// CSpriteExt (fonts derive from CSpriteExt too).
//
// Pixel storage: "surface" sprites (8/24-bit images, blank sprites, the back
// buffer) own an sGrSurface; "memory" sprites (32-bit images) own a plain
// buffer.  Both live in system memory, so pixels is always reachable and
// Lock/Unlock only keep the old call shape.
#pragma once

#include <cstdint>

#include "engine/util/table.h"

struct sGrSurface;
struct sGrSpans;

struct CSprite {
    int16_t width = 0;        // one image
    int16_t height = 0;       // one image
    char key[128] = {};       // table key (the file name for loaded sprites)
    char file[128] = {};      // image file
    char alphaFile[128] = {}; // separate alpha image
    uint16_t frameCount = 1;  // logical frames, at least 1
    int16_t clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    uint16_t pitch = 0;       // bytes per pixel row
    uint16_t imageCount = 1;  // stored images, at least 1
    uint32_t hasKeyPixels : 1 = 1;  // image holds pixels of value 0 (colour key)
    uint32_t refCount : 31 = 1;
    uint16_t* pixels = nullptr;     // RGB565, pitch bytes per row
    uint8_t* alpha = nullptr;       // null when there is no alpha map
    sGrSurface* surface = nullptr;  // null for memory sprites
    // Pixel rows of the whole buffer as loaded (all images).  grSetFrames
    // divides this, so a lowered clip rectangle cannot shrink the images.
    int16_t loadedHeight = 0;
    // The rows' spans that can change a destination (blit_spans.h), found
    // when the picture is loaded; dropped once the sprite is drawn into.
    sGrSpans* spans = nullptr;
};

class CSpriteExt : public CSprite {
public:
    CSpriteExt() = default;
    virtual ~CSpriteExt();
    CSpriteExt(const CSpriteExt&) = delete;
    CSpriteExt& operator=(const CSpriteExt&) = delete;

    void LoadImage();
    void LoadAlpha();
    void FreeImage();
    void Lock();
    void Unlock();
};

// The back buffer and every sprite surface: a system-memory RGB565 buffer.
struct sGrSurface {
    uint16_t* bits;
    int width;
    int height;
    int pitch;  // bytes
};

// The sprite table: emptied slots are null and reused by the next
// addition; grows by half.  Constant-initialised with 500 slots.
extern CTable<CSpriteExt> g_spriteTable;

extern CSpriteExt* g_renderTarget;

inline CSpriteExt* grSpriteExt(CSprite* handle) { return static_cast<CSpriteExt*>(handle); }

CSprite* grLoadSprite(const char* file, const char* alphaFile, int reload);
CSpriteExt* grInitSprite(CSpriteExt* sprite, const char* alphaFile, const char* file, const char* key);
CSprite* grCreateSprite(int width, int height, const char* name);
void grReleaseSprite(CSprite* handle);
CSpriteExt* grFindSprite(const char* key);
void grSetFrames(CSprite* handle, int frameCount, int imageCount);
int grGetFrameCount(CSprite* handle);
int grGetImageCount(CSprite* handle);
CSpriteExt* grAddRefFont(CSpriteExt* font);
// A target's clip rectangle, never beyond its pixels (all its images).
struct sGrClip {
    int64_t x0, y0, x1, y1;
};
inline sGrClip grTargetClip(const CSprite* t) {
    const int64_t tw = t->width, th = (int64_t)t->height * (t->imageCount ? t->imageCount : 1);
    sGrClip c;
    c.x0 = t->clipX0 > 0 ? t->clipX0 : 0;
    c.y0 = t->clipY0 > 0 ? t->clipY0 : 0;
    c.x1 = t->clipX1 < tw ? t->clipX1 : tw;
    c.y1 = t->clipY1 < th ? t->clipY1 : th;
    return c;
}

CSprite* grSetTarget(CSprite* handle);
CSprite* grGetTarget();
void grSetClip(CSprite* handle, int x0, int y0, int x1, int y1);
void grLogSprites();

// Stored image shown for a frame: (frame mod frameCount) * imageCount / frameCount.
int grImageIndex(const CSprite* sprite, int frame);

// Blit pointers shared by the blitters and rasterisers, set by grSetBlitFrame.
extern uint16_t* g_blitDst;
extern const uint16_t* g_blitSrc;
extern const uint8_t* g_blitAlpha;  // null when the source has no alpha map
void grSetBlitFrame(CSprite* target, CSprite* source, int frame);

// Surfaces (display module): RGB565, colour key 0, zeroed.  Null when
// allocation fails or the size is empty.
enum { GR_CAPS_OFFSCREENPLAIN = 0x40, GR_CAPS_SYSTEMMEMORY = 0x800 };
enum { GR_SURFACE_CAPS = GR_CAPS_SYSTEMMEMORY };
sGrSurface* grCreateSurface(int width, int height, int caps);
void grReleaseSurface(sGrSurface* surface);
