// The puzzle's sample files.  Each puzzle animal stands in a little scene
// of its own, so a piece of another animal looks out of place; the scene
// is cut into a 3 x 3 grid of bevelled pieces.  The face shown at the end
// sits behind the picture, which the light bar wipes away.
#include "tools/sampledata/sd_mg_puzzle.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_animal_art.h"
#include "tools/sampledata/sd_audio.h"
#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_image.h"

namespace {

// Paints one scene per puzzle animal, cuts it into nine numbered pieces, and writes an ini that
// puts the pieces back at their places on the screen. The layout constants below feed both the
// board picture and the ini, so the painted bed and tray line up with the pieces. The scene table
// links the two as well: its species names form the piece file names on both sides. Episode 1
// writes pictures, then sounds, and the episode's ini follows only if both succeed.
constexpr const char* kDir = "data/MiniGame/puzzle";
// The window's box and the picture's place on the screen.
constexpr int kWinX = 100, kWinY = 70, kBackW = 600, kBackH = 460;
constexpr float kArtScale = 2.8f;
// The scaled size is cut to a whole number before the division by 3, so all pieces are equal and
// the picture, 3 * kPieceW wide, can be up to 2 pixels narrower than the scaled animal. The same
// holds for the height.
constexpr int kPieceW = (int)(kSdAdultW * kArtScale) / 3, kPieceH = (int)(kSdAdultH * kArtScale) / 3;
constexpr int kPicX = 400 - 3 * kPieceW / 2, kPicY = 140;
// The point 100, 100 from the face's place is the middle of the picture: 300 + 100 = 400 across,
// and kFaceY + 100 is half the picture's height below kPicY. PuzzleIni uses that point as the
// effect's centre.
constexpr int kFaceX = 300, kFaceY = kPicY + 3 * kPieceH / 2 - 100;
constexpr int kCandY = 430;
const int kCandX[3] = {220, 400, 580};

// section names the ini section; species goes to the animal painter and also starts the piece file
// names, so changing it affects both.
struct Scene {
    const char* section;
    const char* species;
    SdCol sky, ground;
};
const Scene kScenes[] = {
    {"avatarLion", "lion", sdRgb(250, 214, 150), sdRgb(206, 180, 90)},
    {"avatarElephant", "elephant", sdRgb(176, 214, 240), sdRgb(190, 170, 110)},
    {"avatarPanda", "panda", sdRgb(200, 232, 196), sdRgb(96, 160, 80)},
    {"avatarPinguin", "pinguin", sdRgb(200, 228, 250), sdRgb(236, 244, 252)},
    {"avatarSeal", "seal", sdRgb(150, 200, 236), sdRgb(70, 120, 180)},
    {"avatarPeacock", "peacock", sdRgb(236, 220, 250), sdRgb(120, 190, 110)},
    {"avatarOstrich", "ostrich", sdRgb(252, 230, 190), sdRgb(226, 190, 130)},
};
// The species without a puzzle still get a place for their face.
const char* const kOtherFaces[] = {"avatarMonkey", "avatarSkunk", "avatarZebra", "avatarHippopotamus"};

bool writeTga(const std::string& outDir, const std::string& name, const SdCanvas& c) {
    const std::string rel = std::string(kDir) + "/" + name;
    if (sdWriteTga32(outDir + "/" + rel, c.picture(), true)) return true;
    std::fprintf(stderr, "sampledata: cannot write %s\n", rel.c_str());
    return false;
}

SdCanvas ScenePicture(const Scene& s) {
    const int w = 3 * kPieceW, h = 3 * kPieceH;
    SdCanvas c(w, h);
    // Sky and ground meet at row 156, from 56 * 2.8 = 156.8 cut down. The horizon scales with the
    // animal, whereas sun and clouds have fixed places and sizes.
    const int horizon = (int)(56 * kArtScale);
    c.vgradient(0, horizon, sdShade(s.sky, 1.08f), s.sky);
    c.vgradient(horizon, h, s.ground, sdShade(s.ground, 0.8f));
    c.disc(w - 36.0f, 30.0f, 16.0f, sdRgb(255, 246, 200, 0.9f));
    for (int i = 0; i < 3; ++i) c.ellipse(40.0f + 70.0f * i, 26.0f + 10.0f * (i % 2), 22, 8, sdRgb(255, 255, 255, 0.7f));
    SdAnimalPose pose;
    pose.eyes = 3;
    pose.mouth = 0.3f;
    pose.tail = 0.4f;
    // Painted last, so the animal stands in front of the scenery.
    sdPaintAnimal(c, 0, 0, s.species, false, pose, "", kArtScale);
    return c;
}

// One piece of the picture with a light top-left and a dark bottom-right
// rim, so the grid reads as separate pieces.
SdCanvas Piece(const SdCanvas& scene, int col, int row) {
    SdCanvas p(kPieceW, kPieceH);
    for (int y = 0; y < kPieceH; ++y)
        for (int x = 0; x < kPieceW; ++x) {
            // px is indexed directly, row by row, so the scene must be at least 3 by 3 pieces and
            // col and row must be 0 to 2.
            SdCol c = scene.px[(size_t)(row * kPieceH + y) * scene.w + col * kPieceW + x];
            const int edge = std::min(std::min(x, y), std::min(kPieceW - 1 - x, kPieceH - 1 - y));
            // The outer two pixels form the rim. The right and bottom sides win at shared corners:
            // the top-left corner is light, while top-right and bottom-left are dark.
            if (edge < 2) c = (x < 2 || y < 2) && x < kPieceW - 2 && y < kPieceH - 2 ? sdMixCol(c, sdRgb(255, 255, 255), 0.45f)
                                                                                  : sdShade(c, 0.55f);
            // Makes the piece fully opaque, whatever alpha the painting left in the scene.
            c.a = 1.0f;
            p.at(x, y) = c;
        }
    return p;
}

// The board: a wooden frame round a felt table, a sunken bed where the
// picture lies, a tray for the three candidates and the game's name.
SdCanvas Board() {
    SdCanvas c(kBackW, kBackH);
    c.roundRect(0, 0, kBackW, kBackH, 24, sdRgb(110, 70, 36));
    c.roundRect(10, 10, kBackW - 10, kBackH - 10, 18, [](float x, float y) {
        const float n = sdNoise(x, y, 24, 21);
        return sdMixCol(sdRgb(54, 120, 92), sdRgb(40, 100, 76), n);
    });
    // The constants are screen positions, while the board is drawn in its own coordinates, so the
    // window's corner is subtracted.
    const float bx = kPicX - kWinX, by = kPicY - kWinY, bw = 3.0f * kPieceW, bh = 3.0f * kPieceH;
    c.roundRect(bx - 8, by - 8, bx + bw + 8, by + bh + 8, 8, sdRgb(80, 52, 28));
    c.roundRect(bx - 2, by - 2, bx + bw + 2, by + bh + 2, 3, sdRgb(34, 70, 54));
    for (int i = 1; i < 3; ++i) {
        c.roundRect(bx + i * kPieceW - 1, by, bx + i * kPieceW + 1, by + bh, 0, sdRgb(28, 58, 44));
        c.roundRect(bx, by + i * kPieceH - 1, bx + bw, by + i * kPieceH + 1, 0, sdRgb(28, 58, 44));
    }
    // Centres the tray on kCandY, which is 430 - 70 = 360 on the board. It is 24 pixels taller
    // than a piece, so a piece centred there has 12 pixels free above and below.
    const float ty = kCandY - kWinY - kPieceH / 2.0f - 12;
    c.roundRect(60, ty, kBackW - 60, ty + kPieceH + 24, 14, sdRgb(90, 58, 30));
    c.roundRect(66, ty + 6, kBackW - 66, ty + kPieceH + 18, 10, sdRgb(150, 104, 60));
    sdText(c, "Puzzle time", kBackW / 2.0f, 50, 34, sdRgb(255, 240, 200), sdRgb(70, 40, 20), 3);
    sdText(c, "Pick the missing piece", kBackW / 2.0f, by + bh + 36, 20, sdRgb(230, 245, 230));
    return c;
}

// The sweeping line on black: drawn keyed and added, so only the light
// shows, tinted by the grade.
SdCanvas LightBar() {
    const int w = 40, h = 3 * kPieceH - 10;
    SdCanvas c(w, h, sdRgb(0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx counts in units of 7 pixels from the middle, so the bell curve drops to 37
            // percent 7 pixels out and is practically black at the sides, leaving no visible edge
            // when added.
            const float dx = (x + 0.5f - w / 2.0f) / 7.0f, v = (y + 0.5f) / h;
            // Fades the bar over the first and last eighth of its height: at v = 1/16 it has half
            // its brightness.
            const float ends = std::min(1.0f, std::min(v, 1.0f - v) * 8.0f);
            const float k = std::exp(-dx * dx) * ends;
            c.at(x, y) = {k, k, k, 1.0f};
        }
    return c;
}

// ---------------------------------------------------------------- sounds

constexpr int kRate = 22050;

// A wooden knock: a short noisy body with a pitched ring.
std::vector<uint8_t> Knock(float seconds, float pitch, float ring) {
    // Noise and tone fade at separate rates. The noise is down to 37 percent after 11 ms, which
    // gives the hard start, while ring sets how long the pitch lasts: at 18, about 3 percent is
    // left after 0.2 seconds. Together they peak at 0.95 at most.
    const size_t n = (size_t)(seconds * kRate);
    std::vector<int16_t> pcm(n);
    uint32_t seed = 1234567u;
    for (size_t i = 0; i < n; ++i) {
        const float t = (float)i / kRate;
        seed = seed * 22695477u + 1u;
        const float r = (float)((seed >> 9) & 0x7FFF) / 16384.0f - 1.0f;
        const float body = r * std::exp(-t * 90.0f), tone = std::sin(6.2831853f * pitch * t) * std::exp(-t * ring);
        pcm[i] = sdToPcm(0.5f * body + 0.45f * tone);
    }
    return sdEncodeWav(pcm, kRate, 1);
}

// A glassy shimmer gliding up: the line sweeping.
std::vector<uint8_t> Shimmer(float seconds) {
    const size_t n = (size_t)(seconds * kRate);
    std::vector<int16_t> pcm(n);
    float a = 0, b = 0;
    for (size_t i = 0; i < n; ++i) {
        const float u = (float)i / (float)n;
        const float f = 600.0f + 1400.0f * u;
        // The pitch glides from 600 to 2000 Hz, so both phases are summed per sample. The second
        // runs at 1.5 times the pitch, a fifth above, and keeps that interval throughout.
        a += 6.2831853f * f / kRate;
        b += 6.2831853f * f * 1.5f / kRate;
        // Rises over the first 5 percent, 45 ms of a 0.9 second sound, then falls in a straight
        // line to zero, so the end does not click.
        const float env = std::min(1.0f, u * 20.0f) * (1.0f - u);
        pcm[i] = sdToPcm(0.35f * env * (std::sin(a) + 0.5f * std::sin(b)));
    }
    return sdEncodeWav(pcm, kRate, 1);
}

bool WriteSounds(const std::string& outDir) {
    struct Sound {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Sound sounds[] = {
        {"mg_03_1_toggle", Knock(0.05f, 2400, 80)},
        {"mg_03_1_click", Knock(0.12f, 700, 40)},
        {"mg_03_1_set", Knock(0.2f, 440, 18)},
        {"mg_03_1_scan", Shimmer(0.9f)},
    };
    std::string script = "\n; The puzzle.\n";
    for (const Sound& s : sounds) {
        const std::string file = "data/snd/minigame/" + std::string(s.name) + ".wav";
        if (!sdWriteFile(outDir + "/" + file, s.bytes.data(), s.bytes.size())) return false;
        script += "\n[" + std::string(s.name) + "]\nname=" + file + "\nmaxvolume=0.8\n";
    }
    // The entries are collected first and added in one go, so a failed sound file leaves the
    // script untouched.
    return sdAppendSoundScript(outDir, script);
}

bool WritePictures(const std::string& outDir) {
    // The puzzle has a folder of its own below data/MiniGame, created before anything is written
    // into it.
    sdMakeDirs(outDir + "/" + kDir);
    if (!writeTga(outDir, "board.tga", Board()) || !writeTga(outDir, "light.tga", LightBar())) return false;
    for (const Scene& s : kScenes) {
        // Painted once per animal and then cut nine times. Pieces are numbered row by row: i = 5
        // is column 2, row 1. PuzzleIni uses the same numbering, and a change on one side only
        // would scramble the picture.
        const SdCanvas scene = ScenePicture(s);
        for (int i = 0; i < 9; ++i)
            if (!writeTga(outDir, std::string(s.species) + "_" + std::to_string(i) + ".tga", Piece(scene, i % 3, i / 3)))
                return false;
    }
    return true;
}

// Builds the same text for all episodes from the layout constants. The candidates' places come
// first, then one section per animal with the face and its nine pieces.
std::string PuzzleIni() {
    std::ostringstream s;
    const std::string dir = std::string(kDir) + "/";
    s << "[main]\r\nx=" << kWinX << "\r\ny=" << kWinY << "\r\nsprBack=" << dir << "board.tga\r\nsprGlow=" << dir
      << "light.tga\r\nfont=data/fonts/menu.tga\r\n";
    s << "[SelectPuzzle]\r\n";
    for (int i = 0; i < 3; ++i) s << "pos0" << i << "=" << kCandX[i] << " " << kCandY << "\r\n";
    s << "[PUZZLE_OK]\r\ntype=sprite\r\nx=565\r\ny=297\r\nxs=120\r\nys=44\r\nsndActivePress=sh_button\r\n";
    for (const char* state : {"ignore", "normal", "active", "press"})
        s << state << "=data/MiniGame/ok_" << state << ".tga\r\n";
    s << "[EffectEmotion]\r\nposCenter=400 " << kFaceY + 100 << "\r\nRadiusMax=150\r\nNumber=14\r\nSpeed=4\r\n";
    for (const Scene& sc : kScenes) {
        s << "[" << sc.section << "]\r\nx=" << kFaceX << "\r\ny=" << kFaceY << "\r\n";
        // Each line holds the piece's top-left corner on the screen and its file: piece 5 goes to
        // kPicX + 2 * kPieceW, kPicY + kPieceH.
        for (int i = 0; i < 9; ++i)
            s << "puzzle0" << i << "=" << kPicX + kPieceW * (i % 3) << " " << kPicY + kPieceH * (i / 3) << " " << dir
              << sc.species << "_" << i << ".tga\r\n";
    }
    // These sections hold only the face's place, with no puzzle lines.
    for (const char* section : kOtherFaces) s << "[" << section << "]\r\nx=" << kFaceX << "\r\ny=" << kFaceY << "\r\n";
    return s.str();
}

}  // namespace

// Builds the episode's folder path from outDir and the number itself, so outDir must come without
// a trailing slash being needed. A failed picture skips the sounds too, and the ini is then not
// written.
bool sdWritePuzzleGame(const std::string& outDir, int episode) {
    if (episode == 1 && (!WritePictures(outDir) || !WriteSounds(outDir))) return false;
    return sdWriteText(outDir + "/data/Episodes/e" + std::to_string(episode) + "/MiniGame/puzzle.ini", PuzzleIni());
}
