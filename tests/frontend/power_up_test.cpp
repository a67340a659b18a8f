// The power-up screen on the sample's board and on a board of the tests'
// own: the item states from the profile, the 40 ms rest of the pointer,
// the overlay behind the manual and the dialog, a click behind the manual,
// cancel and select with the saved purchase, continue, a visit with
// nothing to choose, the dialog's removal with the screen, and a golden
// frame of the board.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/helpers.h"
#include "engine/util/str.h"
#include "frontend/front_ui.h"
#include "frontend/frame9.h"
#include "frontend/shine_play.h"
#include "frontend/star_rotate.h"
#include "frontend/power_up_dialogs.h"
#include "frontend/power_up_screen.h"
#include "game/game_progress.h"
#include "tests/frontend/front_fixture.h"
#include "tests/frontend/golden_png.h"

using namespace fronttest;

namespace {

namespace fs = std::filesystem;

class PowerUpTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        RandomSeed = RANDOM_SEED_INITIAL;
        StartPlayer("Ann");
    }

    static void AtLevel(int level, const std::vector<const char*>& owned) {
        profileSetInt("CUR", "LEVEL", level);
        g_progress.level = level;
        g_progress.purchases.Free();
        for (const char* name : owned) {
            PurchaseRecord r;
            strCopyN(r.name, name, sizeof(r.name));
            r.add_draw = 7;
            g_progress.AddPurchase(r);
        }
    }

    CPowerUp* Open() {
        auto* s = new CPowerUp();
        ctl->AddChild(s);
        return s;
    }
    // Past the manual: its OK pressed, the overlay cleared.
    CPowerUp* OpenPastManual() {
        CPowerUp* s = Open();
        Step(2);
        EXPECT_NE(s->manual, nullptr);
        ClickChild(s->manual, "OK");
        Step(60);
        EXPECT_EQ(s->manual, nullptr);
        EXPECT_EQ(s->overlayAlpha, 0);
        return s;
    }
    // The pointer rests on the item's button until the hover pass has run.
    void Rest(CPowerUp* s, int item) {
        MoveTo(s->items[item].x + 10, s->items[item].y + 10);
        Step(2);
    }
    static std::u16string Text(UIWnd* s, const char* child) {
        UIWnd* w = s->FindChild(child);
        return w ? std::u16string(w->text) : u"<none>";
    }
    CPowerUpDesc* Dialog() { return dynamic_cast<CPowerUpDesc*>(Top()); }
    void ClickDialog(const char* button) {
        CPowerUpDesc* d = Dialog();
        ASSERT_NE(d, nullptr);
        ClickChild(d, button);
    }
};

// A board of the test's own, beside the sample's pictures and popups.
class OwnBoardTest : public PowerUpTest {
protected:
    void SetUp() override {
        PowerUpTest::SetUp();
        const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT) / "data/interface";
        OwnDataFolder("interface");
        fs::create_directories("data/interface/powerup");
        for (const auto& e : fs::directory_iterator(sample / "powerup"))
            fs::create_symlink(e.path(), fs::path("data/interface/powerup") / e.path().filename());
        fs::remove("data/interface/powerup/powerup.ini");
        platResolverFlush();
    }
    static void Board(const std::string& items) {
        const std::string p = "data/interface/powerup/";
        WriteText(p + "powerup.ini", "[main]\r\nsprBtnFillDisabled=" + p + "fill_disabled.tga\r\nsprBtnFillNormal=" + p +
                                         "fill_normal.tga\r\n\r\n[desc_mini1]\r\ntype=text\r\n\r\n"
                                         "[continue]\r\ntype=sprite\r\nx=300\r\ny=500\r\nxs=100\r\nys=40\r\n\r\n" +
                                         items);
        iniFreeAll();
    }
    static std::string Item(int n, const char* name, const char* more, std::string pos = "") {
        if (pos.empty()) pos = std::to_string(20 + 100 * n) + " 20";
        return "[" + std::string("powerup0") + std::to_string(n) + "]\r\nsprOn=data/interface/powerup/fill_on.tga\r\nname=" +
               name + "\r\npos=" + pos + "\r\nnameControlDesc=desc_mini1\r\n" + more + "\r\n";
    }
};

