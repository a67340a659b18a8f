// Widgets: the push-button protocol, prompts, capped buttons, texts,
// keyframes, switches, selectors, progress bars, edit fields, the factory
// and modal screens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui_test_util.h"

using namespace uitest;

namespace {

struct WidgetTest : ::testing::Test {
    UiScope scope;
};

TEST_F(WidgetTest, ButtonProtocol) {
    CommandSink sink;
    UIBaseMenu* screen = static_cast<UIBaseMenu*>(sink.AddChild(new UIBaseMenu));
    UIWndSprite* button = static_cast<UIWndSprite*>(screen->AddChild(new UIWndSprite));
    button->SetName("ok");
    button->x = 100, button->y = 100, button->xs = 80, button->ys = 30;
    strCopyN(button->sndNormalActive, "hover", sizeof(button->sndNormalActive));
    strCopyN(button->sndActivePress, "press", sizeof(button->sndActivePress));
    screen->Update(25);

    // Normal: Enter does nothing.
    EXPECT_EQ(screen->OnKeyDown(UIKEY_RETURN, 0), 0);
    EXPECT_EQ(button->state, 1);
    // Hover: active with the hover sound.
    screen->OnMouseMove(0, at(120, 110));
    EXPECT_EQ(button->state, 2);
    // Enter presses (press sound), its release sends the command.
    EXPECT_EQ(screen->OnKeyDown(UIKEY_RETURN, 0), 1);
    EXPECT_EQ(button->state, 3);
    EXPECT_EQ(screen->OnKeyUp(UIKEY_RETURN, 0), 1);
    EXPECT_EQ(button->state, 2);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hover", "press"}));

    // A click inside presses; moving out and releasing sends nothing.
    EXPECT_EQ(screen->OnKeyDown(UIKEY_LBUTTON, at(120, 110)), 1);
    EXPECT_EQ(button->state, 3);
    screen->OnMouseMove(1, at(10, 10));
    EXPECT_EQ(button->state, 2);
    EXPECT_EQ(screen->OnKeyUp(UIKEY_LBUTTON, at(10, 10)), 0);
    EXPECT_EQ(sink.commands.size(), 1u);

    // A release outside without a move keeps the button pressed.
    screen->OnKeyDown(UIKEY_LBUTTON, at(120, 110));
    EXPECT_EQ(screen->OnKeyUp(UIKEY_LBUTTON, at(300, 300)), 0);
    EXPECT_EQ(button->state, 3);
    // The mouse click released inside sends the command.
    EXPECT_EQ(screen->OnKeyUp(UIKEY_LBUTTON, at(101, 101)), 1);
    EXPECT_EQ(sink.commands.size(), 2u);

    // Ignored buttons take nothing.
    button->state = 0;
    EXPECT_EQ(button->OnKeyDown(UIKEY_RETURN, 0), 0);
    EXPECT_EQ(button->OnKeyUp(UIKEY_RETURN, 0), 0);
}

TEST_F(WidgetTest, SpriteButtonAlignsItsSprite) {
    SpritePtr target = makeTarget(200, 60, 0x0001);
    TargetScope ts(target.get());
    UIWndSprite b;
    b.x = 10, b.y = 5, b.xs = 100, b.ys = 50;
    b.sprites[1] = solid(40, 10, 0x1234);
    b.xalignSpr = 0;
    b.yalignSpr = 1;
    b.Draw();
    // x + (100 - 40) / 2 = 40, y + 50 - 10 = 45.
    EXPECT_EQ(pixelAt(target.get(), 39, 45), 0x0001);
    EXPECT_EQ(pixelAt(target.get(), 40, 45), 0x1234);
    EXPECT_EQ(pixelAt(target.get(), 79, 54), 0x1234);
    EXPECT_EQ(pixelAt(target.get(), 80, 54), 0x0001);
    EXPECT_EQ(pixelAt(target.get(), 40, 44), 0x0001);
    b.SetHidden(true);
    SpritePtr other = makeTarget(200, 60, 0x0001);
    TargetScope ts2(other.get());
    b.Draw();
    EXPECT_EQ(pixelAt(other.get(), 40, 45), 0x0001);
}

TEST_F(WidgetTest, CappedButtonStretchesTheMiddleBetweenItsCaps) {
    SpritePtr target = makeTarget(260, 20, 0x0001);
    TargetScope ts(target.get());
    UIWndButtonIE b;
    b.x = 10, b.y = 0, b.xs = 200, b.ys = 10;
    b.sprites[1] = solid(8, 10, 0x2222);
    b.sprites[UIWND_LEFT_CAP + 1] = solid(20, 10, 0x1111);
    b.sprites[UIWND_RIGHT_CAP + 1] = solid(30, 10, 0x3333);
    b.Draw();
    EXPECT_EQ(pixelAt(target.get(), 10, 5), 0x1111);
    EXPECT_EQ(pixelAt(target.get(), 29, 5), 0x1111);
    EXPECT_EQ(pixelAt(target.get(), 30, 5), 0x2222);
    EXPECT_EQ(pixelAt(target.get(), 179, 5), 0x2222);  // 150 wide from x + 20
    EXPECT_EQ(pixelAt(target.get(), 180, 5), 0x3333);
    EXPECT_EQ(pixelAt(target.get(), 209, 5), 0x3333);
    EXPECT_EQ(pixelAt(target.get(), 210, 5), 0x0001);
}

TEST_F(WidgetTest, PromptShowsWhileItsButtonIsActive) {
    writeText("p.ini",
              "[hint]\nx=5\ny=5\nxs=10\nys=10\nprompt=hint\n"
              "[btn]\nx=0\ny=0\nxs=50\nys=20\nprompt=hint\n");
    UIWnd screen;
    UIWnd* other = screen.AddChild(new UIWnd);
    other->x = 100, other->xs = 10, other->ys = 10;
    UIWndButtonPrompt* b =
        static_cast<UIWndButtonPrompt*>(screen.AddChildFromIni(new UIWndButtonPrompt, "p.ini", "btn", 1, -1));
    ASSERT_NE(b->prompt, nullptr);
    // The prompt names itself as its own prompt: not followed.
    EXPECT_EQ(b->prompt->prompt, nullptr);
    EXPECT_EQ(b->prompt->state, 0);
    EXPECT_STREQ(b->prompt->name, "hint");
    EXPECT_FALSE(b->prompt->IsHidden());  // visible at first
    screen.RouteMouseMove(0, at(105, 5));  // the other one: SelectChild tells the screen
    EXPECT_TRUE(b->prompt->IsHidden());
    screen.RouteMouseMove(0, at(10, 10));
    EXPECT_EQ(b->state, 2);
    EXPECT_FALSE(b->prompt->IsHidden());
    b->SetState(3);
    screen.OnFocusChanged();
    EXPECT_FALSE(b->prompt->IsHidden());
}

TEST_F(WidgetTest, TextWrapsAtSpacesAndBreaks) {
    struct Case {
        const char* what;
        const char16_t* text;
        int xs;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"three 40-pixel words in 100", u"AAAA BBBB CCCC", 100, {u"AAAA BBBB", u"CCCC"}},
        {"breaks", u"A<>B<><>C", 100, {u"A", u"B", u"", u"C"}},
        {"a word wider than the box gets its own line", u"AB WWWWWWWWWWWW CD", 100, {u"AB", u"WWWWWWWWWWWW", u"CD"}},
        {"a box narrower than every word", u"AAA BBB", 5, {u"AAA", u"BBB"}},
        {"fits exactly", u"AAAA BBBBB", 100, {u"AAAA BBBBB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UITextStatic t;
        t.font = font10();
        t.xs = (int16_t)c.xs;
        t.SetText(c.text);
        char16_t buffer[1200];
        const char16_t* lines[UITEXT_MAX_LINES];
        const int n = t.BreakLines(buffer, 1200, lines);
        std::vector<std::u16string> got(lines, lines + n);
        EXPECT_EQ(got, c.lines);
    }
    // Never more than 32 lines, and always done.
    UITextStatic t;
    t.font = font10();
    t.xs = 1;
    std::u16string many;
    for (int i = 0; i < 100; ++i) many += u"WORD ";
    t.SetText(many.c_str());
    char16_t buffer[1200];
    const char16_t* lines[UITEXT_MAX_LINES];
    EXPECT_EQ(t.BreakLines(buffer, 1200, lines), 32);
    // The font scale widens the measure.
    UITextStatic s;
    s.font = font10();
    s.xs = 100;
    s.xFont = 2.0f;
    s.SetText(u"AAAA BBBB");
    EXPECT_EQ(s.BreakLines(buffer, 1200, lines), 2);
}

TEST_F(WidgetTest, TextLinesAreOneLineHeightApart) {
    SpritePtr target = makeTarget(100, 100, 0x0001);
    TargetScope ts(target.get());
    UITextStatic t;
    t.font = font10();
    t.x = 0, t.y = 0, t.xs = 100, t.ys = 100;
    t.xalign = -1, t.yalign = -1;
    t.SetText(u"A<>B");
    t.Draw();
    EXPECT_NE(pixelAt(target.get(), 5, 5), 0x0001);
    EXPECT_NE(pixelAt(target.get(), 5, 25), 0x0001);
    EXPECT_EQ(pixelAt(target.get(), 5, 45), 0x0001);
}

TEST_F(WidgetTest, AnimWndFollowsItsKeys) {
    writeText("keys.ini",
              "[0]\ntime=0\nx=0\ny=10\nvisible=1\n[1]\ntime=1000\nx=100\ny=10\nvisible=0\n"
              "[2]\ntime=2000\nx=0\ny=30\nvisible=0\n[3]\ntime=0\nx=9\n");
    writeText("anim.ini", "[cloud]\nanimkey=keys.ini\n");
    UIWnd screen;
    UIAnimWnd* a = static_cast<UIAnimWnd*>(screen.AddChildFromIni(UICreateWidget("animwnd"), "anim.ini", "cloud", 1, -1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->keyCount, 3);  // the second time 0 ends the list
    struct Step {
        int dt;
        int x, y;
        bool hidden;
    } steps[] = {{500, 0, 10, false}, {0, 50, 10, false}, {1000, 50, 10, false}, {0, 50, 20, true},
                 {1000, 50, 20, true}, {0, 50, 10, false}};
    // Each update places the window by the clock before it.
    for (const Step& s : steps) {
        a->Update(s.dt);
        EXPECT_EQ(a->x, s.x) << a->clock;
        EXPECT_EQ(a->y, s.y) << a->clock;
        EXPECT_EQ(a->IsHidden(), s.hidden) << a->clock;
    }
}

TEST_F(WidgetTest, AnimWndSkipsZeroLengthSegmentsAndStaysWithoutKeys) {
    UIAnimWnd a;
    a.keyCount = 3;
    a.keys[0] = {0, 0, 0, 1};
    a.keys[1] = {50, 0, 0, 1};  // jumps at time 0
    a.keys[2] = {150, 0, 1000, 1};
    a.Update(500);
    a.Update(0);
    EXPECT_EQ(a.x, 100);
    UIAnimWnd still;
    still.x = 7;
    still.keyCount = 1;
    still.Update(100);
    still.Update(100);
    EXPECT_EQ(still.x, 7);
    still.keyCount = 2;  // last time 0
    still.Update(100);
    EXPECT_EQ(still.x, 7);
}

const char kSwitchIni[] =
    "[sw]\nx=100\ny=50\nxs=0\nys=0\n0=opt_a\n1=opt_b\n2=opt_c\n3=\n4=opt_never\n"
    "[opt_a]\nx=2\ny=3\nxs=40\nys=20\n"
    "[opt_b]\nxs=0\n"
    "[opt_c]\n"
    "[sel]\nx=100\ny=50\nxs=200\nys=32\n0=opt_a\n1=opt_b\n"
    "[left]\nxs=32\nys=32\n"
    "[right]\nxs=32\nys=32\n";

TEST_F(WidgetTest, SwitchCyclesItsOptions) {
    writeText("sw.ini", kSwitchIni);
    CommandSink sink;
    UISwitch* sw = static_cast<UISwitch*>(sink.AddChildFromIni(UICreateWidget("switch"), "sw.ini", "sw", 1, -1));
    ASSERT_NE(sw, nullptr);
    ASSERT_EQ(sw->GetChildCount(), 3);
    EXPECT_EQ(sw->focus, 2);  // the last option shows after loading
    EXPECT_EQ(sw->xs, 40);    // from the first option
    EXPECT_EQ(sw->children[0]->x, 102);
    EXPECT_EQ(sw->children[0]->y, 53);
    EXPECT_EQ(sw->children[1]->xs, 40);  // a missing size from the switch
    EXPECT_EQ(sw->children[1]->state, 1);

    // Normal: arrows are ignored.
    EXPECT_EQ(sw->OnKeyDown(UIKEY_RIGHT, 0), 0);
    EXPECT_EQ(sw->OnKeyUp(UIKEY_RIGHT, 0), 0);
    EXPECT_EQ(sw->focus, 2);

    sw->SetState(2);
    EXPECT_EQ(sw->OnKeyDown(UIKEY_RIGHT, 0), 1);
    EXPECT_EQ(sw->state, 3);
    EXPECT_EQ(sw->children[2]->state, 3);
    EXPECT_EQ(sw->OnKeyUp(UIKEY_RIGHT, 0), 1);
    EXPECT_EQ(sw->focus, 0);
    EXPECT_EQ(sw->state, 2);
    EXPECT_EQ(sw->children[0]->state, 2);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"sw"}));

