// The hospital driven by scripted clicks: the bar's bounce, the verdict at
// the bands' edges, the verdict's fade-in and the end by itself, the zone
// lights, the time-out, and what a frame shows before and after the verdict.
#include <gtest/gtest.h>

#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "tools/sampledata/sd_audio.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

constexpr SdRgba kTube{120, 120, 120, 255}, kFill{220, 30, 30, 255}, kLight{30, 220, 30, 255};
constexpr int kBarX = 500, kBarY = 100, kBarH = 100;
constexpr int kOkX = 650, kOkY = 520;

std::string HospitalIni(int flySpeed) {
    return "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\nFlySpeed=" + std::to_string(flySpeed) +
           "\r\nxBar=500\r\nyBar=100\r\n"
           "[bar]\r\nsprFull=pics/fill.tga\r\nsprEmpty=pics/tube.tga\r\n"
           "[rgThermometer]\r\nspr00=560 180 pics/light.tga\r\nspr01=560 150 pics/light.tga\r\n"
           "spr02=560 120 pics/light.tga\r\n"
           "[HOSPITAL_OK]\r\ntype=sprite\r\nx=600\r\ny=500\r\nxs=100\r\nys=40\r\n"
           "[therm_joy]\r\ntype=sprite\r\nx=600\r\ny=140\r\nxs=20\r\nys=20\r\n"
           "[therm_neutr]\r\ntype=sprite\r\nx=600\r\ny=170\r\nxs=20\r\nys=20\r\n"
           "[therm_angree]\r\ntype=sprite\r\nx=600\r\ny=110\r\nxs=20\r\nys=20\r\n"
           "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n"
           "[avatarLion]\r\nx=200\r\ny=200\r\n";
}

class HospitalTest : public MiniGameTest {
protected:
    // The game's files, read by the window at once.
    void WriteHospital(int flySpeed) {
        WritePicture("pics/tube.tga", 20, kBarH, kTube);
        WritePicture("pics/fill.tga", 20, kBarH, kFill);
        WritePicture("pics/light.tga", 10, 10, kLight);
        WriteText(std::string(kEpisode) + "/MiniGame/hospital.ini", HospitalIni(flySpeed));
        iniFreeAll();
        window->LoadCommon();
    }
    // Opens the game; its bar moves from the first step after the opening.
    void OpenHospital(int flySpeed) {
        WriteHospital(flySpeed);
        Open(MG_HOSPITAL);
    }
    // A press acts as a click here: the level sends the release at once.
    // A frame first: the drawing shows OK once the window is open.
    void ClickOk() {
        window->Draw();
        window->OnMouseMove(0, uiPackPos(kOkX, kOkY));
        window->OnKeyDown(1, uiPackPos(kOkX, kOkY));
        window->OnKeyUp(1, uiPackPos(kOkX, kOkY));
    }
    // Runs the bar up to the value at one a step.
    void RaiseTo(int value) {
        Step(1);  // the turn at the bottom
        ASSERT_EQ(window->barDirection, 1);
        Step(value);
        ASSERT_EQ(window->barValue, value);
    }
};

// Stopped at a height, the face shows the verdict and the game ends by
// itself: 150 ms of fade-in with the bar frozen, then the countdown's 26.
TEST_F(HospitalTest, TheBarsHeightIsTheVerdictAndTheGameEndsByItself) {
    struct Case {
        int bar, result, value;
    };
    for (const Case c : {Case{0, MG_MEDIUM, 60}, Case{42, MG_MEDIUM, 60}, Case{43, MG_GOOD, 100},
                         Case{68, MG_GOOD, 100}, Case{69, MG_BAD, 20}, Case{100, MG_BAD, 20}}) {
        SCOPED_TRACE(c.bar);
        window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
        window->valueHappy = 100;
        window->valueMedium = 60;
        window->valueAngry = 20;
        OpenHospital(1);
        RaiseTo(c.bar);
        EXPECT_EQ(window->result, MG_BAD);
        ClickOk();
        EXPECT_EQ(window->result, c.result);
        EXPECT_EQ(window->avatar.mood, c.result);
        EXPECT_EQ(window->introBlink, 1);
        EXPECT_EQ(window->blinkColor.a, 0);
        Step(6);
        EXPECT_EQ(window->barValue, c.bar);
        EXPECT_EQ(window->endCountdown, -1);
        EXPECT_GT(window->blinkColor.a, 0);
        Step(1);
        EXPECT_EQ(window->endCountdown, 255);
        EXPECT_EQ(window->barValue, c.bar);
        Step(25);
        EXPECT_EQ(window->closing, 0);
        Step(1);
        EXPECT_EQ(window->closing, 1);
        EXPECT_EQ(lion->miniGameValue, c.value);
        EXPECT_EQ(window->introBlink, 1);
    }
}

