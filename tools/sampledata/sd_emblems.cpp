// The request emblems.
#include "tools/sampledata/sd_emblems.h"

#include <cmath>

namespace {

using Pts = std::vector<std::pair<float, float>>;

// Points of a polygon given in a 40 x 40 frame, placed and scaled.
Pts place(const Pts& p, float cx, float cy, float s) {
    // (20, 20) is the frame's centre and lands on (cx, cy): with the centre at (100, 100) and s =
    // 2, the point (5, 18) becomes (70, 96).
    Pts out;
    for (const auto& q : p) out.push_back({cx + (q.first - 20.0f) * s, cy + (q.second - 20.0f) * s});
    return out;
}

void house(SdCanvas& c, float cx, float cy, float s, SdCol wall, SdCol roof) {
    c.roundRect(cx - 11 * s, cy - 3 * s, cx + 11 * s, cy + 13 * s, 2 * s, wall);
    // Drawn after the wall, whose top it overlaps by one unit so that no gap shows; the eaves
    // reach 15 units out, past the wall's 11.
    c.polygon(place({{5, 18}, {20, 4}, {35, 18}}, cx, cy, s), roof);
    c.roundRect(cx - 3.5f * s, cy + 3 * s, cx + 3.5f * s, cy + 13 * s, 2 * s, sdRgb(110, 70, 40));
}

void arrow(SdCanvas& c, float x0, float y0, float x1, float y1, float s, SdCol col) {
    c.capsule(x0, y0, x1, y1, 2.6f * s, col);
    // l must not be 0, so the two ends have to differ; both callers pass fixed offsets times s,
    // which needs s above 0.
    const float dx = x1 - x0, dy = y1 - y0, l = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / l, uy = dy / l;
    // (ux, uy) points along the shaft and (-uy, ux) across it. The tip lies 6 units past the end,
    // the other corners 6 to either side. For the first arrow of sdEmblemHouse at s = 1, the
    // offset (-9, 12) gives l = 15 and the direction (-0.6, 0.8), so the tip is 3.6 left of the
    // end and 4.8 below it.
    c.polygon({{x1 + ux * 6 * s, y1 + uy * 6 * s}, {x1 - uy * 6 * s, y1 + ux * 6 * s}, {x1 + uy * 6 * s, y1 - ux * 6 * s}}, col);
}

}  // namespace