    sw->OnKeyDown(UIKEY_LEFT, 0);
    sw->OnKeyUp(UIKEY_LEFT, 0);
    EXPECT_EQ(sw->focus, 2);
    // A click released inside steps forward; any other key just releases.
    sw->OnKeyDown(UIKEY_LBUTTON, at(110, 55));
    sw->OnKeyUp(UIKEY_LBUTTON, at(110, 55));
    EXPECT_EQ(sw->focus, 0);
    sw->OnKeyDown(UIKEY_RETURN, 0);
    EXPECT_EQ(sw->OnKeyUp('Q', 0), 0);
    EXPECT_EQ(sw->state, 2);
    EXPECT_EQ(sw->focus, 0);
    EXPECT_EQ(sink.commands.size(), 3u);

    // Screens pick the option through the focus.
    sw->SelectChild(1, 0);
    EXPECT_EQ(sw->focus, 1);
}

TEST_F(WidgetTest, SwitchSelectBetweenArrows) {
    writeText("sw.ini", kSwitchIni);
    CommandSink sink;
    UISwitchSelect* sel =
        static_cast<UISwitchSelect*>(sink.AddChildFromIni(UICreateWidget("SwitchSelect"), "sw.ini", "sel", 1, -1));
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->left.x, 100);
    EXPECT_EQ(sel->right.x, 100 + 200 - 32);
    ASSERT_EQ(sel->GetChildCount(), 2);
    EXPECT_EQ(sel->children[0]->x, 2 + 100 + 32);
    EXPECT_EQ(sel->children[0]->xs, 200 - 64);
    EXPECT_EQ(sel->focus, 1);

    sel->SetState(2);
    EXPECT_EQ(sel->left.state, 2);
    EXPECT_EQ(sel->children[1]->state, 2);
    // A click on the right arrow: the arrow's own command, then the switch's.
    EXPECT_EQ(sel->OnKeyDown(UIKEY_LBUTTON, at(290, 60)), 1);
    EXPECT_EQ(sel->OnKeyUp(UIKEY_LBUTTON, at(290, 60)), 1);
    EXPECT_EQ(sel->focus, 0);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"right", "sel"}));
    sel->OnKeyDown(UIKEY_LEFT, 0);
    sel->OnKeyUp(UIKEY_LEFT, 0);
    EXPECT_EQ(sel->focus, 1);
    EXPECT_EQ(sink.commands.back(), "sel");

    sel->Move(10, 0);
    EXPECT_EQ(sel->left.x, 110);
    EXPECT_EQ(sel->right.x, 278);
    EXPECT_EQ(sel->children[0]->x, 144);
}

