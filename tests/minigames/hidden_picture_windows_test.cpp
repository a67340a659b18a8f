// The hidden-picture game's two windows: the loading window's leave test,
// fades and texts; the result window's tally at its edges, the time line a
// lost game skips, the key-up jump, the butterflies and a double release.
#include <cmath>
#include <string>

#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "engine/ui/widgets.h"
#include "minigames/hidden_picture_butterflies.h"
#include "tests/minigames/hidden_picture_fixture.h"
#include "tools/sampledata/sd_audio.h"

using namespace hptest;

namespace {

// Adds nothing to the shared fixture; the type of its own groups the loading window's tests under
// one suite name.
class HiddenPictureLoading : public HiddenPictureTest {};

TEST_F(HiddenPictureLoading, OnlyAKeyAtAFullBarLeaves) {
    // The first argument is the game and the second the day, as the hint and day_var in the next
    // test show.
    cHiddenPictureLoadingWnd w(4, 17);
    EXPECT_EQ(w.OnKeyDown(' ', 0), 1) << "swallowed before the first update";
    EXPECT_EQ(w.state, HPLOADING_FADING_IN);
    EXPECT_EQ(w.colour.Value(), sColor(0, 0, 0, 255).Value()) << "black at first";
    // 500 ms pass with no progress set, so the two keys after this show that it is the bar and not
    // the elapsed time that decides.
    for (int i = 0; i < 20; ++i) w.Update(25);
    SetLoadingProgress(&w, 0.5f);
    w.OnKeyDown(' ', 0);
    w.OnChar(' ', 0);
    EXPECT_EQ(w.state, HPLOADING_FADING_IN);
    // A full bar lets any key or character go, also during the fade-in.
    SetLoadingProgress(&w, 1.0f);
    w.OnChar('x', 0);
    EXPECT_EQ(w.state, HPLOADING_FADING_OUT);
    EXPECT_EQ(w.timerMs, 0);
    // 14 steps of 25 ms are 350 ms, half of the 700 ms fade-out. Each colour channel is then 255 /
    // 2, cut to 127, while alpha stays 255.
    for (int i = 0; i < 14; ++i) w.Update(25);
    EXPECT_EQ(w.colour.Value(), sColor(127, 127, 127, 255).Value()) << "darkened, not made clear";
    // This adds up to 850 ms, but the timer is held at 700. The state stays HPLOADING_FADING_OUT
    // after the end, so IsFinished() is what tells that the fade is over.
    for (int i = 0; i < 20; ++i) w.Update(25);
    EXPECT_TRUE(w.IsFinished());
    EXPECT_EQ(w.timerMs, 700);
    w.OnKeyDown(' ', 0);
    EXPECT_EQ(w.state, HPLOADING_FADING_OUT);
    EXPECT_EQ(w.timerMs, 700) << "a key while fading out starts nothing again";
}

TEST_F(HiddenPictureLoading, TheHintFollowsTheGamesPictureAndTheGoalIsAlways15) {
    // The pictures change between games 3 and 4 and between 6 and 7. The rows 0, 10 and -3 lie
    // outside 1 to 9 and get the meadow.
    const struct {
        int game;
        const char16_t* hint;
    } cases[] = {{0, u"meadow"}, {1, u"meadow"}, {3, u"meadow"}, {4, u"pond"},   {6, u"pond"},
                 {7, u"garden"}, {9, u"garden"}, {10, u"meadow"}, {-3, u"meadow"}};
    for (const auto& c : cases) {
        cHiddenPictureLoadingWnd w(c.game, 21);
        EXPECT_EQ(std::u16string(w.FindChild("hint_text_var")->text), c.hint) << c.game;
        EXPECT_EQ(std::u16string(w.FindChild("goal_var")->text), u"15") << c.game;
        EXPECT_EQ(std::u16string(w.FindChild("day_var")->text), u"21") << c.game;
        // No progress has been set on this window, so the prompt must not show yet.
        EXPECT_TRUE(w.FindChild("press_any_key")->IsHidden());
    }
}

class HiddenPictureResult : public HiddenPictureTest {
protected:
    // Owned by the fixture: made in SetUp and deleted in TearDown, while the member below, its
    // parent, still exists.
    cHiddenPictureResultWnd* wnd = nullptr;
    UIWnd owner;  // takes the window's commands

