// The animal painter.  Every species is drawn in a 96 x 72 design frame
// with its feet on the line y = 66; a baby is the same drawing at two
// thirds with a bigger head and softer colours.
#include "tools/sampledata/sd_animal_art.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tools/sampledata/sd_day_art.h"
#include "tools/sampledata/sd_emblems.h"

namespace {

// Paints animals on a canvas out of ellipses, capsules and polygons, back to front, so that later
// shapes cover earlier ones. sdPaintAnimal sets up a Pen, which maps design coordinates to the
// canvas, then draws the shadow, the species' body through paintBody and the prop on top. lookOf
// supplies the colours and the head position shared by the body painters, the props and
// sdAnimalHeadPoint. sdPaintAnimalAtHome goes its own way: it draws just a face in a frame of its
// own size, with no pose.
constexpr float kGround = 66.0f;
constexpr float kPi = 3.14159265f;

const SdCol kInk = sdRgb(30, 24, 20), kWhite = sdRgb(252, 252, 250), kBlack = sdRgb(36, 36, 44);
const SdCol kPink = sdRgb(236, 150, 160);

// Design coordinates to the canvas: scale, lift and the landing squash,
// which flattens everything towards the ground line.
struct Pen {
    SdCanvas& c;
    // ox and oy are where the design origin falls on the canvas; k is canvas pixels per design
    // unit.
    float ox, oy, k;
    float lift = 0, squash = 0, sway = 0;

    float X(float x) const { return ox + (x + sway) * k; }
    // Heights shrink towards the ground, and the lift comes off afterwards so the squash doesn't
    // shorten a jump. With squash 1 and no lift, y = 16 lies 50 above the ground, which becomes
    // 39, so it lands at 27.
    float Y(float y) const { return oy + (kGround + (y - kGround) * (1.0f - 0.22f * squash) - lift) * k; }
    // A squashed animal grows 12% wider while it loses 22% of its height.
    float RX(float r) const { return r * k * (1.0f + 0.12f * squash); }
    float RY(float r) const { return r * k * (1.0f - 0.22f * squash); }
    float LX(float px) const { return (px - ox) / k - sway; }
    // The inverse of Y, as LX is of X: at squash 1, 27 goes back to 66 - 39 / 0.78 = 16. Patterns
    // are looked up through these two, so a change to X or Y needs the same change here or the
    // markings slide over the body.
    float LY(float py) const { return kGround + ((py - oy) / k + lift - kGround) / (1.0f - 0.22f * squash); }

    void ell(float x, float y, float rx, float ry, SdCol col) { c.ellipse(X(x), Y(y), RX(rx), RY(ry), col); }
    void disc(float x, float y, float r, SdCol col) { ell(x, y, r, r, col); }
    // The ends follow the squash but the radius takes only the scale, so limbs keep their
    // thickness.
    void cap(float ax, float ay, float bx, float by, float r, SdCol col) {
        c.capsule(X(ax), Y(ay), X(bx), Y(by), r * k, col);
    }
    // Takes the points by value because it overwrites them with canvas positions.
    void poly(std::vector<std::pair<float, float>> pts, SdCol col) {
        for (auto& p : pts) p = {X(p.first), Y(p.second)};
        c.polygon(pts, col);
    }
    // An ellipse whose colour follows a pattern in design coordinates.
    void ellPat(float x, float y, float rx, float ry, const std::function<SdCol(float, float)>& f) {
        const float cx = X(x), cy = Y(y), ex = RX(rx), ey = RY(ry);
        c.shape(cx - ex, cy - ey, cx + ex, cy + ey,
                [=](float px, float py) {
                    // A signed distance: negative inside, zero on the edge. It is exact for a
                    // circle and an estimate otherwise: with radii 20 and 10, a point 30 to the
                    // side gives (1.5 - 1) * 10 = 5, though it is 10 away.
                    const float dx = (px - cx) / ex, dy = (py - cy) / ey;
                    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(ex, ey);
                },
                [&](float px, float py) { return f(LX(px), LY(py)); });
    }
    void capPat(float ax, float ay, float bx, float by, float r, const std::function<SdCol(float, float)>& f) {
        const float x0 = X(ax), y0 = Y(ay), x1 = X(bx), y1 = Y(by), rr = r * k;
        // The box must reach a full radius beyond both ends, or the round caps would be cut.
        c.shape(std::min(x0, x1) - rr, std::min(y0, y1) - rr, std::max(x0, x1) + rr, std::max(y0, y1) + rr,
                [=](float px, float py) {
                    const float vx = x1 - x0, vy = y1 - y0, l2 = vx * vx + vy * vy;
                    // t is the nearest place along the segment. Clamping it to 0..1 rounds the
                    // ends, and the l2 test avoids dividing by zero when both ends coincide, which
                    // leaves a disc.
                    const float t = l2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / l2, 0.0f, 1.0f) : 0.0f;
                    const float dx = px - (x0 + vx * t), dy = py - (y0 + vy * t);
                    return std::sqrt(dx * dx + dy * dy) - rr;
                },
                [&](float px, float py) { return f(LX(px), LY(py)); });
    }
};

// ------------------------------------------------------------------ looks

struct Look {
    // The roles shift with the species: dark is the lion's mane but the pinguin's feet and beak,
    // and light is the ostrich's neck and head but the peacock's fan.
    SdCol body, light, dark;
    float headX, headY;  // design coordinates of the head's middle
};

