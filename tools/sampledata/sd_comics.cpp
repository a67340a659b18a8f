// The comics of the sample game: their pictures and the four keyframe
// animations "data/comics/1.anm" .. "4.anm", written with the same .anm
// writer the tests build their files with.
//
//   1  the new keeper arrives at the old park, mends it, and the first
//      animals come in (about 50 s, so that all three music cues run);
//   2  a new part of the park opens (20 s);
//   3  the busiest season (20 s);
//   4  the celebration at the end (20 s).
//
// Every comic is a row of full-screen panels.  A panel is the parent of
// what moves on it, so its fades carry its children along; each panel ends
// in a wait key, the last one before the end of the comic.
#include <cmath>
#include <string>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_animal_art.h"
#include "tools/sampledata/sd_anm.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"
#include "tools/sampledata/sd_scenery.h"

namespace {

const std::string kDir = "data/comics/";
const char* const kSpeechFont = "data/font/speech.tga";

// The mode goes on the key a change arrives at: Speech() puts EASE on the key where the bubble
// reaches full size.
enum { HOLD = 1, EASE = 2 };  // filter modes; 0 is linear

// Gives the path used both to write a picture and to name it in an animation. It is relative to
// the output directory, which the write functions put in front.
std::string Pic(const std::string& name, const char* ext = ".tga") { return kDir + name + ext; }

// ---------------------------------------------------------------- pictures

bool WriteTga(const std::string& outDir, const std::string& name, const SdCanvas& c) {
    return sdWriteTga32(outDir + "/" + Pic(name), c.picture(), true);
}
bool WriteJpg(const std::string& outDir, const std::string& name, const SdCanvas& c) {
    // JPEG holds no alpha, so this is for the panels, whose Sky() fills the whole canvas; sprites
    // with soft edges go through WriteTga().
    return sdWriteJpeg(outDir + "/" + Pic(name, ".jpg"), c.picture(), 90);
}

// Paint this first: its two gradients meet at groundY and cover the full canvas. Note the argument
// order: ground is the colour at the bottom edge, groundFar the one at the horizon.
void Sky(SdCanvas& c, SdCol top, SdCol horizon, int groundY, SdCol ground, SdCol groundFar) {
    c.vgradient(0, groundY, top, horizon);
    c.vgradient(groundY, c.h, groundFar, ground);
}

void Clouds(SdCanvas& c, int n, int seed, float alpha) {
    for (int i = 0; i < n; ++i) {
        SdCanvas cloud = sdCloud(150, 70, seed + i);
        for (SdCol& p : cloud.px) p.a *= alpha;
        // The place comes from the seed by whole-number arithmetic. Seed 11 puts the first cloud
        // at x = 40 + 407 % 90 = 87, y = 41, and the second at x = 310. The shift is under 90 and
        // the step 260, so neighbours start at least 171 apart.
        c.paste(cloud, 40 + i * 260 + (seed * 37 + i * 53) % 90, 30 + (i * 41 + seed) % 70);
    }
}

// Paints the panels one after another, each from back to front on its own 800 x 600 canvas. The
// names given to WriteJpg() are the ones the comics hand to Panel(), so rename both together.
// After one failed write the rest are still painted but no longer written.
bool WritePanels(const std::string& out) {
    const SdCol grass = sdRgb(88, 160, 70), grassFar = sdRgb(130, 190, 96);
    const SdCol dull = sdRgb(140, 136, 104), dullFar = sdRgb(170, 164, 130);
    bool ok = true;
    {  // 1a: the road to the old gate under a grey sky
        SdCanvas c(800, 600);
        Sky(c, sdRgb(120, 128, 140), sdRgb(190, 190, 186), 330, dull, dullFar);
        Clouds(c, 3, 11, 0.8f);
        // The road narrows from 140 pixels at the bottom edge to 40 at y = 330, where Sky() puts
        // the horizon; moving one means moving the other.
        c.polygon({{330, 600}, {470, 600}, {420, 330}, {380, 330}}, sdRgb(150, 130, 100));
        sdTree(c, 110, 360, 170, 3);
        sdTree(c, 700, 350, 150, 4);
        c.roundRect(260, 170, 300, 340, 4, kSdWoodDark);  // gate posts
        c.roundRect(500, 170, 540, 340, 4, kSdWoodDark);
        c.roundRect(250, 150, 550, 200, 8, sdRgb(150, 120, 90));
        sdText(c, "ANIMAL PARK", 400, 188, 34, sdRgb(90, 70, 50));
        c.capsule(300, 250, 400, 300, 4, kSdWood);  // a gate wing hanging loose
        sdFence(c, 0, 340, 250, 336, 5);
        sdFence(c, 550, 336, 800, 340, 5);
        ok = ok && WriteJpg(out, "c1_gate", c);
    }
    {  // 1b: inside, broken fences and empty cages
        SdCanvas c(800, 600);
        Sky(c, sdRgb(128, 132, 140), sdRgb(186, 184, 176), 300, dull, dullFar);
        sdBarn(c, 520, 140, 220, 170);
        // Each rail leans less than the one before: the first drops from 330 to 390, the last only
        // from 348 to 360, so the row looks broken.
        for (int i = 0; i < 4; ++i) c.capsule(60 + i * 90, 330 + i * 6, 100 + i * 90, 390 - i * 10, 5, kSdWoodDark);
        c.roundRect(90, 420, 330, 560, 10, sdRgb(110, 104, 90));  // an empty cage
        for (int i = 0; i < 7; ++i) c.capsule(110 + i * 34, 420, 110 + i * 34, 560, 3, sdRgb(70, 70, 74));
        // i % 3 tips the blades left, upright or right in turn, by -6, 0 and 6 pixels.
        for (int i = 0; i < 14; ++i) c.capsule(420 + i * 25, 590, 414 + i * 25 + (i % 3) * 6, 540, 2, kSdLeafDark);
        ok = ok && WriteJpg(out, "c1_old", c);
    }
    {  // 1c: the park mended, under a blue sky
        SdCanvas c(800, 600);
        Sky(c, sdRgb(90, 160, 230), sdRgb(200, 230, 250), 300, grass, grassFar);
        Clouds(c, 3, 21, 1.0f);
        sdBarn(c, 530, 130, 220, 180);
        sdFence(c, 0, 360, 800, 352, 12);
        sdTree(c, 90, 330, 180, 7);
        sdFlowerBush(c, 300, 330, 40, sdRgb(240, 90, 120), 5);
        sdFlowerBush(c, 440, 336, 34, sdRgb(250, 220, 80), 6);
        ok = ok && WriteJpg(out, "c1_new", c);
    }
    {  // 2a: a new gate with a red ribbon
        SdCanvas c(800, 600);
        Sky(c, sdRgb(80, 150, 230), sdRgb(210, 236, 250), 320, grass, grassFar);
        Clouds(c, 3, 31, 1.0f);
        c.roundRect(240, 140, 290, 380, 6, kSdWood);
        c.roundRect(510, 140, 560, 380, 6, kSdWood);
        c.roundRect(230, 110, 570, 170, 10, kSdWoodLight);
        sdText(c, "NEW AREA", 400, 154, 36, sdRgb(120, 60, 30));
        // The ribbon runs between the inner edges of the two posts, 290 and 510.
        c.capsule(290, 290, 510, 290, 7, sdRgb(220, 40, 50));
        sdFence(c, 0, 380, 240, 376, 4);
        sdFence(c, 560, 376, 800, 380, 4);
        ok = ok && WriteJpg(out, "c2_gate", c);
    }
    {  // 2b: the new enclosure with its pond
        SdCanvas c(800, 600);
        Sky(c, sdRgb(80, 150, 230), sdRgb(210, 236, 250), 280, grass, grassFar);
        c.ellipse(560, 450, 200, 70, sdRgb(70, 140, 210));
        // A smaller, lighter ellipse over the first leaves the darker one showing as a rim.
        c.ellipse(560, 440, 170, 50, sdRgb(110, 180, 235));
        sdTree(c, 100, 320, 170, 9);
        sdTree(c, 740, 300, 140, 10);
        sdFence(c, 0, 300, 800, 296, 12);
        ok = ok && WriteJpg(out, "c2_area", c);
    }
    {  // 3a: summer, a queue at the ticket booth
        SdCanvas c(800, 600);
        Sky(c, sdRgb(40, 130, 240), sdRgb(180, 220, 255), 300, grass, grassFar);
        c.roundRect(560, 170, 760, 340, 10, sdRgb(230, 120, 60));
        c.polygon({{540, 180}, {780, 180}, {660, 110}}, sdRgb(200, 60, 50));
        sdText(c, "TICKETS", 660, 240, 28, sdRgb(255, 250, 230));
        for (int i = 0; i < 9; ++i) {  // the visitors
            const float x = 60 + i * 58, y = 420 + (i % 2) * 10;
            // The remainders vary the shirts yet keep each channel under 256. Visitor 3 gets 60 +
            // 210 % 190 = 80, 80 + 120 = 200 and 120 + 270 % 130 = 130.
            const SdCol shirt = sdRgb(60 + (i * 70) % 190, 80 + (i * 40) % 150, 120 + (i * 90) % 130);
            c.roundRect(x - 16, y - 40, x + 16, y + 30, 10, shirt);
            c.disc(x, y - 58, 16, sdRgb(240, 200, 160));
            c.capsule(x - 8, y + 30, x - 8, y + 70, 6, sdRgb(60, 60, 90));
            c.capsule(x + 8, y + 30, x + 8, y + 70, 6, sdRgb(60, 60, 90));
        }
        ok = ok && WriteJpg(out, "c3_queue", c);
    }
    {  // 3b: a full park in the afternoon light
        SdCanvas c(800, 600);
        Sky(c, sdRgb(250, 170, 90), sdRgb(255, 230, 170), 300, sdRgb(110, 170, 70), sdRgb(150, 200, 100));
        sdBarn(c, 40, 130, 200, 170);
        sdFence(c, 0, 330, 800, 326, 12);
        for (int i = 0; i < 5; ++i) sdFlowerBush(c, 300 + i * 110, 340, 30, sdRgb(240, 80 + i * 30, 100), 20 + i);
        ok = ok && WriteJpg(out, "c3_full", c);
    }
    {  // 4a: a night of fireworks over the park
        SdCanvas c(800, 600);
        Sky(c, sdRgb(16, 18, 60), sdRgb(60, 50, 110), 380, sdRgb(30, 70, 40), sdRgb(40, 90, 50));
        // The second hash argument, 1 or 2, separates a star's x from its y; with the same one the
        // stars would line up on a diagonal. Heights stop at 360, above the horizon at 380.
        for (int i = 0; i < 60; ++i) c.disc(sdHash(i, 1, 3) * 800, sdHash(i, 2, 3) * 360, 1.2f, sdRgb(255, 255, 220));
        sdBarn(c, 560, 220, 200, 160);
        for (int i = 0; i < 12; ++i) c.disc(20 + i * 70, 372, 6, sdRgb(255, 210, 80));  // lanterns
        ok = ok && WriteJpg(out, "c4_night", c);
    }
    {  // 4b: a sunny morning, the whole park together
        SdCanvas c(800, 600);
        Sky(c, sdRgb(90, 170, 240), sdRgb(220, 240, 255), 300, grass, grassFar);
        Clouds(c, 3, 41, 1.0f);
        c.roundRect(150, 80, 650, 150, 14, sdRgb(250, 240, 210));
        sdText(c, "THANK YOU!", 400, 132, 46, sdRgb(200, 70, 60));
        sdFence(c, 0, 340, 800, 336, 12);
        ok = ok && WriteJpg(out, "c4_day", c);
    }
    return ok;
}

// The keeper: green shirt, cap, waving arm.
SdCanvas Keeper() {
    // Legs come before the shirt and the head before the cap, so the later shapes hide the joins.
    // Comic one rotates this sprite, which is why its sides stay a power of two, unlike the
    // hanging sign's.
    SdCanvas c(128, 128);
    const SdCol skin = sdRgb(240, 196, 150), shirt = sdRgb(60, 140, 70), trousers = sdRgb(110, 84, 50);
    c.capsule(54, 92, 52, 122, 7, trousers);
    c.capsule(74, 92, 76, 122, 7, trousers);
    c.roundRect(44, 50, 84, 98, 12, shirt);
    c.capsule(46, 58, 32, 86, 6, shirt);
    c.capsule(82, 58, 100, 34, 6, shirt);  // waving
    c.disc(100, 30, 7, skin);
    c.disc(64, 34, 17, skin);
    c.ellipse(64, 20, 19, 8, sdRgb(200, 60, 40));
    c.roundRect(60, 16, 88, 24, 3, sdRgb(200, 60, 40));
    c.disc(58, 34, 2.2f, sdRgb(40, 30, 30));
    c.disc(70, 34, 2.2f, sdRgb(40, 30, 30));
    c.capsule(58, 42, 70, 42, 1.5f, sdRgb(150, 60, 50));
    return c;
}

SdCanvas Animal(const std::string& species) {
    // Arrival() rocks these figures, so this canvas keeps power-of-two sides as well.
    SdCanvas c(128, 128);
    SdAnimalPose pose;
    pose.eyes = 3;
    pose.mouth = 0.4f;
    sdPaintAnimal(c, 16, 50, species, false, pose, "");
    return c;
}

SdCanvas Bubble() {
    SdCanvas c(256, 128);
    const SdCol ink = sdRgb(40, 34, 30);
    // Dark shapes first, then the same outline about four pixels smaller in paper white. The white
    // tail starts at y = 90 and the white body ends at 96; that overlap removes the ink line
    // between them.
    c.polygon({{40, 92}, {72, 92}, {26, 126}}, ink);
    c.roundRect(2, 2, 254, 100, 22, ink);
    c.polygon({{44, 90}, {70, 90}, {30, 120}}, sdRgb(255, 255, 250));
    c.roundRect(6, 6, 250, 96, 19, sdRgb(255, 255, 250));
    return c;
}

// Four images of a sparkle, stacked: it opens, shines, turns and fades.
SdCanvas SparkleStrip() {
    // Four 64 x 64 cells from top to bottom; the count must match frameCount in Sparkles(), and a
    // star must stay inside its cell.
    SdCanvas c(64, 256);
    for (int f = 0; f < 4; ++f) {
        const float cx = 32, cy = 32 + 64.0f * f;
        // The radii are 10, 16, 22 and then 16 again: the last image shrinks back and is also
        // drawn at 0.6 alpha.
        const float r = 10.0f + 6.0f * (f == 3 ? 1 : f);
        const float a = f * 0.4f;
        std::vector<std::pair<float, float>> star;
        for (int i = 0; i < 8; ++i) {
            // Every second point sits at 35 percent of the radius, so eight points make a star
            // with four tips.
            const float ang = a + i * 3.14159265f / 4.0f, rr = i % 2 ? r * 0.35f : r;
            star.push_back({cx + rr * std::cos(ang), cy + rr * std::sin(ang)});
        }
        c.polygon(star, sdRgb(255, 255, 255, f == 3 ? 0.6f : 1.0f));
        c.disc(cx, cy, 3.0f + f, sdRgb(255, 255, 255));
    }
    return c;
}

SdCanvas Sun() {
    SdCanvas c(64, 64);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4.0f;
        // A ray runs from radius 18 to 29 with round ends of 3, so it starts at the disc's edge,
        // 15, and reaches 32, the edge of the canvas.
        c.capsule(32 + 18 * std::cos(a), 32 + 18 * std::sin(a), 32 + 29 * std::cos(a), 32 + 29 * std::sin(a), 3,
                  sdRgb(255, 200, 40));
    }
    c.disc(32, 32, 15, sdRgb(255, 220, 70));
    return c;
}

