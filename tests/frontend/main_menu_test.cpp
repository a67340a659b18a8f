// The main menu: construction, the fade from black, the slides, commands,
// the welcome text, the bubble and the generator's picks from a fresh start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gr/sprite.h"
#include "engine/ui/game_cursor.h"
#include "frontend/butterfly_panel.h"
#include "frontend/fx_panel.h"
#include "frontend/main_menu.h"
#include "main_menu_test_util.h"

namespace {

using namespace mmtest;

// The order matters: SetUp uses the index to place each button at y = 200 + 50 * i, and the same
// order gives the menu's children 7 to 12.
const char* const kButtons[] = {"mm_start", "mm_player", "mm_options", "mm_scores", "mm_help", "mm_exit"};

// The body must bring its own closing \r\n. Sections are joined by plain appending, so without it
// the next header would land on the last key's line.
std::string Section(const std::string& name, const std::string& body) { return "[" + name + "]\r\n" + body; }

// The box is 150 x 40 and SetUp spaces the buttons 50 px apart, so a 10 px gap stays between
// neighbours and a click 10 px inside one cannot hit another.
std::string Button(const char* name, int x, int y) {
    return Section(name, "type=sprite\r\nx=" + std::to_string(x) + "\r\ny=" + std::to_string(y) +
                             "\r\nxs=150\r\nys=40\r\n");
}

// A small layout: the buttons' own x differ, the menu lines them up on
// mm_start's; the bubble tiles are solid colours exact in RGB565.
class MainMenu : public MenuTest {
protected:
    CommandSink sink;
    UIMenuMain* menu = nullptr;  // a child of the sink

    void SetUp() override {
        MenuTest::SetUp();
        std::string ini;
        ini += Section("welcome_str", "type=text\r\nx=100\r\ny=100\r\nxs=200\r\nys=30\r\nname=#MENU_WELCOME\r\n");
        ini += Section("welcome_bubble", "type=sprite\r\nx=90\r\ny=90\r\nxs=220\r\nys=50\r\n");
        ini += Section("mm_main", "type=sprite\r\nx=0\r\ny=0\r\nxs=800\r\nys=600\r\n");
        ini += Section("mm_tile_back", "type=sprite\r\nx=560\r\ny=150\r\nxs=200\r\nys=380\r\n");
        ini += Section("quil", "type=sprite\r\nx=300\r\ny=300\r\nxs=100\r\nys=200\r\n");
        ini += Section("mm_logo", "type=sprite\r\nx=540\r\ny=10\r\nxs=220\r\nys=100\r\n");
        const int ownX[6] = {600, 620, 580, 600, 640, 590};
        for (int i = 0; i < 6; ++i) ini += Button(kButtons[i], ownX[i], 200 + 50 * i);
        WriteFile("data/menu/main.ini", ini);
        // The space after the comma belongs to the value: the greeting test expects "Hello, Anna"
        // with the name appended directly.
        WriteFile("data/translation.ini", "#MENU_WELCOME=Hello, \r\n");
        // The three tiles have different widths and the right one is also taller, so a mixed-up
        // size or a wrong centring moves an edge that the bubble test samples.
        WriteFile("data/menu/welcome_tile_left.tga", Tga32(10, 20, 248, 0, 0));
        WriteFile("data/menu/welcome_tile_middle.tga", Tga32(4, 20, 0, 252, 0));
        WriteFile("data/menu/welcome_tile_right.tga", Tga32(12, 24, 0, 0, 248));
    }

    // The menu goes first, while the cursor and the headless world still exist. Only the focus
    // test creates a cursor, hence the check for null.
    void TearDown() override {
        Drop();
        if (g_cursor) g_cursor->Destroy();
        MenuTest::TearDown();
    }