// Adult and baby share one head position, since the Pen does the shrinking; only some species
// change their body colour. A name not listed gets the ostrich's look.
Look lookOf(const std::string& sp, bool baby) {
    if (sp == "lion") return {baby ? sdRgb(232, 190, 110) : sdRgb(222, 168, 78), sdRgb(244, 214, 156), sdRgb(146, 88, 38), 74, 30};
    if (sp == "zebra") return {kWhite, kWhite, kBlack, 80, 20};
    if (sp == "panda") return {kWhite, kWhite, kBlack, 74, 30};
    if (sp == "hippopotamus") return {sdRgb(150, 124, 168), sdRgb(206, 164, 196), sdRgb(104, 82, 120), 78, 36};
    if (sp == "elephant") return {sdRgb(150, 156, 172), sdRgb(226, 176, 180), sdRgb(112, 116, 134), 72, 28};
    if (sp == "skunk") return {sdRgb(46, 46, 58), kWhite, sdRgb(26, 26, 34), 67, 44};
    if (sp == "monkey") return {sdRgb(142, 92, 50), sdRgb(232, 192, 150), sdRgb(100, 62, 32), 48, 24};
    if (sp == "pinguin") return {baby ? sdRgb(150, 150, 162) : sdRgb(40, 44, 60), kWhite, sdRgb(240, 150, 40), 48, 17};
    if (sp == "seal") return {baby ? sdRgb(236, 236, 240) : sdRgb(104, 124, 150), sdRgb(176, 190, 206), sdRgb(60, 70, 90), 70, 34};
    if (sp == "peacock") return {baby ? sdRgb(170, 140, 100) : sdRgb(30, 84, 176), sdRgb(40, 150, 116), sdRgb(230, 190, 60), 65, 18};
    return {baby ? sdRgb(150, 130, 110) : sdRgb(44, 40, 40), sdRgb(226, 176, 164), kWhite, 63, 8};  // ostrich
}

// ------------------------------------------------------------------ parts

void eye(Pen& p, float x, float y, float r, int kind) {
    // Kind 0 and any unlisted number give the plain open eye with a glint.
    switch (kind) {
        case 1:  // closed
            p.cap(x - r, y, x + r, y, 0.55f, kInk);
            break;
        case 2:  // angry: a frown over the eye
            p.disc(x, y, r, kInk);
            // The brow slopes down to the right, the way the animals face.
            p.cap(x - r * 1.4f, y - r * 2.0f, x + r * 1.2f, y - r * 0.9f, 0.8f, kInk);
            break;
        case 3:  // happy arcs
            p.cap(x - r, y + 0.4f, x, y - r * 0.8f, 0.55f, kInk);
            p.cap(x, y - r * 0.8f, x + r, y + 0.4f, 0.55f, kInk);
            break;
        case 4:  // wide
            // The white disc goes first, which keeps the pupil visible on dark fur.
            p.disc(x, y, r * 1.5f, kWhite);
            p.disc(x, y, r * 0.8f, kInk);
            break;
        default:
            p.disc(x, y, r, kInk);
            p.disc(x + r * 0.35f, y - r * 0.35f, r * 0.35f, kWhite);
    }
}

// Four legs: back pair and front pair, feet swinging with the walk.
void legs(Pen& p, const SdAnimalPose& q, const float xs[4], float top, float r, const std::function<SdCol(float, float)>& col,
          SdCol hoof, bool hooves) {
    for (int i = 0; i < 4; ++i) {
        // q.legs is a fraction of one stride. The four legs start at 0, 1/2, 1/4 and 3/4 of a
        // turn, so no two move together.
        const float phase = q.legs * 2.0f * kPi + (i % 2 ? kPi : 0.0f) + (i >= 2 ? kPi * 0.5f : 0.0f);
        // The last factor stops the swing when legs is 0 and the animal isn't running. Without it
        // a standing animal would have its front feet 3 units off, because their phases don't
        // start at zero.
        float fx = xs[i] + std::sin(phase) * (q.run ? 8.0f : 3.0f) * (q.legs != 0.0f || q.run ? 1.0f : 0.0f);
        float fy = kGround - r * 0.5f;
        // Hanging replaces the stride: back feet trail 3 units, front feet reach 3 forward, and
        // all drop 2 below the standing height.
        if (q.dangle) fx = xs[i] + (i >= 2 ? 3.0f : -3.0f) + std::sin(phase) * 2.0f, fy += 2.0f;
        // A running foot lifts during the half of the stride where the cosine is positive and
        // stays down for the rest.
        if (q.run) fy -= std::max(0.0f, std::cos(phase)) * 4.0f;
        // Only the last leg in xs acts as the paw: at paw = 1 its foot is 8 further right and 12
        // higher.
        if (i == 3 && q.paw > 0.0f) fx += 8.0f * q.paw, fy -= 12.0f * q.paw;
        p.capPat(xs[i], top, fx, fy, r, col);
        if (hooves) p.ell(fx, fy + r * 0.3f, r * 1.05f, r * 0.6f, hoof);
    }
}

// Wraps one colour as a pattern so that legs can take plain and striped coats alike.
std::function<SdCol(float, float)> plain(SdCol c) {
    return [c](float, float) { return c; };
}

std::function<SdCol(float, float)> stripes(float width) {
    return [width](float x, float y) {
        // Slanted bands, 38% of each black. Adding 200 keeps the sum positive, as fmod of a
        // negative number is negative and would turn everything there black. Width 7 at (46, 40):
        // 255.4 leaves 3.4, above 2.66, so white.
        const float u = std::fmod(x * 0.9f + y * 0.35f + 200.0f, width);
        return u < width * 0.38f ? kBlack : kWhite;
    };
}

// ------------------------------------------------------------------ species, side on