// Not a power of two on purpose: drawn without its rotation.
SdCanvas HangingSign(const char* word) {
    SdCanvas c(100, 64);
    c.capsule(30, 2, 30, 16, 2, sdRgb(80, 80, 80));
    c.capsule(70, 2, 70, 16, 2, sdRgb(80, 80, 80));
    c.roundRect(4, 14, 96, 60, 6, kSdWoodLight);
    sdText(c, word, 50, 46, 20, sdRgb(150, 40, 30));
    return c;
}

SdCanvas Hammer() {
    SdCanvas c(64, 64);
    c.capsule(20, 54, 40, 18, 4, kSdWood);
    c.roundRect(28, 6, 58, 22, 3, sdRgb(120, 120, 130));
    return c;
}

SdCanvas SkipButton(SdCol face) {
    SdCanvas c(72, 44);
    // The translucent dark shape shows as a three-pixel border round the face painted over it.
    c.roundRect(0, 0, 72, 44, 14, sdRgb(30, 30, 30, 0.7f));
    c.roundRect(3, 3, 69, 41, 11, face);
    c.polygon({{22, 12}, {38, 22}, {22, 32}}, sdRgb(255, 255, 255));
    c.polygon({{38, 12}, {54, 22}, {38, 32}}, sdRgb(255, 255, 255));
    return c;
}