    // The constructor reads the layout and the player, so a test that changes either must do so
    // before calling this. The previous menu is dropped first, so the sink holds at most one.
    UIMenuMain* Make() {
        Drop();
        menu = new UIMenuMain();
        sink.AddChild(menu);
        return menu;
    }
    // Clearing the pointer makes a second call harmless, which matters because Make, TearDown and
    // some tests each call this.
    void Drop() {
        if (menu) sink.RemoveChild(menu);
        menu = nullptr;
    }
    // A slide takes 29 steps of 25 ms: 28 bring the timer to 700, and the 29th finds it there and
    // changes the state. The bound keeps a menu that never arrives from hanging the test; the
    // check after the loop reports it instead.
    UIMenuMain* Shown() {
        UIMenuMain* m = Make();
        m->SlideIn();
        for (int i = 0; i < 29 && m->state != UIMenuMain::STATE_SHOWN; ++i) m->Update(25);
        EXPECT_EQ(m->state, UIMenuMain::STATE_SHOWN);
        return m;
    }
    // The name must be in the layout under test, since the result of FindChild is used unchecked
    // here and in Alpha and ClickChild.
    int X(UIMenuMain* m, const char* name) { return m->FindChild(name)->x; }
    int Alpha(UIMenuMain* m, const char* name) { return m->FindChild(name)->colour.a; }
    // The move comes before the press so that the pointer is already over the target, and the
    // release is at the same point, which makes the pair a click.
    void Click(UIMenuMain* m, int x, int y) {
        m->OnMouseMove(0, uiPackPos(x, y));
        m->OnKeyDown(UIKEY_LBUTTON, uiPackPos(x, y));
        m->OnKeyUp(UIKEY_LBUTTON, uiPackPos(x, y));
    }
    // The position is read at the time of the call, so a widget in mid-slide is clicked where it
    // stands now and not at its home.
    void ClickChild(UIMenuMain* m, const char* name) {
        UIWnd* w = m->FindChild(name);
        Click(m, w->x + 10, w->y + 10);
    }
};

TEST_F(MainMenu, ChildrenInOrderWithTheirStatesAndEverythingHomeAfterConstruction) {
    UIMenuMain* m = Make();
    // A null name stands for a panel that the menu creates itself; these two are identified by
    // their type below. State 2 is the lit button, 1 an unlit one.
    const struct {
        const char* name;
        int state;
    } order[] = {{"welcome_str", 0}, {"welcome_bubble", 0}, {"mm_main", 0}, {"mm_tile_back", 0}, {"quil", 0},
                 {nullptr, 1},       {"mm_logo", 0},        {"mm_start", 2}, {"mm_player", 1},    {"mm_options", 1},
                 {"mm_scores", 1},   {"mm_help", 1},        {"mm_exit", 1},  {nullptr, 1}};
    // This stops the test on a wrong count because the loop and the casts below index the children
    // directly.
    ASSERT_EQ(m->GetChildCount(), 14);
    for (int i = 0; i < 14; ++i) {
        if (order[i].name) { EXPECT_STREQ(m->children[i]->name, order[i].name) << i; }
        EXPECT_EQ(m->children[i]->state, order[i].state) << i;
    }
    EXPECT_NE(dynamic_cast<UI_FxPanel_MM*>(m->children[5]), nullptr);
    EXPECT_NE(dynamic_cast<UI_ButterflyPanel_MM*>(m->children[13]), nullptr);
    EXPECT_EQ(m->children[13]->xs, 800);
    EXPECT_EQ(m->children[13]->ys, 600);
    EXPECT_STREQ(m->name, "MENU_MAIN");
    EXPECT_EQ(m->focus, 7);  // a level is left: Start is lit

    // Construction ends at the very end of a slide-out (timer 700) with the widgets still at home.
    // Only the next update applies the end position, which is why the same widgets are checked
    // twice.
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_OUT);
    EXPECT_EQ(m->timerMs, 700);
    EXPECT_EQ(m->startGame, 0);
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 600) << b;
    EXPECT_EQ(X(m, "mm_tile_back"), 560);
    EXPECT_EQ(X(m, "mm_logo"), 540);
    for (const char* f : {"quil", "welcome_str", "welcome_bubble"}) EXPECT_EQ(Alpha(m, f), 255) << f;
    // The panels ran the construction's 700 ms.
    EXPECT_NEAR(dynamic_cast<UI_FxPanel_MM*>(m->children[5])->clouds[0]->x, -200.0f + 3.0f * 0.7f, 1e-3f);

    // Left as constructed, the first update finishes the slide-out.
    m->Update(25);
    // 810 is 10 px past the right edge of the 800 px screen, so everything that slides ends fully
    // out of view.
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 810) << b;
    EXPECT_EQ(X(m, "mm_tile_back"), 810);
    EXPECT_EQ(X(m, "mm_logo"), 810);
    for (const char* f : {"quil", "welcome_str", "welcome_bubble"}) EXPECT_EQ(Alpha(m, f), 0) << f;
    EXPECT_EQ(m->VeilAlpha(), 196);
}