void quadruped(Pen& p, const std::string& sp, bool baby, const SdAnimalPose& q) {
    const Look l = lookOf(sp, baby);
    // The head follows half of the body's bob plus its own nod. hs enlarges a baby's head parts by
    // a fifth, on top of the Pen's smaller scale.
    const float b = q.bob, hd = q.head + q.bob * 0.5f, hs = baby ? 1.2f : 1.0f;
    const bool zebra = sp == "zebra", panda = sp == "panda", hippo = sp == "hippopotamus";
    const bool elephant = sp == "elephant", skunk = sp == "skunk";
    // Tail first, behind the body.
    const float tw = q.tail * 5.0f;
    if (skunk) {
        const SdCol w = kWhite;
        // Five overlapping discs climb 6.5 at a time and shrink slightly. The sway grows with i,
        // so the root stays put and the tip swings 1.2 times tw.
        for (int i = 0; i < 5; ++i) {
            const float a = 0.3f + i * 0.32f;
            const float tx = 26 - std::sin(a) * 12 + tw * i * 0.3f, ty = 46 - i * 6.5f;
            p.disc(tx, ty, 8.5f - i * 0.5f, l.body);
        }
        p.cap(24, 44, 16 + tw, 20, 2.0f, w);
    } else {
        const float len = hippo ? 8.0f : elephant ? 12.0f : 16.0f;
        p.cap(22, 36 + b, 22 - len * 0.7f, 34 + b + len * 0.4f + tw, hippo ? 2.0f : 1.8f, zebra ? kBlack : l.body);
        // The tuft repeats the end point of the tail capsule above; move one and the other must
        // follow.
        if (sp == "lion") p.disc(22 - len * 0.7f, 34 + b + len * 0.4f + tw + 2, 3.5f, l.dark);
        if (zebra || panda) p.disc(22 - len * 0.7f, 35 + b + len * 0.4f + tw, 2.5f, kBlack);
    }
    // Legs.
    const float bodyY = hippo ? 42.0f : elephant ? 38.0f : skunk ? 48.0f : 40.0f;
    // Back pair first, then the front pair, the order legs relies on for its phases and for the
    // raised paw.
    float xs[4] = {30, 38, 56, 64};
    float legR = 4.5f;
    if (hippo) legR = 6.0f;
    // The commas keep all the assignments under the one if; semicolons would apply the later ones
    // to every species.
    if (elephant) legR = 7.0f, xs[0] = 28, xs[1] = 38, xs[2] = 54, xs[3] = 63;
    if (zebra) legR = 3.4f;
    if (panda) legR = 6.0f;
    if (skunk) legR = 3.4f, xs[0] = 32, xs[1] = 38, xs[2] = 52, xs[3] = 58;
    // The legs start 4 units below the body's middle and are drawn before it, so the body hides
    // their tops.
    legs(p, q, xs, bodyY + 4 + b, legR, panda ? plain(kBlack) : zebra ? stripes(6.0f) : plain(l.body), kBlack, zebra);
    // Body.
    const float rx = hippo ? 30.0f : elephant ? 28.0f : skunk ? 22.0f : panda ? 25.0f : 27.0f;
    const float ry = hippo ? 17.0f : elephant ? 18.0f : skunk ? 12.0f : panda ? 16.0f : zebra ? 13.0f : 14.0f;
    const float bx = hippo ? 44.0f : skunk ? 44.0f : 46.0f;
    // The zebra's and panda's coats are patterns in design coordinates. The panda's is a black
    // band within 7 of x = 60, from 53 to 67, above its front legs.
    if (zebra) p.ellPat(bx, bodyY + b, rx, ry, stripes(7.0f));
    else if (panda) p.ellPat(bx, bodyY + b, rx, ry, [](float x, float) { return std::fabs(x - 60.0f) < 7.0f ? kBlack : kWhite; });
    else p.ell(bx, bodyY + b, rx, ry, l.body);
    if (skunk) p.ell(bx + 2, bodyY + b - 8, 17, 4, kWhite);
    if (sp == "lion") p.ell(bx + 4, bodyY + b + 6, rx * 0.7f, ry * 0.45f, l.light);
    // Head and neck.
    const float hx = l.headX, hy = l.headY + hd;
    // Each head below ends with a return, and the skunk's is what remains at the end. The zebra's
    // neck comes first so that the head covers its upper end.
    if (zebra) {
        p.capPat(62, 34 + b, hx - 6, hy - 2, 7.0f, stripes(6.0f));
        p.cap(60, 26 + b, hx - 10, hy - 9, 2.5f, kBlack);  // mane
        p.capPat(hx - 6, hy - 4, hx + 6, hy + 6, 6.0f * hs, stripes(6.0f));
        p.disc(hx + 7, hy + 7, 4.8f * hs, kBlack);
        p.ell(hx - 8, hy - 11, 2.2f, 4.5f, kWhite);
        eye(p, hx - 2, hy - 2, 1.6f, q.eyes);
        // An opening of 0.05 or less is left out, as it would show as a thin line; above that the
        // height grows with q.mouth.
        if (q.mouth > 0.05f) p.ell(hx + 8, hy + 10, 3.0f, 2.5f * q.mouth, sdRgb(120, 40, 40));
        return;
    }
    if (sp == "lion") {
        if (!baby) {
            // Two discs make a mane with a darker rim. They precede the ears and face, which must
            // lie on top.
            p.disc(hx - 2, hy - 1, 17, l.dark);
            p.disc(hx - 2, hy - 1, 14, sdShade(l.dark, 1.25f));
        }
        p.disc(hx - 8, hy - 12, 4.0f * hs, l.body);
        p.disc(hx, hy, 11 * hs, l.body);
        p.ell(hx + 8 * hs, hy + 4 * hs, 6.5f * hs, 5.0f * hs, l.light);
        p.poly({{hx + 11 * hs, hy + 0.5f}, {hx + 15 * hs, hy + 0.5f}, {hx + 13 * hs, hy + 3 * hs}}, sdRgb(120, 60, 50));
        eye(p, hx + 3 * hs, hy - 3 * hs, 1.8f, q.eyes);
        if (q.mouth > 0.05f) p.ell(hx + 10 * hs, hy + 8 * hs, 4.0f, 3.2f * q.mouth, sdRgb(140, 40, 40));
        return;
    }
    if (panda) {
        p.disc(hx - 8 * hs, hy - 11 * hs, 4.5f * hs, kBlack);
        p.disc(hx + 5 * hs, hy - 12 * hs, 4.5f * hs, kBlack);
        p.disc(hx, hy, 13 * hs, kWhite);
        p.ell(hx + 5 * hs, hy - 1 * hs, 4.0f * hs, 5.0f * hs, kBlack);
        // The plain eye would vanish on the black patch, so kind 0 is swapped for the wide one
        // with its white ring.
        eye(p, hx + 5.5f * hs, hy - 2 * hs, 1.3f, q.eyes == 0 ? 4 : q.eyes);
        p.disc(hx + 12 * hs, hy + 3 * hs, 2.6f * hs, kBlack);
        if (q.mouth > 0.05f) p.ell(hx + 9 * hs, hy + 8 * hs, 3.0f, 2.5f * q.mouth, sdRgb(140, 40, 40));
        return;
    }
    if (hippo) {
        p.disc(hx - 7, hy - 12, 3.2f * hs, l.body);
        p.ell(hx, hy, 15 * hs, 12 * hs, l.body);
        const float open = q.mouth;
        // Opening the mouth lowers and deepens the muzzle; the inside and the two teeth are then
        // drawn over it.
        p.ell(hx + 10 * hs, hy + 4 * hs + open * 3, 9.5f * hs, (9 + open * 3) * hs, l.light);
        if (open > 0.05f) {
            p.ell(hx + 11 * hs, hy + 6 * hs + open * 3, 7.0f * hs, 6.0f * open * hs, sdRgb(150, 50, 70));
            p.disc(hx + 7 * hs, hy + 2 * hs + open, 1.6f, kWhite);
            p.disc(hx + 15 * hs, hy + 2 * hs + open, 1.6f, kWhite);
        }
        p.disc(hx + 9 * hs, hy - 3 * hs, 1.3f, l.dark);
        p.disc(hx + 15 * hs, hy - 2 * hs, 1.3f, l.dark);
        // A bump in the body colour carries the eye above the head's outline, so both use the same
        // point.
        p.disc(hx - 1, hy - 8 * hs, 4.0f * hs, l.body);
        eye(p, hx - 1, hy - 8 * hs, 1.6f, q.eyes);
        return;
    }
    if (elephant) {
        p.disc(hx, hy, 13 * hs, l.body);
        // The mouth value raises the trunk instead of opening a mouth. Its tip goes from (hx + 12,
        // hy + 27) at 0 to (hx + 20, hy + 1) at 1, and both capsules share the middle joint so it
        // stays in one piece.
        const float trunkUp = q.mouth;
        p.cap(hx + 9, hy + 4, hx + 15, hy + 16 - trunkUp * 14, 4.2f * hs, l.body);
        p.cap(hx + 15, hy + 16 - trunkUp * 14, hx + 12 + trunkUp * 8, hy + 27 - trunkUp * 26, 3.4f * hs, l.body);
        if (!baby) p.cap(hx + 8, hy + 9, hx + 14, hy + 12, 1.6f, kWhite);
        // The ear comes after the head and trunk to lie over the side of the head.
        p.ell(hx - 6, hy + 1, 10 * hs, 13 * hs, l.dark);
        p.ell(hx - 5, hy + 1, 7 * hs, 10 * hs, l.light);
        eye(p, hx + 5, hy - 4, 1.7f, q.eyes);
        return;
    }
    // skunk
    p.disc(hx, hy, 9 * hs, l.body);
    p.disc(hx - 5, hy - 8 * hs, 3.0f * hs, l.body);
    p.cap(hx + 6 * hs, hy + 1, hx - 3, hy - 8 * hs, 1.6f, kWhite);
    p.disc(hx + 8 * hs, hy + 3 * hs, 1.8f, kPink);
    eye(p, hx + 3 * hs, hy - 1, 1.4f, q.eyes);
    if (q.mouth > 0.05f) p.ell(hx + 6 * hs, hy + 6 * hs, 2.5f, 2.0f * q.mouth, sdRgb(140, 40, 40));
}