bool WriteSprites(const std::string& out) {
    bool ok = WriteTga(out, "keeper", Keeper()) && WriteTga(out, "bubble", Bubble()) &&
              WriteTga(out, "sparkle", SparkleStrip()) && WriteTga(out, "sun", Sun()) &&
              WriteTga(out, "sign_closed", HangingSign("CLOSED")) && WriteTga(out, "sign_open", HangingSign("OPEN")) &&
              WriteTga(out, "hammer", Hammer());
    // Holds the nine species that the comics pass to Arrival(), which names its sprite after the
    // species. One added there needs its picture added here.
    for (const char* s : {"panda", "elephant", "pinguin", "skunk", "seal", "ostrich", "peacock", "lion", "monkey"})
        ok = ok && WriteTga(out, s, Animal(s));
    // The four pictures differ in face colour alone, so they share one size and shape.
    ok = ok && WriteTga(out, "skip_ignore", SkipButton(sdRgb(120, 120, 120))) &&
         WriteTga(out, "skip_normal", SkipButton(sdRgb(58, 128, 60))) &&
         WriteTga(out, "skip_active", SkipButton(sdRgb(82, 160, 70))) &&
         WriteTga(out, "skip_press", SkipButton(sdRgb(40, 96, 44)));
    return ok;
}