TEST_F(MainMenu, ALayoutWithoutItsSectionsLeavesThoseWidgetsOut) {
    // Two ways to be left out are covered: sections that are missing, and a section whose type is
    // not known, which creates no widget for mm_logo.
    WriteFile("data/menu/main.ini", Button("mm_help", 500, 300) + Section("mm_logo", "type=unknown\r\n"));
    UIMenuMain* m = Make();
    ASSERT_EQ(m->GetChildCount(), 3);  // the effects panel, mm_help, the butterfly
    EXPECT_EQ(m->buttonsHomeX, 0);     // no mm_start: the buttons' home is 0
    m->SlideIn();
    for (int i = 0; i < 29; ++i) {
        m->Update(25);
        // Drawing at each step takes the draw code through the whole slide with the logo, the tile
        // and the welcome widgets absent.
        m->Draw();
    }
    ASSERT_EQ(m->state, UIMenuMain::STATE_SHOWN);
    EXPECT_EQ(X(m, "mm_help"), 0);
    // The button's own x of 500 is overridden by the home of 0 while its y stays 300, so (10, 310)
    // lies inside it.
    Click(m, 10, 310);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"mm_help"}));
}

TEST_F(MainMenu, FadeFromBlackKeepsTheWidgetsHomeAndOnlyTheVeilFades) {
    UIMenuMain* m = Make();
    // A new menu is in its slide-out state, so the fade is entered by hand with the timer at its
    // start.
    m->state = UIMenuMain::STATE_FADE_IN;
    m->timerMs = 0;
    EXPECT_EQ(m->VeilAlpha(), 255);
    for (int i = 0; i < 20; ++i) m->Update(25);
    EXPECT_EQ(m->timerMs, 500);
    // The veil falls from 255 to 0 over 1000 ms: 255 - 255 * 500 / 1000 = 127.5, cut to 127.
    EXPECT_EQ(m->VeilAlpha(), 127);
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 600) << b;
    EXPECT_EQ(Alpha(m, "quil"), 255);
    // Commands wait for the end of the fade.
    EXPECT_EQ(m->OnCommand(m->FindChild("mm_start")), 0);
    EXPECT_TRUE(sink.commands.empty());
    for (int i = 0; i < 20; ++i) m->Update(25);
    EXPECT_EQ(m->state, UIMenuMain::STATE_FADE_IN);  // t = 975 when the step looked
    m->Update(25);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SHOWN);
    EXPECT_EQ(m->VeilAlpha(), 0);
}

