/*
 * Draws a whole sprite frame stretched about a point. Position, scale and mirror flags become one
 * signed destination box, which goes to the stretch blitters together with the full source
 * rectangle. The tinted and single-scale material variants pass through the one with separate x
 * and y scales, while the plain variant calls grDrawStretch and takes neither material nor colour.
 */
#include "engine/gr/draw_scaled.h"

#include "engine/gr/blit.h"
#include "engine/gr/sprite.h"

namespace {

struct sScaledBox {
    int x, y, w, h;
};

sScaledBox scaledBox(int x, int y, const CSprite* s, float scaleX, float scaleY, int flipX, int flipY, int noCentreX,
                     int noCentreY) {
    // The casts cut towards zero: a sprite 33 wide at scale 0.5 becomes 16 wide, and its centred
    // box starts 8 left of x.
    const int w = (int)((float)s->width * scaleX);
    const int h = (int)((float)s->height * scaleY);
    sScaledBox b;
    b.x = noCentreX ? x : x - w / 2;
    b.y = noCentreY ? y : y - h / 2;
    // A mirrored axis is handed on as a negative size. The position above comes from the unflipped
    // size, so mirroring does not shift it.
    b.w = flipX ? -w : w;
    b.h = flipY ? -h : h;
    return b;
}

}  // namespace

void DrawSpriteScaled(int x, int y, CSprite* sprite, float scale, int frame, int flipX, int flipY, int noCentreX,
                      int noCentreY) {
    if (!sprite) return;
    const sScaledBox b = scaledBox(x, y, sprite, scale, scale, flipX, flipY, noCentreX, noCentreY);
    grDrawStretch(b.x, b.y, b.w, b.h, sprite, 0, 0, sprite->width, sprite->height, frame);
}

void DrawSpriteScaledTinted(int x, int y, CSprite* sprite, float scale, sColor colour, int frame, int flipX,
                            int flipY, int noCentreX, int noCentreY) {
    DrawSpriteScaledXY(sMaterial(2, 4, 1, 30), x, y, sprite, scale, scale, colour, frame, flipX, flipY, noCentreX,
                       noCentreY);
}

void DrawSpriteScaledMat(sMaterial material, int x, int y, CSprite* sprite, float scale, sColor colour, int frame,
                         int flipX, int flipY, int noCentreX, int noCentreY) {
    DrawSpriteScaledXY(material, x, y, sprite, scale, scale, colour, frame, flipX, flipY, noCentreX, noCentreY);
}

void DrawSpriteScaledXY(sMaterial material, int x, int y, CSprite* sprite, float scaleX, float scaleY, sColor colour,
                        int frame, int flipX, int flipY, int noCentreX, int noCentreY) {
    if (!sprite) return;
    const sScaledBox b = scaledBox(x, y, sprite, scaleX, scaleY, flipX, flipY, noCentreX, noCentreY);
    grDrawMatStretch(material, b.x, b.y, b.w, b.h, sprite, 0, 0, sprite->width, sprite->height, colour, frame);
}