// ---------------------------------------------------------------- animations

// Short names for the keys: the comics are written out key by key.
SdAnmFloatKey F(float time, float value, int mode = 0, int event = 0, const std::string& sound = "") {
    // As used below, event 1 marks a skip point and event 2 a wait. The sound is named on the key
    // at whose time it belongs.
    return sdAnmFloatKey(time, value, mode, event, sound);
}
SdAnmVecKey V(float time, float x, float y, int mode = 0, int event = 0, const std::string& sound = "") {
    return sdAnmVecKey(time, x, y, mode, event, sound);
}
SdAnmColorKey C(float time, uint32_t colour, int mode = 0) { return sdAnmColorKey(time, colour, mode); }

// Shown from t0 to t1 with a fade at each end; alpha, factor and scale
// keys from the start (their defaults are 0: nothing would show).
SdAnmObject Thing(const std::string& name, const std::string& sprite, float w, float h, float t0, float t1,
                  float fade = 0.5f) {
    SdAnmObject o;
    o.name = name;
    if (!sprite.empty()) o.sprite = "\\" + sprite;  // the authoring tool's leading backslash
    // Times count from the start of the comic, not of the panel. Keeping them in order needs t1 -
    // t0 of at least twice the fade: 0.5 to 12.5 with fade 0.5 gives keys at 0, 0.5, 1, 12 and
    // 12.5.
    o.alpha = {F(0, 0), F(t0, 0), F(t0 + fade, 1), F(t1 - fade, 1), F(t1, 0)};
    o.factor = {F(0, 1)};
    // Scale carries the drawn size, and factor multiplies it for pops and swells, so those effects
    // need not know the size.
    o.scale = {V(0, w, h)};
    return o;
}