const char kProgressIni[] =
    "[vol]\nx=100\ny=200\nxs=200\nys=20\n0=bar_empty\n1=bar_full\n2=knob\n"
    "[bar_empty]\nxs=200\nys=16\n"
    "[bar_full]\nxs=200\nys=16\n"
    "[knob]\nxs=20\nys=24\n";

TEST_F(WidgetTest, ProgressValueIsClamped) {
    UIProgress p;
    struct Case {
        float in, out;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {NAN, 1.0f}, {INFINITY, 1.0f}, {-INFINITY, 0.0f}};
    for (const Case& c : cases) {
        p.SetValue(c.in);
        EXPECT_EQ(p.GetValue(), c.out) << c.in;
    }
    UIWnd& base = p;
    base.SetValue(0.5f);
    EXPECT_EQ(base.GetValue(), 0.5f);
}

TEST_F(WidgetTest, ProgressHeldKeysRepeatAndStayInRange) {
    writeText("p.ini", kProgressIni);
    CommandSink sink;
    UIProgress* p = static_cast<UIProgress*>(sink.AddChildFromIni(UICreateWidget("progress"), "p.ini", "vol", 2, -1));
    ASSERT_NE(p, nullptr);
    p->Update(25);  // the repeat counts from a running clock
    EXPECT_EQ(p->OnKeyDown(UIKEY_RIGHT, 0), 1);
    EXPECT_NEAR(p->GetValue(), 0.1f, 1e-5f);
    EXPECT_EQ(p->state, 3);
    for (int t = 0; t <= 1000; t += 25) p->Update(25);
    EXPECT_NEAR(p->GetValue(), 0.6f, 1e-5f);  // 0.1 at once, five steps in a second
    EXPECT_EQ(sink.commands.size(), 6u);
    p->OnKeyUp(UIKEY_RIGHT, 0);
    EXPECT_EQ(p->keyRepeat, 0);
    for (int t = 0; t < 1000; t += 25) p->Update(25);
    EXPECT_NEAR(p->GetValue(), 0.6f, 1e-5f);

    // Held long enough to pass the end: the value stops at 1.
    p->state = 2;
    p->OnKeyDown(UIKEY_RIGHT, 0);
    for (int t = 0; t < 3000; t += 25) p->Update(25);
    EXPECT_EQ(p->GetValue(), 1.0f);
    p->OnKeyUp(UIKEY_RIGHT, 0);
    p->state = 2;
    p->OnKeyDown(UIKEY_LEFT, 0);
    for (int t = 0; t < 3000; t += 25) p->Update(25);
    EXPECT_EQ(p->GetValue(), 0.0f);
}