// The bar first falls from 0, so it turns up at once; at the top it turns
// down again.  With no speed it stays at 0, and a stop there is medium.
TEST_F(HospitalTest, TheBarTurnsUpFirstAndBouncesBetweenTheEnds) {
    struct Mark {
        int step, value, direction;
    };
    OpenHospital(2);
    EXPECT_EQ(window->barDirection, 0);
    int at = 0;
    for (const Mark m : {Mark{1, 0, 1}, Mark{2, 2, 1}, Mark{51, 100, 1}, Mark{52, 100, 0}, Mark{53, 98, 0},
                         Mark{102, 0, 0}, Mark{103, 0, 1}}) {
        SCOPED_TRACE(m.step);
        Step(m.step - at);
        at = m.step;
        EXPECT_EQ(window->barValue, m.value);
        EXPECT_EQ(window->barDirection, m.direction);
        EXPECT_EQ(window->barFraction, (float)m.value / 100.0f);
    }

    window->type = MINIGAME_NONE;
    OpenHospital(0);
    Step(200);
    EXPECT_EQ(window->barValue, 0);
    EXPECT_EQ(window->barDirection, 0);
    ClickOk();
    EXPECT_EQ(window->result, MG_MEDIUM);
}

// Each turn plays its sound: the first, at the bottom, the rising one.
TEST_F(HospitalTest, EachTurnPlaysItsSoundAndTheFirstIsTheRisingOne) {
    const std::vector<int16_t> tone(22050 * 3, 1000);  // long enough to be still playing
    const std::vector<uint8_t> wav = sdEncodeWav(tone, 22050, 1);
    ASSERT_TRUE(sdWriteFile("snd/up.wav", wav.data(), wav.size()));
    ASSERT_TRUE(sdWriteFile("snd/down.wav", wav.data(), wav.size()));
    WriteText("snd/sound.ini", "[mg_01_3_up]\nname=snd/up.wav\n[mg_01_3_down]\nname=snd/down.wav\n");
    sndInit(0);
    sndLoadScript("snd/sound.ini");
    OpenHospital(50);
    Step(1);
    EXPECT_TRUE(sndIsPlaying(window->sndBarUp));
    EXPECT_FALSE(sndIsPlaying(window->sndBarDown));
    Step(2);
    EXPECT_FALSE(sndIsPlaying(window->sndBarDown));
    Step(1);
    EXPECT_EQ(window->barDirection, 0);
    EXPECT_TRUE(sndIsPlaying(window->sndBarDown));
    window.reset();
    sndUnloadScript("snd/sound.ini");
    sndDone();
}

// The zone lights follow the bar; the middle one wraps as a byte over the
// second half of its band, and its 0 there is shown as 255.
TEST_F(HospitalTest, TheZoneLightsFollowTheBar) {
    struct Case {
        float b;
        int low, middle, high;
    };
    OpenHospital(0);
    window->barDirection = 2;  // stopped: the step keeps the fraction
    for (const Case c : {Case{0.0f, 255, 0, 0}, Case{0.21f, 127, 0, 0}, Case{0.42f, 0, 0, 0}, Case{0.43f, 0, 19, 0},
                         Case{0.5f, 0, 156, 0}, Case{0.5503f, 0, 255, 0}, Case{0.56f, 0, 237, 0},
                         Case{0.6f, 0, 158, 0}, Case{0.68f, 0, 1, 0}, Case{0.69f, 0, 0, 7}, Case{1.0f, 0, 0, 255}}) {
        SCOPED_TRACE(c.b);
        window->barFraction = c.b;
        Step(1);
        EXPECT_EQ(window->zoneAlpha[0], c.low);
        EXPECT_EQ(window->zoneAlpha[1], c.middle);
        EXPECT_EQ(window->zoneAlpha[2], c.high);
    }
}