void monkey(Pen& p, bool baby, const SdAnimalPose& q) {
    // Drawn sitting, so q.legs and q.run have no effect here; the pose shows in the bob, head,
    // tail, right arm and face.
    const Look l = lookOf("monkey", baby);
    const float b = q.bob, hs = baby ? 1.2f : 1.0f;
    const float tw = q.tail * 4.0f;
    p.cap(34, 60, 20, 58, 2.4f, l.body);
    // Three capsules share their end points. The sway enters from the second one's far end, so the
    // tail bends while its root stays still.
    p.cap(20, 58, 14 + tw, 42, 2.4f, l.body);
    p.cap(14 + tw, 42, 22 + tw, 34, 2.4f, l.body);
    p.ell(38, 61, 8, 5, l.body);
    p.ell(58, 61, 8, 5, l.body);
    p.ell(46, 46 + b, 14, 16, l.body);
    p.ell(48, 48 + b, 9, 11, l.light);
    const float paw = q.paw * 14.0f;
    p.cap(36, 38 + b, 30, 54 + b, 3.5f, l.body);
    // The hand rises 14 units at full paw and moves about 4 outwards.
    p.cap(58, 38 + b, 66 + paw * 0.3f, 52 + b - paw, 3.5f, l.body);
    // Repeats the head position in lookOf, which the props use; change both together.
    const float hx = 48, hy = 24 + q.head + b;
    p.disc(hx - 12 * hs, hy, 4.5f * hs, l.body);
    p.disc(hx + 12 * hs, hy, 4.5f * hs, l.body);
    p.disc(hx - 12 * hs, hy, 2.5f * hs, l.light);
    p.disc(hx + 12 * hs, hy, 2.5f * hs, l.light);
    p.disc(hx, hy, 12 * hs, l.body);
    p.ell(hx + 1, hy + 3, 9 * hs, 8 * hs, l.light);
    eye(p, hx - 3 * hs, hy - 1, 1.6f, q.eyes);
    eye(p, hx + 5 * hs, hy - 1, 1.6f, q.eyes);
    p.disc(hx + 1, hy + 3, 1.0f, l.dark);
    if (q.mouth > 0.05f) p.ell(hx + 1, hy + 7, 3.5f, 2.8f * q.mouth, sdRgb(140, 40, 40));
    else p.cap(hx - 2, hy + 7, hx + 4, hy + 7, 0.6f, l.dark);
}