// A screen that holds the slider "vol" of kProgressIni and one more widget
// in the given box, updated once, the pointer on the slider's middle.
struct SliderScreen {
    CommandSink sink;
    UIBaseMenu* screen = nullptr;
    UIProgress* p = nullptr;
    UIWnd* other = nullptr;
    SliderScreen(int x, int y, int xs, int ys) {
        writeText("p.ini", kProgressIni);
        screen = static_cast<UIBaseMenu*>(sink.AddChild(new UIBaseMenu));
        p = static_cast<UIProgress*>(screen->AddChildFromIni(UICreateWidget("progress"), "p.ini", "vol", 1, -1));
        other = screen->AddChild(new UIWndSprite);
        other->x = (int16_t)x, other->y = (int16_t)y, other->xs = (int16_t)xs, other->ys = (int16_t)ys;
        screen->Update(25);
        screen->OnMouseMove(0, at(200, 210));
    }
};

TEST_F(WidgetTest, ProgressRepeatStopsOnceTheMouseTakesTheFocus) {
    SliderScreen s(100, 300, 50, 20);
    CommandSink& sink = s.sink;
    UIBaseMenu* screen = s.screen;
    UIProgress* p = s.p;
    ASSERT_EQ(p->state, 2);
    EXPECT_EQ(screen->OnKeyDown(UIKEY_RIGHT, 0), 1);
    for (int t = 0; t <= 200; t += 25) screen->Update(25);
    EXPECT_NEAR(p->GetValue(), 0.2f, 1e-5f);
    // Right still held, the mouse moves to the button: the key-up goes there.
    screen->OnMouseMove(0, at(110, 305));
    EXPECT_EQ(p->state, 1);
    screen->OnKeyUp(UIKEY_RIGHT, 0);
    const size_t sent = sink.commands.size();
    for (int t = 0; t < 1000; t += 25) screen->Update(25);
    EXPECT_NEAR(p->GetValue(), 0.2f, 1e-5f);
    EXPECT_EQ(sink.commands.size(), sent);
}

