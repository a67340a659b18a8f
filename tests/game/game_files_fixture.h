// A level's files written by the test itself: the headless world with an
// empty data folder, a player made current, and helpers that write ini
// texts and one-colour pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/helpers.h"
#include "platform/platform.h"
#include "tests/engine/sprite_test_util.h"
#include "tests/frontend/headless_world.h"

namespace gametest {

namespace fs = std::filesystem;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        fs::remove_all("data", ec);
        fs::create_directories("data");
        WriteFile("game.ini", "[main]\r\nname=Game Test\r\nxs=800\r\nys=600\r\nlog=0\r\n");
        ASSERT_TRUE(fronttest::OpenHeadlessWorld(u"game test"));
        RandomSeed = RANDOM_SEED_INITIAL;
    }

    void TearDown() override {
        EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
        fronttest::CloseHeadlessWorld();
    }

    // An ini text of the test's own; the cache forgets the old one.
    static void WriteFile(const std::string& path, const std::string& text) {
        fs::path p(path);
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        platResolverFlush();
        iniFreeAll();
    }

    // A w x 1 picture of one colour.
    static void WritePicture(const std::string& path, int w, spritetest::Px colour) {
        fs::path p(path);
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        spritetest::writeFile(path, spritetest::tgaFile(w, 1, 24, spritetest::solid(w, colour)));
    }

    static void MakePlayer(const char* name) {
        profileSelectPlayer(name);
        profileGameIniWriteString("main", "cur_player", name);
    }

    static std::string ProfileString(const char* key, const char* sub) {
        char out[256] = {};
        profileGetString(key, sub, out, sizeof(out));
        return out;
    }
    static int32_t ProfileInt(const char* key, const char* sub) {
        int32_t v = 0;
        profileGetInt(key, sub, &v, -1048575, 1048575, 0);
        return v;
    }
};

}  // namespace gametest