TEST_F(OwnBoardTest, ItemStatesFollowTheProfileAndTheLevel) {
    Board(Item(0, "a", "IsEnabled=-1") + Item(1, "b", "IsEnabled=0\r\nLevelEnabled=5") +
          Item(2, "c", "") +  // no IsEnabled: item 0 must be owned first
          Item(3, "", "IsEnabled=-1\r\nLevelEnabled=99") +  // no name: owned
          Item(4, "e", "IsEnabled=7") +                     // names no earlier item
          Item(5, "f", "IsEnabled=3") + "[powerup06]\r\nname=g\r\n");  // no sprOn: the list ends
    const struct {
        int level;
        std::vector<const char*> owned;
        std::vector<int> states;
    } cases[] = {
        {4, {}, {1, 0, 0, 4, 0, 1}},
        {4, {"a"}, {4, 0, 1, 4, 0, 1}},
        {5, {"a"}, {4, 1, 1, 4, 0, 1}},  // LevelEnabled equals the level
        {5, {"b", "f"}, {1, 4, 0, 4, 0, 4}},  // owned whatever it needs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        AtLevel(c.level, c.owned);
        CPowerUp* s = Open();
        ASSERT_EQ(s->items.count, 6);
        int available = 0;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(s->items[i].state, c.states[i]) << "item " << i;
            available += c.states[i] == 1;
        }
        int chain = 0;
        for (ShinePlay* sh = s->shines; sh; sh = sh->prev) ++chain;
        EXPECT_EQ(chain, available);
        ctl->RemoveChild(s);
    }
}

TEST_F(OwnBoardTest, AVisitWithNothingToChooseShowsContinueOnceTheManualCloses) {
    // The owned item stands far outside any screen: kept to the screen's
    // number range, never an overflow.
    Board(Item(0, "a", "IsEnabled=-1\r\nLevelEnabled=9") + Item(1, "b", "IsEnabled=-1", "99999999999 -99999999999"));
    AtLevel(4, {"b"});
    CPowerUp* s = Open();
    ASSERT_EQ(s->items.count, 2);
    EXPECT_EQ(s->items[1].x, 32767);
    EXPECT_EQ(s->items[1].y, -32768);
    EXPECT_EQ(IsChildEnabled(s, "continue"), 0);
    Step(2);
    ClickChild(s->manual, "OK");
    Step(1);
    EXPECT_EQ(s->manual, nullptr);
    EXPECT_EQ(IsChildEnabled(s, "continue"), 1);
    EXPECT_EQ(s->FindChild("continue")->state, 1);
    uiSendCommand(s, "continue");
    StepMs(2000);
    EXPECT_EQ(s->IsFinished(), 1);
    EXPECT_EQ(g_progress.purchases.count, 1);  // nothing bought on this visit
    EXPECT_EQ(ProgressReadLevelInt(4, "PassPowerUp", 0), 0);
}

// The sample's board: twelve named upgrades in groups of three, every
// picture, text and widget there, and glints and stars that animate.
TEST_F(PowerUpTest, TheSampleBoardHasEverythingItNames) {
    AtLevel(4, {});
    CPowerUp* s = Open();
    static const char* const kLines[4] = {"minigame", "harisma", "boots", "stuff"};
    ASSERT_EQ(s->items.count, 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const PowerUpItem& it = s->items[i];
        EXPECT_EQ(std::string(it.name), std::string("upgrade_") + kLines[i / 3] + std::to_string(i % 3 + 1));
        EXPECT_EQ(it.prerequisite, i % 3 == 0 ? -1 : i - 1);
        for (CSprite* p : {it.sprDisabled, it.sprNormal, it.sprActive, it.sprOn, it.sprDesc}) EXPECT_NE(p, nullptr);
        EXPECT_NE(it.descMini[0], 0);
        EXPECT_NE(it.descFull[0], 0);
        EXPECT_NE(s->FindChild(it.nameControlDesc), nullptr);
    }
    EXPECT_NE(s->accessDeniedText[0], 0);
    for (CSprite* p : {s->sprBack, s->sprPowerUp, s->sprBtnFillDisabled, s->sprBtnFillNormal, s->sprBtnFillActive,
                       s->sprBtnFillPress, s->sprBtnFillOn})
        EXPECT_NE(p, nullptr);
    for (const char* title : {"title_minigame", "title_harisma", "title_boots", "title_stuff"})
        EXPECT_NE(Text(s, title), u"") << title;
    EXPECT_EQ(s->GetChildCount(), 10);  // nine widgets and the manual
    ASSERT_NE(s->stars, nullptr);
    ASSERT_GT(s->stars->stars.count, 0);
    for (const StarRotate::Star& st : s->stars->stars) EXPECT_GE(grGetImageCount(st.sprite), 2);
    ASSERT_NE(s->shines, nullptr);
    EXPECT_GE(grGetImageCount(s->shines->sprShine), 2);
    EXPECT_GT(s->shines->particles[0].alpha, 0.0f);
    ASSERT_NE(s->manual, nullptr);
    EXPECT_NE(s->manual->FindChild("OK"), nullptr);
    EXPECT_NE(Text(s->manual, "manual"), u"");
    CFrame9* f = s->manual->frame;
    for (CSprite* p : {f->sprLeftDown, f->sprLeftUp, f->sprMiddle, f->sprMiddleDown, f->sprMiddleLeft,
                       f->sprMiddleRight, f->sprRightDown, f->sprRightUp, f->sprMiddleUp})
        EXPECT_NE(p, nullptr);
    CPowerUpDesc d(s->items[0].descFull, s->items[0].sprDesc, s->sprBtnFillOn);
    EXPECT_EQ(d.GetChildCount(), 14);
    EXPECT_NE(d.descX, 0);
    EXPECT_GE(grGetImageCount(d.shine->sprShine), 2);
    EXPECT_NE(d.frame->sprMiddle, nullptr);
}