TEST_F(WidgetTest, ProgressFollowsTheMouse) {
    writeText("p.ini", kProgressIni);
    UIBaseMenu screen;
    UIProgress* p = static_cast<UIProgress*>(screen.AddChildFromIni(UICreateWidget("progress"), "p.ini", "vol", 2, -1));
    // Track: the filled bar at 100, knob 20 wide: start 110, length 180.
    EXPECT_EQ(p->TrackStart(), 110);
    EXPECT_EQ(p->TrackLength(), 180);
    struct Case {
        int x;
        float value;
    } cases[] = {{110, 0.0f}, {290, 1.0f}, {200, 0.5f}, {100, 0.0f}, {299, 1.0f}};
    for (const Case& c : cases) {
        p->state = 2;
        EXPECT_EQ(p->OnKeyDown(UIKEY_LBUTTON, at(c.x, 210)), 1);
        EXPECT_NEAR(p->GetValue(), c.value, 1e-5f) << c.x;
    }
    // Outside the box: taken, nothing changes.
    p->state = 2;
    EXPECT_EQ(p->OnKeyDown(UIKEY_LBUTTON, at(50, 50)), 1);
    EXPECT_EQ(p->state, 2);
    // Dragging while pressed.
    p->OnKeyDown(UIKEY_LBUTTON, at(110, 210));
    screen.Update(25);
    screen.OnMouseMove(1, at(155, 210));
    EXPECT_NEAR(p->GetValue(), 0.25f, 1e-5f);
    screen.OnMouseMove(0, at(200, 210));  // no button held
    EXPECT_NEAR(p->GetValue(), 0.25f, 1e-5f);

    p->vertical = 1;
    p->state = 2;
    p->OnKeyDown(UIKEY_LBUTTON, at(150, 215));
    EXPECT_NEAR(p->GetValue(), 0.25f, 1e-5f);  // 1 - 15 / 20
}