// A full-screen panel; its last alpha key before the fade-out waits.
SdAnmObject Panel(const std::string& name, const std::string& picture, float t0, float wait, float t1) {
    SdAnmObject p = Thing(name, Pic(picture, ".jpg"), 800, 600, t0, t1, 0.8f);
    // Replaces the alpha keys from Thing(): full from t0 + 0.8, a wait with event 2, then a fade
    // over whatever is left until t1. wait must lie between t0 + 0.8 and t1 to keep the keys in
    // order.
    p.alpha = {F(0, 0), F(t0, 0), F(t0 + 0.8f, 1), F(wait, 1, 0, 2), F(t1, 0)};
    p.position = {V(0, 0, 0)};
    return p;
}

// A speech bubble at (x, y) from the panel's centre, its text fitted into
// the bubble.
SdAnmObject Speech(const std::string& key, float x, float y, float t0, float t1, int alignX = 0) {
    // The key picks the text and also makes the object's name, so each line of speech is named
    // apart from the others.
    SdAnmObject s = Thing("speech_" + key, Pic("bubble"), 256, 128, t0, t1, 0.3f);
    s.textKey = key;
    s.font = "\\" + std::string(kSpeechFont);
    // The text box is smaller than the bubble's body, about 252 x 98 of the 256 x 128 picture, so
    // text stays clear of the outline and the tail.
    s.boxW = 220;
    s.boxH = 76;
    s.alignX = alignX;
    s.alignY = 0;
    s.position = {V(0, x, y)};
    // It pops up: the factor eases from small to whole.
    s.factor = {F(0, 0.6f), F(t0, 0.6f), F(t0 + 0.3f, 1.0f, EASE)};
    return s;
}

// An animal walking in from off the panel to (x, y), bobbing on its way.
SdAnmObject Arrival(const std::string& species, float fromX, float x, float y, float t0, float t1, float end,
                    const std::string& sound) {
    SdAnmObject a = Thing(species, Pic(species), 176, 176, t0, end, 0.3f);
    // The starting place is given twice, at 0 and at t0, so the animal waits outside until its
    // time; with one key it would already be on its way when it fades in. The sound belongs to the
    // moment it arrives.
    a.position = {V(0, fromX, y), V(t0, fromX, y), V(t1, x, y, EASE, 0, sound)};
    a.rotation = {F(0, 0)};
    // One nod every half second. Stopping 0.3 before t1 keeps the key at t + 0.25 earlier than the
    // closing one: walking from 38 to 41, the last nod peaks at 40.75.
    for (float t = t0; t < t1 - 0.3f; t += 0.5f) {
        a.rotation.push_back(F(t, 0));
        a.rotation.push_back(F(t + 0.25f, 0.08f));
    }
    a.rotation.push_back(F(t1, 0));
    return a;
}

