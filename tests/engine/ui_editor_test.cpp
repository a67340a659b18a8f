// The layout editor: choosing widgets, moving and resizing them with the
// keyboard and writing their boxes back into their ini file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/input.h"
#include "engine/ui_test_util.h"

using namespace uitest;

namespace {

struct EditorTest : ::testing::Test {
    UiScope scope;
    void SetUp() override {
        appClearKeyState();
        // Work on a copy of the screen's file.
        writeText("layout_original.ini", "; main menu\n[play]\ntype=sprite\nx=100\ny=50\nxs=80\nys=20\nname=Play\n"
                                         "[quit]\ntype=sprite\nx=100\ny=100\nxs=80\nys=20\n");
        std::filesystem::copy_file("layout_original.ini", "layout.ini",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        appClearKeyState();
        iniFreeAll();
    }
};

std::string fileText(const char* path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

constexpr intptr_t kAlt = (intptr_t)(1u << 29);

TEST_F(EditorTest, MoveResizeAndWriteBack) {
    UIBaseMenu screen;
    UIWnd* play = screen.AddChildFromIni(UICreateWidget("sprite"), "layout.ini", "play", 1, -1);
    UIWnd* quit = screen.AddChildFromIni(UICreateWidget("sprite"), "layout.ini", "quit", 1, -1);
    screen.Update(25);
    g_layoutEditor = 1;

    // Key-downs reach no widget: nothing gets pressed.
    quit->state = 2;
    EXPECT_EQ(screen.OnKeyDown(UIKEY_LBUTTON, at(110, 60)), 0);
    EXPECT_EQ(quit->state, 2);

    // A click chooses the widget under it.
    EXPECT_EQ(screen.OnKeyUp(UIKEY_LBUTTON, at(110, 60)), 1);
    EXPECT_TRUE(play->IsChosen());
    EXPECT_FALSE(quit->IsChosen());

    struct Step {
        uint32_t key;
        bool shift;
        intptr_t lParam;
        int x, y, xs, ys;
    } steps[] = {
        {UIKEY_RIGHT, true, 0, 110, 50, 80, 20},    {UIKEY_RIGHT, false, 0, 111, 50, 80, 20},
        {UIKEY_LEFT, false, 0, 110, 50, 80, 20},    {UIKEY_DOWN, false, 0, 110, 51, 80, 20},
        {UIKEY_UP, true, 0, 110, 41, 80, 20},       {UIKEY_RIGHT, false, kAlt, 110, 41, 81, 20},
        {UIKEY_DOWN, true, kAlt, 110, 41, 81, 30},  {UIKEY_LEFT, true, kAlt, 110, 41, 71, 30},
        {UIKEY_UP, false, kAlt, 110, 41, 71, 29},   {'Q', false, 0, 110, 41, 71, 29},
    };
    for (const Step& s : steps) {
        appSetKeyDown(UIKEY_SHIFT, s.shift);
        EXPECT_EQ(screen.OnKeyUp(s.key, s.lParam), 1) << s.key;  // a chosen widget takes every key
        EXPECT_EQ(play->x, s.x) << s.key;
        EXPECT_EQ(play->y, s.y) << s.key;
        EXPECT_EQ(play->xs, s.xs) << s.key;
        EXPECT_EQ(play->ys, s.ys) << s.key;
    }
    appSetKeyDown(UIKEY_SHIFT, false);
    EXPECT_EQ(quit->x, 100);
    EXPECT_EQ(quit->y, 100);

    // F2 writes the box and clears the choice.
    EXPECT_EQ(screen.OnKeyUp(UIKEY_F2, 0), 1);
    EXPECT_FALSE(play->IsChosen());
    iniFreeAll();
    EXPECT_EQ(iniGetInt("layout.ini", "play", "x", 0), 110);
    EXPECT_EQ(iniGetInt("layout.ini", "play", "y", 0), 41);
    EXPECT_EQ(iniGetInt("layout.ini", "play", "xs", 0), 71);
    EXPECT_EQ(iniGetInt("layout.ini", "play", "ys", 0), 29);
    EXPECT_STREQ(iniGetString("layout.ini", "play", "type", ""), "sprite");
    EXPECT_EQ(iniGetInt("layout.ini", "quit", "x", 0), 100);
    const std::string text = fileText("layout.ini");
    EXPECT_NE(text.find("; main menu"), std::string::npos);
    EXPECT_NE(text.find("name=Play"), std::string::npos);
    // The original stays as it was.
    EXPECT_EQ(fileText("layout_original.ini").find("x=110"), std::string::npos);

    // Unchosen widgets take nothing but a click; a second click chooses again.
    EXPECT_EQ(screen.OnKeyUp(UIKEY_RIGHT, 0), 0);
    EXPECT_EQ(play->x, 110);
    EXPECT_EQ(screen.OnKeyUp(UIKEY_LBUTTON, at(115, 45)), 1);
    EXPECT_TRUE(play->IsChosen());
    EXPECT_EQ(screen.OnKeyUp(UIKEY_LBUTTON, at(115, 45)), 1);
    EXPECT_FALSE(play->IsChosen());

    // A chosen widget takes a click beside it too: quit, added later and so
    // asked first, keeps the click from reaching play.
    EXPECT_EQ(screen.OnKeyUp(UIKEY_LBUTTON, at(110, 110)), 1);
    EXPECT_TRUE(quit->IsChosen());
    EXPECT_EQ(screen.OnKeyUp(UIKEY_LBUTTON, at(115, 55)), 1);
    EXPECT_FALSE(play->IsChosen());
    EXPECT_TRUE(quit->IsChosen());
    EXPECT_EQ(screen.OnKeyUp(UIKEY_LBUTTON, at(110, 110)), 1);
    EXPECT_FALSE(quit->IsChosen());

    // Off again: the widgets behave as buttons.
    g_layoutEditor = 0;
    EXPECT_EQ(screen.OnKeyDown(UIKEY_RETURN, 0), 1);
    EXPECT_EQ(quit->state, 3);
}

TEST_F(EditorTest, ValueWidgetsTakeEditorKeysToo) {
    writeText("w.ini", "[vol]\nx=10\ny=10\nxs=100\nys=20\n[name]\nx=10\ny=40\nxs=100\nys=20\n");
    UIBaseMenu screen;
    UIWnd* vol = screen.AddChildFromIni(UICreateWidget("progress"), "w.ini", "vol", 2, -1);
    UIWnd* name = screen.AddChildFromIni(UICreateWidget("ieEdit"), "w.ini", "name", 1, -1);
    screen.Update(25);
    g_layoutEditor = 1;
    screen.OnKeyUp(UIKEY_LBUTTON, at(20, 20));
    screen.OnKeyUp(UIKEY_LBUTTON, at(20, 50));
    EXPECT_TRUE(vol->IsChosen());
    EXPECT_TRUE(name->IsChosen());
    // Key-ups go from the last child to the first until one takes it.
    screen.OnKeyUp(UIKEY_DOWN, 0);
    EXPECT_EQ(name->y, 41);
    EXPECT_EQ(vol->y, 10);
    EXPECT_EQ(vol->GetValue(), 0.0f);
}

}  // namespace