// A slider pressed and dragged keeps the mouse until the button is let
// go: flung past either end, over another widget or out of the screen, the
// value reaches 0 and 1.
TEST_F(WidgetTest, ProgressDraggedPastItsEndsReachesThem) {
    SliderScreen s(100, 230, 200, 20);
    CommandSink& sink = s.sink;
    UIBaseMenu* screen = s.screen;
    UIProgress* p = s.p;
    UIWnd* below = s.other;
    ASSERT_EQ(screen->Focused(), p);
    ASSERT_EQ(screen->OnKeyDown(UIKEY_LBUTTON, at(200, 210)), 1);
    EXPECT_NEAR(p->GetValue(), 0.5f, 1e-5f);
    struct Move {
        int x, y;
        float value;
    } moves[] = {
        {350, 210, 1.0f},   // past the right end, outside the box
        {200, 240, 0.5f},   // over the other widget
        {-40, 500, 0.0f},   // far off to the left
        {2000, -30, 1.0f},  // and back past the right
    };
    for (const Move& m : moves) {
        screen->OnMouseMove(1, at(m.x, m.y));
        EXPECT_EQ(screen->Focused(), p) << m.x;
        EXPECT_EQ(p->state, 3) << m.x;
        EXPECT_NEAR(p->GetValue(), m.value, 1e-5f) << m.x;
    }
    const size_t sent = sink.commands.size();
    EXPECT_GE(sent, 5u);  // the press and every move tell the screen
    screen->OnKeyUp(UIKEY_LBUTTON, at(2000, -30));
    EXPECT_EQ(p->GetValue(), 1.0f);
    // Let go: the mouse routes as before and the value stays.
    screen->OnMouseMove(0, at(200, 240));
    EXPECT_EQ(screen->Focused(), below);
    screen->OnMouseMove(1, at(120, 210));
    EXPECT_EQ(p->GetValue(), 1.0f);
}

// A button let go outside the window (no key-up reached the slider) ends
// the drag at the next move without the button.
TEST_F(WidgetTest, ProgressDragEndsWithoutTheButton) {
    SliderScreen s(100, 230, 200, 20);
    s.screen->OnKeyDown(UIKEY_LBUTTON, at(200, 210));
    s.screen->OnMouseMove(0, at(200, 240));
    EXPECT_EQ(s.screen->Focused(), s.other);
    EXPECT_NEAR(s.p->GetValue(), 0.5f, 1e-5f);
    s.screen->OnMouseMove(1, at(290, 240));
    EXPECT_NEAR(s.p->GetValue(), 0.5f, 1e-5f);
}

