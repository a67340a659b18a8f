/*
 * Drives the interface panel and the building menu from small ini files written under a relative
 * data folder. The fixture writes the files, frees the ini data, loads the request table and then
 * builds the panel, which has its tabs and buttons as soon as it is constructed. Tests feed in
 * mouse messages and request counts, then read the outcome from button fields and from a listener
 * that keeps a copy of what was broadcast. The building menu test stands apart from the fixture
 * and writes its own files, but checks the same kind of button chain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ini/ini.h"
#include "game/hud/btn_menu.h"
#include "game/hud/building_menu.h"
#include "game/hud/interface_panel.h"
#include "game/level/request_table.h"
#include "game/objects/building.h"
#include "game/objects/game_object.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n pairs exactly as given. The stream is a temporary, so the file is
// written and closed when that statement ends, before the resolver is flushed. A bare file name
// has no parent path and skips the folder step.
void Write(const std::string& path, const std::string& text) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    platResolverFlush();
}

// n buttons named item0..item{n-1}, each 40 x 40.
std::string ButtonFile(int n, const std::string& prefix) {
    std::string s = "[main]\r\ntime_DrawAccessDenied=300\r\n";
    for (int i = 0; i < n; ++i) {
        char sec[32];
        std::snprintf(sec, sizeof sec, "button%02d", i);
        s += std::string("[") + sec + "]\r\nsprNormal=x.tga\r\nxs=40\r\nys=40\r\nname=" + prefix + std::to_string(i) +
             "\r\n";
    }
    return s;
}

// Packs a point as the mouse messages carry it: x in the low 16 bits, y above them. XY(175, 505)
// is 505 * 65536 + 175 = 33095855. The mask keeps the sign bits of a negative x out of the y half.
int XY(int x, int y) { return (x & 0xFFFF) | (y << 16); }

// Records the messages the panel broadcasts.
struct Listener : CGameObject {
    // The item name is copied into a string, so a test can read it after the broadcast has ended.
    struct Got {
        int message;
        std::string item;
    };
    std::vector<Got> got;
    Listener() : CGameObject("none.ini", nullptr, nullptr, "listener", 0, 0, 0) {}
    int OnMessage(CGameObject*, int message, intptr_t param) override {
        std::string item;
        // The parameter is read as an ItemOrder for ItemChosen alone; with other messages it is
        // left untouched and the item stays empty.
        if (message == (int)ObjectMessage::ItemChosen) item = reinterpret_cast<const ItemOrder*>(param)->name;
        got.push_back({message, item});
        return 0;
    }
};

// The panel holds plain pointers to the table and the listener, which are members here. TearDown
// deletes the panel while both still exist, since members are destroyed only after it has run.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        // Clears what an earlier test left behind, so that no button file with extra sections
        // survives. With the error_code a failure does not throw.
        fs::remove_all("data", ec);
        Write("data/interface/interface.ini",
              "[main]\r\nx=100\r\ny=500\r\noffset_x_btn=10\r\noffset_y_btn=20\r\n"
              "[ButtonsBack]\r\nx=50\r\ny=5\r\n"
              "[inset00]\r\nx=0\r\ny=0\r\nxs=60\r\nys=20\r\nname=#TAB_FOOD\r\nfname=data/interface/food.ini\r\n"
              "[inset01]\r\nx=70\r\ny=0\r\nxs=60\r\nys=20\r\nname=#NO_SUCH\r\nfname=data/interface/tools.ini\r\n");
        Write("data/translation.ini", "#TAB_FOOD=Food\r\n");
        Write("data/interface/food.ini", ButtonFile(8, "food"));
        Write("data/interface/tools.ini", ButtonFile(7, "tool"));
        std::string req;
        // Only these names get a request record, with types 20 to 23 in this order. SetNeeded uses
        // the found index directly, so it must be called with one of them.
        const char* names[] = {"food0", "food1", "food7", "tool5"};
        for (int i = 0; i < 4; ++i)
            req += "[request0" + std::to_string(i) + "]\r\nname=" + names[i] + "\r\ntype=" + std::to_string(20 + i) +
                   "\r\n";
        Write("data/req.ini", req);
        // Needed after the files are rewritten and before they are read, or data held from an
        // earlier test could be used again.
        iniFreeAll();
        table.Load("data/req.ini");
        panel = new InterfacePanel(nullptr);
        panel->requestTable = &table;
        panel->objects = &listener;
    }
    void TearDown() override {
        delete panel;
        iniFreeAll();
    }
    // Writes the count straight into the table, then sends the change message. The message is what
    // makes the panel bring its buttons and the tab's choice in line with the new count.
    void SetNeeded(const char* name, int n) {
        table.records.data[table.IndexOfName(name)].published = n;
        panel->OnMessage((int)ObjectMessage::RequestTableChanged, reinterpret_cast<intptr_t>(&table));
    }
    CBtnMenu* Button(const char* name) { return panel->FindButton(name); }
    // Clicks on the button's own corner, which counts as inside its box. Layout has to run first,
    // or the point is not the button's place in the row.
    void ClickAt(const CBtnMenu* b) {
        panel->OnMouseDown(1, XY(b->x, b->y));
        panel->OnMouseUp(1, XY(b->x, b->y));
    }

    CRequestTable table;
    Listener listener;
    InterfacePanel* panel = nullptr;
};

TEST_F(PanelTest, ReadsTabsAndButtonsHeadFirst) {
    ASSERT_EQ(panel->tabs.count, 2);
    const InterfaceInset& food = panel->tabs.data[0];
    EXPECT_EQ(std::u16string(food.caption), u"Food");
    // A tab without a translation keeps the caption before it.
    EXPECT_EQ(std::u16string(panel->tabs.data[1].caption), u"Food");
    // The panel's x of 100 plus the inset's own 0.
    EXPECT_EQ(food.x, 100);
    // Each button read goes to the front of the chain, so the last one in the file comes first.
    EXPECT_STREQ(food.firstButton->name, "food7");
    int n = 0;
    for (CBtnMenu* b = food.firstButton; b; b = b->next, ++n) {
        EXPECT_EQ(b->state, BTN_OFF);
        // The button files hold no 500; their one time value is 300 and must not end up here.
        EXPECT_EQ(b->clickDuration, 500);
        EXPECT_FALSE(b->visible);
    }
    EXPECT_EQ(n, 8);
    EXPECT_EQ(Button("FOOD3"), Button("food3"));  // found without regard to case
}

// Eight shown buttons take slots 0..7; two shown and five hidden give the
// two and then locked fillers up to six.
TEST_F(PanelTest, LayoutFillsTheRowWithLockedButtons) {
    for (int i = 0; i < 8; ++i) panel->ShowButton(("food" + std::to_string(i)).c_str());
    panel->ShowButton("tool1");
    panel->ShowButton("tool5");
    panel->Layout();
    // Panel origin (100, 500) plus ButtonsBack (50, 5) plus the button offset (10, 20) gives (160,
    // 525).
    const int rowX = 150 + 10, rowY = 505 + 20;
    int k = 0;
    for (CBtnMenu* b = panel->tabs.data[0].firstButton; b; b = b->next, ++k) {
        // Slots are 55 apart and follow the chain: food7 stands at 160 and food0, the eighth, at
        // 160 + 55 * 7 = 545.
        EXPECT_EQ(b->x, rowX + 55 * k);
        EXPECT_EQ(b->y, rowY);
        EXPECT_FALSE(b->locked);
    }
    struct Want {
        const char* name;
        int slot;
        bool locked;
        bool visible;
    };
    // Slots follow the chain from tool6 down to tool0, not the order of the ShowButton calls, so
    // tool5 comes before tool1. The hidden buttons then fill slots 2 to 5 in the same order, and
    // tool0 is left over without a slot.
    const Want want[] = {{"tool5", 0, false, true}, {"tool1", 1, false, true}, {"tool6", 2, true, true},
                         {"tool4", 3, true, true},  {"tool3", 4, true, true},  {"tool2", 5, true, true},
                         {"tool0", -1, false, false}};
    for (const Want& w : want) {
        CBtnMenu* b = Button(w.name);
        SCOPED_TRACE(w.name);
        EXPECT_EQ(b->locked != 0, w.locked);
        EXPECT_EQ(b->visible != 0, w.visible);
        if (w.slot >= 0) {
            EXPECT_EQ(b->x, rowX + 55 * w.slot);
        }
    }
    // Takes the fillers back: they lose both the lock and the visibility that Layout gave them.
    panel->ResetButtons();
    EXPECT_FALSE(Button("tool6")->locked);
    EXPECT_FALSE(Button("tool6")->visible);
}

TEST_F(PanelTest, ReleaseOrdersRefusesAndReclicks) {
    for (const char* n : {"food0", "food1", "food7"}) panel->ShowButton(n);
    panel->Layout();
    SetNeeded("food1", 1);
    CBtnMenu* food1 = Button("food1");
    CBtnMenu* food0 = Button("food0");
    EXPECT_TRUE(food1->enabled);
    EXPECT_FALSE(food0->enabled);

    ClickAt(food0);  // nobody needs it: refused, nothing broadcast
    // Even a refused click starts the click animation; the result of 0 is what marks the refusal.
    EXPECT_EQ(food0->clicked, 1);
    EXPECT_EQ(food0->clickResult, 0);
    EXPECT_TRUE(listener.got.empty());

    ClickAt(food1);  // orders it
    // A fatal check, because the next lines index the list.
    ASSERT_EQ(listener.got.size(), 1u);
    EXPECT_EQ(listener.got[0].message, (int)ObjectMessage::ItemChosen);
    EXPECT_EQ(listener.got[0].item, "food1");
    EXPECT_EQ(panel->tabs.data[0].chosen, food1);

    ClickAt(food1);  // chosen already: a re-click
    ASSERT_EQ(listener.got.size(), 2u);
    EXPECT_EQ(listener.got[1].message, (int)ObjectMessage::ItemReclicked);

    panel->ClearChoice("FOOD1");  // case-sensitive: no effect
    EXPECT_EQ(panel->tabs.data[0].chosen, food1);
    // With the choice cleared, the next click counts as a fresh order instead of a re-click.
    panel->ClearChoice("food1");
    EXPECT_EQ(panel->tabs.data[0].chosen, nullptr);
    ClickAt(food1);
    ASSERT_EQ(listener.got.size(), 3u);
    EXPECT_EQ(listener.got[2].message, (int)ObjectMessage::ItemChosen);

    SetNeeded("food1", 0);  // no longer needed: disabled, no longer chosen
    EXPECT_FALSE(food1->enabled);
    EXPECT_EQ(food1->state, BTN_OFF);
    EXPECT_EQ(panel->tabs.data[0].chosen, nullptr);
}

// A hidden button keeps a box at (0, 0); a release there clicks nothing.
TEST_F(PanelTest, HiddenButtonsAreNeverClicked) {
    SetNeeded("food7", 1);
    CBtnMenu* hidden = Button("food7");
    // With the button needed and its state set to normal, and the hit test below confirmed, being
    // hidden is the one thing left to stop the click.
    hidden->state = BTN_NORMAL;
    ASSERT_TRUE(hidden->HitTest(0, 0));
    panel->OnMouseDown(1, XY(0, 0));
    panel->OnMouseUp(1, XY(0, 0));
    EXPECT_EQ(hidden->clicked, 0);
    EXPECT_TRUE(listener.got.empty());
}

TEST_F(PanelTest, TabPressSwitchesAndPopsTheRow) {
    panel->ShowButton("tool5");
    panel->ShowButton("tool1");
    panel->Layout();
    SetNeeded("tool5", 2);
    // The second tab starts at 100 + 70 = 170 and is 60 wide, from y 500 to 520, so (175, 505)
    // lies in it. The switch happens on the press, without waiting for the release.
    panel->OnMouseDown(1, XY(175, 505));  // inside the second tab
    EXPECT_EQ(panel->currentTab, 1);
    EXPECT_EQ(Button("tool5")->clicked, 1);
    EXPECT_EQ(Button("tool1")->clicked, 0);  // disabled: no pop
    panel->OnMouseUp(1, XY(700, 100));       // released elsewhere: still switched
    EXPECT_EQ(panel->currentTab, 1);

    // A disabled button shows the pressed look while held and goes off on release.
    CBtnMenu* t1 = Button("tool1");
    panel->OnMouseDown(1, XY(t1->x, t1->y));
    EXPECT_EQ(t1->state, BTN_PRESSED);
    // tool1 stands in slot 1 at x 215 and is 40 wide. The release at 315 falls in the gap between
    // slot 2, ending at 310, and slot 3, starting at 325.
    panel->OnMouseUp(1, XY(t1->x + 100, t1->y));
    EXPECT_EQ(t1->state, BTN_OFF);

    // Switches to the tab that owns the button and starts its pop, although food1 was neither
    // shown nor needed here.
    panel->SelectButton("food1");
    EXPECT_EQ(panel->currentTab, 0);
    EXPECT_EQ(Button("food1")->clicked, 1);
}

TEST_F(PanelTest, ClickAnimationSwellsAndSettles) {
    CBtnMenu* b = Button("food1");
    b->Show();
    b->SetClicked();
    const int d = b->clickDuration;
    // Update takes an absolute time. The first call after SetClicked moves clicked from 1 to 2 and
    // starts the curve at this time.
    b->Update(10000, 1.0f);
    EXPECT_EQ(b->clicked, 2);
    EXPECT_NEAR(b->clickScale, 0.95f, 0.002f);  // the curve's point for 0.95, cut to whole ms
    float peak = 0.0f;
    // Starts again at 10000, so the first pass adds no elapsed time. The limit of twice the
    // duration ends the test if the animation never finishes.
    for (int t = 10000; b->clicked == 2; t += 25) {
        b->Update(t, 1.0f);
        peak = std::max(peak, b->clickScale);
        ASSERT_LT(t, 10000 + 2 * d);
    }
    EXPECT_GE(peak, 1.25f);
    EXPECT_LE(peak, 1.31f);
    EXPECT_NEAR(b->clickScale, 1.0f, 0.05f);
}

TEST_F(PanelTest, SetButtonAddsOrReloads) {
    // The panel was built from a file without a bottle section. The new text and the freed ini
    // data let SetButton find it.
    Write("data/interface/food.ini", ButtonFile(8, "food") + "[bottle]\r\nsprNormal=b.tga\r\nname=bottle\r\n");
    iniFreeAll();
    // A last field of 1 puts a new button at the head of the tab that holds food2 and keeps food2;
    // the 0 used further down loads the section into the existing button instead.
    MenuItemRecord add{"food2", "bottle", 1};
    panel->SetButton(add);
    EXPECT_STREQ(panel->tabs.data[0].firstButton->name, "bottle");
    EXPECT_NE(Button("food2"), nullptr);
    MenuItemRecord reload{"food3", "bottle", 0};
    panel->SetButton(reload);
    EXPECT_EQ(Button("food3"), nullptr);  // the button now carries the bottle
    // No tab holds this name, so no chain may change.
    MenuItemRecord none{"nothing", "bottle", 1};
    const CBtnMenu* head = panel->tabs.data[1].firstButton;
    panel->SetButton(none);
    EXPECT_EQ(panel->tabs.data[1].firstButton, head);
}

TEST(BuildingMenu, ChainFromTheMenuFile) {
    Write("data/menu_a.ini",
          "[main]\r\nx=0\r\ny=0\r\n[button00]\r\nname=milk\r\n[button01]\r\nname=Hay\r\n[bottle]\r\nname=bottle\r\n");
    Write("data/menu_empty.ini", "[main]\r\nx=5\r\ny=6\r\n[button00]\r\nname=\r\n[button01]\r\nname=late\r\n");
    iniFreeAll();
    // The host is declared before both menus, which take its address, so it outlives them.
    CBuilding host("none.ini", nullptr, nullptr, "store", 200, 100, 0);
    // The size must be set before the menu is built, because the centre is worked out in the
    // constructor: 200 + 40 / 2 = 220 and 100 + 30 / 2 = 115.
    host.xs = 40;
    host.ys = 30;
    CBuildingMenu menu(&host, "data/menu_a.ini");
    EXPECT_EQ(menu.centreX, 220);
    EXPECT_EQ(menu.centreY, 115);
    ASSERT_NE(menu.firstButton, nullptr);
    EXPECT_STREQ(menu.firstButton->name, "Hay");
    EXPECT_EQ(menu.firstButton->state, BTN_OFF);

    // Lock and unlock messages carry the name as a plain string pointer, and it matches without
    // regard to case.
    menu.OnMessage(MENU_MSG_LOCK_ITEM, reinterpret_cast<intptr_t>("HAY"));
    EXPECT_TRUE(menu.FindItem("hay")->locked);
    menu.OnMessage(MENU_MSG_UNLOCK_ITEM, reinterpret_cast<intptr_t>("hay"));
    EXPECT_FALSE(menu.FindItem("hay")->locked);

    MenuItemRecord unknown{"straw", "bottle", 1};
    menu.OnMessage(MENU_MSG_SET_ITEM, reinterpret_cast<intptr_t>(&unknown));
    EXPECT_STREQ(menu.firstButton->name, "Hay");
    MenuItemRecord add{"milk", "bottle", 1};
    menu.OnMessage(MENU_MSG_SET_ITEM, reinterpret_cast<intptr_t>(&add));
    EXPECT_STREQ(menu.firstButton->name, "bottle");
    EXPECT_NE(menu.FindItem("milk"), nullptr);

    menu.OnMessage(MENU_MSG_HERO_ITEM, reinterpret_cast<intptr_t>("Hay"));
    EXPECT_STREQ(menu.carriedItem, "Hay");

    CBuildingMenu empty(&host, "data/menu_empty.ini");
    // The first button has no name, which ends the reading, so the named one after it is not
    // added.
    EXPECT_EQ(empty.firstButton, nullptr);
    // A file x of 5 gives 200 + 5, with no half width added; the x of 0 in the other file gave the
    // host's middle.
    EXPECT_EQ(empty.centreX, 205);
}

}  // namespace
