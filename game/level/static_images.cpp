// The background and static pictures of the level map.
#include "game/level/static_images.h"

#include <cstdio>
#include <cstdlib>

#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "game/game_progress.h"

CDynArray<StaticImage> g_staticImages;

void InitStaticImages() {
    static bool registered = false;
    // Each atexit call adds another run of the handler, so the flag lets only the first call
    // register it.
    if (registered) return;
    registered = true;
    std::atexit(FreeStaticImages);
}

void FreeStaticImages() { g_staticImages.Free(); }

void StaticImagesLoad(const char* mapFile, const GameProgress& progress) {
    g_staticImages.count = 0;  // the storage stays for the next level
    const char* background = iniGetString(mapFile, "main", "background", "");
    // Pushed even when the map names no background; otherwise the pictures would start at index 0
    // and every purchase would hide the wrong one.
    g_staticImages.PushBack(StaticImage{*background ? LoadSprite(background) : nullptr, 0, 0, 1, 0, 0});
    for (int n = 1;; ++n) {
        char section[32];
        std::snprintf(section, sizeof(section), "static_img%02d", n);
        const char* spr = iniGetString(mapFile, section, "spr", "");
        // The first section without a picture ends the list, so a gap in the numbering cuts off
        // all later pictures.
        if (!*spr) break;
        StaticImage image{LoadSprite(spr), 0, 0, 0, 0, 0};
        image.x = iniGetInt(mapFile, section, "x", 0);
        image.y = iniGetInt(mapFile, section, "y", 0);
        image.layer = iniGetInt(mapFile, section, "add_draw", 0);
        g_staticImages.PushBack(image);
    }
    // Has to follow the loop, since StaticImagesHide ignores numbers at or beyond the current
    // count.
    for (const PurchaseRecord& p : progress.purchases) StaticImagesHide(p.NoDrawStaticSpr);
}

void StaticImagesHide(int32_t k) {
    // The number comes from the profile: the background and anything past
    // the list are out of its reach.
    if (k >= 1 && k < g_staticImages.count) g_staticImages[k].layer = STATIC_LAYER_HIDDEN;
}

namespace {

void DrawImage(const StaticImage& image, int frame) {
    if (!image.sprite) return;
    // Only flipped pictures take the scaled path, at scale 1.0 so their size stays the same.
    if (image.flip_x || image.flip_y)
        DrawSpriteScaled(image.x, image.y, image.sprite, 1.0f, frame, image.flip_x, image.flip_y, 1, 1);
    else
        grDraw(image.x, image.y, image.sprite, frame);
}

}  // namespace

void StaticImagesDrawBackground(int frame) {
    if (g_staticImages.count > 0) DrawImage(g_staticImages[0], frame);
}

void StaticImagesDrawLayer(int32_t layer, int frame) {
    if (layer < 1 || layer > STATIC_LAYERS) return;  // hidden and unknown layers are never drawn
    // Starts at 1 because the background carries layer 1 too and would be painted a second time in
    // that pass. Later pictures of a layer cover earlier ones.
    for (int32_t k = 1; k < g_staticImages.count; ++k)
        if (g_staticImages[k].layer == layer) DrawImage(g_staticImages[k], frame);
}