// Emblems are designed in a 40 x 40 frame that s scales about (cx, cy), so s = 1 covers 40 pixels.
// One branch paints, from back to front, and an unknown name ends in the star, so a new emblem
// needs only a new branch.
void sdEmblem(SdCanvas& c, const std::string& name, float cx, float cy, float s) {
    // P, X and Y move positions from the frame to the canvas; radii and widths have no position
    // and are only multiplied by s. With cx = 50 and s = 0.5, X(33) is 56.5.
    auto P = [&](float x, float y) { return std::make_pair(cx + (x - 20.0f) * s, cy + (y - 20.0f) * s); };
    auto X = [&](float x) { return cx + (x - 20.0f) * s; };
    auto Y = [&](float y) { return cy + (y - 20.0f) * s; };
    const SdCol ink = sdRgb(60, 40, 30);
    if (name == "meat") {
        c.capsule(X(24), Y(24), X(33), Y(33), 3 * s, sdRgb(250, 246, 230));
        c.disc(X(34), Y(31), 3.2f * s, sdRgb(250, 246, 230));
        c.disc(X(31), Y(35), 3.2f * s, sdRgb(250, 246, 230));
        // Covers the upper end of the bone, which therefore has to be drawn first.
        c.ellipse(X(17), Y(17), 12 * s, 10 * s, sdRgb(150, 60, 40));
        c.ellipse(X(15), Y(15), 8 * s, 6 * s, sdRgb(200, 90, 60));
    } else if (name == "hay") {
        c.roundRect(X(6), Y(12), X(34), Y(32), 4 * s, sdRgb(226, 190, 80));
        for (int i = 0; i < 6; ++i) c.capsule(X(9 + i * 4.5f), Y(14), X(8 + i * 4.5f), Y(30), 0.8f * s, sdRgb(180, 140, 50));
        c.roundRect(X(5), Y(20), X(35), Y(24), 1 * s, sdRgb(170, 60, 40));
    } else if (name == "bamboo") {
        for (int i = 0; i < 3; ++i) {
            const float x = 11.0f + i * 9.0f;
            c.roundRect(X(x - 3), Y(4 + i * 2), X(x + 3), Y(36), 2 * s, sdRgb(110, 170, 60));
            for (int k = 0; k < 3; ++k) c.roundRect(X(x - 3.5f), Y(12 + k * 9), X(x + 3.5f), Y(13.5f + k * 9), 0.5f * s, sdRgb(70, 120, 40));
        }
        c.ellipse(X(32), Y(10), 6 * s, 2.5f * s, sdRgb(90, 160, 50));
    } else if (name == "fish") {
        c.polygon(place({{26, 20}, {37, 11}, {37, 29}}, cx, cy, s), sdRgb(60, 120, 200));
        c.ellipse(X(18), Y(20), 14 * s, 8 * s, sdRgb(90, 160, 230));
        c.ellipse(X(16), Y(22), 9 * s, 3.5f * s, sdRgb(190, 220, 250));
        c.disc(X(9), Y(18), 1.8f * s, ink);
    } else if (name == "watermelon") {
        // The functions given to shape return a signed distance, below zero inside. max keeps only
        // what lies inside both parts, here the disc and the half plane under y = 14, which makes
        // the slice. The flesh is the same figure with radius 14.5: a point 16 below the centre is
        // in the rind (16 - 18) but not in the flesh (16 - 14.5).
        c.shape(X(3), Y(12), X(37), Y(34), [=](float x, float y) {
            const float d = std::sqrt((x - X(20)) * (x - X(20)) + (y - Y(14)) * (y - Y(14))) - 18 * s;
            return std::max(d, Y(14) - y);
        }, sdRgb(60, 140, 50));
        c.shape(X(6), Y(14), X(34), Y(30), [=](float x, float y) {
            const float d = std::sqrt((x - X(20)) * (x - X(20)) + (y - Y(14)) * (y - Y(14))) - 14.5f * s;
            return std::max(d, Y(14) - y);
        }, sdRgb(230, 70, 70));
        for (int i = 0; i < 4; ++i) c.ellipse(X(12 + i * 5.5f), Y(19 + (i % 2) * 4), 1.2f * s, 2 * s, ink);
    } else if (name == "bananas") {
        for (int i = 0; i < 3; ++i)
            c.shape(X(4), Y(4), X(36), Y(36), [=](float x, float y) {
                // A banana is a piece of ring about (30, 2) with radius 22, 26 or 30 and half
                // thickness 2.6, so neighbours overlap by 1.2. The angle test keeps 0.7 radians
                // (14 / 20) either side of 2.1, that is 1.4 to 2.8, mostly down and to the left,
                // and clear of atan2's jump at pi.
                const float d = std::sqrt((x - X(30)) * (x - X(30)) + (y - Y(2)) * (y - Y(2)));
                const float a = std::atan2(y - Y(2), x - X(30));
                const float band = std::fabs(d - (22.0f + i * 4.0f) * s) - 2.6f * s;
                return std::max(band, std::fabs(a - 2.1f) * 20.0f * s - 14.0f * s);
            }, sdRgb(250, 214 - i * 12, 60));
        c.disc(X(30), Y(6), 2.5f * s, sdRgb(110, 80, 30));
    } else if (name == "carrots") {
        c.polygon(place({{8, 12}, {18, 8}, {32, 34}}, cx, cy, s), sdRgb(240, 130, 40));
        for (int i = 0; i < 3; ++i) c.capsule(X(12), Y(9), X(6 + i * 5), Y(2), 1.6f * s, sdRgb(80, 160, 60));
    } else if (name == "berries") {
        const float pts[6][2] = {{14, 16}, {22, 14}, {18, 23}, {26, 22}, {12, 26}, {21, 30}};
        // Two passes, so that a later berry cannot paint over the shine of an earlier one.
        for (auto& q : pts) c.disc(X(q[0]), Y(q[1]), 5 * s, sdRgb(120, 50, 150));
        for (auto& q : pts) c.disc(X(q[0] - 1.5f), Y(q[1] - 1.5f), 1.5f * s, sdRgb(200, 150, 230));
        c.ellipse(X(24), Y(7), 6 * s, 2.5f * s, sdRgb(80, 150, 60));
    } else if (name == "grain") {
        c.roundRect(X(9), Y(12), X(31), Y(35), 7 * s, sdRgb(210, 180, 120));
        c.roundRect(X(13), Y(6), X(27), Y(14), 3 * s, sdRgb(190, 160, 100));
        for (int i = 0; i < 5; ++i) c.ellipse(X(13 + i * 3.5f), Y(6), 1.6f * s, 3 * s, sdRgb(240, 200, 80));
        c.ellipse(X(20), Y(25), 5 * s, 4 * s, sdRgb(240, 200, 80));
    } else if (name == "water") {
        c.shape(X(6), Y(2), X(34), Y(36), [=](float x, float y) {
            const float dx = x - X(20), dy = y - Y(24);
            const float r = std::sqrt(dx * dx + dy * dy) - 11 * s;
            // The cone runs from the tip at y = 3 to y = 24, where the circle of radius 11 takes
            // over. Its half width there is 21 * 0.55 = 11.55, close enough to the radius for the
            // sides to run on smoothly.
            const float cone = std::fabs(dx) - (y - Y(3)) * 0.55f;
            return y < Y(24) ? std::max(cone, Y(3) - y) : r;
        }, sdRgb(70, 150, 230));
        c.ellipse(X(15), Y(25), 2.5f * s, 5 * s, sdRgb(200, 230, 255));
    } else if (name == "bottle") {
        c.roundRect(X(13), Y(13), X(27), Y(36), 4 * s, sdRgb(250, 250, 250));
        c.roundRect(X(13), Y(22), X(27), Y(36), 4 * s, sdRgb(240, 240, 220));
        c.roundRect(X(14), Y(9), X(26), Y(14), 1.5f * s, sdRgb(120, 180, 230));
        c.ellipse(X(20), Y(6), 3.5f * s, 4.5f * s, sdRgb(240, 170, 120));
    } else if (name == "diapers") {
        c.polygon(place({{4, 10}, {36, 10}, {30, 30}, {20, 34}, {10, 30}}, cx, cy, s), sdRgb(250, 250, 255));
        c.roundRect(X(4), Y(9), X(36), Y(14), 2 * s, sdRgb(150, 200, 240));
        c.disc(X(20), Y(22), 3 * s, sdRgb(250, 170, 200));
    } else if (name == "shovel") {
        c.capsule(X(10), Y(6), X(24), Y(26), 2 * s, sdRgb(160, 110, 60));
        c.polygon(place({{20, 24}, {30, 18}, {37, 32}, {30, 37}}, cx, cy, s), sdRgb(160, 170, 180));
    } else if (name == "service") {
        c.capsule(X(8), Y(6), X(24), Y(24), 2 * s, sdRgb(160, 110, 60));
        c.polygon(place({{20, 22}, {28, 18}, {38, 34}, {26, 38}}, cx, cy, s), sdRgb(230, 190, 90));
        for (int i = 0; i < 4; ++i) c.capsule(X(24 + i * 3), Y(22 + i), X(28 + i * 3), Y(36), 0.7f * s, sdRgb(180, 140, 60));
    } else if (name == "clean") {
        c.polygon(place({{8, 14}, {32, 14}, {28, 36}, {12, 36}}, cx, cy, s), sdRgb(80, 140, 210));
        c.ellipse(X(20), Y(14), 12 * s, 3 * s, sdRgb(180, 220, 250));
        // The handle: a ring of radius 11 and half thickness 1 about the rim's centre, cut to the
        // part above y = 14.
        c.shape(X(6), Y(2), X(34), Y(16), [=](float x, float y) {
            const float d = std::sqrt((x - X(20)) * (x - X(20)) + (y - Y(14)) * (y - Y(14)));
            return std::max(std::fabs(d - 11 * s) - 1 * s, y - Y(14));
        }, sdRgb(90, 90, 100));
    } else if (name == "net") {
        c.capsule(X(26), Y(22), X(37), Y(37), 2 * s, sdRgb(160, 110, 60));
        c.ellipse(X(16), Y(14), 12 * s, 11 * s, sdRgb(90, 90, 100));
        c.ellipse(X(16), Y(14), 10 * s, 9 * s, sdRgb(255, 255, 255, 0.0f));
        for (int i = -2; i <= 2; ++i) {
            c.capsule(X(16 + i * 4), Y(5), X(16 + i * 4), Y(23), 0.6f * s, sdRgb(120, 120, 130));
            c.capsule(X(6), Y(14 + i * 4), X(26), Y(14 + i * 4), 0.6f * s, sdRgb(120, 120, 130));
        }
    } else if (name == "relax") {
        c.disc(X(20), Y(20), 15 * s, sdRgb(230, 60, 60));
        // The white band is the ball's own disc cut to 3.5 units above and below the middle, so
        // its ends follow the outline.
        c.shape(X(5), Y(5), X(35), Y(35), [=](float x, float y) {
            const float d = std::sqrt((x - X(20)) * (x - X(20)) + (y - Y(20)) * (y - Y(20))) - 15 * s;
            return std::max(d, std::fabs(y - Y(20)) - 3.5f * s);
        }, sdRgb(255, 255, 255));
        c.disc(X(14), Y(13), 3 * s, sdRgb(255, 200, 200));
    } else if (name == "hammer") {
        c.capsule(X(12), Y(36), X(24), Y(14), 2.2f * s, sdRgb(160, 110, 60));
        c.polygon(place({{12, 8}, {34, 16}, {31, 24}, {9, 16}}, cx, cy, s), sdRgb(120, 124, 134));
    } else if (name == "shower") {
        c.capsule(X(8), Y(36), X(8), Y(8), 2 * s, sdRgb(150, 150, 160));
        c.capsule(X(8), Y(8), X(22), Y(8), 2 * s, sdRgb(150, 150, 160));
        c.polygon(place({{16, 10}, {30, 10}, {33, 15}, {13, 15}}, cx, cy, s), sdRgb(180, 180, 190));
        // Every second column starts two units lower, which breaks up the rows of drops.
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) c.ellipse(X(15 + i * 4.5f), Y(20 + k * 6 + (i % 2) * 2), 1 * s, 2 * s, sdRgb(90, 170, 240));
    } else if (name == "hospital") {
        c.roundRect(X(14), Y(5), X(26), Y(35), 2 * s, sdRgb(220, 40, 50));
        c.roundRect(X(5), Y(14), X(35), Y(26), 2 * s, sdRgb(220, 40, 50));
    } else if (name == "house_run") {
        c.shape(X(2), Y(2), X(38), Y(38), [=](float x, float y) {
            const float d = std::sqrt((x - X(20)) * (x - X(20)) + (y - Y(20)) * (y - Y(20)));
            return std::fabs(d - 14 * s) - 2.2f * s;
        }, sdRgb(90, 140, 210));
        for (int i = 0; i < 8; ++i) {
            // 0.785 is about pi / 4, so eight spokes go once round; the hub drawn after them
            // covers the point where they meet.
            const float a = i * 0.785f;
            c.capsule(X(20), Y(20), X(20 + 14 * std::cos(a)), Y(20 + 14 * std::sin(a)), 0.9f * s, sdRgb(90, 140, 210));
        }
        c.disc(X(20), Y(20), 3 * s, sdRgb(240, 200, 60));
    } else if (name == "dryer") {
        c.ellipse(X(16), Y(16), 11 * s, 10 * s, sdRgb(240, 190, 60));
        c.roundRect(X(12), Y(22), X(20), Y(37), 3 * s, sdRgb(220, 160, 40));
        for (int i = 0; i < 3; ++i) c.capsule(X(29 + i * 2), Y(9 + i * 7), X(37), Y(9 + i * 7), 1 * s, sdRgb(150, 200, 240));
        c.disc(X(16), Y(16), 4 * s, sdRgb(255, 240, 200));
    } else if (name == "cutnail") {
        c.capsule(X(8), Y(8), X(30), Y(28), 2 * s, sdRgb(160, 164, 176));
        c.capsule(X(30), Y(8), X(8), Y(28), 2 * s, sdRgb(160, 164, 176));
        c.ellipse(X(8), Y(31), 5 * s, 4 * s, sdRgb(230, 90, 150));
        c.ellipse(X(30), Y(31), 5 * s, 4 * s, sdRgb(230, 90, 150));
    } else if (name == "puzzle") {
        c.roundRect(X(8), Y(12), X(30), Y(34), 2 * s, sdRgb(150, 90, 200));
        // Knobs in the body's own colour, so they merge with it into one piece.
        c.disc(X(19), Y(11), 5 * s, sdRgb(150, 90, 200));
        c.disc(X(31), Y(23), 5 * s, sdRgb(150, 90, 200));
    } else if (name == "music") {
        c.ellipse(X(12), Y(30), 6 * s, 4.5f * s, ink);
        c.ellipse(X(28), Y(26), 6 * s, 4.5f * s, ink);
        c.capsule(X(17), Y(30), X(17), Y(8), 1.5f * s, ink);
        c.capsule(X(33), Y(26), X(33), Y(4), 1.5f * s, ink);
        // P already gives canvas points, so they go in without place.
        c.polygon({P(16, 6), P(34, 2), P(34, 8), P(16, 12)}, ink);
    } else {
        Pts star;
        // Ten points from straight up in steps of pi / 5, in turn on radius 16 and 7.
        for (int i = 0; i < 10; ++i) {
            const float a = -1.5708f + i * 0.6283f, r = (i % 2 ? 7.0f : 16.0f);
            star.push_back(P(20 + r * std::cos(a), 20 + r * std::sin(a)));
        }
        c.polygon(star, sdRgb(250, 200, 50));
    }
}