void pinguin(Pen& p, bool baby, const SdAnimalPose& q) {
    const Look l = lookOf("pinguin", baby);
    const float b = q.bob, hs = baby ? 1.2f : 1.0f;
    // The feet slide in opposite directions, 1 unit when walking and 3 when running, and never
    // leave the ground.
    const float step = std::sin(q.legs * 2.0f * kPi) * (q.run ? 3.0f : 1.0f);
    p.ell(42 - step, 65, 5, 2, l.dark);
    p.ell(54 + step, 65, 5, 2, l.dark);
    const float flap = q.tail * 8.0f;
    // The tail value flaps both wings here. They are drawn before the body, which covers their
    // inner edges.
    p.poly({{34, 32 + b}, {26 - flap * 0.5f, 50 + b - flap}, {34, 52 + b}}, sdShade(l.body, 0.85f));
    // This wing also serves as the paw, so its tip adds 6 outwards and 14 up to the flap.
    p.poly({{62, 32 + b}, {70 + flap * 0.5f + q.paw * 6, 50 + b - flap - q.paw * 14}, {62, 52 + b}}, sdShade(l.body, 0.85f));
    p.ell(48, 42 + b, 16, 23, l.body);
    if (!baby) p.ell(49, 46 + b, 11, 18, kWhite);
    else p.ell(49, 46 + b, 11, 17, sdRgb(200, 200, 208));
    const float hx = 48, hy = 17 + b + q.head;
    p.disc(hx, hy, 11 * hs, baby ? sdRgb(70, 70, 80) : l.body);
    if (baby) p.ell(hx + 2, hy + 2, 8, 6, kWhite);
    eye(p, hx + 2, hy - 1, 1.6f, q.eyes);
    eye(p, hx + 7, hy - 1, 1.5f, q.eyes);
    const float m = q.mouth * 3.0f;
    // The beak opens mostly downwards: at mouth 1 its upper corner rises 0.9 and its lower one
    // drops 3, while the tip stays level.
    p.poly({{hx + 7, hy + 2 - m * 0.3f}, {hx + 17, hy + 3}, {hx + 7, hy + 5 + m}}, l.dark);
}

void seal(Pen& p, bool baby, const SdAnimalPose& q) {
    const Look l = lookOf("seal", baby);
    const float b = q.bob, hs = baby ? 1.2f : 1.0f;
    const float tw = q.tail * 4.0f;
    // The two tail fins move against each other, one up as the other goes down.
    p.ell(14, 60 + tw, 7, 3, l.dark);
    p.ell(14, 64 - tw, 7, 3, l.dark);
    // Only the front end takes the bob, so the rear of the body rests on the ground.
    p.cap(24, 58, 58, 46 + b, 12, l.body);
    p.ell(50, 54 + b * 0.5f, 14, 7, l.light);
    p.ell(56 + q.paw * 4, 61 - q.paw * 10, 8, 3, l.dark);
    const float hx = 70, hy = 34 + b + q.head;
    p.cap(60, 46 + b, hx - 2, hy + 2, 9, l.body);
    p.disc(hx, hy, 11 * hs, l.body);
    p.ell(hx + 9 * hs, hy + 3, 5 * hs, 4 * hs, l.light);
    p.disc(hx + 12 * hs, hy + 1, 2.2f, kInk);
    // Three whiskers spread from one point, ending 3 above, level with and 3 below it.
    for (int i = -1; i <= 1; ++i) p.cap(hx + 10 * hs, hy + 4, hx + 18 * hs, hy + 4 + i * 3.0f, 0.35f, kInk);
    eye(p, hx + 3, hy - 3, 2.0f, q.eyes);
    if (q.mouth > 0.05f) p.ell(hx + 9 * hs, hy + 8, 3.0f, 2.4f * q.mouth, sdRgb(140, 40, 40));
}