TEST_F(WidgetTest, EditFieldTyping) {
    UIEditIE e;
    e.font = font10();
    e.xs = 200;
    e.strsize = 5;
    for (char c : std::string("abcd")) EXPECT_EQ(e.OnChar((uint32_t)c, 0), 1);
    EXPECT_EQ(e.OnChar('e', 0), 0);  // strsize 5: four characters
    EXPECT_EQ(std::u16string(e.text), u"abcd");
    EXPECT_EQ(e.caret, 4);

    struct Step {
        uint32_t key;
        int result;
        const char16_t* text;
        int caret;
    } steps[] = {
        {UIKEY_LEFT, 1, u"abcd", 3},   {UIKEY_BACK, 1, u"abd", 2},    {UIKEY_DELETE, 1, u"ab", 2},
        {UIKEY_DELETE, 0, u"ab", 2},   {UIKEY_HOME, 1, u"ab", 0},     {UIKEY_BACK, 0, u"ab", 0},
        {UIKEY_LEFT, 0, u"ab", 0},     {UIKEY_END, 1, u"ab", 2},      {UIKEY_RIGHT, 0, u"ab", 2},
        {UIKEY_RETURN, 0, u"ab", 2},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(e.OnKeyDown(s.key, 0), s.result) << s.key;
        EXPECT_EQ(std::u16string(e.text), s.text) << s.key;
        EXPECT_EQ(e.caret, s.caret) << s.key;
    }
    e.caret = 1;
    EXPECT_EQ(e.OnChar('X', 0), 1);
    EXPECT_EQ(std::u16string(e.text), u"aXb");
    EXPECT_EQ(e.OnChar(7, 0), 0);      // control characters
    EXPECT_EQ(e.OnChar(0x141, 0), 0);  // beyond one byte

    // The text must stay narrower than the box: 3 x 10 + 10 is not below 40.
    e.strsize = 1024;
    e.xs = 40;
    EXPECT_EQ(e.OnChar('c', 0), 0);

    // SetValue keeps the caret inside the text.
    e.SetValue(2.6f);
    EXPECT_EQ(e.caret, 3);
    e.SetValue(900.0f);
    EXPECT_EQ(e.caret, 3);
    e.SetValue(-4.0f);
    EXPECT_EQ(e.caret, 0);

    CommandSink sink;
    UIEditIE* field = static_cast<UIEditIE*>(sink.AddChild(new UIEditIE));
    field->SetName("name");
    EXPECT_EQ(field->OnKeyUp(UIKEY_RETURN, 0), 7);
    EXPECT_EQ(sink.commands, (std::vector<std::string>{"name"}));
}