TEST_F(PowerUpTest, TheOverlayHoldsBehindTheManualAndClearsAfterOK) {
    AtLevel(4, {});
    CPowerUp* s = Open();
    ASSERT_EQ(s->items.count, 12);
    EXPECT_EQ(ctl->Focused(), s);
    Step(1);
    EXPECT_EQ(s->overlayAlpha, 250);
    EXPECT_EQ(s->manual->alpha, 30);
    Step(26);
    EXPECT_EQ(s->overlayAlpha, 120);
    EXPECT_EQ(s->overlayState, -1);
    EXPECT_EQ(s->manual->alpha, 255);
    Step(10);
    EXPECT_EQ(s->overlayAlpha, 120);
    ClickChild(s->manual, "OK");
    EXPECT_EQ(s->manual->result, 1);
    Step(1);
    EXPECT_EQ(s->manual, nullptr);
    EXPECT_EQ(s->overlayState, 1);
    Step(24);
    EXPECT_EQ(s->overlayAlpha, 0);
}

TEST_F(PowerUpTest, AClickWhileTheManualIsOpenOpensNothingBehindIt) {
    AtLevel(4, {});
    CPowerUp* s = Open();
    Step(2);
    Rest(s, 0);
    ASSERT_EQ(s->items[0].state, POWER_UP_HOVERED);  // the board follows the pointer
    Click(s->items[0].x + 10, s->items[0].y + 10);
    Step(1);
    EXPECT_EQ(ctl->GetChildCount(), 1);
    EXPECT_EQ(s->descDialog, nullptr);
    EXPECT_EQ(s->items[0].state, POWER_UP_HOVERED);
    EXPECT_NE(s->manual, nullptr);
}

TEST_F(PowerUpTest, TheItemsFollowThePointerOnlyAfterItRestsFor40ms) {
    AtLevel(4, {"upgrade_boots1"});
    CPowerUp* s = OpenPastManual();
    // An item bought on an earlier visit speaks for its group at every pass.
    EXPECT_EQ(s->items[6].state, POWER_UP_OWNED);
    EXPECT_EQ(Text(s, "desc_mini3"), std::u16string(s->items[6].descMini));
    const int x = s->items[3].x + 5, y = s->items[3].y + 5;
    EXPECT_EQ(Text(s, "desc_mini2"), std::u16string(s->items[3].descMini));  // the group's head when nothing is hovered
    // Moving on every step over the item: 25 ms after each move no pass
    // has run yet.
    for (int i = 0; i < 6; ++i) {
        MoveTo(x + i, y);
        Step(1);
        EXPECT_EQ(s->items[3].state, POWER_UP_AVAILABLE) << i;
    }
    Step(1);  // 50 ms of rest
    EXPECT_EQ(s->items[3].state, POWER_UP_HOVERED);
    // A locked item under the pointer says so.
    Rest(s, 4);
    EXPECT_EQ(s->items[3].state, POWER_UP_AVAILABLE);
    EXPECT_EQ(Text(s, "desc_mini2"), std::u16string(s->accessDeniedText));
    EXPECT_FALSE(std::u16string(s->accessDeniedText).empty());
}