TEST_F(MainMenu, SlideInMovesEverythingHomeAndLightensTheVeil) {
    UIMenuMain* m = Make();
    m->SlideIn();
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
    EXPECT_EQ(X(m, "mm_start"), 810);
    EXPECT_EQ(Alpha(m, "quil"), 0);
    EXPECT_EQ(m->VeilAlpha(), 196);
    // Positions after n steps show t = 25 (n - 1): f 0.25, 0.5 and 0.75.
    const struct {
        // Each value runs from 810 to the widget's home and is truncated. At f = 0.25 a button is
        // at 810 - 210 * 0.25 = 757.5, giving 757, the logo at 810 - 270 * 0.25 = 742.5, giving
        // 742, and the alpha is 255 * 0.25 = 63.75, giving 63.
        int steps, buttonX, tileX, logoX, alpha;
    } rows[] = {
        {8, 757, 747, 742, 63},
        {15, 705, 685, 675, 127},
        {22, 652, 622, 607, 191},
    };
    // The count carries over from row to row, so the step numbers are totals since SlideIn and the
    // rows must be in rising order.
    int done = 0;
    for (const auto& r : rows) {
        for (; done < r.steps; ++done) m->Update(25);
        EXPECT_EQ(X(m, "mm_start"), r.buttonX) << r.steps;
        EXPECT_EQ(X(m, "mm_exit"), r.buttonX) << r.steps;
        EXPECT_EQ(X(m, "mm_tile_back"), r.tileX) << r.steps;
        EXPECT_EQ(X(m, "mm_logo"), r.logoX) << r.steps;
        EXPECT_EQ(Alpha(m, "welcome_bubble"), r.alpha) << r.steps;
        EXPECT_EQ(Alpha(m, "quil"), r.alpha) << r.steps;
    }
    for (; done < 28; ++done) m->Update(25);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
    m->Update(25);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SHOWN);
    // The step that ends the slide restarts the timer, and its own 25 ms already count towards the
    // new state.
    EXPECT_EQ(m->timerMs, 25);
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 600) << b;  // whatever x their sections give
    EXPECT_EQ(X(m, "mm_tile_back"), 560);
    EXPECT_EQ(X(m, "mm_logo"), 540);
    for (const char* f : {"quil", "welcome_str", "welcome_bubble"}) EXPECT_EQ(Alpha(m, f), 255) << f;
    EXPECT_EQ(m->VeilAlpha(), 0);
}

TEST_F(MainMenu, TheVeilLightensDuringTheSlideIn) {
    UIMenuMain* m = Make();
    m->SlideIn();
    const struct {
        // The veil follows the timer as it stands after the step, so it is half way (98) after 14
        // steps, while the positions, one step behind, are half way only after 15.
        int steps, veil;
    } rows[] = {{0, 196}, {14, 98}, {28, 0}};  // timer 0, 350, 700
    int done = 0;
    for (const auto& r : rows) {
        for (; done < r.steps; ++done) m->Update(25);
        EXPECT_EQ(m->VeilAlpha(), r.veil) << r.steps;
    }
}

TEST_F(MainMenu, ALongStepStillEndsTheSlideExactlyAtHome) {
    UIMenuMain* m = Make();
    m->SlideIn();
    // After three steps the timer is at 900, but the third step itself looked at 600, so the slide
    // is still running. Unheld, 900 would give f = 1.29 and carry the buttons past home to 540.
    for (int i = 0; i < 3; ++i) m->Update(300);
    EXPECT_EQ(m->state, UIMenuMain::STATE_SLIDE_IN);
    m->Update(300);  // t 900 is held at 700
    EXPECT_EQ(m->state, UIMenuMain::STATE_SHOWN);
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 600) << b;
    EXPECT_EQ(X(m, "mm_logo"), 540);
}