void peacock(Pen& p, bool baby, const SdAnimalPose& q) {
    const Look l = lookOf("peacock", baby);
    const float b = q.bob;
    if (!baby) {
        // The fan: a half disc of feathers with their eyes.
        const float open = 0.85f + 0.15f * std::fabs(q.tail);
        p.ell(36, 40, 32 * open, 28 * open, sdShade(l.light, 0.8f));
        p.ell(36, 40, 29 * open, 25 * open, l.light);
        for (int i = 0; i < 9; ++i) {
            // Canvas y grows downwards, so angles from 1.1 to 1.9 pi cover the upper half. The
            // middle feather, i = 4, has 1.5 pi and points straight up.
            const float a = kPi * (1.1f + 0.8f * (float)i / 8.0f);
            const float ex = 36 + std::cos(a) * 22 * open, ey = 40 + std::sin(a) * 20 * open;
            p.disc(ex, ey, 4.2f, l.dark);
            p.disc(ex, ey, 2.6f, sdRgb(30, 60, 150));
        }
    } else {
        p.ell(36, 44 + b, 8, 5, sdShade(l.body, 0.8f));
    }
    const float step = std::sin(q.legs * 2.0f * kPi) * (q.run ? 4.0f : 1.0f);
    p.cap(50, 50, 50 - step, 64, 1.4f, sdRgb(120, 110, 100));
    p.cap(56, 50, 58 + step + q.paw * 5, 64 - q.paw * 8, 1.4f, sdRgb(120, 110, 100));
    p.ell(54, 44 + b, 11, 10, l.body);
    const float hx = 65, hy = 18 + b + q.head;
    p.cap(58, 40 + b, hx - 1, hy + 2, 4.0f, l.body);
    p.disc(hx, hy, baby ? 6.0f : 5.0f, l.body);
    // The crest belongs to the adult alone: three plumes from one root, each ending in a dot.
    if (!baby)
        for (int i = -1; i <= 1; ++i) {
            p.cap(hx - 1, hy - 4, hx - 1 + i * 3.0f, hy - 10, 0.5f, l.body);
            p.disc(hx - 1 + i * 3.0f, hy - 10, 1.3f, l.body);
        }
    p.poly({{hx + 4, hy - 1}, {hx + 10, hy + 1 + q.mouth * 2}, {hx + 4, hy + 2}}, sdRgb(230, 200, 90));
    p.cap(hx - 3, hy - 1, hx + 2, hy - 1, 1.0f, kWhite);
    eye(p, hx + 1, hy - 1, 1.2f, q.eyes);
}

void ostrich(Pen& p, bool baby, const SdAnimalPose& q) {
    const Look l = lookOf("ostrich", baby);
    const float b = q.bob;
    // The feet drawn below use the same step, so leg ends and feet move together.
    const float step = std::sin(q.legs * 2.0f * kPi) * (q.run ? 7.0f : 2.0f);
    const SdCol leg = sdRgb(222, 168, 156);
    p.cap(38, 42, 36 - step, 64, 2.4f, leg);
    p.cap(48, 42, 50 + step + q.paw * 6, 64 - q.paw * 10, 2.4f, leg);
    p.ell(36 - step, 65, 4, 1.6f, leg);
    p.ell(51 + step, 65, 4, 1.6f, leg);
    const float tw = q.tail * 4.0f;
    p.disc(24, 30 + b + tw, 6, kWhite);
    p.disc(22, 36 + b + tw, 5, kWhite);
    p.ell(42, 36 + b, 18, 12, l.body);
    if (!baby) p.ell(40, 32 + b, 12, 5, sdShade(l.body, 1.6f));
    // A larger y is lower, so the baby's neck is 10 units shorter than the adult's.
    const float neckTop = baby ? 16.0f : 6.0f;
    const float hx = 63, hy = neckTop + b + q.head;
    p.cap(56, 30 + b, hx - 1, hy + 2, baby ? 3.5f : 2.6f, l.light);
    p.disc(hx, hy, baby ? 6.0f : 5.0f, l.light);
    p.poly({{hx + 3, hy - 1}, {hx + 10, hy + 1 + q.mouth * 3}, {hx + 3, hy + 3}}, sdRgb(200, 150, 100));
    eye(p, hx + 1, hy - 1, 1.3f, q.eyes);
}

// ------------------------------------------------------------------ props

// The shared shapes at the pen's place and scale.
void heart(Pen& p, float x, float y, float s, SdCol c) { sdHeart(p.c, p.X(x), p.Y(y), s * p.k, c); }
// The position passes through X and Y and follows the jump and squash, but the size takes only the
// scale, so the star keeps its shape. The heart and note work alike.
void star(Pen& p, float x, float y, float r, SdCol c) { sdStar(p.c, p.X(x), p.Y(y), r * p.k, c); }
void note(Pen& p, float x, float y, SdCol c) { sdNote(p.c, p.X(x), p.Y(y), 0.9f * p.k, c); }

