// The music driven by scripted clicks on the keys: right and wrong keys to
// each grade and end, the fifth press, presses during a blink, a piano
// that runs out of keys or has none, the target draw, and broken data.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "tests/engine/snd_fixtures.h"
#include "tests/engine/snd_table.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

constexpr int kKeyW = 20, kKeyH = 40, kKeyY = 300;
int KeyX(int i) { return 200 + 30 * i; }

// n keys of 20 x 40, 30 px apart; extra lines go into [piano].
std::string MusicIni(int n, const std::string& extra = "") {
    std::string t = "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\n"
                    "[MUSIC_OK]\r\ntype=sprite\r\nx=600\r\ny=500\r\nxs=100\r\nys=40\r\n"
                    "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n"
                    "[avatarLion]\r\nx=300\r\ny=100\r\n"
                    "[piano]\r\nspr=pics/back.tga\r\npos=150 280\r\nbtn_snd_ignore=dull\r\n" +
                    extra;
    for (int i = 0; i < n; ++i) {
        const std::string d = (i < 10 ? "0" : "") + std::to_string(i);
        const std::string at = std::to_string(KeyX(i)) + " " + std::to_string(kKeyY);
        t += "btn_a" + d + "=" + at + " pics/key.tga\r\nbtn_p" + d + "=" + at + " pics/key.tga\r\nbtn_i" + d + "=" +
             at + " pics/lit.tga\r\nbtn_snd" + d + "=note" + std::to_string(i) + "\r\n";
    }
    return t;
}

class MusicTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        WritePicture("pics/key.tga", kKeyW, kKeyH, SdRgba{240, 240, 240, 255});
        WritePicture("pics/lit.tga", kKeyW, kKeyH, SdRgba{250, 210, 40, 255});
        std::string script;
        for (const char* s : {"note0", "note1", "note2", "note3", "note4", "note5", "dull"}) {
            ASSERT_TRUE(sndtest::writeFile(std::string("snd/") + s + ".wav",
                                           sndtest::wav(std::vector<int16_t>(88200, 100))));
            script += std::string("[") + s + "]\nname=snd/" + s + ".wav\n";
        }
        ASSERT_TRUE(sndtest::writeText("sound.ini", script));
        sndInit(0);
        sndLoadScript("sound.ini");
    }
    void TearDown() override {
        window.reset();
        sndUnloadScript("sound.ini");
        sndDone();
        MiniGameTest::TearDown();
    }

    void OpenMusic(int keys, const std::string& extra = "") {
        OpenPlaying(MG_MUSIC, "music.ini", MusicIni(keys, extra));
    }
    // A click as the level passes it: a move there, the press, at once the release.
    void Click(int px, int py) {
        window->OnMouseMove(0, uiPackPos(px, py));
        window->OnKeyDown(1, uiPackPos(px, py));
        window->OnKeyUp(1, uiPackPos(px, py));
    }
    void ClickKey(int i) { Click(KeyX(i) + 5, kKeyY + 5); }
    int KeyIn(int state) const {
        for (int i = 0; i < window->musicKeys.count; ++i)
            if (window->musicKeys[i].state == state) return i;
        return -1;
    }
    int Targets() const {
        int n = 0;
        for (const MusicKey& k : window->musicKeys) n += k.state == MUSIC_KEY_TARGET;
        return n;
    }
    // Plays the target ('R') or another key not yet played ('W').
    void Press(char c) {
        const int k = KeyIn(c == 'R' ? MUSIC_KEY_TARGET : MUSIC_KEY_NORMAL);
        ASSERT_GE(k, 0) << c;
        ClickKey(k);
    }
    UIWnd* Ok() const { return window->FindChild("MUSIC_OK"); }
};