// The keys the field edits with are its own on the way up too: End and
// Home must not reach the screen, which would move the focus with them.
TEST_F(WidgetTest, EditFieldKeepsItsKeysFromTheScreen) {
    UIBaseMenu screen;
    UIWndSprite* above = static_cast<UIWndSprite*>(screen.AddChild(new UIWndSprite));
    UIEditIE* field = static_cast<UIEditIE*>(screen.AddChild(new UIEditIE));
    UIWndSprite* below = static_cast<UIWndSprite*>(screen.AddChild(new UIWndSprite));
    (void)above, (void)below;
    field->font = font10();
    field->xs = 200;
    screen.Update(25);
    screen.SelectChild(1, +1);
    ASSERT_EQ(screen.Focused(), field);
    auto press = [&](uint32_t key) {
        screen.OnKeyDown(key, 1);
        return screen.OnKeyUp(key, (intptr_t)(uint32_t)0xC0000001u);
    };
    for (char16_t c : std::u16string(u"Abcd")) screen.OnChar(c, 1);
    struct Step {
        uint32_t key;
        const char16_t* text;
        int caret;
    } steps[] = {
        {UIKEY_END, u"Abcd", 4}, {UIKEY_LEFT, u"Abcd", 3},  {UIKEY_HOME, u"Abcd", 0}, {UIKEY_DELETE, u"bcd", 0},
        {UIKEY_END, u"bcd", 3},  {UIKEY_BACK, u"bc", 2},    {UIKEY_HOME, u"bc", 0},   {UIKEY_RIGHT, u"bc", 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(press(s.key), 1) << s.key;
        EXPECT_EQ(screen.Focused(), field) << s.key;
        EXPECT_EQ(std::u16string(field->text), s.text) << s.key;
        EXPECT_EQ(field->caret, s.caret) << s.key;
    }
    // The player's sequence: Abcd, End, Left, X.
    field->SetText(u"Abcd");
    field->caret = 0;
    press(UIKEY_END);
    press(UIKEY_LEFT);
    screen.OnChar('X', 1);
    EXPECT_EQ(std::u16string(field->text), u"AbcXd");
    // Keys the field does not edit with still move the focus.
    EXPECT_EQ(press(UIKEY_DOWN), 1);
    EXPECT_EQ(screen.Focused(), below);
}

TEST_F(WidgetTest, EditFieldLoadsItsLimits) {
    writeText("e.ini", "[ed]\nxs=100\nys=20\nstrsize=0\nCursorR=258\nCursorG=1\nCursorB=2\n"
                       "[ed2]\nstrsize=12\n");
    UIWnd screen;
    UIEditIE* e = static_cast<UIEditIE*>(screen.AddChildFromIni(UICreateWidget("IEEDIT"), "e.ini", "ed", 1, -1));
    EXPECT_EQ(e->strsize, 1024);
    EXPECT_EQ(e->caretColour.Value(), 0xFF020102u);
    UIEditIE* e2 = static_cast<UIEditIE*>(screen.AddChildFromIni(UICreateWidget("ieEdit"), "e.ini", "ed2", 1, -1));
    EXPECT_EQ(e2->strsize, 12);
}

TEST_F(WidgetTest, EditCaretBlinks) {
    UIEditIE e;
    e.font = font10();
    e.x = 0, e.y = 0, e.xs = 100, e.ys = 20;
    e.xalign = -1;
    e.SetText(u"ab");
    e.caret = 1;
    e.state = 2;
    e.caretColour = sColor(0xFF00FF00u);
    struct Case {
        uint32_t clock;
        bool drawn;
    } cases[] = {{0, false}, {511, false}, {512, true}, {1023, true}, {1024, false}, {1536, true}};
    for (const Case& c : cases) {
        SpritePtr target = makeTarget(120, 30, 0x0001);
        TargetScope ts(target.get());
        e.clock = c.clock;
        e.Draw();
        // The caret stands after the first character, at x 10.
        EXPECT_EQ(pixelAt(target.get(), 11, 10) == 0x07E0, c.drawn) << c.clock;
    }
    e.state = 1;
    e.clock = 512;
    SpritePtr target = makeTarget(120, 30, 0x0001);
    TargetScope ts(target.get());
    e.Draw();
    EXPECT_NE(pixelAt(target.get(), 11, 10), 0x07E0);
}

TEST_F(WidgetTest, Factory) {
    struct Case {
        const char* type;
        const std::type_info* kind;
    } cases[] = {
        {"SPRITE", &typeid(UIWndSprite)},    {"ieButton", &typeid(UIWndButtonIE)},
        {"text", &typeid(UITextStatic)},     {"switch", &typeid(UISwitch)},
        {"progress", &typeid(UIProgress)},   {"switchselect", &typeid(UISwitchSelect)},
        {"ieedit", &typeid(UIEditIE)},       {"AnimWnd", &typeid(UIAnimWnd)},
        {"button", nullptr},                 {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        UIWnd* w = UICreateWidget(c.type);
        if (!c.kind) {
            EXPECT_EQ(w, nullptr) << (c.type ? c.type : "null");
            continue;
        }
        ASSERT_NE(w, nullptr) << c.type;
        EXPECT_EQ(typeid(*w), *c.kind) << c.type;
        EXPECT_EQ(w->state, 1);
        EXPECT_EQ(w->focus, -1);
        delete w;
    }
}

TEST_F(WidgetTest, ModalScreens) {
    // Keys before the first update are taken and ignored.
    UIWnd host;
    UIBaseMenu* menu = static_cast<UIBaseMenu*>(host.AddChild(new UIBaseMenu));
    UIWndSprite* buttons[5];
    for (UIWndSprite*& b : buttons) b = static_cast<UIWndSprite*>(menu->AddChild(new UIWndSprite));
    buttons[4]->state = 2;
    EXPECT_EQ(menu->OnKeyDown(UIKEY_RETURN, 0), 1);
    EXPECT_EQ(buttons[4]->state, 2);
    EXPECT_EQ(menu->OnKeyUp(UIKEY_DOWN, 0), 1);
    EXPECT_EQ(menu->focus, 4);

    menu->Update(25);
    buttons[4]->state = 1;
    menu->SelectChild(0, +1);
    struct Step {
        uint32_t key;
        int focus;
    } steps[] = {{UIKEY_UP, 4}, {UIKEY_HOME, 0}, {UIKEY_END, 4}, {UIKEY_DOWN, 0}, {UIKEY_DOWN, 1}};
    for (const Step& s : steps) {
        EXPECT_EQ(menu->OnKeyUp(s.key, 0), 1);
        EXPECT_EQ(menu->focus, s.focus) << s.key;
        EXPECT_EQ(buttons[s.focus]->state, 2);
    }
    EXPECT_EQ(menu->OnKeyUp('Z', 0), 0);

    // A dialog added above the menu freezes and hides it.
    UIBaseMenu* dialog = static_cast<UIBaseMenu*>(host.AddChild(new UIBaseMenu));
    const uint32_t menuClock = menu->clock;
    EXPECT_EQ(host.Update(25), 1);
    EXPECT_EQ(menu->clock, menuClock);
    EXPECT_EQ(dialog->clock, 25u);
    EXPECT_EQ(host.Draw(), 1);
}

}  // namespace
