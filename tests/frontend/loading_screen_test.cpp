// The loading screen on layouts, hints and balance files the tests write,
// and on the sample game's own layout, with the sample's HUD layout.
#include "frontend/loading_screen.h"

#include <cstring>
#include <string>

#include "engine/gr/sprite.h"
#include "engine/ui/child_helpers.h"
#include "frontend/front_game_screens.h"
#include "engine/util/front_rand.h"
#include "frontend/menu_dialog.h"
#include "game/game_progress.h"
#include "game/hud/hud_bar.h"
#include "game/level/game_screens.h"
#include "tests/frontend/front_fixture.h"
#include "tools/sampledata/sd_image.h"

using namespace fronttest;

namespace {

// Every child the screen knows, as plain widgets; "table" is the frame.
std::string Layout(bool withProgress) {
    std::string s;
    // These 15 names, the frame and the bar make the 17 children the first test counts. They share
    // one small box because the tests look at texts, colours and visibility, not at places.
    for (const char* name : {"back", "logo", "paw", "quil", "border", "day", "day_var", "goal", "goal_var",
                             "dfclty_str", "dfclty_str_var", "hint_img_var", "hint_text_var", "loading",
                             "press_any_key"})
        s += std::string("[") + name + "]\r\ntype=" +
             (std::strcmp(name, "hint_img_var") == 0 || std::strcmp(name, "back") == 0 ? "sprite" : "text") +
             "\r\nx=10\r\ny=10\r\nxs=50\r\nys=20\r\n";
    s += "[table]\r\npos=100,100\r\nsize=200,100\r\n";
    // Without this section the screen has no bar, which it treats as a full one: input can then
    // leave it at once.
    if (withProgress) s += "[progress]\r\ntype=progress\r\nx=100\r\ny=500\r\nxs=600\r\nys=20\r\n";
    return s;
}

// The sections cover each way a hint is chosen: level 5 is forced to hint_3, hint_3 has no image,
// and hint_4 with first_level 0 ends the list, so hint_5 is out of reach although its own first
// level is 1.
constexpr const char* kHints =
    "[must_show]\r\nlevel_5=hint_3\r\n"
    "[hint_1]\r\nfirst_level=1\r\ntext=#HINT_ONE\r\nimage=data/menu/loading/one.tga\r\n"
    "[hint_2]\r\nfirst_level=4\r\ntext=#HINT_TWO\r\nimage=data/menu/loading/two.tga\r\n"
    "[hint_3]\r\nfirst_level=20\r\ntext=#HINT_THREE\r\n"
    "[hint_4]\r\nfirst_level=0\r\n"
    "[hint_5]\r\nfirst_level=1\r\ntext=#HINT_AFTER_GAP\r\n";

constexpr const char* kTranslation =
    "#HINT_ONE=Feed the animals first.\r\n#HINT_TWO=Keepers walk faster on paths.\r\n"
    "#HINT_THREE=Watch the clouds.\r\n#HINT_AFTER_GAP=Never shown.\r\n"
    "#MENU_LOADING_DIFFICULTY_NORMAL=Normal\r\n#MENU_LOADING_DIFFICULTY_EXPERT=Expert\r\n";

std::string Text(UIWnd* screen, const char* child) {
    UIWnd* w = screen->FindChild(child);
    // The marker tells a missing child from a child whose text is empty.
    if (!w) return "(none)";
    char out[256];
    w->GetTextA(out, sizeof(out));
    return out;
}

// Gives each test a menu folder with known hints, pictures, translation and layout. The level,
// mode and purchases live in the global g_progress, so a test sets them before Open, whose
// constructor already fills in the texts.
class LoadingScreen : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        OwnDataFolder("menu");
        std::error_code ec;
        // Entries of the data folder can be links into the built sample, as LinkSampleData makes
        // them. Removing the entry first creates a separate file instead of writing through the
        // link into the sample.
        fs::remove("data/translation.ini", ec);
        WriteText("data/translation.ini", kTranslation);
        WriteText("data/menu/loading/loading_hints.ini", kHints);
        SdPicture pic(4, 4, {200, 120, 40, 255});
        ASSERT_TRUE(sdWriteTga32("data/menu/loading/one.tga", pic, true));
        ASSERT_TRUE(sdWriteTga32("data/menu/loading/two.tga", pic, true));
        // Comes after the other files are written, because it also drops the ini files already
        // read, so the next screen sees all of the new ones.
        UseLayout(true);
        EmptyController();  // the controller starts the progress afresh: set it after
        saved = g_progress.level;
        savedMode = g_progress.mode;
        // With no purchases the goal is 0 unless a test adds some.
        g_progress.purchases.Resize(0);
    }
    void TearDown() override {
        // g_progress outlives the fixture, so the values found in SetUp are put back for the tests
        // that follow.
        g_progress.level = saved;
        g_progress.mode = savedMode;
        g_progress.purchases.Resize(0);
        FrontTest::TearDown();
    }
    // Call it before Open: the layout is read while a screen is being built, and an ini file read
    // earlier would otherwise be served again.
    void UseLayout(bool withProgress) {
        WriteText("data/menu/loading_screen.ini", Layout(withProgress));
        iniFreeAll();
    }
    // A screen on an otherwise empty controller, as the level loader adds it.
    UIMenuLoadingScreen* Open(int level) {
        while (ctl->children[0]) ctl->RemoveChild(ctl->children[0]);
        // The loop above has taken earlier screens out of the controller, so a pointer from a
        // previous Open must not be used any more.
        auto* s = new UIMenuLoadingScreen(level);
        ctl->AddChild(s);
        return s;
    }
    int saved = 0, savedMode = 0;
};