TEST_F(MainMenu, CommandsAndEscReachTheParentOnlyWhileShown) {
    UIMenuMain* m = Make();
    m->SlideIn();
    m->Update(25);
    ClickChild(m, "mm_start");
    // The command is also handed over directly, so the refusal is tested in OnCommand itself and
    // does not depend on the click reaching the button.
    EXPECT_EQ(m->OnCommand(m->FindChild("mm_start")), 0);
    EXPECT_EQ(m->OnKeyDown(27, 0), 0);
    EXPECT_TRUE(sink.commands.empty());
    for (int i = 0; i < 30; ++i) m->Update(25);
    ASSERT_EQ(m->state, UIMenuMain::STATE_SHOWN);

    ClickChild(m, "mm_start");
    ClickChild(m, "mm_options");
    // Esc (27) is passed on as mm_exit, the same command as the Exit button's, and returns 1 as
    // handled; during the slide above it returned 0.
    EXPECT_EQ(m->OnKeyDown(27, 0), 1);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"mm_start", "mm_options", "mm_exit"}));

    // A slide-out drops them again.
    m->SlideOut();
    ClickChild(m, "mm_help");
    m->OnKeyDown(27, 0);
    EXPECT_EQ(sink.commands.size(), 3u);
}

TEST_F(MainMenu, AGameStartDarkensWithoutMovingAndAsksOnEveryUpdate) {
    UIMenuMain* m = Shown();
    m->startGame = 1;
    m->SlideOut();
    // With startGame set the veil heads for full black, 255 * 350 / 700 = 127.5, cut to 127, and
    // not for the 196 of an ordinary slide-out. The buttons stay, but the fading widgets still
    // fade.
    for (int i = 0; i < 14; ++i) m->Update(25);
    EXPECT_EQ(m->timerMs, 350);
    EXPECT_EQ(m->VeilAlpha(), 127);
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 600) << b;
    EXPECT_EQ(Alpha(m, "quil"), 136);  // t 325 at the last step: trunc(255 - 255 * 0.464)
    for (int i = 0; i < 14; ++i) m->Update(25);
    EXPECT_EQ(m->timerMs, 700);
    EXPECT_EQ(m->VeilAlpha(), 255);
    // The timer has reached 700, but the last step looked at 675, so the request comes one update
    // later.
    EXPECT_EQ(sink.Count("mm_STARTGAME"), 0);
    // The request is repeated with the timer held at 700, so each further update adds exactly one
    // command until the parent acts.
    for (int n = 1; n <= 3; ++n) {
        m->Update(25);
        EXPECT_EQ(sink.Count("mm_STARTGAME"), n);
        EXPECT_EQ(m->timerMs, 700);
    }
    EXPECT_EQ(X(m, "mm_exit"), 600);
    EXPECT_EQ(g_backBuffer->pixels[0], 0);  // the black scene was drawn and presented
}

TEST_F(MainMenu, AMenuSlidOutBehindADialogStaysAway) {
    UIMenuMain* m = Shown();
    m->SlideOut();
    // Steps far longer than the slide would push positions past 810 and alphas below 0 if the time
    // were not held at its end. With startGame at 0, no mm_STARTGAME may be sent either.
    for (int i = 0; i < 600; ++i) m->Update(1000);  // ten minutes
    for (const char* b : kButtons) EXPECT_EQ(X(m, b), 810) << b;
    EXPECT_EQ(Alpha(m, "quil"), 0);
    EXPECT_EQ(m->VeilAlpha(), 196);
    EXPECT_TRUE(sink.commands.empty());
}

TEST_F(MainMenu, AfterTheSlideInTheFocusFollowsThePointer) {
    g_cursor = new GameCursor();
    struct {
        // The points follow from the buttons' common x of 600: Start covers y 200 to 239 and
        // Players 250 to 289. The butterfly panel spans the whole screen, so it takes the focus
        // where no button lies.
        int x, y;
        int focus;  // child index
        int startState;
    } cases[] = {
        {620, 260, 8, 1},  // over Players
        {50, 50, 13, 1},   // over no button: the butterfly panel
        {610, 210, 7, 2},  // over Start
    };
    for (const auto& c : cases) {
        Drop();
        UIMenuMain* m = Make();
        g_cursor->x = (int16_t)c.x;
        g_cursor->y = (int16_t)c.y;
        m->SlideIn();
        EXPECT_EQ(m->focus, 7) << c.x;  // Start has the focus but is not lit
        EXPECT_EQ(m->FindChild("mm_start")->state, 1) << c.x;
        // The pointer is consulted only when the slide ends: after 28 steps Start is still unlit
        // even with the pointer on it, and the 29th step settles the focus.
        for (int i = 0; i < 28; ++i) m->Update(25);
        EXPECT_EQ(m->FindChild("mm_start")->state, 1) << c.x;
        m->Update(25);
        ASSERT_EQ(m->state, UIMenuMain::STATE_SHOWN);
        EXPECT_EQ(m->focus, c.focus) << c.x;
        EXPECT_EQ(m->FindChild("mm_start")->state, c.startState) << c.x;
    }
}