SdAnmObject Sparkles(float x, float y, float t0, float t1, uint32_t tint, const std::string& sound) {
    SdAnmObject s = Thing("sparkle", Pic("sparkle"), 64, 64, t0, t1, 0.2f);
    s.frameCount = 4;
    s.position = {V(0, x, y)};
    // The end value grows with the time shown, which keeps the speed the same for short and long
    // sparkles: from 41 to 50 it is 9 * 1.5 = 13.5.
    s.frame = {F(0, 0), F(t0, 0, 0, 0, sound), F(t1, (t1 - t0) * 1.5f)};  // one and a half passes a second
    // The sprite is pure white, so the tint alone decides the colour seen.
    s.colour = {C(0, tint)};
    s.factor = {F(0, 0.5f), F(t0, 0.5f), F(t0 + 0.4f, 1.4f, EASE), F(t1, 1.0f)};
    return s;
}

// Four panels end to end: 0 to 12.5, to 24.5, to 37 and to 50. Each starts at the moment the one
// before ends, and all times are absolute, so making one longer means moving every key in the
// panels after it.
std::vector<SdAnmObject> ComicOne() {
    std::vector<SdAnmObject> objects;
    {  // the keeper arrives at the old gate (0 - 12.5)
        SdAnmObject p = Panel("arrival", "c1_gate", 0, 11.5f, 12.5f);
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 0.5f, 12.5f);
        // Stands still until 1.0 and walks until 6.0; the speech waits for 6.5, after the walk is
        // over.
        k.position = {V(0, -480, 170), V(1.0f, -480, 170), V(6.0f, -120, 170, EASE, 0, "gp_foot")};
        k.rotation = {F(0, 0)};
        // Rocks from side to side each quarter second while he walks; the key added after the loop
        // sets him upright when he stops.
        for (float t = 1.25f; t < 6.0f; t += 0.5f) {
            k.rotation.push_back(F(t, 0.07f));
            k.rotation.push_back(F(t + 0.25f, -0.07f));
        }
        k.rotation.push_back(F(6.0f, 0));
        p.children = {k, Speech("c1_arrive", -80, -10, 6.5f, 12.5f)};
        objects.push_back(p);
    }
    {  // the old park: sad and grey (12.5 - 24.5), a skip point after its intro
        SdAnmObject p = Panel("old_park", "c1_old", 12.5f, 23.5f, 24.5f);
        // Begins grey and lightens slowly up to 22.0 without reaching white, which is left for the
        // mending panel.
        p.colour = {C(0, 0x00A8A8A8u), C(12.5f, 0x00A8A8A8u), C(22.0f, 0x00D8D8D8u)};
        SdAnmObject sign = Thing("sign", Pic("sign_closed"), 100, 64, 13.0f, 24.5f);
        sign.position = {V(0, 30, -160)};
        // It swings, but a 100 x 64 picture is drawn upright.
        sign.rotation = {F(0, 0.2f), F(14.0f, -0.2f), F(15.0f, 0.2f), F(16.0f, -0.1f)};
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 13.0f, 24.5f);
        k.position = {V(0, 150, 160)};
        // Index 3 lies between the end of the fade-in at 13.5 and the start of the fade-out at
        // 24.0, so 14.0 keeps the keys in time order. Its value is 1 like its neighbours', so the
        // fade does not change. A different key list in Thing() would move this index.
        k.alpha.insert(k.alpha.begin() + 3, F(14.0f, 1, 0, 1));  // the skip point: a key pressed early lands here
        p.children = {sign, k, Speech("c1_old", 230, -10, 15.0f, 24.5f, -1)};
        objects.push_back(p);
    }
    {  // mending it, day after day (24.5 - 37)
        SdAnmObject p = Panel("mending", "c1_new", 24.5f, 36.0f, 37.0f);
        // The same c1_new picture serves before and after: dimmed to grey at first, it eases to
        // full colour by 30.0, and the park seems to be mended.
        p.colour = {C(0, 0x00B0B0B0u), C(24.5f, 0x00B0B0B0u), C(30.0f, 0x00FFFFFFu, EASE)};
        SdAnmObject sun = Thing("sun", Pic("sun"), 64, 64, 24.5f, 37.0f);
        sun.position = {V(0, -380, 40), V(24.5f, -380, 40), V(37.0f, 360, -260)};
        // The turn runs from time 0, so the sun has already reached about 7.9 when it appears at
        // 24.5; only the steady motion matters.
        sun.rotation = {F(0, 0), F(37.0f, 12.0f)};
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 25.0f, 37.0f);
        // Walks right from 26.0 to 29.0, stays put until 31.0, then goes back to -150 by 33.0. The
        // repeated place is what makes the pause.
        k.position = {V(0, -250, 130), V(26.0f, -250, 130), V(29.0f, 50, 130), V(31.0f, 50, 130, HOLD),
                      V(33.0f, -150, 130)};
        SdAnmObject hammer = Thing("hammer", Pic("hammer"), 64, 64, 25.0f, 37.0f);
        // The hammer is a child of the keeper, so this is an offset from him and it follows his
        // walk without keys of its own.
        hammer.position = {V(0, 40, -20)};
        hammer.rotation = {F(0, 0)};
        // A stroke takes 0.6 seconds, with the blow halfway through. Blows begun from 31.0 on are
        // silent, though the arm goes on swinging.
        for (float t = 25.0f; t < 36.0f; t += 0.6f) {
            hammer.rotation.push_back(F(t, 0));
            hammer.rotation.push_back(F(t + 0.3f, -0.9f, 0, 0, t < 31.0f ? "sh_uaclick" : ""));
        }
        // Fill in the keeper's children before the next line: it copies k into the panel, and
        // later changes to k would not get there.
        k.children = {hammer};
        p.children = {sun, k, Speech("c1_mend", 110, -120, 28.0f, 37.0f)};
        objects.push_back(p);
    }
    {  // the first animals come in (37 - 50)
        SdAnmObject p = Panel("welcome", "c1_new", 37.0f, 48.5f, 50.0f);
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 37.0f, 50.0f);
        k.position = {V(0, 280, 150)};
        // The arrivals overlap by a second or more so that the panel stays lively. Sparkles start
        // as the panda stops at 41.0 and the pinguin at 45.0, at the same x as each of them; move
        // an animal and its sparkle together.
        p.children = {k,
                      Arrival("panda", -520, -250, 170, 38.0f, 41.0f, 50.0f, "at_return"),
                      Arrival("elephant", -520, -80, 150, 40.0f, 43.5f, 50.0f, "at_return"),
                      Arrival("pinguin", 560, 120, 190, 42.0f, 45.0f, 50.0f, "at_return"),
                      Sparkles(-250, 80, 41.0f, 50.0f, 0x0080C0FFu, "gp_star"),
                      Sparkles(120, 100, 45.0f, 50.0f, 0x00FFD060u, "gp_star"),
                      Speech("c1_welcome", 180, -140, 44.0f, 50.0f)};
        objects.push_back(p);
    }
    return objects;
}