TEST_F(LoadingScreen, BuildsItsChildrenInOrderWithTheDifficultyText) {
    struct Case {
        int mode;
        // Mode 7 is no known difficulty and falls back to the normal text.
        const char* text;
    } cases[] = {{0, "Normal"}, {1, "Expert"}, {7, "Normal"}};
    for (const Case& c : cases) {
        g_progress.mode = c.mode;
        UIMenuLoadingScreen* s = Open(2);
        EXPECT_STREQ(s->name, "MENU_LOADING");
        ASSERT_EQ(s->GetChildCount(), 17);
        EXPECT_STREQ(s->children[0]->name, "back");
        EXPECT_NE(dynamic_cast<cFrameDrawer*>(s->children[1]), nullptr);
        EXPECT_STREQ(s->children[14]->name, "progress");
        EXPECT_STREQ(s->children[16]->name, "press_any_key");
        for (int i = 0; i < 17; ++i) EXPECT_EQ(s->children[i]->state, 0) << s->children[i]->name;
        EXPECT_EQ(Text(s, "dfclty_str_var"), c.text);
        EXPECT_EQ(Text(s, "day_var"), "2");
        EXPECT_TRUE(FrontChildShown(s, "loading"));
        EXPECT_FALSE(FrontChildShown(s, "press_any_key"));
        // The first update ran in the constructor: everything starts black.
        EXPECT_EQ(s->children[5]->colour, sColor(0, 0, 0, 255));
        EXPECT_EQ(s->state, 0);
        EXPECT_EQ(s->fadeInMs, 1000);
    }
}

// The fade takes 1000 ms, which is 40 updates of 25 ms, and readiness comes one update later, at
// the 41st. The colour is compared only up to update 39, while the fade is surely still running.
TEST_F(LoadingScreen, FadesInAndIsReadyFromTheUpdateAfterTheFade) {
    UIMenuLoadingScreen* s = Open(1);
    for (int step = 1; step <= 41; ++step) {
        s->Update(25);
        if (step < 40) {
            EXPECT_EQ(s->state, 0) << step;
            // The grey level is the elapsed share of 255, cut to a whole number: update 1 gives
            // 6.375 and so 6, update 10 gives 63.75 and so 63. The children carry the same colour
            // as the screen.
            const int c = (int)(25.0 * step / 1000.0 * 255.0);
            EXPECT_EQ(s->colour, sColor(c, c, c, 255)) << step;
            EXPECT_EQ(s->children[16]->colour, sColor(c, c, c, 255)) << step;
        }
        EXPECT_EQ(s->IsReady() != 0, step == 41) << step;
    }
    EXPECT_EQ(s->colour, sColor(255, 255, 255, 255));
}