TEST_F(MainMenu, WithNoLevelLeftStartIsNotFocusedButStillWorks) {
    MakePlayer("Anna");
    // The map has 39 levels, so 40 means that all of them are done. Focus then falls to child 13,
    // the butterfly panel, instead of Start.
    profileSetInt("CUR", "LEVEL", 40);
    iniFreeAll();
    UIMenuMain* m = Make();
    EXPECT_EQ(m->focus, 13);
    m->SlideIn();
    EXPECT_EQ(m->focus, 13);
    EXPECT_EQ(m->FindChild("mm_start")->state, 1);
    for (int i = 0; i < 29; ++i) m->Update(25);
    ASSERT_EQ(m->state, UIMenuMain::STATE_SHOWN);
    ClickChild(m, "mm_start");
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"mm_start"}));
}

TEST_F(MainMenu, WelcomeTextGreetsTheCurrentPlayerWithinTheWindowText) {
    auto text = [](UIMenuMain* m) { return std::u16string(m->FindChild("welcome_str")->text); };
    {
        UIMenuMain* m = Make();
        // Without a player the whole text is empty; the greeting is not shown on its own.
        EXPECT_EQ(text(m), u"");  // no profile
        Drop();
    }
    MakePlayer("Anna");
    {
        UIMenuMain* m = Make();
        EXPECT_EQ(text(m), u"Hello, Anna");
        // A name stored as 8-bit codes shows each byte as the character of
        // that code.
        profileSelectPlayer("\xC0\xE1");
        profileGameIniWriteString("main", "cur_player", "\xC0\xE1");
        m->UpdateWelcomeText();
        EXPECT_EQ(text(m), u"Hello, \u00C0\u00E1");
        Drop();
    }
    // A greeting that fills the window's text leaves no room for the name
    // beyond it: the text is cut, never overrun.
    WriteFile("data/translation.ini", "#MENU_WELCOME=" + std::string(1020, 'w') + "\r\n");
    // Only the cur_player entry is written back while the 8-bit name is still the selected
    // profile, so the expected "Ann" shows that the name comes from this entry.
    profileGameIniWriteString("main", "cur_player", "Anna");
    {
        UIMenuMain* m = Make();
        const std::u16string t = text(m);
        EXPECT_EQ(t.size(), (size_t)UIWND_TEXT_SIZE - 1);
        // The window's text holds 1023 characters and a terminator: 1020 from the greeting leave
        // room for three letters of "Anna".
        EXPECT_EQ(t.substr(1020), u"Ann");
    }
}

