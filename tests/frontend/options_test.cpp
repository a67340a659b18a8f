// Options: each control changes the volume, the screen mode or the tips at
// once, and the profile holds it after a restart of the program.
#include <string>

#include "frontend/setup_dialogs.h"
#include "game/game_progress.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

// Drives the options dialog through the controller with real mouse and key events, then compares
// the dialog's controls, the values in force and the player's profile. Open sends the menu command
// and waits out the fade-in, since input is dropped before it ends. Nudge then changes one
// control, and Stored reads the result back from the profile. Tests that need a player call
// MakePlayer before the dialog opens.
class Options : public FrontTest {
protected:
    UIMenuOptions* Open() {
        EmptyController();
        uiSendCommand(ctl, "mm_options");
        auto* d = dynamic_cast<UIMenuOptions*>(ctl->FindChild("MENU_OPTIONS"));
        // An ASSERT cannot be used in a function that returns a value, so a failed cast comes back
        // as null and each caller asserts on it.
        EXPECT_NE(d, nullptr);
        StepMs(500);
        return d;
    }
    // Hovers a control and presses Right or Left on it.
    void Nudge(UIWnd* d, const char* child, uint32_t key) {
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        UIWnd* w = d->FindChild(child);
        ASSERT_NE(w, nullptr);
        // Hovering is what gives the control the focus, and the key goes to the focused control.
        MoveTo(w->x + 3, w->y + w->ys / 2);
        ASSERT_EQ(d->Focused(), w);
        Key(key);
    }
    static float Stored(const char* player, const char* key) {
        // -1 lies outside the 0 to 1 range, so a missing key cannot pass for a stored volume of 0.
        float v = -1.0f;
        profileGetFloat(player, key, &v, 0.0f, 1.0f, -1.0f);
        return v;
    }
};

TEST_F(Options, SlidersShowTheStoredVolumes) {
    MakePlayer("Ann", 0.25f);
    sndSetTypeVolume(0.5f, SND_TYPE_MUSIC);  // no music stored: the volume in force
    UIMenuOptions* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->FindChild("mo_sound")->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(d->FindChild("mo_music")->GetValue(), 0.5f);
    EXPECT_EQ(d->FindChild("mo_screenmode")->focus, 1);  // windowed
    EXPECT_EQ(d->FindChild("mo_tips")->focus, 1);         // no "Tips": off
    EXPECT_STREQ(d->Focused()->name, "mo_ok");
}

TEST_F(Options, EveryControlActsAtOnceAndIsKeptAfterARestart) {
    MakePlayer("Ann", 0.5f, 0.5f);
    // Tips start switched on, so that Right has something to switch off.
    profileSetInt("Ann", "Tips", 1);
    UIMenuOptions* d = Open();
    ASSERT_NE(d, nullptr);
    // One key press moves a slider by 0.1: Right takes 0.5 to 0.6, and Left below takes 0.5 to
    // 0.4.
    Nudge(d, "mo_music", UIKEY_RIGHT);
    EXPECT_NEAR(sndGetTypeVolume(SND_TYPE_MUSIC), 0.6f, 1e-5);
    EXPECT_NEAR(Stored("Ann", "MusicVolume"), 0.6f, 1e-5);
    Nudge(d, "mo_sound", UIKEY_LEFT);
    EXPECT_NEAR(sndGetTypeVolume(SND_TYPE_SOUND), 0.4f, 1e-5);
    EXPECT_NEAR(Stored("Ann", "SoundVolume"), 0.4f, 1e-5);
    int w, h, depth, fs;
    Nudge(d, "mo_screenmode", UIKEY_RIGHT);
    grGetMode(&w, &h, &depth, &fs);
    EXPECT_EQ(fs, 1);
    Nudge(d, "mo_tips", UIKEY_RIGHT);
    EXPECT_EQ(g_progress.TipsEnabled(), 0);
    Key(27);  // closes: no cancel, everything stays
    StepMs(400);
    EXPECT_EQ(ctl->FindChild("MENU_OPTIONS"), nullptr);

    // A new start of the program: everything is read from the files again.
    delete ctl;
    ctl = nullptr;
    StartProgram();
    // Both volumes are set away from the stored 0.6 and 0.4, so the checks below pass only if
    // CheckPlayers applies the profile.
    sndSetTypeVolume(1.0f, SND_TYPE_SOUND);
    sndSetTypeVolume(1.0f, SND_TYPE_MUSIC);
    EmptyController();
    ctl->CheckPlayers(nullptr);
    EXPECT_NEAR(sndGetTypeVolume(SND_TYPE_MUSIC), 0.6f, 1e-5);
    EXPECT_NEAR(sndGetTypeVolume(SND_TYPE_SOUND), 0.4f, 1e-5);
    UIMenuOptions* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->FindChild("mo_music")->GetValue(), 0.6f, 1e-5);
    EXPECT_EQ(again->FindChild("mo_screenmode")->focus, 0);  // full screen now
    EXPECT_EQ(again->FindChild("mo_tips")->focus, 1);
}