TEST_F(LoadingScreen, ProgressClampsAndSwapsTheCaptionsWhenFull) {
    struct Case {
        float f;
        float value;
        // The captions swap only at exactly full: 0.95 still shows the loading text, while 1.7 is
        // first clamped to 1 and then counts as full.
        bool swapped;
    } cases[] = {{0.1f, 0.1f, false}, {0.95f, 0.95f, false}, {1.0f, 1.0f, true}, {1.7f, 1.0f, true}};
    for (const Case& c : cases) {
        UIMenuLoadingScreen* s = Open(1);
        s->SetProgress(c.f);
        EXPECT_FLOAT_EQ(s->FindChild("progress")->GetValue(), c.value) << c.f;
        EXPECT_EQ(FrontChildShown(s, "press_any_key"), c.swapped) << c.f;
        EXPECT_EQ(FrontChildShown(s, "loading"), !c.swapped) << c.f;
    }
    // Any window with these child names: the hidden-picture loading window.
    UIWnd other;
    auto* bar = new UIProgress();
    bar->SetName("progress");
    other.AddChild(bar);
    auto* press = new UIWnd();
    press->SetName("press_any_key");
    press->SetHidden(true);
    other.AddChild(press);
    // The function finds its widgets by name and needs no loading screen. This window has no
    // "loading" child, so a missing caption must be tolerated too.
    SetLoadingProgress(&other, 3.0f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    EXPECT_FALSE(press->IsHidden());
}

TEST_F(LoadingScreen, OnlyAKeyAtAFullBarLeavesAndDarkensIn29Updates) {
    UIMenuLoadingScreen* s = Open(1);
    // Before the first update and during the fade: the bar is not full.
    EXPECT_EQ(s->OnKeyDown('A', 0), 1);
    Step(10);
    Key('A');
    ctl->OnChar('a', 0);
    Click(400, 300);
    EXPECT_EQ(s->leaving, 0);
    // Nearly full is not enough; the same key works only once the bar stands at 1.
    s->SetProgress(0.95f);
    Key(' ');
    EXPECT_EQ(s->leaving, 0);

    s->SetProgress(1.0f);
    ctl->OnChar('x', 0);  // a character leaves too
    EXPECT_EQ(s->leaving, 1);
    // The overlay starts at 1 when leaving begins, and since later input leaves it at 1, a second
    // key or click cannot restart the darkening.
    EXPECT_EQ(s->overlayAlpha, 1);
    Key('B');  // further keys change nothing
    Click(10, 10);
    EXPECT_EQ(s->overlayAlpha, 1);
    // The screen is updated directly, so each pass is exactly one 25 ms update. After 28 of them
    // done is still 0, and the 29th sets it.
    for (int i = 1; i <= 29; ++i) {
        s->Update(25);
        EXPECT_EQ(s->done, i == 29 ? 1 : 0) << i;
    }
    EXPECT_EQ(s->overlayAlpha, 255);
    EXPECT_EQ(s->IsDone(), 1);
    // An update after the end must hold the overlay at 255, neither passing it nor starting over.
    s->Update(25);
    EXPECT_EQ(s->overlayAlpha, 255);
}

TEST_F(LoadingScreen, AClickLeavesAndALayoutWithoutABarCountsAsFull) {
    UIMenuLoadingScreen* s = Open(1);
    s->SetProgress(1.0f);
    // No update has run yet, so leaving does not wait for the fade-in to finish.
    Click(400, 300);
    EXPECT_EQ(s->leaving, 1);

    UseLayout(false);
    s = Open(1);
    s->SetProgress(1.0f);  // no bar: the captions stay
    EXPECT_TRUE(FrontChildShown(s, "loading"));
    Step();
    Key('A');
    EXPECT_EQ(s->leaving, 1);
}

// A must_show entry wins outright. Otherwise the hints up to the gap whose first level has been
// reached are the candidates, and one random number modulo their count picks among them.
TEST_F(LoadingScreen, HintComesFromMustShowOrTheCandidatesByRand) {
    struct Case {
        int level;
        const char* text;
        bool picture;
        bool drawsRand;
    } cases[] = {
        {5, "Watch the clouds.", false, false},             // must_show, even before its first level
        {1, "Feed the animals first.", true, true},         // one candidate: hint_1
        {4, "Keepers walk faster on paths.", true, true},   // 41 mod 2 = 1: hint_2
        {0, "", false, false},                              // no candidate at all
        {30, "Watch the clouds.", false, true},             // 41 mod 3 = 2; hint_5 after the gap never counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Resetting before each screen makes its first random number 41, on which the expected
        // picks rest; the draw happens in the constructor.
        FrontRandReset();
        UIMenuLoadingScreen* s = Open(c.level);
        EXPECT_EQ(Text(s, "hint_text_var"), c.text);
        UIWnd* img = s->FindChild("hint_img_var");
        // All four button states get the picture or none of them does, and the first and last hold
        // the very same sprite.
        for (int st = 0; st < 4; ++st) EXPECT_EQ(img->sprites[st] != nullptr, c.picture);
        EXPECT_EQ(img->sprites[0], img->sprites[3]);
        // The state is 1 right after the reset, so any other value proves a draw. Level 1 draws
        // even with a single candidate, while level 5 and level 0 do not.
        EXPECT_EQ(g_frontRandState != 1u, c.drawsRand);
    }
}

TEST_F(LoadingScreen, HintsFileMissingGivesNoHint) {
    fs::remove("data/menu/loading/loading_hints.ini");
    // The removed file could still be known from an earlier lookup or an earlier read, so both are
    // forgotten before the screen is built.
    platResolverFlush();
    iniFreeAll();
    UIMenuLoadingScreen* s = Open(3);
    EXPECT_EQ(Text(s, "hint_text_var"), "");
    EXPECT_EQ(s->FindChild("hint_img_var")->sprites[1], nullptr);
}

TEST_F(LoadingScreen, DrawsOnMagentaAndEndsBlack) {
    UseLayout(false);
    UIMenuLoadingScreen* s = Open(1);
    Step(41);
    s->Draw();
    CSprite* frame = grGetTarget();
    ASSERT_NE(frame, nullptr);
    // The pixel at x 700, y 300 lies outside every box of the layout, so it shows the background:
    // 0xF81F is magenta in 16-bit 5-6-5 colour. The pitch counts bytes, hence the division by two
    // to step over rows of 16-bit pixels.
    EXPECT_EQ(frame->pixels[300 * (frame->pitch / 2) + 700], 0xF81F);
    // The layout has no bar, so the key is accepted without any SetProgress call.
    Key('A');
    for (int i = 0; i < 29; ++i) s->Update(25);
    s->Draw();
    EXPECT_EQ(frame->pixels[300 * (frame->pitch / 2) + 700], 0x0000);
}

// ------------------------------------------------------------ the goal

PurchaseRecord Purchase(const char* name, int kind) {
    // The name is the section in the episode's map file, which gives the animal's type; that type
    // is then the section in the animal balance file. It must fit the record's name array, as
    // strcpy does not check.
    PurchaseRecord p;
    std::strcpy(p.name, name);
    // Only kind 6 adds to the goal in the cases below; kinds 1 and 2 add nothing.
    p.add_draw = kind;
    return p;
}

// The goal is the score times N times the level range's percentage over 100, shown in whole
// hundreds. N sums, over the counted purchases, the animal's Number_request plus the level's k. A
// remainder of 59 is dropped and one of 60 rounds up. A missing file, range or purchase gives 0.
TEST_F(LoadingScreen, ComputeGoalFromPurchasesAndBalance) {
    OwnDataFolder("Episodes");
    const char* levels =
        "[main]\r\nscore=%s\r\nlevel_1_3=100,120\r\nlevel_4_7=50\r\nlevel_14_20=100\r\nlevel_21_26=200\r\nlevel_34_39=100\r\n"
        "[k_number_request]\r\nlevel_01=1\r\nlevel_02=2\r\nlevel_14=0\r\nlevel_35=0\r\n";
    // Writes the three files one episode needs for one mode. The level balance differs only in its
    // score, put in for the %s; the map and the animals are the same everywhere.
    auto writeEpisode = [&](int e, int mode, const char* score) {
        char buf[512];
        std::snprintf(buf, sizeof(buf), levels, score);
        const std::string dir = "data/Episodes/e" + std::to_string(e);
        const std::string suffix = "-mode" + std::to_string(mode) + ".ini";
        WriteText(dir + "/balance-levels" + suffix, buf);
        WriteText(dir + "/map" + suffix,
                  "[Animal00]\r\ntype=zebra\r\n[Animal01]\r\ntype=lion\r\n[Animal02]\r\ntype=elephant\r\n");
        WriteText(dir + "/balance-animals" + suffix,
                  "[zebra]\r\nNumber_request=0\r\n[lion]\r\nNumber_request=4\r\n"
                  "[elephant]\r\nNumber_request=24000\r\n");
    };
    // Levels 1 to 4 read e1, 14 and 21 read e2, 27 and 35 read e3. Only e1 gets a mode 1 file,
    // which makes level 27 in mode 1 the case with missing balance.
    writeEpisode(1, 0, "1259");
    writeEpisode(1, 1, "1260");
    writeEpisode(2, 0, "100000");
    writeEpisode(3, 0, "1000");
    iniFreeAll();

    struct Case {
        const char* what;
        int level, mode;
        std::vector<PurchaseRecord> purchases;
        int goal;
    } cases[] = {
        // score 1259, N = 0 + k 1, pct 100: 1259 rounds down.
        {"1259 shows 1200", 1, 0, {Purchase("Animal00", 6)}, 1200},
        {"1260 shows 1300", 1, 1, {Purchase("Animal00", 6)}, 1300},
        {"other kinds count nothing", 1, 0, {Purchase("Animal00", 6), Purchase("Animal01", 2), Purchase("Bench", 1)}, 1200},
        // level 2, k 2: (0 + 2) + (4 + 2) = 8; 1259 * 8 = 10072.
        {"k once per animal", 2, 0, {Purchase("Animal00", 6), Purchase("Animal01", 6)}, 10100},
        {"level 4's range", 4, 0, {Purchase("Animal01", 6)}, 2500},  // 1259 * 4 * 50 / 100 = 2518
        {"no purchases", 2, 0, {}, 0},
        {"level 0: no range", 0, 0, {Purchase("Animal01", 6)}, 0},
        {"level 40: no range", 40, 0, {Purchase("Animal01", 6)}, 0},
        {"no range key", 27, 0, {Purchase("Animal01", 6)}, 0},
        {"missing balance", 27, 1, {Purchase("Animal01", 6)}, 0},
        // e2: 100000 * 24000 = 2.4e9 wraps to -1894967296; a negative
        // goal never rounds up.
        {"the product wraps in 32 bits", 14, 0, {Purchase("Animal02", 6)}, -1894967200},
        // Twice that is past 32 bits: the smallest value, rounded.
        {"out of range after the percentage", 21, 0, {Purchase("Animal02", 6)}, -2147483600},
        {"e3, level 35", 35, 0, {Purchase("Animal01", 6)}, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level, mode and purchases must be in place before Open, because the constructor writes
        // the goal into goal_var; the direct call afterwards has to agree with that text.
        g_progress.level = c.level;
        g_progress.mode = c.mode;
        g_progress.purchases.Resize(0);
        for (const PurchaseRecord& p : c.purchases) g_progress.purchases.PushBackDoubling(p);
        UIMenuLoadingScreen* s = Open(c.level);
        EXPECT_EQ(s->ComputeGoal(), c.goal);
        EXPECT_EQ(Text(s, "goal_var"), std::to_string(c.goal));
    }
}

// ------------------------------------------------------------ the sample game

class SampleLoadingScreen : public FrontTest {};

// Uses the plain front-end fixture, so the layout and hints are the sample's own and not the files
// written by the tests above.
TEST_F(SampleLoadingScreen, SampleLayoutHasEveryChildAndAHintForEveryLevel) {
    FrontRegisterGameScreens();
    ASSERT_NE(g_gameScreens.newLoadingScreen, nullptr);
    EmptyController();
    const int saved = g_progress.level;
    for (int level = 1; level <= 39; ++level) {
        SCOPED_TRACE(level);
        // Set along with the constructor's argument, since the goal is computed from g_progress.
        g_progress.level = level;
        while (ctl->children[0]) ctl->RemoveChild(ctl->children[0]);
        CLevelLoadingScreen* s = g_gameScreens.newLoadingScreen(level);
        ctl->AddChild(s);
        for (const char* name : {"back", "logo", "day", "day_var", "goal", "goal_var", "dfclty_str",
                                 "dfclty_str_var", "hint_img_var", "hint_text_var", "progress", "loading",
                                 "press_any_key"})
            EXPECT_NE(s->FindChild(name), nullptr) << name;
        // Text returns "(none)" for a missing child, which would pass here; the name loop above is
        // what catches that.
        EXPECT_NE(Text(s, "hint_text_var"), "");
        UIWnd* img = s->FindChild("hint_img_var");
        UIWnd* back = s->FindChild("back");
        // Stops the test before the null pointers would be followed below.
        ASSERT_TRUE(img && back);
        EXPECT_NE(img->sprites[1], nullptr);
        EXPECT_NE(back->sprites[0], nullptr);
    }
    g_progress.level = saved;
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

// The level screen's layout: eight HUD widgets with boxes, numbers shown
// through "%d", and two bars whose marks lie strictly inside (0, 1).
TEST_F(SampleLoadingScreen, SampleHudLayoutHasItsWidgetsAndBars) {
    const char* ini = "data/menu/menu_game.ini";
    UIWnd holder;
    for (const char* name : {"escape", "Cash", "Goal", "Expert", "Day", "DayCount", "GoalNumber", "CashNumber"}) {
        SCOPED_TRACE(name);
        UIWnd* w = holder.CreateChildFromIni(ini, name, 0, 0);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->xs, 0);
        EXPECT_GT(w->ys, 0);
        EXPECT_TRUE(w->font || std::strcmp(name, "Cash") == 0);  // the one widget without a text
    }
    // The layout texts are printf formats, so the plain "%d" has to survive reading unchanged.
    for (const char* name : {"DayCount", "GoalNumber", "CashNumber"}) EXPECT_EQ(Text(&holder, name), "%d") << name;
    for (const char* section : {"bar_money", "bar_time"}) {
        SCOPED_TRACE(section);
        HudBar bar;
        bar.Load(ini, section);
        EXPECT_GT(bar.fractionAtGoal, 0.0f);
        // The goal mark has to lie left of the expert mark, and both away from the ends of the
        // bar.
        EXPECT_LT(bar.fractionAtGoal, bar.fractionAtExpert);
        EXPECT_LT(bar.fractionAtExpert, 1.0f);
        EXPECT_NE(bar.sprFull, nullptr);
        EXPECT_NE(bar.sprMark, nullptr);
        EXPECT_GT(bar.radius, 0.0f);
        // The mark rides the arch from the fill's left end to its right end.
        for (float f : {0.0f, 1.0f}) {
            bar.SetFraction(f, 1);
            bar.Draw();
            // With a fill 200 pixels wide, the mark would have to be within 2 pixels of bar.x at
            // fraction 0 and of bar.x + 200 at fraction 1. It is read after Draw for each
            // fraction.
            EXPECT_NEAR(bar.markX, bar.x + f * bar.sprFull->width, 2) << f;
        }
    }
    HudBar money;
    money.Load(ini, "bar_money");
    // The glow and the stars are required of the money bar alone; the time bar is not checked for
    // them.
    EXPECT_NE(money.sprGlow, nullptr);
    for (CSprite* star : money.sprStar) EXPECT_NE(star, nullptr);
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

}  // namespace