TEST_F(MainMenu, BubbleTilesAreDrawnInTheBubbleBoxEvenWithoutAGreeting) {
    UIMenuMain* m = Shown();
    ASSERT_EQ(std::u16string(m->FindChild("welcome_str")->text), u"");
    m->Draw();
    // Box (90, 90, 220, 50): left tile 10x20 at (90, 105), right tile 12x24
    // at (298, 103), middle 4x20 stretched to 220 - 10 - 12 + 1 = 199 at
    // (103, 103).
    const struct {
        // The points include tile corners and edges. (102, 103) lies in the gap between the left
        // tile's last column, 99, and the middle's first, 103. The middle runs to 301 and overlaps
        // the right tile from 298, so the blue points stay clear of those columns.
        int x, y;
        char colour;  // the strongest channel, or '0' for black
    } px[] = {
        {90, 105, 'R'},  {99, 124, 'R'},  {305, 103, 'B'}, {309, 126, 'B'},
        {103, 103, 'G'}, {200, 122, 'G'}, {297, 110, 'G'}, {102, 103, '0'},
    };
    const uint16_t* bits = g_backBuffer->pixels;
    // The pitch is in bytes and a pixel takes two, so halving it gives the row length in pixels.
    const int pitch = g_backBuffer->pitch / 2;
    for (const auto& p : px) {
        const uint16_t v = bits[p.y * pitch + p.x];
        // Red and blue have 5 bits and green has 6; doubling the first two puts all three on about
        // the same scale, so one pair of limits serves every channel. A blended or tinted pixel
        // matches no case and becomes '?'.
        const int r = (v >> 11) << 1, g = (v >> 5) & 63, b = (v & 31) << 1;
        const char kind = v == 0 ? '0' : (r > 40 && g < 8 && b < 8) ? 'R' : (g > 40 && r < 8 && b < 8) ? 'G'
                        : (b > 40 && r < 8 && g < 8) ? 'B' : '?';
        EXPECT_EQ(kind, p.colour) << p.x << "," << p.y << " 0x" << std::hex << v;
    }
}

TEST_F(MainMenu, AFreshStartDrawsTheGlowsThenTheButterflyFromTheMenusGenerator) {
    UIMenuMain* m = Make();
    auto* fx = dynamic_cast<UI_FxPanel_MM*>(m->children[5]);
    auto* bf = dynamic_cast<UI_ButterflyPanel_MM*>(m->children[13]);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(bf, nullptr);
    // The picks depend on the order of the draws: 41 % 4 = 1 and 18467 % 4 = 3 go to the glows,
    // and the butterfly takes the next four values. An added or moved draw shifts everything after
    // it.
    EXPECT_EQ(fx->glowA, kRand[0] % 4);
    EXPECT_EQ(fx->glowB, kRand[1] % 4);
    EXPECT_EQ(fx->glowATimerMs, 700);
    // The second glow starts half a 5000 ms period ahead of the first, so after the same 700 ms it
    // stands at 3200.
    EXPECT_EQ(fx->glowBTimerMs, 5000 / 2 + 700);
    // The butterfly stood at spot kRand[2] % 5 = 4 and flies the path from
    // kRand[3] % 5 = 0 to kRand[4] % 5 = 4, resting kRand[5] % 4000 + 1500
    // after it; 700 ms took it 140 px towards that path's first point.
    EXPECT_EQ(bf->fromSpot, kRand[3] % 5);
    EXPECT_EQ(bf->toSpot, kRand[4] % 5);
    EXPECT_EQ(bf->restMs, kRand[5] % 4000 + 1500);
    EXPECT_EQ(bf->flying, 1);
    EXPECT_EQ(bf->nextPoint, 0);
    // From (275, 515) to (23, 547) the distance is about 254 px, so 140 px leave the butterfly
    // near (136.1, 532.6), short of the point; nextPoint is therefore still 0.
    const float dx = 23.0f - 275.0f, dy = 547.0f - 515.0f, d = std::sqrt(dx * dx + dy * dy);
    EXPECT_NEAR(bf->x, 275.0f + dx * 140.0f / d, 0.01f);
    EXPECT_NEAR(bf->y, 515.0f + dy * 140.0f / d, 0.01f);
    EXPECT_EQ(bf->mirrored, 0);  // flying to the left
    // The seventh value comes next, so construction drew exactly six. The call itself advances the
    // generator, so it has to stay last.
    EXPECT_EQ(FrontRand(), kRand[6]);
}

}  // namespace