// A slider flung past either end of its track reaches that end.
TEST_F(Options, SlidersFlungPastTheirEndsReachThem) {
    MakePlayer("Ann", 0.5f, 0.5f);
    UIMenuOptions* d = Open();
    ASSERT_NE(d, nullptr);
    struct Case {
        const char* slider;
        int toX, toY;
        int type;
        float value;
    } cases[] = {
        {"mo_music", 799, 0, SND_TYPE_MUSIC, 1.0f},
        {"mo_sound", 0, 599, SND_TYPE_SOUND, 0.0f},
    };
    for (const Case& c : cases) {
        UIWnd* w = d->FindChild(c.slider);
        ASSERT_NE(w, nullptr);
        const int x = w->x + w->xs / 2, y = w->y + w->ys / 2;
        MoveTo(x, y);
        ASSERT_EQ(d->Focused(), w);
        // The press holds the slider for the whole drag, even while the pointer is over other
        // controls. The moves multiply before dividing so that the last one lands on the target:
        // from x = 400 to 799 it gives 400 + 399 * 8 / 8 = 799, where dividing first would stop at
        // 792.
        ctl->OnKeyDown(UIKEY_LBUTTON, uiPackPos(x, y));
        // Through the other controls on the way.
        for (int i = 1; i <= 8; ++i)
            ctl->OnMouseMove(PLATMK_LBUTTON, uiPackPos(x + (c.toX - x) * i / 8, y + (c.toY - y) * i / 8));
        ctl->OnKeyUp(UIKEY_LBUTTON, uiPackPos(c.toX, c.toY));
        EXPECT_FLOAT_EQ(w->GetValue(), c.value) << c.slider;
        EXPECT_NEAR(sndGetTypeVolume(c.type), c.value, 1e-5) << c.slider;
        EXPECT_NEAR(Stored("Ann", c.type == SND_TYPE_MUSIC ? "MusicVolume" : "SoundVolume"), c.value, 1e-5);
    }
}

TEST_F(Options, ChangesDuringTheFadeInAreLost) {
    MakePlayer("Ann", 0.5f, 0.5f);
    EmptyController();
    uiSendCommand(ctl, "mm_options");
    UIWnd* d = ctl->FindChild("MENU_OPTIONS");
    ASSERT_NE(d, nullptr);
    // Open is not used here because it would wait until the fade-in is over.
    Step(2);
    d->FindChild("mo_music")->SetValue(0.9f);
    uiSendCommand(d, "mo_music");
    EXPECT_FLOAT_EQ(Stored("Ann", "MusicVolume"), 0.5f);
    // Esc is dropped as well, so the dialog stays in state 0 instead of starting to close.
    Key(27);
    EXPECT_EQ(dynamic_cast<UIMenuOptions*>(d)->state, 0);
}

TEST_F(Options, WithoutAPlayerTheChangeIsAppliedButNotStored) {
    UIMenuOptions* d = Open();
    ASSERT_NE(d, nullptr);
    Nudge(d, "mo_music", UIKEY_LEFT);
    // With no profile to read, the volume starts at the full 1.0 and one press of Left gives 0.9.
    EXPECT_NEAR(sndGetTypeVolume(SND_TYPE_MUSIC), 0.9f, 1e-5);
    EXPECT_EQ(profileCountPlayers(), 0);
}

}  // namespace
