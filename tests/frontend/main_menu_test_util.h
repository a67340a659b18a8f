// Fixture of the main-menu, effects, butterfly and framing-screen tests:
// the headless world of headless_world.h with a game.ini of the test's
// own, small hand-written layout files, and a parent window that records
// the commands the screens send it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/ui/ui.h"
#include "frontend/front_hooks.h"
#include "engine/util/front_rand.h"
#include "game/game_progress.h"
#include "platform/platform.h"
#include "tests/frontend/headless_world.h"

namespace mmtest {

namespace fs = std::filesystem;

// The first values of the menus' generator from its start at 1.
constexpr int kRand[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    platResolverFlush();
    iniFreeAll();
}

// An uncompressed 32-bit top-down TGA of one colour (w x h, or a strip of
// images stacked vertically when the caller passes the total height).
inline std::string Tga32(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::string f(18, '\0');
    f[2] = 2;
    f[12] = (char)(w & 0xFF), f[13] = (char)(w >> 8), f[14] = (char)(h & 0xFF), f[15] = (char)(h >> 8);
    f[16] = 32;
    f[17] = 0x28;  // top-down, 8 alpha bits
    for (int i = 0; i < w * h; ++i) f += std::string{(char)b, (char)g, (char)r, (char)a};
    return f;
}

// Records every command that reaches it.
class CommandSink : public UIWnd {
public:
    std::vector<std::string> commands;
    int OnCommand(UIWnd* sender) override {
        commands.push_back(sender ? sender->name : "");
        return 1;
    }
    int Count(const std::string& c) const {
        int n = 0;
        for (const std::string& s : commands) n += s == c;
        return n;
    }
};

constexpr const char* kGameIni = "[main]\r\nname=Menu Test\r\npath=\r\npack=\r\nxs=800\r\nys=600\r\nlog=0\r\n";

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("game.ini", kGameIni);
        ASSERT_TRUE(fronttest::OpenHeadlessWorld(u"menu test"));
        InitGameProgress();
        g_frontGameHooks = sFrontGameHooks{};
        FrontRandReset(1);
    }

    void TearDown() override {
        g_frontGameHooks = sFrontGameHooks{};
        fronttest::CloseHeadlessWorld();
    }

    static std::string UserFile(const char* name) { return fronttest::HeadlessUserFile(name); }

    // A player as the files hold one, made current.
    static void MakePlayer(const char* name) {
        profileSelectPlayer(name);
        profileGameIniWriteString("main", "cur_player", name);
        iniFreeAll();
    }
};

}  // namespace mmtest