// Two panels that meet at 10.0: the gate is opened, then the new area fills with animals.
std::vector<SdAnmObject> ComicTwo() {
    std::vector<SdAnmObject> objects;
    {
        SdAnmObject p = Panel("new_gate", "c2_gate", 0, 9.5f, 10.0f);
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 0.5f, 10.0f);
        k.position = {V(0, -460, 170), V(1.0f, -460, 170), V(4.0f, -260, 170, EASE)};
        SdAnmObject sign = Thing("sign", Pic("sign_open"), 100, 64, 4.5f, 10.0f, 0.1f);
        sign.position = {V(0, 0, -40)};
        // Factor 0 keeps the sign at no size until 4.5, then it reaches one and a half times its
        // size at 5.0. The sound and the sparkles at the same spot share that moment.
        sign.factor = {F(0, 0), F(4.5f, 0), F(5.0f, 1.5f, HOLD, 0, "gp_new_build"), F(6.0f, 1.5f)};
        p.children = {k, sign, Speech("c2_open", -170, 60, 5.5f, 10.0f),
                      Sparkles(0, -40, 5.0f, 10.0f, 0x00FFFFFFu, "")};
        objects.push_back(p);
    }
    {
        SdAnmObject p = Panel("new_area", "c2_area", 10.0f, 19.0f, 20.0f);
        // The two come from opposite sides, starting beyond the panel's half-width of 400, so they
        // walk in instead of just fading in.
        p.children = {Arrival("skunk", -520, -260, 160, 10.5f, 13.5f, 20.0f, "at_return"),
                      Arrival("seal", 560, 200, 130, 12.0f, 15.0f, 20.0f, "at_return"),
                      Speech("c2_friends", -60, -160, 14.5f, 20.0f)};
        objects.push_back(p);
    }
    return objects;
}

