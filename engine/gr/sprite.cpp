// Sprites: loading through the image readers, sharing by key, frames.
#include "engine/gr/sprite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/app/load_clock.h"
#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/gr/blit_spans.h"
#include "engine/img/image.h"
#include "engine/util/str.h"

constinit CTable<CSpriteExt> g_spriteTable(500);
constinit CSpriteExt* g_renderTarget = nullptr;
// The three blit pointers belong together and own nothing. They point into sprite buffers, so they
// go stale when FreeImage runs on either sprite and must be set again before drawing.
constinit uint16_t* g_blitDst = nullptr;
constinit const uint16_t* g_blitSrc = nullptr;
constinit const uint8_t* g_blitAlpha = nullptr;

namespace {

enum { BOX_OK = 0, BOX_OKCANCEL = 1 };

// If no surface can be made, pixels and pitch stay untouched; callers find out by testing surface
// or pixels.
void setSurface(CSpriteExt* s, int w, int rows) {
    s->surface = grCreateSurface(w, rows, GR_SURFACE_CAPS);
    if (s->surface) {
        s->pixels = s->surface->bits;
        s->pitch = (uint16_t)s->surface->pitch;
    }
}

bool anyKeyPixel(const CSprite* s, int rows) {
    if (!s->pixels) return false;
    for (int y = 0; y < rows; ++y) {
        // Steps in bytes because a row's pitch may exceed width * 2.
        const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s->pixels) +
                                                                (size_t)y * s->pitch);
        for (int x = 0; x < s->width; ++x)
            if (row[x] == 0) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- object

CSpriteExt::~CSpriteExt() { FreeImage(); }

// Leaves size, names and frame counts alone, because LoadImage calls this first and then rebuilds
// from them. The pointers end up null, so a second call finds no pixels or alpha to free.
void CSpriteExt::FreeImage() {
    Unlock();
    grFreeSpans(this);
    // With a surface, pixels merely points at its bits and must not be freed on its own. Without
    // one, pixels is a calloc block owned by the sprite.
    if (surface) {
        grReleaseSurface(surface);
        surface = nullptr;
        pixels = nullptr;
    } else {
        std::free(pixels);
        pixels = nullptr;
    }
    std::free(alpha);
    alpha = nullptr;
    pitch = 0;
}

// Surfaces live in system memory and stay reachable, so locking only has
// to make sure the pixel pointer is there.
void CSpriteExt::Lock() {
    if (!pixels && surface) {
        pixels = surface->bits;
        pitch = (uint16_t)surface->pitch;
    }
}

void CSpriteExt::Unlock() {}

// Rebuilds the picture from the names and size in the object. Without a file name it makes a blank
// buffer of the preset size. A decoded file replaces that size, and a file that cannot be read
// falls back to a blank of it.
void CSpriteExt::LoadImage() {
    const cLoadStage stage(LOADSTAGE_IMAGES);
    FreeImage();
    hasKeyPixels = 0;
    if (!file[0]) {
        clipX0 = clipY0 = 0;
        clipX1 = width;
        clipY1 = (int16_t)(height * imageCount);
        setSurface(this, width, height * imageCount);
        loadedHeight = (int16_t)(height * imageCount);
        return;
    }
    uint8_t* data = nullptr;
    int32_t size = fileLoad(file, &data);
    if (data && size > 0) {
        cFileImage* reader = imgCreateReader(file);
        if (!reader) {
            // No reader exists to take the buffer, so it is freed here. In the other branch it is
            // handed to Load and not touched again.
            memFree(data);
            appMessageBox(file, "unknown file format", BOX_OK);
            width = height = 0;
        } else {
            reader->PreferRGB565();  // sprites are RGB565
            if (reader->Load(data, size) != 0) appMessageBox(file, "JPEG have progressive package", BOX_OK);
            // A failed decode leaves the reader empty: the sprite is 0 x 0.
            int w = reader->width < 0 ? -reader->width : reader->width;
            int h = reader->height < 0 ? -reader->height : reader->height;
            // The size fields are 16-bit signed: a width of 40000 would wrap to -25536.
            if (w > 32767 || h > 32767) w = h = 0;
            width = (int16_t)w;
            height = (int16_t)h;
            // A count of 0 would make height * imageCount, and with it the clip rectangle, empty.
            imageCount = (uint16_t)(reader->imageCount > 0 ? reader->imageCount : 1);
            frameCount = (uint16_t)(reader->frameCount > 0 ? reader->frameCount : 1);
            if (width > 0 && height > 0) {
                // 32-bit pictures get an alpha map and plain memory, others a surface with plain
                // memory as the fallback. The buffers are zeroed, so rows the reader cannot
                // deliver stay 0.
                if (reader->bitsPerPixel == 32) {
                    alpha = static_cast<uint8_t*>(std::calloc((size_t)width * height, 1));
                    pixels = static_cast<uint16_t*>(std::calloc((size_t)width * height, 2));
                    pitch = (uint16_t)(width * 2);
                } else {
                    setSurface(this, width, height);
                    if (!surface) {
                        pixels = static_cast<uint16_t*>(std::calloc((size_t)width * height, 2));
                        pitch = (uint16_t)(width * 2);
                    }
                }
                Lock();
                if (pixels) {
                    const cLoadStage convert(LOADSTAGE_PIXELS);
                    // Asks for 5, 6 and 5 bits at shifts 11, 5 and 0 with no alpha bits. Source
                    // and destination sizes match, so Convert can go a row at a time.
                    reader->ConvertRGB(0, 0, width, height, pixels, 0, 0, width, height, 0, 2, pitch, 5, 6, 5, 0, 11,
                                       5, 0, 0);
                    if (alpha)
                        reader->ConvertAlpha(0, 0, width, height, alpha, 0, 0, width, height, 0, 1, width, 8, 0);
                }
                // Sprites with an alpha map or with ".jpg" in the name are not scanned and keep 0
                // here, so a loop that checks the flag, such as TRI_1430, draws their zero pixels
                // too. The search is case-sensitive.
                if (!alpha && !std::strstr(file, ".jpg")) hasKeyPixels = anyKeyPixel(this, height) ? 1 : 0;
            }
            delete reader;
        }
    } else {
        if (data) memFree(data);
        if (width > 0 && height > 0) setSurface(this, width, height * imageCount);
    }
    // Comes after the colour image because LoadAlpha compares its size with width and height *
    // imageCount. An alpha channel from the picture itself takes precedence.
    if (alphaFile[0] && !alpha) LoadAlpha();
    if (width == 0) appMessageBox(file, "file not found", BOX_OKCANCEL);
    // Opens the clip rectangle to the whole buffer, so a reload discards one set with grSetClip.
    clipX0 = clipY0 = 0;
    clipX1 = width;
    clipY1 = (int16_t)(height * imageCount);
    loadedHeight = clipY1;
    // Done last, when the pixels and any alpha map are in place.
    if (pixels && width > 0) grBuildSpans(this);
}

void CSpriteExt::LoadAlpha() {
    const cLoadStage stage(LOADSTAGE_IMAGES);
    cFileImage* reader = imgCreateReader(alphaFile);
    if (!reader) return;
    if (reader->LoadFile(alphaFile) == 0) {
        // Only reports the format; the size check and the conversion still follow.
        if (reader->bitsPerPixel != 8 || !reader->IsGrey())
            appMessageBox(alphaFile, "Error : alpha format must be gray scale", BOX_OK);
        // Taken before imageCount is replaced below, so the comparison, the allocation and the
        // conversion all use the same number of rows.
        const int rows = height * imageCount;
        if (reader->width != width || reader->height != rows || width <= 0 || rows <= 0) {
            // Another size would not fit the colour image: keep the sprite
            // as it is and say so.
            logPrintf("WARNING: alpha image %s is %dx%d, %s is %dx%d; alpha ignored.\n", alphaFile,
                      (int)reader->width, (int)reader->height, file, (int)width, rows);
        } else {
            frameCount = (uint16_t)(reader->frameCount > 0 ? reader->frameCount : 1);
            imageCount = (uint16_t)(reader->imageCount > 0 ? reader->imageCount : 1);
            alpha = static_cast<uint8_t*>(std::calloc((size_t)width * rows, 1));
            const cLoadStage convert(LOADSTAGE_PIXELS);
            if (alpha) reader->ConvertAlpha(0, 0, width, rows, alpha, 0, 0, width, rows, 0, 1, width, 8, 0);
        }
    }
    delete reader;
}

// ---------------------------------------------------------------- table

CSpriteExt* grFindSprite(const char* key) {
    if (!key) return nullptr;
    // Emptied slots are null and have to be skipped. Sprites are added without a search for their
    // key, so a key can occur twice; the first slot wins.
    for (int32_t i = 0; i < g_spriteTable.count; ++i) {
        CSpriteExt* s = g_spriteTable.items[i];
        if (s && strPathCmp(s->key, key) == 0) return s;
    }
    return nullptr;
}

// Registers a sprite made by the caller and loads it. When no alpha file is named, one is derived
// from the picture's path: "gfx/a.jpg" looks for "gfx/_a.tga", and "a.jpg" for "_a.tga".
CSpriteExt* grInitSprite(CSpriteExt* sprite, const char* alphaFile, const char* file, const char* key) {
    if (!sprite) return nullptr;
    g_spriteTable.Add(sprite);
    strCopyN(sprite->file, file ? file : "", sizeof(sprite->file));
    strCopyN(sprite->key, key ? key : "", sizeof(sprite->key));
    if (alphaFile && alphaFile[0]) {
        strCopyN(sprite->alphaFile, alphaFile, sizeof(sprite->alphaFile));
    } else if (sprite->file[0]) {
        // directory + "/_" + name with the extension "tga"; a name without
        // a directory gets "_name.tga" beside it, not at the root.
        char dir[128];
        char name[160];
        const char* base = strFileName(sprite->file);
        if (!strDirName(sprite->file, dir, sizeof(dir))) dir[0] = 0;
        if (base) {
            if (base != sprite->file) {  // a directory part, maybe the root
                std::snprintf(name, sizeof(name), "%s/_%s", dir, base);
            } else {
                std::snprintf(name, sizeof(name), "_%s", base);
            }
            strChangeExt(name, "tga", sprite->alphaFile, sizeof(sprite->alphaFile));
        }
    }
    sprite->LoadImage();
    return sprite;
}

// Each successful call counts as one reference and needs its own grReleaseSprite. For a sprite
// already in the table alphaFile is ignored, and reload rebuilds the shared object in place, so
// its other holders see the new picture.
CSprite* grLoadSprite(const char* file, const char* alphaFile, int reload) {
    if (!file || !file[0]) return nullptr;
    if (CSpriteExt* s = grFindSprite(file)) {
        ++s->refCount;
        if (reload) s->LoadImage();
        return s;
    }
    return grInitSprite(new CSpriteExt, alphaFile, file, file);
}

// Makes a new entry even if the name is already in the table. The name is also stored as the file,
// so LoadImage tries to read it first and uses the given size only if that fails.
CSprite* grCreateSprite(int width, int height, const char* name) {
    CSpriteExt* s = new CSpriteExt;
    g_spriteTable.Add(s);
    strCopyN(s->key, name ? name : "", sizeof(s->key));
    strCopyN(s->file, name ? name : "", sizeof(s->file));
    // A size that does not fit 16 signed bits becomes 0 instead of wrapping.
    s->width = (int16_t)(width > 0 && width <= 32767 ? width : 0);
    s->height = (int16_t)(height > 0 && height <= 32767 ? height : 0);
    s->LoadImage();
    return s;
}

void grReleaseSprite(CSprite* handle) {
    if (!handle) return;
    CSpriteExt* s = grSpriteExt(handle);
    if (s->refCount > 1) {
        --s->refCount;
        return;
    }
    s->refCount = 0;
    // The sprite leaves the table and stops being the render target before it is deleted;
    // otherwise grFindSprite or the next draw would use freed memory.
    g_spriteTable.Remove(s);
    if (g_renderTarget == s) g_renderTarget = nullptr;
    delete s;
}

// Uses the same counter as other sprites, so the reference is given back through grReleaseSprite.
CSpriteExt* grAddRefFont(CSpriteExt* font) {
    if (font) ++font->refCount;
    return font;
}

// ---------------------------------------------------------------- frames

void grSetFrames(CSprite* handle, int frameCount, int imageCount) {
    if (!handle) return;
    if (frameCount < 1) frameCount = 1;
    if (imageCount < 1) imageCount = 1;
    handle->frameCount = (uint16_t)(frameCount > 65535 ? 65535 : frameCount);
    handle->imageCount = (uint16_t)(imageCount > 65535 ? 65535 : imageCount);
    // Dividing the loaded height lets the split be changed repeatedly: 256 rows in 4 images give
    // 64, and a later call with 2 gives 128. A remainder is dropped, so 100 rows in 3 images give
    // 33.
    handle->height = (int16_t)(handle->loadedHeight / handle->imageCount);
}

int grGetFrameCount(CSprite* handle) { return handle ? handle->frameCount : 0; }
int grGetImageCount(CSprite* handle) { return handle ? handle->imageCount : 0; }

int grImageIndex(const CSprite* s, int frame) {
    if (!s || s->frameCount == 0) return 0;
    const int frames = s->frameCount;
    int f = frame % frames;
    // The remainder keeps the sign of frame: with 8 frames, -1 stays -1 and becomes 7 here.
    if (f < 0) f += frames;
    // With 8 frames and 4 images, frame 7 gives 7 * 4 / 8 = 3. Both counts can reach 65535, so the
    // product needs 64 bits.
    int idx = (int)((int64_t)f * s->imageCount / frames);
    return idx < s->imageCount ? idx : s->imageCount - 1;
}

void grSetBlitFrame(CSprite* target, CSprite* source, int frame) {
    // On null the pointers keep their earlier values, so callers check both sprites first.
    if (!target || !source) return;
    grSpriteExt(target)->Lock();
    grSpriteExt(source)->Lock();
    // First pixel row of the chosen image: image 2 of height 64 starts at row 128. The colour
    // offset multiplies it by the pitch in bytes, the alpha offset by width. The target pointer
    // stays at the top of its buffer.
    const int row = grImageIndex(source, frame) * source->height;
    g_blitDst = target->pixels;
    g_blitSrc = source->pixels ? reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(source->pixels) +
                                                                  (size_t)source->pitch * row)
                               : nullptr;
    g_blitAlpha = source->alpha ? source->alpha + (size_t)source->width * row : nullptr;
}