void sdEmblemHouse(SdCanvas& c, int arrowKind, int variant, float cx, float cy, float s) {
    static const int kRoofs[10][3] = {{200, 70, 50},  {60, 120, 190}, {70, 150, 70},  {200, 150, 40}, {150, 80, 170},
                                      {190, 90, 120}, {90, 90, 100},  {40, 150, 150}, {170, 110, 60}, {220, 110, 40}};
    // Wraps any variant into 0 to 9. A remainder in C++ takes the sign of the dividend, so 10 is
    // added: -1 gives -1 + 10 = 9, and 23 gives 3.
    const int* r = kRoofs[((variant % 10) + 10) % 10];
    // An arrow needs room on the right, so the house moves 5 units left when arrowKind is not 0.
    // Kind 1 points down at the house, kind 2 up and away from it; other kinds draw no arrow.
    house(c, cx - (arrowKind ? 5 * s : 0), cy, s, sdRgb(250, 240, 215), sdRgb(r[0], r[1], r[2]));
    if (arrowKind == 1) arrow(c, cx + 17 * s, cy - 10 * s, cx + 8 * s, cy + 2 * s, s, sdRgb(60, 170, 70));
    if (arrowKind == 2) arrow(c, cx + 7 * s, cy + 4 * s, cx + 15 * s, cy - 8 * s, s, sdRgb(240, 140, 40));
}
