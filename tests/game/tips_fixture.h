// The tips tests' world: the animal tests' park (a zebra, its house and
// cage, a request file) in a folder of the test's own, a player "Ann" with
// tips on, a data/tips/tips.ini of small solid pictures and a tips window
// with a font of 10-pixel glyphs and 20-pixel lines, owned by the level.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gr/font.h"
#include "engine/profile/profile.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/tips/tips.h"
#include "tests/engine/ui_test_util.h"
#include "tests/game/animal_fixture.h"

namespace tipstest {

using namespace animaltest;
namespace fs = std::filesystem;

constexpr SdRgba kFrame{0, 120, 248, 255};
constexpr SdRgba kCheck{248, 248, 0, 255};
constexpr SdRgba kArrowColour{248, 120, 0, 255};
constexpr SdRgba kHeroine{120, 0, 120, 255};
constexpr SdRgba kDim{40, 40, 40, 255};
constexpr SdRgba kShadow{200, 200, 200, 255};

// Page n of a tip: its text key and, for the tests that look, its window.
inline std::string Pages(const std::string& tip, int count) {
    std::string s;
    for (int n = 0; n < count; ++n)
        s += "text" + std::to_string(n) + "=#" + tip + "_P" + std::to_string(n) + "\r\n";
    return s;
}

inline std::string PageTexts(const std::string& tip, int count, const std::string& words) {
    std::string s;
    for (int n = 0; n < count; ++n) s += "#" + tip + "_P" + std::to_string(n) + "=" + words + std::to_string(n) + "\r\n";
    return s;
}

class TipsTest : public AnimalTest {
protected:
    fs::path home;
    cTips* tips = nullptr;  // the level owns it

    void SetUp() override {
        home = EnterOwnFolder();
        AnimalTest::SetUp();
        platResolverFlush();
        WriteText("game.ini", "[main]\r\nname=Tips Test\r\npath=\r\npack=\r\ncur_player=Ann\r\n");
        iniFreeAll();
        g_currentPlayer[0] = 0;
        profileInit();
        profileSelectPlayer("Ann");
        InitGameProgress();
        g_progress.SelectPlayer();
        g_progress.SetTipsEnabled(1);
        WritePictures();
        WriteTipsIni("");
        WriteTranslation("");
        NewTips();
        game->dayPhase = DAY_RUNS;
    }

    void TearDown() override {
        game->objects = nullptr;  // the test's list: AnimalTest deletes it
        game->requestTable = nullptr;
        AnimalTest::TearDown();
        tips = nullptr;
        FreeGameProgress();
        g_currentPlayer[0] = 0;
        fs::current_path(home);
        platResolverFlush();
    }

    void WritePictures() {
        for (const char* n : {"lu", "ld", "ru", "rd", "sl", "sr", "su", "sd", "c"})
            WritePicture(std::string("tips/") + n + ".tga", 12, 12, kFrame);
        WritePicture("tips/tick.tga", 16, 16, kCheck);
        WritePicture("tips/box.tga", 16, 16, kCheck);
        WritePicture("tips/shadow.tga", 8, 8, kShadow);
        WritePicture("tips/pageshadow.tga", 30, 20, kShadow);
        WritePicture("tips/arrow.tga", 24, 16, kArrowColour);
        WritePicture("data/tips/quil.tga", 40, 50, kHeroine);
        WritePicture("data/tips/fon.tga", 4, 4, kDim);
    }

    // [main] with the pictures and ramps, then the tips' sections.
    void WriteTipsIni(const std::string& tipSections, const std::string& ramps =
                                                          "StartAlphaFon=0\r\nStartAlphaMes=0\r\nEndAlphaFon=160\r\n"
                                                          "EndAlphaMes=255\r\nAlphaFonInc=40\r\nAlphaMesInc=64\r\n") {
        WriteText("data/tips/tips.ini",
                  "[main]\r\nLeftUp=tips/lu.tga\r\nLeftDown=tips/ld.tga\r\nRightUp=tips/ru.tga\r\n"
                  "RightDown=tips/rd.tga\r\nSideLeft=tips/sl.tga\r\nSideRight=tips/sr.tga\r\nSideUp=tips/su.tga\r\n"
                  "SideDown=tips/sd.tga\r\nCenter=tips/c.tga\r\nCheckBox=tips/tick.tga\r\n"
                  "CheckBoxEmpty=tips/box.tga\r\nShadowTarget=tips/shadow.tga\r\nArrow=tips/arrow.tga\r\n"
                  "WinX=5\r\nWinY=6\r\n" +
                      ramps + tipSections);
        iniFreeAll();
    }

    void WriteTranslation(const std::string& lines) {
        WriteText("data/translation.ini", "#TIPS_DO_NOT_SHOW_TIPS=Hide\r\n" + lines);
        iniFreeAll();
    }

    // A fresh window for the level, loaded, with the test font.
    void NewTips() {
        game->DeleteTips();
        game->tips = tips = new cTips(game.get());
        tips->Load();
        if (tips->font) grReleaseFont(tips->font);
        tips->font = uitest::font10();
    }

    // The park of the animal tests, as the level's object list.
    void MakeLevelPark(int kind = 12) {
        MakePark(kind);
        game->objects = head;
        game->requestTable = &table;
    }

    // A balloon press or release through the level's input.
    void Press(int x, int y) { game->TipsKeyDown(1, uiPackPos(x, y)); }
    void Release(int x, int y) { game->TipsKeyUp(1, uiPackPos(x, y)); }

    int TargetCentreX() const { return tips->targetX + tips->targetW / 2; }
    int TargetCentreY() const { return tips->targetY + tips->targetH / 2; }
    std::u16string Line(int i) const {
        return i < tips->lines.count ? std::u16string(tips->lines[i].text) : std::u16string(u"<none>");
    }
};

}  // namespace tipstest