TEST_F(PowerUpTest, CancelBuysNothingAndSelectBuysTheOneItem) {
    AtLevel(4, {});
    CPowerUp* s = OpenPastManual();
    Rest(s, 3);
    Click(s->items[3].x + 10, s->items[3].y + 10);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(s->descDialog, Dialog());
    EXPECT_EQ(s->items[3].state, POWER_UP_PRESSED);
    EXPECT_EQ(std::u16string(Dialog()->FindChild("desc")->text), std::u16string(s->items[3].descFull));
    Step(30);
    EXPECT_EQ(s->overlayAlpha, 120);  // darkened behind the dialog, and holding
    EXPECT_EQ(s->overlayState, -1);

    ClickDialog("cancel");
    Step(1);
    EXPECT_EQ(ctl->GetChildCount(), 1);
    EXPECT_EQ(ctl->PendingDeletes(), 0);
    EXPECT_EQ(s->descDialog, nullptr);
    EXPECT_EQ(s->overlayState, 1);
    EXPECT_NE(s->moreStars, nullptr);
    EXPECT_EQ(g_progress.purchases.count, 0);
    EXPECT_EQ(ProgressReadLevelInt(4, "PassPowerUp", 0), 0);
    for (int i : {0, 3, 6, 9}) EXPECT_NE(s->items[i].state, POWER_UP_LOCKED) << i;
    EXPECT_EQ(s->items[3].state, POWER_UP_HOVERED);  // the pointer still rests on it
    EXPECT_EQ(IsChildEnabled(s, "continue"), 0);

    Step(30);
    Click(s->items[3].x + 10, s->items[3].y + 10);
    Step(2);
    ClickDialog("select");
    Step(1);
    EXPECT_EQ(ctl->GetChildCount(), 1);
    ASSERT_EQ(g_progress.purchases.count, 1);
    EXPECT_STREQ(g_progress.purchases[0].name, "upgrade_harisma1");
    EXPECT_EQ(g_progress.purchases[0].add_draw, 7);
    EXPECT_EQ(ProgressReadLevelInt(4, "PassPowerUp", 0), 1);
    char saved[256] = {};
    profileGetString("LEVEL04", "UPGRADE00", saved, sizeof(saved));
    EXPECT_STREQ(saved, "upgrade_harisma1 7 0 0 0 0 0");
    EXPECT_EQ(s->items[3].state, POWER_UP_OWNED);
    for (int i : {0, 6, 9}) EXPECT_EQ(s->items[i].state, POWER_UP_LOCKED) << i;
    EXPECT_EQ(s->shines, nullptr);
    EXPECT_EQ(s->choiceMade, 1);
    EXPECT_EQ(IsChildEnabled(s, "continue"), 1);

    // Exactly one purchase a visit: another item opens nothing.
    Rest(s, 0);
    Click(s->items[0].x + 10, s->items[0].y + 10);
    EXPECT_EQ(ctl->GetChildCount(), 1);

    // Continue darkens to black; a second one changes nothing.
    StepMs(1500);
    UIWnd* cont = s->FindChild("continue");
    uiSendCommand(s, "continue");
    EXPECT_EQ(cont->state, 0);
    EXPECT_EQ(s->overlayState, 2);
    Step(10);
    const int alpha = s->overlayAlpha;
    uiSendCommand(s, "continue");
    EXPECT_EQ(s->overlayAlpha, alpha);
    EXPECT_EQ(s->IsFinished(), 0);
    Step(60);
    EXPECT_EQ(s->overlayAlpha, 255);
    EXPECT_EQ(s->IsFinished(), 1);
    EXPECT_EQ(IsChildEnabled(s, "continue"), 1);
    EXPECT_EQ(g_progress.purchases.count, 1);
}

TEST_F(PowerUpTest, AnOpenDialogGoesWithTheScreenEachDeletedOnce) {
    AtLevel(4, {});
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how);
        CPowerUp* s = OpenPastManual();
        Rest(s, 0);
        Click(s->items[0].x + 10, s->items[0].y + 10);
        Step(1);
        ASSERT_EQ(ctl->GetChildCount(), 2);
        if (how == 0) {
            // The level controller removes the screen within a step.
            ctl->Update(0);
            ctl->RemoveChild(s);
            EXPECT_EQ(ctl->GetChildCount(), 0);
            Step(1);
        } else {
            delete ctl;  // shutdown with the dialog open
            ctl = nullptr;
            EmptyController();
        }
        EXPECT_EQ(ctl->GetChildCount(), 0);
    }
}

TEST_F(PowerUpTest, GoldenFrameOfTheBoard) {
    AtLevel(12, {"upgrade_minigame1", "upgrade_boots1", "upgrade_boots2"});
    CPowerUp* s = OpenPastManual();
    Rest(s, 1);
    Step(30);  // a star shows its brightest
    ASSERT_EQ(s->items[1].state, POWER_UP_HOVERED);
    bool updated = false;
    EXPECT_TRUE(goldentest::MatchesGolden(PARKGAME_SOURCE_DIR "/tests/frontend/golden", "power_up_board",
                                          goldentest::BackBuffer(), &updated));
    // The dialog of the hovered item over the darkened board.
    Click(s->items[1].x + 10, s->items[1].y + 10);
    Step(40);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(goldentest::MatchesGolden(PARKGAME_SOURCE_DIR "/tests/frontend/golden", "power_up_dialog",
                                          goldentest::BackBuffer(), &updated));
}

TEST_F(PowerUpTest, GoldenFrameOfTheManual) {
    AtLevel(4, {});
    Open();
    Step(30);
    bool updated = false;
    EXPECT_TRUE(goldentest::MatchesGolden(PARKGAME_SOURCE_DIR "/tests/frontend/golden", "power_up_manual",
                                          goldentest::BackBuffer(), &updated));
}

}  // namespace
