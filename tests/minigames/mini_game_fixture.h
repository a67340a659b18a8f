// The mini-game tests' episode: a small public.ini with faces for the lion
// and the zebra, a wash ini whose spots the test chooses, a lion to care
// for, and a window made on that folder with no level around it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/util/helpers.h"
#include "game/game_progress.h"
#include "game/objects/animal.h"
#include "minigames/mini_game_window.h"
#include "tests/game/object_fixture.h"

namespace mgtest {

using namespace objtest;

constexpr const char* kEpisode = "ep";
constexpr SdRgba kFace{200, 120, 40, 255};
constexpr SdRgba kDirt{90, 60, 20, 255};

inline std::string PublicIni() {
    std::string t;
    for (const char* s : {"avatarLion", "avatarZebra"})
        t += std::string("[") + s +
             "]\r\nsprSmile=pics/face.tga\r\nsprMedium=pics/face.tga\r\nsprAngry=pics/face.tga\r\n"
             "sprGlowSmile=pics/glow.tga\r\noffsetGlowSmile=3 4\r\noffsetGlowMedium=5 6\r\noffsetGlowAngry=7 8\r\n";
    return t + "[EffectEmotion]\r\nsprGood=pics/heart.tga\r\nsprMedium=pics/note.tga\r\nsprBad=pics/drop.tga\r\n";
}

// The wash ini with the species' spots given as "group x y picture" lines.
inline std::string ShowerIni(const std::string& spots, int timeWash = 800, const char* species = "avatarLion") {
    return "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\ntimeWash=" + std::to_string(timeWash) +
           "\r\nsprCloud=pics/cloud.tga\r\nsprBrushes=pics/cloud.tga\r\n"
           "[WASH_OK]\r\ntype=sprite\r\nx=350\r\ny=500\r\nxs=100\r\nys=40\r\n"
           "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n"
           "[" + species + "]\r\nx=300\r\ny=200\r\n" + spots;
}

inline std::string Spots(int n, int groups) {
    std::string t;
    for (int i = 0; i < n; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "ArrayWash%02d=%d %d %d pics/dirt.tga\r\n", i, i % groups, 200 + 40 * i, 220);
        t += line;
    }
    return t;
}

// The dryer ini: one wet patch of 20 x 10 at (300, 220) unless given others.
inline std::string DryerIni(const std::string& spots = "ArrayDryer00=0 300 220 pics/dirt.tga\r\n") {
    return "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\nsprExhalation=pics/cloud.tga\r\ntimePlaySndStart=400\r\n"
           "[DRYER_OK]\r\ntype=sprite\r\nx=600\r\ny=500\r\nxs=100\r\nys=40\r\n"
           "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n"
           "[avatarLion]\r\nx=300\r\ny=200\r\n" +
           spots;
}

constexpr int kPawX = 200, kPawY = 200;

// The nails ini: n nails of 20 x 10 spaced 80 px apart from the paw's corner.
inline std::string CutNailIni(int n) {
    std::string t = "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\n"
                    "[CUT_NAIL_OK]\r\ntype=sprite\r\nx=600\r\ny=500\r\nxs=100\r\nys=40\r\n"
                    "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n"
                    "[avatarLion]\r\npaw=200 200 pics/face.tga\r\nsprTail=pics/tail.tga\r\n";
    for (int i = 0; i < n; ++i) t += "nail0" + std::to_string(i) + "=" + std::to_string(80 * i) + " 0 pics/dirt.tga\r\n";
    return t;
}

// The faces, glows, spots and burst pictures the episode's files name, and
// its public.ini.
inline void WriteEpisodePictures() {
    WritePicture("pics/face.tga", 40, 40, kFace);
    WritePicture("pics/glow.tga", 60, 60, kFace);
    WritePicture("pics/dirt.tga", 20, 10, kDirt);
    WritePicture("pics/back.tga", 600, 400, SdRgba{10, 10, 200, 255});
    for (const char* p : {"pics/heart.tga", "pics/note.tga", "pics/drop.tga", "pics/cloud.tga"})
        WritePicture(p, 8, 8, SdRgba{250, 250, 250, 255});
    WriteText(std::string(kEpisode) + "/MiniGame/public.ini", PublicIni());
}

class MiniGameTest : public ObjectTest {
protected:
    std::unique_ptr<CMiniGameWindow> window;
    std::unique_ptr<CAnimal> lion;

    void SetUp() override {
        ObjectTest::SetUp();
        std::error_code ec;
        fs::remove_all(kEpisode, ec);
        WriteEpisodePictures();
        WriteShower(Spots(6, 3));
        WriteText("lion.ini", "[main]\r\nnTypeObject=8\r\n[sound]\r\nJoy=lion_joy\r\n");
        iniFreeAll();
        g_progress.level = 1;
        RandomSeed = RANDOM_SEED_INITIAL;
        lion = std::make_unique<CAnimal>("lion.ini", nullptr, nullptr, "lion", 0, 0, 0);
        window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
        window->valueHappy = 100;
        window->valueMedium = 60;
        window->valueAngry = 20;
    }

    void TearDown() override {
        window.reset();
        lion.reset();
        ObjectTest::TearDown();
    }

    void WriteShower(const std::string& spots, int timeWash = 800) {
        WriteText(std::string(kEpisode) + "/MiniGame/shower.ini", ShowerIni(spots, timeWash));
        iniFreeAll();
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) window->Update(25);
    }
    // Opens the game and runs its 22 opening steps.
    void Open(int type) {
        window->Start(type, lion.get(), kEpisode);
        Step(22);
    }
    // Writes the game's ini, reloads the window's assets, opens the game
    // and waits out the fade-in after the opening.
    void OpenPlaying(int type, const char* file, const std::string& ini) {
        WriteText(std::string(kEpisode) + "/MiniGame/" + file, ini);
        iniFreeAll();
        window->LoadCommon();
        Open(type);
        Step(7);
    }
};

}  // namespace mgtest