std::vector<SdAnmObject> ComicThree() {
    std::vector<SdAnmObject> objects;
    {
        SdAnmObject p = Panel("queue", "c3_queue", 0, 9.5f, 10.0f);
        SdAnmObject sun = Thing("sun", Pic("sun"), 64, 64, 0.0f, 10.0f);
        sun.position = {V(0, -330, -230)};
        sun.rotation = {F(0, 0), F(10.0f, 6.0f)};
        // Swells to 1.6 in the middle of the panel and returns to its normal size as the panel
        // ends.
        sun.factor = {F(0, 1.0f), F(5.0f, 1.6f, EASE), F(10.0f, 1.0f, EASE)};
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 0.5f, 10.0f);
        // Running to and fro with the buckets.
        k.position = {V(0, -300, 210), V(2.0f, 300, 210), V(4.0f, -300, 210), V(6.0f, 300, 210)};
        // He leans 0.1 one way while running right and the other way while running left, changing
        // over in a tenth of a second after each turn at 2.0 and 4.0, and is upright when he stops
        // at 6.0.
        k.rotation = {F(0, 0.1f), F(2.0f, 0.1f), F(2.1f, -0.1f), F(4.0f, -0.1f), F(4.1f, 0.1f), F(6.0f, 0.0f)};
        p.children = {sun, k, Speech("c3_summer", 60, -160, 4.0f, 10.0f, 1)};
        objects.push_back(p);
    }
    {
        SdAnmObject p = Panel("full_park", "c3_full", 10.0f, 19.0f, 20.0f);
        // The repeated white at 10.0 holds the colour back; without it the change would run from
        // time 0 and the panel would open partly tinted.
        p.colour = {C(0, 0x00FFFFFFu), C(10.0f, 0x00FFFFFFu), C(19.0f, 0x00C0D8FFu)};  // the day turns to evening
        p.children = {Arrival("ostrich", -520, -200, 150, 10.5f, 13.5f, 20.0f, "at_return"),
                      Arrival("peacock", 560, 160, 160, 11.5f, 14.5f, 20.0f, "gp_butterfly"),
                      Speech("c3_busy", -40, -150, 14.0f, 20.0f)};
        objects.push_back(p);
    }
    return objects;
}

std::vector<SdAnmObject> ComicFour() {
    std::vector<SdAnmObject> objects;
    {
        SdAnmObject p = Panel("fireworks", "c4_night", 0, 9.5f, 10.0f);
        const uint32_t tints[] = {0x004060FFu, 0x0060FF60u, 0x00FF8040u, 0x00FF60E0u};
        // The bursts stand at x = -300, -110, 80 and 270, alternate between two heights, and start
        // 1.5 seconds apart from 1.0 to 5.5. The loop count must match the number of tints.
        for (int i = 0; i < 4; ++i)
            p.children.push_back(Sparkles(-300.0f + i * 190.0f, -200.0f + (i % 2) * 60.0f, 1.0f + i * 1.5f, 10.0f,
                                          tints[i], "gp_star"));
        // An empty name leaves the arrivals silent here, so the bursts carry the panel's sound.
        p.children.push_back(Arrival("lion", -520, -120, 170, 1.0f, 4.0f, 10.0f, ""));
        p.children.push_back(Arrival("monkey", 560, 100, 170, 2.0f, 5.0f, 10.0f, ""));
        p.children.push_back(Speech("c4_done", 0, 20, 5.0f, 10.0f));
        objects.push_back(p);
    }
    {
        SdAnmObject p = Panel("together", "c4_day", 10.0f, 19.0f, 20.0f);
        SdAnmObject k = Thing("keeper", Pic("keeper"), 128, 128, 10.5f, 20.0f);
        k.position = {V(0, 0, 150)};
        // A short hop in size: up to 1.2 at 12.5, together with the sound, and back to normal by
        // 13.0, just as both animals arrive.
        k.factor = {F(0, 1.0f), F(12.0f, 1.0f), F(12.5f, 1.2f, EASE, 0, "w_you_win"), F(13.0f, 1.0f, EASE)};
        p.children = {k,
                      Arrival("panda", -520, -280, 170, 10.5f, 13.0f, 20.0f, ""),
                      Arrival("elephant", 560, 270, 150, 10.5f, 13.0f, 20.0f, ""),
                      Speech("c4_thanks", 0, -60, 13.5f, 20.0f)};
        objects.push_back(p);
    }
    return objects;
}

}  // namespace

// Directories come first, since the files below go into them, then pictures, then animations. The
// first failure ends the run with false and leaves what was already written in place.
SD_GENERATOR(comics) {
    if (!sdMakeDirs(outDir + "/" + kDir) || !WritePanels(outDir) || !WriteSprites(outDir)) return false;
    const std::vector<SdAnmObject> comics[] = {ComicOne(), ComicTwo(), ComicThree(), ComicFour()};
    // A comic's place in the array gives its file name: ComicOne() at index 0 becomes 1.anm, so
    // reordering the array renumbers the comics.
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> bytes = sdEncodeAnm(comics[i]);
        if (!sdWriteFile(outDir + "/" + kDir + std::to_string(i + 1) + ".anm", bytes.data(), bytes.size()))
            return false;
    }
    return true;
}
