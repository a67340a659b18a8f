// The park-object tests' folder and pictures: ini texts and small solid
// TGA pictures written into the test's own folder, the headless platform,
// and a scene target on which a test reads back where each picture landed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/gr/display.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "platform/platform.h"
#include "tests/engine/draw_test_util.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_image.h"

namespace objtest {

namespace fs = std::filesystem;

inline void WriteText(const std::string& path, const std::string& text) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    platResolverFlush();
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture of w x h pixels of one colour whose top-left pixel is white, so
// that a test can tell a mirrored draw.  rows > 1 stacks that many copies
// (a strip for "name|period|rows").
inline void WritePicture(const std::string& path, int w, int h, SdRgba colour, int rows = 1) {
    SdPicture p(w, h * rows, colour);
    for (int r = 0; r < rows; ++r) p.px[(size_t)r * h * w] = SdRgba{255, 255, 255, 255};
    const std::vector<uint8_t> bytes = sdEncodeTga24(p, true);
    fs::path fp(path);
    if (fp.has_parent_path()) fs::create_directories(fp.parent_path());
    ASSERT_TRUE(sdWriteFile(path, bytes.data(), bytes.size())) << path;
    platResolverFlush();
}

// FNV-1a over the scene's pixels: a golden picture in one number.
inline uint32_t SceneHash(const CSprite* scene) {
    uint32_t h = 2166136261u;
    for (int y = 0; y < scene->height; ++y)
        for (int x = 0; x < scene->width; ++x) {
            const uint16_t p = pixelAt(scene, x, y);
            h = (h ^ (p & 0xFF)) * 16777619u;
            h = (h ^ (p >> 8)) * 16777619u;
        }
    return h;
}

// Moves the test into a folder of its own, with its own per-user folder:
// the cases of one program run side by side.  Returns the folder it left.
inline fs::path EnterOwnFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path home = fs::current_path();
    const fs::path own = home / (std::string(info->test_suite_name()) + "." + info->name());
    std::error_code ec;
    fs::remove_all(own, ec);
    fs::create_directories(own);
    fs::current_path(own);
    setenv(PLAT_USER_DIR_ENV, (own / "userdata").c_str(), 1);
    return home;
}

inline uint16_t Rgb565(SdRgba c) { return grColor565(sColor(c.r, c.g, c.b, 255)); }

// Where a colour shows on the target: its bounding box, and whether the
// white marker pixel sits at the right (mirrored) or bottom edge.
struct Seen {
    int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    bool mirroredX = false, mirroredY = false;
    bool Shown() const { return x0 >= 0; }
    int W() const { return x1 - x0 + 1; }
    int H() const { return y1 - y0 + 1; }
};

inline Seen Find(const CSprite* target, SdRgba colour) {
    const uint16_t want = Rgb565(colour);
    Seen s;
    for (int y = 0; y < target->height; ++y)
        for (int x = 0; x < target->width; ++x) {
            if (pixelAt(target, x, y) != want) continue;
            if (s.x0 < 0 || x < s.x0) s.x0 = x;
            if (s.y0 < 0 || y < s.y0) s.y0 = y;
            if (x > s.x1) s.x1 = x;
            if (y > s.y1) s.y1 = y;
        }
    if (!s.Shown()) return s;
    // The marker fills one corner of the (marker-less) box.
    const uint16_t white = 0xFFFF;
    const int bx0 = s.x0, by0 = s.y0, bx1 = s.x1, by1 = s.y1;
    auto whiteAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < target->width && y < target->height && pixelAt(target, x, y) == white;
    };
    s.mirroredX = whiteAt(bx1, by0) || whiteAt(bx1, by1);
    s.mirroredY = whiteAt(bx0, by1) || whiteAt(bx1, by1);
    return s;
}

// One [requestNN] record of a request file.
inline std::string RequestSection(int n, const std::string& name, int type, int subType, const std::string& extra = "") {
    char head[32];
    std::snprintf(head, sizeof head, "[request%02d]\r\n", n);
    return std::string(head) + "name=" + name + "\r\ntype=" + std::to_string(type) +
           "\r\nsub_type=" + std::to_string(subType) + "\r\n" + extra;
}

// Text logged since the test began.
class LogWatch {
public:
    LogWatch() : start_(ReadText("gerr.log").size()) {}
    std::string Since() const {
        const std::string text = ReadText("gerr.log");
        return text.size() > start_ ? text.substr(start_) : std::string();
    }

private:
    size_t start_;
};

class ObjectTest : public ::testing::Test {
protected:
    SpritePtr target;

    void SetUp() override {
        if (!platIsInited()) { ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS)); }
        iniFreeAll();
        logPrintf("-- test start\n");
    }
    void TearDown() override {
        grSetTarget(nullptr);
        target.reset();
        grDone();
        iniFreeAll();
    }

    // A cleared scene of w x h pixels as the render target.
    CSprite* Scene(int w = 96, int h = 64) {
        grSetTarget(nullptr);
        target = makeTarget(w, h, 0);
        grSetTarget(target.get());
        return target.get();
    }
};

}  // namespace objtest