void props(Pen& p, const SdAnimalPose& q, const Look& l, const std::string& food) {
    // Props hang on the look's head position plus the nod. q.t is the time within the effect.
    const float t = q.t, hx = l.headX, hy = l.headY + q.head;
    switch (q.prop) {
        case SD_PROP_HEARTS:
            for (int i = 0; i < 2; ++i) {
                // Each heart is half a cycle apart and starts again when its own time passes 1: at
                // t = 0.75 they stand at 0.75 and 0.25. Each rises 14 units and fades to 0.4.
                const float u = std::fmod(t + i * 0.5f, 1.0f);
                heart(p, hx - 8 + i * 14, hy - 10 - u * 14, 3.5f, sdRgb(240, 80, 120, 1.0f - u * 0.6f));
            }
            break;
        case SD_PROP_STEAM:
            // A thin red veil over the head, drawn after the body so the face shows through.
            p.disc(hx, hy, 9, sdRgb(230, 60, 40, 0.25f));
            for (int i = 0; i < 3; ++i) {
                const float u = std::fmod(t + i / 3.0f, 1.0f);
                p.disc(hx - 10 + i * 10 + u * 3, hy - 12 - u * 10, 2.5f + u * 2.5f, sdRgb(250, 250, 250, 0.9f - u * 0.6f));
            }
            break;
        case SD_PROP_SIGH: {
            const float u = t;
            // One puff that drifts, grows and fades once with t, without wrapping round.
            p.ell(hx + 14 + u * 6, hy + 2 - u * 4, 3 + u * 2, 2 + u, sdRgb(255, 255, 255, 0.8f - u * 0.6f));
            // The triangle sits on the disc that follows, and together they form one tear.
            p.poly({{hx - 12, hy - 10}, {hx - 9, hy - 4}, {hx - 15, hy - 4}}, sdRgb(120, 190, 240));
            p.disc(hx - 12, hy - 4, 3, sdRgb(120, 190, 240));
            break;
        }
        case SD_PROP_FEVER:
            p.disc(hx, hy, 10, sdRgb(110, 190, 90, 0.35f));
            p.cap(hx + 8, hy + 5, hx + 17, hy, 1.4f, kWhite);
            p.disc(hx + 8, hy + 5, 2.0f, sdRgb(220, 40, 40));
            p.disc(hx - 10, hy - 12 - std::sin(t * 2 * kPi) * 2, 2.0f, sdRgb(120, 190, 240));
            break;
        case SD_PROP_BOWL: {
            const float bx = 80, by = 62;
            // The food goes first so that the bowl hides its lower part.
            sdEmblem(p.c, food, p.X(bx), p.Y(by - 5), 0.32f * p.k);
            p.ell(bx, by, 11, 4, sdRgb(120, 70, 40));
            p.ell(bx, by - 1.5f, 9, 2, sdRgb(170, 110, 60));
            break;
        }
        case SD_PROP_DROPS:
            for (int i = 0; i < 7; ++i) {
                // The uneven step of 0.37 scatters the seven drops in height, so they don't fall
                // as a row.
                const float u = std::fmod(t + i * 0.37f, 1.0f);
                const float x = 24 + i * 9.0f, y = 6 + u * 44;
                p.poly({{x, y - 4}, {x + 2, y}, {x - 2, y}}, sdRgb(90, 170, 240, 0.9f));
                p.disc(x, y, 2.0f, sdRgb(90, 170, 240, 0.9f));
            }
            for (int i = 0; i < 3; ++i)
                p.disc(40 + i * 12.0f, 30 - std::fmod(t + i * 0.3f, 1.0f) * 10, 2.5f, sdRgb(230, 245, 255, 0.8f));
            break;
        case SD_PROP_SPEED:
            for (int i = 0; i < 3; ++i) {
                // The lines wrap after a third of t and shift by at most 6 units; adding i keeps
                // the three out of step.
                const float x = 8 + std::fmod(t * 3 + i, 3.0f) * 2;
                p.cap(x, 30 + i * 8.0f, x + 10, 30 + i * 8.0f, 1.0f, sdRgb(255, 255, 255, 0.85f));
            }
            p.disc(20 - t * 6, 64, 3 + t * 3, sdRgb(200, 180, 140, 0.7f - t * 0.5f));
            break;
        case SD_PROP_WIND:
            for (int i = 0; i < 4; ++i) {
                // Each line runs 30 units and starts again at x = 4: with t = 0.5 and i = 1, 20 +
                // 10 wraps to 0.
                const float x = 4 + std::fmod(t * 40 + i * 10, 30.0f);
                p.cap(x, 22 + i * 9.0f, x + 12, 20 + i * 9.0f, 1.0f, sdRgb(170, 220, 255, 0.9f));
            }
            break;
        case SD_PROP_SPARKLE:
            // The star follows the raised paw, reaching (84, 36) at paw 1, and twinkles twice for
            // each unit of t.
            star(p, 76 + q.paw * 8, 48 - q.paw * 12, 3.0f + std::fabs(std::sin(t * 2 * kPi)) * 2.0f, sdRgb(255, 230, 90));
            break;
        case SD_PROP_PIECE:
            sdEmblem(p.c, "puzzle", p.X(hx + 16), p.Y(hy - 6 - std::sin(t * 2 * kPi) * 3), 0.3f * p.k);
            break;
        case SD_PROP_NOTES:
            for (int i = 0; i < 2; ++i) {
                const float u = std::fmod(t + i * 0.5f, 1.0f);
                note(p, hx - 14 + i * 20 + u * 4, hy - 6 - u * 12, sdRgb(60, 60, 160, 1.0f - u * 0.5f));
            }
            break;
        case SD_PROP_DUST:
            // s takes -1 and 1, giving two puffs that leave the animal's middle, x = 48, in both
            // directions.
            for (int s = -1; s <= 1; s += 2) {
                const float u = t;
                p.disc(48 + s * (24 + u * 14), 63 - u * 4, 3 + u * 3, sdRgb(210, 190, 150, 0.8f - u * 0.7f));
            }
            break;
        default:
            break;
    }
}

void paintBody(Pen& p, const std::string& sp, bool baby, const SdAnimalPose& q) {
    // Names without a painter of their own go to quadruped, which tells its six species apart
    // itself.
    if (sp == "monkey") monkey(p, baby, q);
    else if (sp == "pinguin") pinguin(p, baby, q);
    else if (sp == "seal") seal(p, baby, q);
    else if (sp == "peacock") peacock(p, baby, q);
    else if (sp == "ostrich") ostrich(p, baby, q);
    else quadruped(p, sp, baby, q);
}

}  // namespace