// A second stop during the fade-in judges the same height again and
// restarts the fade-in; the therm faces are only decoration.
TEST_F(HospitalTest, ASecondStopDuringTheFadeInRestartsIt) {
    OpenHospital(1);
    RaiseTo(50);
    ClickOk();
    Step(4);
    window->OnCommand(window->FindChild("therm_angree"));
    EXPECT_EQ(window->result, MG_GOOD);
    Step(6);
    EXPECT_EQ(window->endCountdown, -1);
    Step(1);
    EXPECT_EQ(window->endCountdown, 255);
    EXPECT_EQ(window->barValue, 50);
}

// The level's time-out freezes the bar and ends the game bad; stops are
// ignored from then on.
TEST_F(HospitalTest, TheTimeOutFreezesTheBarAndEndsBad) {
    OpenHospital(1);
    RaiseTo(50);
    window->endCountdown = 255;
    Step(1);
    ClickOk();
    EXPECT_EQ(window->result, MG_BAD);
    EXPECT_EQ(window->introBlink, 0);
    Step(10);
    EXPECT_EQ(window->barValue, 50);
    Step(15);
    EXPECT_EQ(window->closing, 1);
    EXPECT_EQ(lion->miniGameValue, 20);
}

// The widgets are hidden while the window grows and shown once it is open:
// OK clickable, the faces not.
TEST_F(HospitalTest, TheWidgetsShowOnceTheWindowIsOpen) {
    WriteHospital(1);
    Scene(800, 600);
    window->Start(MG_HOSPITAL, lion.get(), kEpisode);
    for (int i = 0; i < 22; ++i) {
        window->Draw();
        EXPECT_FALSE(IsChildEnabled(window.get(), "HOSPITAL_OK"));
        window->Update(25);
    }
    window->Draw();
    EXPECT_TRUE(IsChildEnabled(window.get(), "HOSPITAL_OK"));
    EXPECT_EQ(window->FindChild("HOSPITAL_OK")->state, 1);
    for (const char* name : {"therm_joy", "therm_neutr", "therm_angree"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsChildEnabled(window.get(), name));
        EXPECT_EQ(window->FindChild(name)->state, 0);
    }
}

// The fill shows its bottom rows, as high as the bar, over the tube; the
// face's glow appears only with the verdict.
TEST_F(HospitalTest, AFrameShowsTheFillFromTheBottomAndTheGlowOnlyAfterTheVerdict) {
    OpenHospital(1);
    RaiseTo(50);
    CSprite* scene = Scene(800, 600);
    window->Draw();
    const Seen fill = Find(scene, kFill), tube = Find(scene, kTube);
    ASSERT_TRUE(fill.Shown());
    EXPECT_EQ(fill.x0, kBarX);
    EXPECT_EQ(fill.y0, kBarY + kBarH - 50);
    EXPECT_EQ(fill.y1, kBarY + kBarH - 1);
    ASSERT_TRUE(tube.Shown());
    EXPECT_EQ(tube.y0, kBarY);
    EXPECT_EQ(tube.y1, kBarY + kBarH - 51);

    // Good: the smile's 60 px glow, 3 px right of the face's centre, reaches
    // 7 px beyond the 40 px face on the left.
    const int gx = 196, gy = 224;
    const uint16_t before = pixelAt(scene, gx, gy);
    ClickOk();
    Step(1);
    window->Draw();
    EXPECT_NE(pixelAt(scene, gx, gy), before);
}

// Starting the game again makes no second set of widgets and holds its
// pictures as often as the first start did.
TEST_F(HospitalTest, RepeatedStartsHoldTheSameWidgetsAndPictures) {
    OpenHospital(1);
    ASSERT_NE(window->sprBarFull, nullptr);
    const int children = window->GetChildCount();
    const uint32_t fill = window->sprBarFull->refCount, back = window->sprBackHospital->refCount;
    for (int i = 0; i < 2; ++i) {
        ClickOk();
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
        Open(MG_HOSPITAL);
    }
    EXPECT_EQ(window->GetChildCount(), children);
    EXPECT_EQ(window->sprBarFull->refCount, fill);
    EXPECT_EQ(window->sprBackHospital->refCount, back);
    EXPECT_EQ(window->barValue, 0);
    EXPECT_EQ(window->result, MG_BAD);
}

}  // namespace
