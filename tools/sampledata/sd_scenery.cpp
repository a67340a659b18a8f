// Scenery shared by the park pictures.
#include "tools/sampledata/sd_scenery.h"

// A round leafy crown of a few overlapping blobs.
void sdCrown(SdCanvas& c, float cx, float cy, float r, int seed) {
    // Three passes go from dark to light, each shifted further up and left (y grows downwards), so
    // later discs leave a dark rim at the lower right. The last sdHash argument differs per draw,
    // so angle, distance and size don't move together.
    for (int i = 0; i < 9; ++i) {
        const float a = sdHash(i, seed, 3) * 6.283f, d = r * 0.45f * sdHash(i, seed, 5);
        const float rr = r * (0.45f + 0.25f * sdHash(i, seed, 7));
        c.disc(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f + r * 0.08f, rr, kSdLeafDark);
    }
    for (int i = 0; i < 9; ++i) {
        const float a = sdHash(i, seed, 11) * 6.283f, d = r * 0.4f * sdHash(i, seed, 13);
        const float rr = r * (0.35f + 0.2f * sdHash(i, seed, 17));
        c.disc(cx + std::cos(a) * d - r * 0.08f, cy + std::sin(a) * d * 0.8f - r * 0.1f, rr, kSdLeaf);
    }
    for (int i = 0; i < 5; ++i) {
        const float a = sdHash(i, seed, 19) * 6.283f, d = r * 0.3f * sdHash(i, seed, 23);
        c.disc(cx + std::cos(a) * d - r * 0.22f, cy + std::sin(a) * d * 0.7f - r * 0.3f, r * 0.18f, kSdLeafLight);
    }
}

// The trunk stops at 0.6 of the height, inside the crown drawn over it: for height 100 the crown
// is centred 68 above the ground with a nominal radius of 36.
void sdTree(SdCanvas& c, float x, float groundY, float height, int seed) {
    c.polygon({{x - height * 0.05f, groundY}, {x + height * 0.05f, groundY}, {x + height * 0.03f, groundY - height * 0.6f},
               {x - height * 0.03f, groundY - height * 0.6f}},
              kSdBark);
    c.ellipse(x, groundY, height * 0.12f, height * 0.025f, sdRgb(40, 90, 40, 0.35f));
    sdCrown(c, x, groundY - height * 0.68f, height * 0.36f, seed);
}

// A bush dotted with flowers: the butterfly's resting places.
void sdFlowerBush(SdCanvas& c, float cx, float cy, float r, SdCol flower, int seed) {
    c.ellipse(cx, cy + r * 0.55f, r * 1.2f, r * 0.3f, sdRgb(30, 80, 30, 0.35f));
    sdCrown(c, cx, cy, r, seed);
    for (int i = 0; i < 12; ++i) {
        // The square root spreads flowers evenly over the area; a plain factor would crowd them at
        // the centre.
        const float a = sdHash(i, seed, 31) * 6.283f, d = r * 0.8f * std::sqrt(sdHash(i, seed, 37));
        const float fx = cx + std::cos(a) * d, fy = cy + std::sin(a) * d * 0.75f;
        for (int k = 0; k < 5; ++k) {
            // 1.2566 is a fifth of a full turn in radians, one step per petal.
            const float pa = k * 1.2566f;
            c.disc(fx + std::cos(pa) * 2.6f, fy + std::sin(pa) * 2.6f, 2.2f, flower);
        }
        c.disc(fx, fy, 1.6f, sdRgb(255, 220, 70));
    }
}

// The posts argument counts gaps, so 4 draws five posts, at t = 0, 0.25, 0.5, 0.75 and 1. It must
// not be 0, as it divides i.
void sdFence(SdCanvas& c, float x0, float y0, float x1, float y1, int posts) {
    for (int i = 0; i <= posts; ++i) {
        const float t = (float)i / posts;
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        c.roundRect(x - 3, y - 26, x + 3, y + 2, 2, kSdWoodDark);
        c.roundRect(x - 2, y - 25, x + 1, y, 1.5f, kSdWood);
    }
    // Rails come after the posts so that they pass in front.
    for (float off : {18.0f, 8.0f}) {
        c.capsule(x0, y0 - off, x1, y1 - off, 2.4f, kSdWoodDark);
        c.capsule(x0, y0 - off - 0.8f, x1, y1 - off - 0.8f, 1.4f, kSdWoodLight);
    }
}

// A keeper's barn with a red roof.
void sdBarn(SdCanvas& c, float x, float y, float w, float h) {
    c.ellipse(x + w / 2, y + h, w * 0.65f, 6, sdRgb(40, 90, 40, 0.35f));
    c.polygon({{x, y + h * 0.35f}, {x + w, y + h * 0.35f}, {x + w, y + h}, {x, y + h}}, sdRgb(230, 214, 170));
    // The eaves at 0.4 h hang below the wall tops at 0.35 h, so the roof must follow the walls.
    c.polygon({{x - 6, y + h * 0.4f}, {x + w / 2, y}, {x + w + 6, y + h * 0.4f}}, sdRgb(190, 60, 48));
    c.polygon({{x - 6, y + h * 0.4f}, {x + w / 2, y}, {x + w / 2, y + 5}, {x, y + h * 0.44f}}, sdRgb(150, 44, 36));
    c.roundRect(x + w * 0.38f, y + h * 0.58f, x + w * 0.62f, y + h, 2, kSdWoodDark);
    c.roundRect(x + w * 0.12f, y + h * 0.5f, x + w * 0.28f, y + h * 0.68f, 1, sdRgb(120, 170, 210));
    c.roundRect(x + w * 0.72f, y + h * 0.5f, x + w * 0.88f, y + h * 0.68f, 1, sdRgb(120, 170, 210));
}

SdCanvas sdCloud(int w, int h, int seed) {
    SdCanvas c(w, h);
    for (int i = 0; i < 9; ++i) {
        const float t = (i + 0.5f) / 9.0f;
        // The sine makes the middle discs largest, arching the cloud.
        const float r = h * (0.22f + 0.18f * std::sin(t * 3.1416f)) * (0.8f + 0.3f * sdHash(i, seed, 1));
        c.disc(w * (0.12f + 0.76f * t), h * 0.62f - r * 0.35f, r, sdRgb(236, 242, 250, 0.96f));
    }
    // The white discs sit higher, leaving the bluish ones visible as a shaded underside. They
    // ignore the seed, so only the lower layer varies between clouds of one size.
    for (int i = 0; i < 7; ++i) {
        const float t = (i + 0.5f) / 7.0f;
        const float r = h * (0.16f + 0.14f * std::sin(t * 3.1416f));
        c.disc(w * (0.16f + 0.66f * t), h * 0.55f - r * 0.5f, r, sdRgb(255, 255, 255, 0.96f));
    }
    return c;
}
