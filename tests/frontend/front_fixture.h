// The front-end tests' game folder and driver: a "data" folder whose
// entries point into the built sample game (a test may replace one with
// its own), a game.ini of the test's own, the headless world of
// headless_world.h, and helpers that step the screen controller and feed
// it keys, characters and clicks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/ui/ui.h"
#include "frontend/front_hooks.h"
#include "engine/util/front_rand.h"
#include "frontend/ui_menu_controller.h"
#include "game/game_progress.h"
#include "platform/platform.h"
#include "tests/frontend/headless_world.h"

namespace fronttest {

namespace fs = std::filesystem;

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    platResolverFlush();
}

constexpr const char* kGameIni =
    "[main]\r\nname=Front Test\r\npath=\r\npack=\r\nxs=800\r\nys=600\r\nFullScreen=0\r\n"
    "SoundVolume=1\r\nMusicVolume=1\r\nlog=0\r\n";

class FrontTest : public ::testing::Test {
protected:
    UIMenu_Controller* ctl = nullptr;

    void SetUp() override {
        std::error_code ec;
        fs::remove_all("data", ec);
        fs::create_directories("data");
        const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT) / "data";
        ASSERT_TRUE(fs::is_directory(sample)) << "the sample game is not built: " << sample;
        for (const auto& e : fs::directory_iterator(sample))
            fs::create_symlink(e.path(), fs::path("data") / e.path().filename(), ec);
        WriteText("game.ini", kGameIni);
        ASSERT_TRUE(OpenHeadlessWorld(u"front test"));
        sndSetTypeVolume(1.0f, SND_TYPE_SOUND);
        sndSetTypeVolume(1.0f, SND_TYPE_MUSIC);
        g_frontGameHooks = sFrontGameHooks{};
        FrontRandReset();
        g_quitRequested = 0;
    }

    void TearDown() override {
        delete ctl;
        ctl = nullptr;
        g_frontGameHooks = sFrontGameHooks{};
        CloseHeadlessWorld();
    }

    // What a start of the program does to the files layer: every file is
    // read afresh and no player is selected yet.
    void StartProgram() {
        iniFreeAll();
        g_currentPlayer[0] = 0;
        profileInit();
    }

    // Replaces one entry of the data folder by a folder of the test's own.
    void OwnDataFolder(const std::string& name) {
        std::error_code ec;
        fs::remove(fs::path("data") / name, ec);
        fs::create_directories(fs::path("data") / name);
        platResolverFlush();
        iniFreeAll();
    }

    static std::string UserFile(const char* name) { return HeadlessUserFile(name); }

    // A controller with an empty stack (the splash it starts with is gone).
    UIMenu_Controller* EmptyController() {
        delete ctl;
        ctl = new UIMenu_Controller();
        while (ctl->children[0]) ctl->RemoveChild(ctl->children[0]);
        return ctl;
    }

    // n steps of 25 ms, each followed by a draw, as the frame does.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ctl->Update(25);
            ctl->Draw();
        }
    }
    void StepMs(int ms) { Step((ms + 24) / 25); }

    void Key(uint32_t vk) {
        ctl->OnKeyDown(vk, 1);
        ctl->OnKeyUp(vk, (intptr_t)(uint32_t)0xC0000001u);
    }
    // A typed text: key down, character, key up per character, as a
    // keyboard sends it (the key codes do not matter to the screens).
    void Type(const std::u16string& text) {
        for (char16_t c : text) ctl->OnChar(c, 1);
    }
    void MoveTo(int x, int y) { ctl->OnMouseMove(0, uiPackPos(x, y)); }
    void Click(int x, int y) {
        MoveTo(x, y);
        ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(x, y));
        ctl->OnKeyUp(UIKEY_LBUTTON, uiPackPos(x, y));
    }
    // Clicks the middle of a screen's child.
    void ClickChild(UIWnd* screen, const char* child) {
        UIWnd* w = screen ? screen->FindChild(child) : nullptr;
        ASSERT_NE(w, nullptr) << child;
        Click(w->x + w->xs / 2, w->y + w->ys / 2);
    }

    UIWnd* Top() const {
        const int n = ctl->GetChildCount();
        return n > 0 ? ctl->children[n - 1] : nullptr;
    }
    std::string TopName() const {
        UIWnd* t = Top();
        return t ? t->name : "";
    }

    // A player as the files hold one, made current.
    static void MakePlayer(const char* name, float sound = -1.0f, float music = -1.0f) {
        profileSelectPlayer(name);
        if (sound >= 0.0f) profileSetFloat(name, "SoundVolume", sound);
        if (music >= 0.0f) profileSetFloat(name, "MusicVolume", music);
        profileGameIniWriteString("main", "cur_player", name);
    }
    static std::string CurPlayer() {
        char name[256];
        profileGameIniGetString("main", "cur_player", name, sizeof(name));
        return name;
    }
};

// A chosen player with a fresh progress and no purchases, over an empty
// controller: where the screens between levels start.
class PlayerTest : public FrontTest {
protected:
    void StartPlayer(const char* name) {
        MakePlayer(name);
        g_progress.Reset();
        g_progress.SelectPlayer();
        g_progress.purchases.Free();
        EmptyController();
    }
    void TearDown() override {
        delete ctl;
        ctl = nullptr;
        g_progress.purchases.Free();
        FrontTest::TearDown();
    }
};

}  // namespace fronttest