// Each script presses its keys one blink (13 steps) apart, then waits for
// what it gives; a game that does not end is ended with OK.
TEST_F(MusicTest, RightAndWrongKeysGiveTheGradeAndTheEnd) {
    struct Case {
        const char* keys;
        int result;
        bool ends;  // by itself
        int value;
    };
    const Case cases[] = {
        {"R", MG_BAD, false, 20},       {"RR", MG_MEDIUM, false, 60},  {"RRR", MG_GOOD, true, 100},
        {"W", MG_BAD, false, 20},       {"WWWWW", MG_BAD, true, 20},   {"RWWWR", MG_MEDIUM, true, 60},
        {"RRWWW", MG_MEDIUM, true, 60}, {"WRWRW", MG_MEDIUM, true, 60}, {"RWRWR", MG_GOOD, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        lion->miniGameValue = 0;
        OpenMusic(6);
        EXPECT_EQ(Ok()->state, 0);
        for (const char* k = c.keys; *k; ++k) {
            Press(*k);
            EXPECT_EQ(Ok()->state, 1);
            Step(13);
        }
        EXPECT_EQ(window->result, c.result);
        EXPECT_EQ(window->avatar.mood, c.result);
        EXPECT_EQ(window->pressHistory.count, (int)std::strlen(c.keys));
        EXPECT_EQ(window->endCountdown == -1, !c.ends);
        if (!c.ends) window->OnCommand(Ok());
        Step(30);
        EXPECT_EQ(window->closing, 1);
        EXPECT_EQ(lion->miniGameValue, c.value);
        Step(50);
        ASSERT_EQ(window->type, MINIGAME_NONE);
    }
}

// The grade rises at the blink's midpoint, 7 steps after the press; the
// third right key ends the game in that step.
TEST_F(MusicTest, TheThirdRightKeyEndsTheGameAtItsBlinksMidpoint) {
    OpenMusic(6);
    Press('R');
    EXPECT_EQ(window->blink.duration, -1);  // one right key: no blink
    Step(2);
    Press('R');
    EXPECT_EQ(window->blink.duration, 300);
    Step(6);
    EXPECT_EQ(window->result, MG_BAD);
    Step(1);
    EXPECT_EQ(window->result, MG_MEDIUM);
    Step(6);
    Press('R');
    EXPECT_EQ(Targets(), 0);  // no new target after the third
    Step(6);
    EXPECT_EQ(window->result, MG_MEDIUM);
    EXPECT_EQ(window->endCountdown, -1);
    Step(1);
    EXPECT_EQ(window->result, MG_GOOD);
    EXPECT_EQ(window->endCountdown, 255);
}

TEST_F(MusicTest, APressDuringABlinkPlaysNothingAndKeepsTheHover) {
    WriteText(std::string(kEpisode) + "/MiniGame/music.ini", MusicIni(6));
    iniFreeAll();
    window->LoadCommon();
    Open(MG_MUSIC);
    // The fade-in after the opening is a blink too.
    const int first = KeyIn(MUSIC_KEY_NORMAL);
    ClickKey(first);
    EXPECT_EQ(window->hoveredKey, first);
    EXPECT_EQ(window->pressHistory.count, 0);
    EXPECT_EQ(Ok()->state, 0);
    Step(7);
    Press('R');
    Step(1);
    Press('R');
    ASSERT_NE(window->blink.duration, -1);
    const int wrong = KeyIn(MUSIC_KEY_NORMAL), target = KeyIn(MUSIC_KEY_TARGET);
    const int dull = sndtest::countNamed("dull"), note = sndtest::countNamed(window->musicKeys[target].sound);
    for (int k : {wrong, target}) {
        ClickKey(k);
        EXPECT_EQ(window->hoveredKey, k);
        EXPECT_EQ(window->musicKeys[k].state, k == target ? MUSIC_KEY_TARGET : MUSIC_KEY_NORMAL);
    }
    EXPECT_EQ(window->pressHistory.count, 2);
    EXPECT_EQ(window->rightCount, 2);
    EXPECT_EQ(sndtest::countNamed("dull"), dull);
    EXPECT_EQ(sndtest::countNamed(window->musicKeys[target].sound), note);
}

// A right key plays its note, a wrong one the dull sound; either is used
// up: no longer hovered, its looks and note cleared, its press kept.
TEST_F(MusicTest, APlayedKeyIsUsedUpWithItsSound) {
    OpenMusic(6);
    const int target = KeyIn(MUSIC_KEY_TARGET), wrong = KeyIn(MUSIC_KEY_NORMAL);
    const std::string note = window->musicKeys[target].sound;
    const int notes = sndtest::countNamed(note.c_str()), dulls = sndtest::countNamed("dull");
    ClickKey(target);
    EXPECT_EQ(sndtest::countNamed(note.c_str()), notes + 1);
    ClickKey(wrong);
    EXPECT_EQ(sndtest::countNamed("dull"), dulls + 1);
    for (int k : {target, wrong}) {
        const MusicKey& m = window->musicKeys[k];
        EXPECT_EQ(m.state, MUSIC_KEY_PLAYED);
        EXPECT_EQ(m.active.sprite, nullptr);
        EXPECT_EQ(m.pressed.sprite, nullptr);
        EXPECT_EQ(m.pressed.w, 0);
        EXPECT_STREQ(m.sound, "");
        window->OnMouseMove(0, uiPackPos(KeyX(k) + 5, kKeyY + 5));
        EXPECT_EQ(window->hoveredKey, -1);
    }
    ASSERT_EQ(window->pressHistory.count, 2);
    EXPECT_EQ(window->pressHistory[0].x, KeyX(target));
    EXPECT_EQ(window->pressHistory[1].x, KeyX(wrong));
    EXPECT_NE(window->pressHistory[1].sprite, nullptr);
    EXPECT_EQ(window->rightCount, 1);
    EXPECT_EQ(Targets(), 1);
    // The hit area's edges belong to the key; just outside them nothing.
    const int free = KeyIn(MUSIC_KEY_NORMAL);
    const struct {
        int dx, dy;
        bool hit;
    } edges[] = {{0, 0, true}, {kKeyW, kKeyH, true}, {-1, 0, false}, {kKeyW + 1, 5, false}, {5, kKeyH + 1, false}};
    for (const auto& e : edges) {
        window->OnMouseMove(0, uiPackPos(KeyX(free) + e.dx, kKeyY + e.dy));
        EXPECT_EQ(window->hoveredKey, e.hit ? free : -1) << e.dx << " " << e.dy;
    }
}

// Every right key draws the next target with one RandomRange over the keys
// not yet played, in key order, whatever the seed.
TEST_F(MusicTest, TheNewTargetIsOneDrawAmongTheUnplayedKeys) {
    for (uint32_t seed : {1u, 2u, 77u, 12345u, 0xDEADBEEFu}) {
        SCOPED_TRACE(seed);
        OpenMusic(6);
        ClickKey(KeyIn(MUSIC_KEY_NORMAL));  // a wrong key first: five left
        RandomSeed = seed;
        const int target = KeyIn(MUSIC_KEY_TARGET);
        ClickKey(target);
        const uint32_t after = RandomSeed;
        RandomSeed = seed;
        int r = RandomRange(0, 4);
        EXPECT_EQ(RandomSeed, after);  // one draw
        int want = -1;
        for (int i = 0; i < window->musicKeys.count && want < 0; ++i)
            if (i != target && window->musicKeys[i].state != MUSIC_KEY_PLAYED && r-- == 0) want = i;
        EXPECT_EQ(KeyIn(MUSIC_KEY_TARGET), want);
        EXPECT_EQ(Targets(), 1);
        window->endCountdown = 255;
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
    }
}

// With every key played before the third right one no target is left and
// the game waits for OK.
TEST_F(MusicTest, APianoPlayedOutWaitsForOk) {
    OpenMusic(3);
    Press('R');
    Press('W');
    Press('R');
    EXPECT_EQ(Targets(), 0);
    EXPECT_EQ(KeyIn(MUSIC_KEY_NORMAL), -1);
    Step(40);
    EXPECT_EQ(window->result, MG_MEDIUM);
    EXPECT_EQ(window->endCountdown, -1);
    for (int k = 0; k < 3; ++k) ClickKey(k);
    EXPECT_EQ(window->pressHistory.count, 3);
    window->OnCommand(Ok());
    EXPECT_EQ(window->endCountdown, 255);
    Step(30);
    EXPECT_EQ(lion->miniGameValue, 60);
}

// A piano without keys has nothing to play: OK at once, and clicks anywhere
// change nothing.
TEST_F(MusicTest, APianoWithoutKeysOffersOkAtOnce) {
    OpenMusic(0);
    EXPECT_EQ(window->musicKeys.count, 0);
    EXPECT_EQ(Ok()->state, 1);
    Click(0, 0);
    Click(KeyX(0) + 5, kKeyY + 5);
    EXPECT_EQ(window->pressHistory.count, 0);
    Step(40);
    EXPECT_EQ(window->endCountdown, -1);
    window->OnCommand(Ok());
    Step(30);
    EXPECT_EQ(lion->miniGameValue, 20);
}

// A note name longer than its buffer is cut; a broken look is a key with no
// picture and no hit area.
TEST_F(MusicTest, LongNamesAreCutAndBrokenLooksHaveNoPicture) {
    const std::string longName(600, 'n');
    OpenMusic(2, "btn_a02=oops\r\nbtn_p02=7 8\r\nbtn_i02=9 9 pics/none.tga\r\nbtn_snd02=" + longName +
                     "\r\nbtn_a03=\r\nbtn_p03=1 1 pics/key.tga\r\n");
    ASSERT_EQ(window->musicKeys.count, 3);  // ends at the first empty btn_a
    const MusicKey& k = window->musicKeys[2];
    EXPECT_EQ(std::strlen(k.sound), (size_t)MG_NAME_SIZE - 1);
    EXPECT_EQ(k.active.sprite, nullptr);
    EXPECT_EQ(k.pressed.sprite, nullptr);
    EXPECT_EQ(k.pressed.w, 0);
    EXPECT_EQ(k.target.w, 0);
    EXPECT_EQ(k.target.h, 0);
    EXPECT_EQ(k.target.x, 9);
    window->Draw();  // pictures that did not load are not drawn
}

TEST_F(MusicTest, RepeatedStartsHoldEachPictureOnce) {
    OpenMusic(6);
    ASSERT_NE(window->sprPiano, nullptr);
    const CSprite* key = window->musicKeys[0].active.sprite;
    ASSERT_NE(key, nullptr);
    const uint32_t keyRefs = key->refCount, pianoRefs = window->sprPiano->refCount;
    const int children = window->GetChildCount();
    for (int i = 0; i < 2; ++i) {
        Press('W');
        Press('R');
        window->endCountdown = 255;
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
        Open(MG_MUSIC);
        Step(7);
    }
    EXPECT_EQ(window->musicKeys[0].active.sprite->refCount, keyRefs);
    EXPECT_EQ(window->sprPiano->refCount, pianoRefs);
    EXPECT_EQ(window->GetChildCount(), children);
    EXPECT_EQ(window->pressHistory.count, 0);
    EXPECT_EQ(window->rightCount, 0);
    EXPECT_EQ(Targets(), 1);
}

}  // namespace