    void SetUp() override {
        HiddenPictureTest::SetUp();
        // The sound loops, so it does not run out between two checks, and Ticking() tells what the
        // tally decided.
        StartSound("gp_cipher", "loop=1\r\nmaxvolume=1\r\n");
        wnd = new cHiddenPictureResultWnd();
        wnd->LoadWindow();
        wnd->parent = &owner;
    }
    void TearDown() override {
        // The window holds countSound, so it goes before the sound is stopped.
        delete wnd;
        StopSound();
        HiddenPictureTest::TearDown();
    }
    std::u16string Text(const char* child) { return wnd->FindChild(child)->text; }
    bool Shown(const char* child) { return !wnd->FindChild(child)->IsHidden(); }
    bool Ticking() { return sndIsPlaying(wnd->countSound) != 0; }
    // 7 of 9 found, 65.5 s left: 700 and 650 points on a total of 5000.
    void ShowWon() { wnd->Show(7, 9, 65500, 700, 650, 6350); }
};

TEST_F(HiddenPictureResult, TheTallyCountsLineByLine) {
    ShowWon();
    EXPECT_EQ(wnd->state, HPRESULT_SLIDING);
    EXPECT_EQ(Text("trash_txt_v"), u"7/9");
    // 65500 ms are cut to 65 whole seconds.
    EXPECT_EQ(Text("time_txt_v"), u"01:05");
    EXPECT_EQ(Text("scores_txt_v"), u"0");
    EXPECT_EQ(Text("tscores_txt_v"), u"5000");
    struct Row {
        float t;
        const char16_t *found, *time, *score, *total;
        bool ticking, trash, clock, fly;
    } rows[] = {
        {0.1f, u"2/9", u"01:05", u"280", u"5000", true, true, false, false},
        {0.25f, u"7/9", u"01:05", u"700", u"5000", true, true, false, false},
        {0.3f, u"7/9", u"01:05", u"700", u"5000", false, true, false, false},
        {0.35f, u"7/9", u"00:00", u"700", u"5000", true, true, false, false},
        {0.5f, u"7/9", u"00:39", u"1090", u"5000", true, true, true, false},
        {0.6f, u"7/9", u"01:05", u"1350", u"5000", true, true, true, false},
        {0.65f, u"7/9", u"01:05", u"1350", u"5000", false, true, true, false},
        {0.8f, u"7/9", u"01:05", u"1350", u"5000", false, true, true, true},
        {0.875f, u"7/9", u"01:05", u"1350", u"5337", true, true, true, false},
        {0.97f, u"7/9", u"01:05", u"1350", u"5337", false, true, true, false},
        {1.0f, u"7/9", u"01:05", u"1350", u"6350", false, true, true, false},
    };
    // The rows run on one window and their order matters. At 0.1 the first line, which ends at
    // 0.25, is 0.4 done: 7 * 0.4 = 2.8 shows as 2, and 700 * 0.4 is 280. At 0.5 the time line,
    // from 0.35 to 0.6, is 0.6 done: 39.3 s show as 00:39, and the score is 700 + 390. At 0.875 a
    // quarter of 1350 has been added to the total, 5337.5 cut to 5337. At 0.97 that text simply
    // stays, and 1.0 writes the final 6350.
    for (const Row& r : rows) {
        wnd->SetTallyProgress(r.t);
        EXPECT_EQ(Text("trash_txt_v"), r.found) << r.t;
        EXPECT_EQ(Text("time_txt_v"), r.time) << r.t;
        EXPECT_EQ(Text("scores_txt_v"), r.score) << r.t;
        EXPECT_EQ(Text("tscores_txt_v"), r.total) << r.t;
        EXPECT_EQ(Ticking(), r.ticking) << r.t;
        EXPECT_EQ(Shown("trash_spr"), r.trash) << r.t;
        EXPECT_EQ(Shown("clock_spr"), r.clock) << r.t;
        // The time text appears together with the clock, so the times in the earlier rows are set
        // on a hidden widget.
        EXPECT_EQ(Shown("time_txt_v"), r.clock) << r.t;
        EXPECT_EQ(Shown("scores_fly"), r.fly) << r.t;
    }
}

TEST_F(HiddenPictureResult, TheGlowOpensFromItsCentreAndTheScoreSwellsOnItsWay) {
    ShowWon();
    UIWnd* glow = wnd->FindChild("glow_1");
    ASSERT_EQ(wnd->glowWidth, 180);
    wnd->SetTallyProgress(0.7f);
    EXPECT_EQ(glow->xs, 0);
    EXPECT_TRUE(glow->IsHidden());
    // Half-way through the opening, which starts at 0.7: 90 of the 180 px.
    wnd->SetTallyProgress(0.725f);
    EXPECT_NEAR(glow->xs, 90, 1);
    // glowX is the left edge at full width, so glowX + 90 is the centre. A width of 90 starts at
    // glowX + 45, and the full width ends up at glowX again.
    EXPECT_EQ(glow->x, wnd->glowX + 90 - glow->xs / 2);
    EXPECT_FALSE(glow->IsHidden());
    wnd->SetTallyProgress(0.8f);
    auto* fly = static_cast<UITextStatic*>(wnd->FindChild("scores_fly"));
    const int y0 = wnd->FindChild("scores_txt_v")->y, y1 = wnd->FindChild("tscores_txt_v")->y;
    // At 0.8 the flying score is half-way between the two score lines, with its position cut to
    // whole pixels.
    EXPECT_EQ(fly->y, (int)std::trunc(y0 + (y1 - y0) * 0.5f));
    EXPECT_NEAR(fly->xFont, 3.0f, 1e-3f);
    EXPECT_EQ(std::u16string(fly->text), Text("scores_txt_v"));
    wnd->SetTallyProgress(1.0f);
    EXPECT_EQ(glow->xs, 180);
    EXPECT_EQ(glow->x, wnd->glowX);
}

TEST_F(HiddenPictureResult, SlidesInThenTallies) {
    ShowWon();
    EXPECT_EQ(wnd->slideOffset, 600);
    // 550 ms bring the slide to its half: 300 of 600 px are left, which puts the panel 300 below
    // its final y of 100, at half alpha.
    for (int i = 0; i < 22; ++i) wnd->Update(25);
    EXPECT_EQ(wnd->slideOffset, 300);
    EXPECT_EQ(wnd->y, 400);
    EXPECT_EQ(wnd->colour.a, 127);
    for (int i = 0; i < 23; ++i) wnd->Update(25);
    EXPECT_EQ(wnd->state, HPRESULT_TALLY);
    EXPECT_EQ(wnd->y, 100);
    // 320 steps are 8000 ms, the tally's whole length. Reaching it does not end the tally; the
    // step after does, and the button is checked one more step later.
    for (int i = 0; i < 320; ++i) wnd->Update(25);
    EXPECT_EQ(wnd->state, HPRESULT_TALLY);
    wnd->Update(25);
    EXPECT_EQ(wnd->state, HPRESULT_DONE);
    wnd->Update(25);
    EXPECT_TRUE(Shown("continue"));
    EXPECT_EQ(Text("tscores_txt_v"), u"6350");
}

TEST_F(HiddenPictureResult, ALostGameWithNoTimeLeftSkipsTheTimeLine) {
    // The time left is below zero and must show as 00:00, not as a negative time.
    wnd->Show(2, 9, -25, 200, 0, 5200);
    EXPECT_EQ(Text("time_txt_v"), u"00:00");
    for (int i = 0; i < 45; ++i) wnd->Update(25);
    ASSERT_EQ(wnd->state, HPRESULT_TALLY);
    while (wnd->timerMs < 2800) wnd->Update(25);
    // 2800 of 8000 ms is 0.35, where the time line starts. The step that reaches it sets the timer
    // to the line's end, so the loop sees no value in between.
    EXPECT_EQ(wnd->timerMs, 4800) << "jumped to 0.6 of the tally";
    EXPECT_TRUE(Shown("clock_spr"));
    EXPECT_EQ(Text("time_txt_v"), u"00:00");
    EXPECT_FALSE(Ticking());
}

TEST_F(HiddenPictureResult, AReleaseDuringTheTallyShowsTheEndAndFocusesTheButtonWithoutPressingIt) {
    struct Sink : UIWnd {
        int commands = 0;
        int OnCommand(UIWnd*) override { return ++commands; }
    } sink;
    wnd->parent = &sink;
    GameCursor cursor;
    cursor.x = 400;
    cursor.y = 450;  // over "continue" once the panel is up
    GameCursor* was = g_cursor;
    g_cursor = &cursor;
    ShowWon();
    // 1500 ms: the slide is over and the tally has only just begun.
    for (int i = 0; i < 60; ++i) wnd->Update(25);
    ASSERT_EQ(wnd->state, HPRESULT_TALLY);
    EXPECT_EQ(wnd->OnKeyUp(UIKEY_LBUTTON, uiPackPos(400, 450)), 1);
    EXPECT_EQ(wnd->state, HPRESULT_DONE);
    EXPECT_EQ(Text("tscores_txt_v"), u"6350");
    EXPECT_EQ(Text("scores_txt_v"), u"1350");
    EXPECT_EQ(sink.commands, 0) << "the release that ends the tally presses nothing";
    // The release only sets the final texts and the state; the button is looked at after one more
    // update.
    wnd->Update(25);
    UIWnd* button = wnd->FindChild("continue");
    EXPECT_EQ(wnd->Focused(), button);
    // A press and release now is the button's.
    wnd->OnKeyDown(UIKEY_LBUTTON, uiPackPos(400, 450));
    wnd->OnKeyUp(UIKEY_LBUTTON, uiPackPos(400, 450));
    EXPECT_EQ(sink.commands, 1);
    // The cursor and the sink are locals, so the global and the parent are put back before they
    // go; TearDown still has the window to delete.
    g_cursor = was;
    wnd->parent = &owner;
}

TEST_F(HiddenPictureResult, TheButterfliesFlyOutAndAreThenLeftAlone) {
    ShowWon();
    HPButterflyFlock* flock = wnd->butterflies;
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->items.count, 25);
    // The flock starts below the 600 px high scene, spread between x 100 and 700.
    for (HPButterfly* b : flock->items) {
        EXPECT_GT(b->y, 600);
        EXPECT_GE(b->x, 100);
        EXPECT_LE(b->x, 700);
    }
    int steps = 0;
    // The limit of 400 steps, 10 s, ends the loop even if the flock never finishes.
    while (!flock->allFinished && steps < 400) {
        wnd->Update(25);
        ++steps;
    }
    EXPECT_TRUE(flock->allFinished);
    EXPECT_GT(steps, 40);
    for (HPButterfly* b : flock->items) EXPECT_LT(b->y, 0) << "above the scene";
    // Not moved any more.
    const int y = flock->items[0]->y, frame = flock->items[0]->frameMs;
    // Neither the place nor the animation time may advance once allFinished is set; the first
    // butterfly stands for the flock.
    wnd->Update(25);
    EXPECT_EQ(flock->items[0]->y, y);
    EXPECT_EQ(flock->items[0]->frameMs, frame);
}

TEST_F(HiddenPictureResult, ReleasingTwiceIsHarmless) {
    ShowWon();
    // Gets the counting sound going first, so that Release() has a playing sound to deal with.
    wnd->SetTallyProgress(0.1f);
    EXPECT_TRUE(Ticking());
    wnd->Release();
    EXPECT_EQ(wnd->state, HPRESULT_NOT_SHOWN);
    EXPECT_EQ(wnd->GetChildCount(), 0);
    EXPECT_EQ(wnd->butterflies, nullptr);
    EXPECT_EQ(wnd->countSound, nullptr);
    // The second call finds the children, the flock and the sound already gone, and the calls
    // after it must cope with the same empty window. TearDown then deletes it in that state.
    wnd->Release();
    wnd->SetTallyProgress(1.0f);  // no children: nothing to do
    wnd->Update(25);
    wnd->Draw();
}

}  // namespace