void sdPaintAnimal(SdCanvas& c, float ox, float oy, const std::string& species, bool baby, const SdAnimalPose& pose,
                   const std::string& food, float scale) {
    // The cast comes before the division, which would otherwise be done in whole numbers and give
    // 0 for a baby.
    Pen p{c, ox, oy, scale * (baby ? (float)kSdBabyW / kSdAdultW : 1.0f)};
    p.lift = pose.lift;
    p.squash = pose.squash;
    // A hanging animal swings as a whole with its tail value, because sway shifts each point the
    // Pen maps.
    if (pose.dangle) p.sway = pose.tail * 2.0f;
    // A soft shadow on the ground, left behind when the animal jumps.
    if (!pose.dangle) {
        // A copy of the Pen without lift and squash keeps the shadow on the ground. It narrows as
        // the animal rises: a lift of 10 cuts the radius from 30 to 22.
        Pen g = p;
        g.lift = 0, g.squash = 0;
        g.ell(48, kGround, 30 - pose.lift * 0.8f, 3.5f, sdRgb(20, 40, 20, 0.3f));
    }
    paintBody(p, species, baby, pose);
    // Drawn last, over the body, and with the same Pen, so the props rise with a jump.
    props(p, pose, lookOf(species, baby), food);
}

void sdPaintAnimalAtHome(SdCanvas& c, float ox, float oy, const std::string& sp, bool baby, bool blink) {
    const float w = baby ? (float)kSdBabyW : (float)kSdAdultW, h = baby ? (float)kSdBabyH : (float)kSdAdultH;
    // With scale 1 and no lift, squash or sway, the Pen only adds the offset, so the coordinates
    // below are pixels from the frame's corner.
    Pen p{c, ox, oy, 1.0f};
    const Look l = lookOf(sp, baby);
    // The face is centred across the frame and sits 17 pixels below its middle.
    const float cx = w / 2, cy = h / 2 + 17, r = baby ? 8.0f : 9.5f;
    const int eyes = blink ? 1 : 0;
    SdCol face = l.body;
    if (sp == "lion" && !baby) p.disc(cx, cy, r * 1.45f, l.dark);
    if (sp == "panda") face = kWhite;
    // The two birds have a small head above a round body instead of a full face, so they finish
    // here and skip the ears and muzzles.
    if (sp == "ostrich" || sp == "peacock") {
        p.disc(cx, cy + 3, r * 0.9f, l.body);
        p.disc(cx, cy - 2, r * 0.55f, sp == "ostrich" ? l.light : l.body);
        p.poly({{cx - 2, cy}, {cx + 2, cy}, {cx, cy + 4}}, sdRgb(220, 180, 90));
        eye(p, cx - 2, cy - 3, 1.0f, eyes);
        eye(p, cx + 2, cy - 3, 1.0f, eyes);
        return;
    }
    // Ears, then the face.
    const SdCol ear = sp == "panda" ? kBlack : sp == "elephant" ? l.dark : l.body;
    const float er = sp == "elephant" ? r * 0.8f : r * 0.38f;
    if (sp != "pinguin" && sp != "seal") {
        // The elephant's ears are about twice as large and lowered by 0.7 r, which puts them
        // beside the face rather than on top.
        p.disc(cx - r * 0.8f, cy - r * 0.75f + (sp == "elephant" ? r * 0.7f : 0), er, ear);
        p.disc(cx + r * 0.8f, cy - r * 0.75f + (sp == "elephant" ? r * 0.7f : 0), er, ear);
    }
    if (sp == "zebra") p.ellPat(cx, cy, r * 0.8f, r, stripes(5.0f));
    else p.disc(cx, cy, r, face);
    if (sp == "pinguin") p.ell(cx, cy + 1, r * 0.7f, r * 0.6f, kWhite);
    if (sp == "monkey") p.ell(cx, cy + 1.5f, r * 0.75f, r * 0.65f, l.light);
    if (sp == "skunk") p.cap(cx, cy - r, cx, cy + r * 0.3f, 1.2f, kWhite);
    if (sp == "panda") {
        p.ell(cx - r * 0.4f, cy - 0.5f, 2.2f, 2.8f, kBlack);
        p.ell(cx + r * 0.4f, cy - 0.5f, 2.2f, 2.8f, kBlack);
    }
    // These faces are dark around the eyes, so the open eye uses the wide kind with its white
    // ring. A blink still gets the closed line.
    const bool lightEyes = sp == "panda" || sp == "skunk" || (sp == "pinguin" && !baby);
    eye(p, cx - r * 0.4f, cy - 1, 1.1f, lightEyes && !blink ? 4 : eyes);
    eye(p, cx + r * 0.4f, cy - 1, 1.1f, lightEyes && !blink ? 4 : eyes);
    if (sp == "hippopotamus") {
        p.ell(cx, cy + r * 0.55f, r * 0.75f, r * 0.45f, l.light);
        p.disc(cx - 2, cy + r * 0.45f, 0.9f, l.dark);
        p.disc(cx + 2, cy + r * 0.45f, 0.9f, l.dark);
    } else if (sp == "elephant") {
        p.cap(cx, cy + 2, cx, cy + r + 2, 2.2f, l.body);
    } else if (sp == "pinguin") {
        p.poly({{cx - 2.5f, cy + 2}, {cx + 2.5f, cy + 2}, {cx, cy + 6}}, l.dark);
    } else if (sp == "zebra") {
        p.ell(cx, cy + r * 0.7f, r * 0.55f, r * 0.35f, kBlack);
    } else {
        // The remaining species get a simple nose, which the skunk has in pink.
        p.disc(cx, cy + r * 0.35f, 1.4f, sp == "skunk" ? kPink : kInk);
    }
}

void sdAnimalHeadPoint(const std::string& species, bool baby, int& x, int& y) {
    const Look l = lookOf(species, baby);
    const float k = baby ? (float)kSdBabyW / kSdAdultW : 1.0f;
    // Gives the resting head position relative to the painter's origin at scale 1, with no pose
    // applied. The cast drops the fraction.
    x = (int)(l.headX * k);
    y = (int)(l.headY * k);
}