// ---------------------------------------------------------------- target and clip

CSprite* grSetTarget(CSprite* handle) {
    grFreeSpans(handle);  // its pixels may change from now on
    g_renderTarget = handle ? grSpriteExt(handle) : nullptr;
    return handle;
}

CSprite* grGetTarget() { return g_renderTarget; }

void grSetClip(CSprite* handle, int x0, int y0, int x1, int y1) {
    if (!handle) return;
    // Corners are limited but not put in order, so a reversed rectangle is empty and nothing is
    // drawn by the triangle filler.
    handle->clipX0 = (int16_t)(x0 > 0 ? x0 : 0);
    handle->clipY0 = (int16_t)(y0 > 0 ? y0 : 0);
    handle->clipX1 = (int16_t)(x1 < handle->width ? x1 : handle->width);
    // height is one image, so on a target with several stacked images only the first can be drawn
    // into after this.
    handle->clipY1 = (int16_t)(y1 < handle->height ? y1 : handle->height);
}

void grLogSprites() {
    logPrintf("\n---------------------- vexplank : START ----------------------\n");
    // Prints table indices, so emptied slots show up as gaps in the numbering.
    for (int32_t i = 0; i < g_spriteTable.count; ++i) {
        CSpriteExt* s = g_spriteTable.items[i];
        if (s) logPrintf("Sprite[%d]: %dx%d %s\n", (int)i, (int)s->width, (int)s->height, s->file);
    }
    logPrintf("---------------------- vexplank : FINISH ----------------------\n");
}
