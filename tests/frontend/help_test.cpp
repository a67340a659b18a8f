// The help screen: paging inside the list, the page number, Esc, the fades
// and the way back.
#include <string>

#include "frontend/front_screens.h"
#include "frontend/help_screen.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

// Opens the help screen on an emptied controller and drives it with commands, clicks, keys and
// counted steps. A test that needs its own page list calls OwnHelp before Open, because the pages
// are already built when Open returns.
class Help : public FrontTest {
protected:
    UIMenuHelp* Open() {
        EmptyController();
        auto* h = new UIMenuHelp();
        ctl->AddChild(h);
        return h;
    }
    void WaitFadeIn(UIMenuHelp* h) {
        // The fade-in is over after 26 steps; fadeState is 1 while it runs, 2 during the fade-out
        // and 0 in between. A failed ASSERT leaves only this helper, so the calling test still
        // goes on.
        Step(26);
        ASSERT_EQ(h->fadeState, 0);
    }
    static std::u16string Number(UIMenuHelp* h) { return h->FindChild("number_list")->text; }
    static bool Shown(UIMenuHelp* h, const char* child) { return IsChildEnabled(h, child) != 0; }
    // A help folder of the test's own: the screen file with `pages` pages,
    // each page with `widgets` text widgets.
    void OwnHelp(int pages, int widgets) {
        OwnDataFolder("help");
        std::string main = "[main]\r\n";
        // Two pages give list00=data/help/p0.ini and list01=data/help/p1.ini. The leading zero is
        // fixed text, so the two-digit key form holds for up to ten pages.
        for (int i = 0; i < pages; ++i) main += "list0" + std::to_string(i) + "=data/help/p" + std::to_string(i) + ".ini\r\n";
        main += "[back]\r\ntype=sprite\r\nstage=1\r\nx=10\r\ny=10\r\nxs=50\r\nys=20\r\n";
        main += "[next]\r\ntype=sprite\r\nstage=1\r\nx=70\r\ny=10\r\nxs=50\r\nys=20\r\n";
        main += "[prev]\r\ntype=sprite\r\nstage=1\r\nx=130\r\ny=10\r\nxs=50\r\nys=20\r\n";
        main += "[number_list]\r\ntype=text\r\nx=200\r\ny=10\r\nxs=100\r\nys=20\r\n";
        WriteText("data/help/helpm.ini", main);
        for (int i = 0; i < pages; ++i) {
            std::string page;
            // The running number keeps the section names apart; with zero widgets the page file is
            // written empty.
            for (int k = 0; k < widgets; ++k)
                page += "[w" + std::to_string(k) + "]\r\ntype=text\r\nx=1\r\ny=" + std::to_string(k) + "\r\n";
            WriteText("data/help/p" + std::to_string(i) + ".ini", page);
        }
    }
};

TEST_F(Help, ThreePagesLeafThroughInsideTheList) {
    UIMenuHelp* h = Open();
    ASSERT_EQ(h->pages.count, 3);
    EXPECT_EQ(Number(h), u"Page 1 of 3");
    EXPECT_FALSE(Shown(h, "prev"));
    EXPECT_TRUE(Shown(h, "next"));
    EXPECT_FALSE(h->pages[0]->IsHidden());
    EXPECT_TRUE(h->pages[1]->IsHidden());
    uiSendCommand(h, "next");  // fading in: ignored
    EXPECT_EQ(h->currentPage, 0);
    WaitFadeIn(h);
    UIWnd* next = h->FindChild("next");
    UIWnd* prev = h->FindChild("prev");
    // Two turns lead from index 0 to the last index, 2; the caption counts from one and so reads 3
    // of 3.
    h->OnCommand(next);
    h->OnCommand(next);
    EXPECT_EQ(h->currentPage, 2);
    EXPECT_EQ(Number(h), u"Page 3 of 3");
    EXPECT_FALSE(Shown(h, "next"));
    EXPECT_TRUE(h->pages[0]->IsHidden());
    EXPECT_FALSE(h->pages[2]->IsHidden());
    h->OnCommand(next);  // a hidden button keeping the keyboard focus
    EXPECT_EQ(h->currentPage, 2);
    h->OnCommand(prev);
    EXPECT_EQ(Number(h), u"Page 2 of 3");
    EXPECT_TRUE(Shown(h, "next"));
    EXPECT_TRUE(Shown(h, "prev"));
    h->OnCommand(prev);
    // The call before this one already reached page 0, so here the index has to stay where it is.
    h->OnCommand(prev);
    EXPECT_EQ(h->currentPage, 0);
    EXPECT_FALSE(h->pages[0]->IsHidden());
}

TEST_F(Help, PagesTurnWithTheMouse) {
    UIMenuHelp* h = Open();
    WaitFadeIn(h);
    ClickChild(h, "next");
    EXPECT_EQ(h->currentPage, 1);
    ClickChild(h, "prev");
    EXPECT_EQ(h->currentPage, 0);
}

TEST_F(Help, EscGoesBackAfterTheFadeOutToAMenuFadingFromBlack) {
    UIMenuHelp* h = Open();
    Step(3);
    Key(27);  // during the fade-in: nothing
    EXPECT_EQ(h->fadeState, 1);
    WaitFadeIn(h);
    Key(27);
    EXPECT_EQ(h->fadeState, 2);
    // The fade-out takes the screen out in its 26th step: after 25 it is still in the tree, and
    // the single step that follows removes it and leaves no delete waiting.
    Step(25);
    ASSERT_EQ(ctl->FindChild("MENU_HELP"), h);
    Step();
    EXPECT_EQ(ctl->FindChild("MENU_HELP"), nullptr);
    EXPECT_EQ(ctl->PendingDeletes(), 0);
    EXPECT_EQ(TopName(), "MENU_MAIN");
}

TEST_F(Help, FromThePauseMenuItGoesBackToANewPauseMenu) {
    // Static storage lets the captureless lambda below return its address.
    static UIWnd game;
    g_frontGameHooks.runningGame = [] { return &game; };
    g_frontGameHooks.pauseMenuOpen = [] { return 1; };
    UIMenuHelp* h = Open();
    WaitFadeIn(h);
    h->OnCommand(h->FindChild("back"));
    Step(27);
    EXPECT_EQ(ctl->FindChild("MENU_HELP"), nullptr);
    EXPECT_EQ(TopName(), "MENU_GAME");
}

TEST_F(Help, SinglePageHidesBothButtons) {
    // The one page is both the first and the last, so neither direction has anywhere to go.
    OwnHelp(1, 2);
    UIMenuHelp* h = Open();
    EXPECT_FALSE(Shown(h, "next"));
    EXPECT_FALSE(Shown(h, "prev"));
    EXPECT_EQ(Number(h), u"Page 1 of 1");
}

TEST_F(Help, NoPagesStaysOnNothing) {
    OwnHelp(0, 0);
    UIMenuHelp* h = Open();
    WaitFadeIn(h);
    EXPECT_FALSE(Shown(h, "next"));
    EXPECT_FALSE(Shown(h, "prev"));
    // Commands handed straight to the screen reach it although both buttons are hidden; with an
    // empty list the index has to stay 0.
    h->OnCommand(h->FindChild("next"));
    h->OnCommand(h->FindChild("prev"));
    EXPECT_EQ(h->currentPage, 0);
    EXPECT_EQ(Number(h), u"");
    Step(3);
}

TEST_F(Help, PageWithMoreWidgetsThanAWindowHoldsStillOpens) {
    OwnHelp(2, 140);
    UIMenuHelp* h = Open();
    ASSERT_EQ(h->pages.count, 2);
    // Of the 140 widgets in the file the page keeps one less than UIWND_MAX_CHILDREN, and the rest
    // are dropped.
    EXPECT_EQ(h->pages[0]->GetChildCount(), UIWND_MAX_CHILDREN - 1);
    WaitFadeIn(h);
    h->OnCommand(h->FindChild("next"));
    EXPECT_EQ(h->currentPage, 1);
}

}  // namespace
