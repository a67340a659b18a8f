// The dialog pattern in headless steps: fade in, answers only while shown,
// Esc, fade out and removal, for every dialog of the menus.
#include <cstring>
#include <string>

#include "engine/gr/font.h"
#include "frontend/confirm_dialogs.h"
#include "frontend/player_menus.h"
#include "frontend/setup_dialogs.h"
#include "game/game_progress.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

struct DialogCase {
    const char* name;
    UIMenuDialog* (*make)();
    int fadeInMs, fadeOutMs;
    const char* focusAtOpening;  // "" when the pattern sets none
};

const DialogCase kDialogs[] = {
    {"MENU_EXIT", [] { return (UIMenuDialog*)new UIMenuExitConfirm(); }, 500, 500, "mec_cancel"},
    {"MENU_ABORTCONF", [] { return (UIMenuDialog*)new UIMenuGameAbortConfirm(); }, 500, 500, "mga_cancel"},
    {"MENU_LVLRSTRT", [] { return (UIMenuDialog*)new UIMenuLevelRestartConfirm(); }, 500, 500, "mlr_cancel"},
    {"MENU_PLAYER_DEL", [] { return (UIMenuDialog*)new UIMenuPlayerConfirm(); }, 100, 100, "mpd_cancel"},
    {"MENU_OPTIONS", [] { return (UIMenuDialog*)new UIMenuOptions(); }, 500, 400, "mo_ok"},
    {"MENU_SCORES", [] { return (UIMenuDialog*)new UIMenuScores(); }, 500, 400, "ms_ok"},
    {"MENU_PLAYER", [] { return (UIMenuDialog*)new UIMenuPlayer(); }, 200, 200, "mp_ok"},
};

class Dialogs : public FrontTest {};

TEST_F(Dialogs, FadeInAnswerFadeOutRemoval) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        EmptyController();
        UIMenuDialog* d = c.make();
        ctl->AddChild(d);
        ASSERT_STREQ(d->name, c.name);
        EXPECT_EQ(d->fadeInMs, c.fadeInMs);
        EXPECT_EQ(d->fadeOutMs, c.fadeOutMs);
        ASSERT_NE(d->Focused(), nullptr);
        EXPECT_STREQ(d->Focused()->name, c.focusAtOpening);
        EXPECT_EQ(d->Focused()->state, 2);  // Enter right after the fade-in answers with it

        // Esc while fading in is lost.
        Step();
        Key(27);
        EXPECT_EQ(d->state, 0);
        // Half way the dialog is half transparent.
        StepMs(c.fadeInMs / 2 - 25);
        EXPECT_EQ(d->colour.a, (int)(c.fadeInMs / 2 / (double)c.fadeInMs * 255.0));
        StepMs(c.fadeInMs / 2);
        ASSERT_EQ(d->state, 1);
        EXPECT_EQ(d->colour.a, 255);

        Key(27);  // the cancel (or closing) command: the controller starts the fade-out
        ASSERT_EQ(ctl->FindChild(c.name), d);
        EXPECT_EQ(d->state, 2);
        StepMs(c.fadeOutMs - 25);
        ASSERT_EQ(ctl->FindChild(c.name), d);
        EXPECT_LT(d->colour.a, 255 / 4 + 1);
        Step();
        EXPECT_EQ(ctl->FindChild(c.name), nullptr);
    }
}

TEST_F(Dialogs, DialogNobodyRemovesKeepsAskingAndStaysInvisible) {
    UIMenu_Controller* c = EmptyController();
    // A plain parent that ignores every command.
    UIWnd holder;
    auto* d = new UIMenuExitConfirm();
    holder.AddChild(d);
    d->FadeOut();
    for (int i = 0; i < 30; ++i) d->Update(25);
    EXPECT_EQ(d->state, 2);
    EXPECT_EQ(d->timerMs, d->fadeOutMs);
    EXPECT_EQ(d->colour.a, 0);
    (void)c;
}

TEST_F(Dialogs, ExitDialogDarkensTheScreensBelow) {
    EmptyController();
    auto* d = new UIMenuExitConfirm();
    ctl->AddChild(d);
    // Only the veil counts here: a white scene, then one draw of the dialog.
    auto veilAtCorner = [&]() {
        grFillRect(0, 0, 800, 600, sColor(0xFFFFFFFFu));
        d->Draw();
        int w = 0, h = 0;
        grPresent();
        const uint16_t* px = platHeadlessFrame(&w, &h);
        return px ? (int)(px[0] >> 11) : -1;  // red of the top-left pixel, 0..31
    };
    const int white = veilAtCorner();  // state 0, timer 0: no veil
    StepMs(500);
    const int shown = veilAtCorner();
    EXPECT_EQ(white, 31);
    // 196 of 256 towards black: about a quarter of the red is left.
    EXPECT_GE(shown, 6);
    EXPECT_LE(shown, 8);
    auto* other = new UIMenuGameAbortConfirm();
    EmptyController();
    ctl->AddChild(other);
    StepMs(500);
    grFillRect(0, 0, 800, 600, sColor(0xFFFFFFFFu));
    other->Draw();
    grPresent();
    int w = 0, h = 0;
    const uint16_t* px = platHeadlessFrame(&w, &h);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0] >> 11, 31);  // the abort dialog does not darken
}

TEST_F(Dialogs, DeleteDialogOpensWithTheButtonUnderTheMouseActive) {
    EmptyController();
    // Where the sample layout puts "mpd_ok".
    const int okX = 240 + 75, okY = 330 + 22;
    const bool ownCursor = g_cursor == nullptr;
    if (ownCursor) CreateGameCursor();
    ASSERT_NE(g_cursor, nullptr);
    g_cursor->x = (int16_t)okX;
    g_cursor->y = (int16_t)okY;
    auto* d = new UIMenuPlayerConfirm();
    ctl->AddChild(d);
    ASSERT_NE(d->Focused(), nullptr);
    EXPECT_STREQ(d->Focused()->name, "mpd_ok");
    EXPECT_EQ(d->FindChild("mpd_cancel")->state, 1);
    if (ownCursor) g_cursor->Destroy();
}

TEST_F(Dialogs, DifficultyChoiceIsStoredAndStartsTheGameAfterTheFade) {
    MakePlayer("Ann");
    static int made = 0;
    static UIWnd* game = nullptr;
    static int fresh = 0;
    made = 0;
    game = nullptr;
    fresh = 0;
    g_frontGameHooks.createGame = [] {
        ++made;
        game = new UIWnd();
        game->SetName("CGAME");
        return game;
    };
    g_frontGameHooks.runningGame = [] { return game; };
    g_frontGameHooks.forgetGame = [] { game = nullptr; };
    g_frontGameHooks.setFreshStart = [](UIWnd*, int v) { fresh = v; };
    EmptyController();
    uiSendCommand(ctl, "mm_start");
    auto* d = dynamic_cast<UIMenuSelectDifficultyDlg*>(Top());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FindChild("msd_normal")->state, 0);  // normal is chosen at first
    EXPECT_TRUE(IsChildEnabled(d, "text_normal"));
    EXPECT_FALSE(IsChildEnabled(d, "text_expert"));
    uiSendCommand(d, "msd_expert");  // still fading in: lost
    EXPECT_EQ(d->FindChild("msd_expert")->state, 1);
    StepMs(500);
    ClickChild(d, "msd_expert");
    EXPECT_EQ(d->FindChild("msd_expert")->state, 0);
    EXPECT_EQ(d->FindChild("msd_normal")->state, 1);
    EXPECT_TRUE(IsChildEnabled(d, "text_expert"));
    EXPECT_FALSE(IsChildEnabled(d, "text_normal"));
    ClickChild(d, "msd_ok");
    EXPECT_EQ(d->state, 2);
    int32_t mode = -1;
    profileGetInt("Ann", "ModeGame", &mode, 0, 1, -1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(g_progress.mode, 1);
    StepMs(475);
    EXPECT_EQ(made, 0);
    // Its last frame, presented before the level is made, is all black
    // whatever lies below.
    grFillRect(0, 0, 800, 600, sColor(0xFFFFFFFFu));
    Step();
    int fw = 0, fh = 0;
    const uint16_t* px = platHeadlessFrame(&fw, &fh);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(Top(), game);
    // The next start goes ahead without asking.
    uiSendCommand(ctl, "mm_start");
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
}

TEST_F(Dialogs, DifficultyEscLeavesAtOnceWithoutChoosing) {
    MakePlayer("Ann");
    EmptyController();
    uiSendCommand(ctl, "mm_start");
    ASSERT_EQ(TopName(), "MENU_SEL_DFCLTY");
    Step();
    Key(27);  // the dialog removes itself from inside its key handler
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
    EXPECT_EQ(ctl->PendingDeletes(), 0);
    int32_t mode = -1;
    profileGetInt("Ann", "ModeGame", &mode, 0, 1, -1);
    EXPECT_EQ(mode, -1);
    uiSendCommand(ctl, "mm_start");
    EXPECT_EQ(TopName(), "MENU_SEL_DFCLTY");  // asked again
}

TEST_F(Dialogs, DifficultyConfirmedUntouchedIsNormalAndEscInTheFadeOutStartsNothing) {
    MakePlayer("Ann");
    static int made = 0;
    made = 0;
    g_frontGameHooks.createGame = [] {
        ++made;
        return (UIWnd*)nullptr;
    };
    EmptyController();
    uiSendCommand(ctl, "mm_start");
    auto* d = dynamic_cast<UIMenuSelectDifficultyDlg*>(Top());
    ASSERT_NE(d, nullptr);
    StepMs(500);
    ASSERT_EQ(d->state, 1);
    ClickChild(d, "msd_normal");  // already chosen: it takes no click
    EXPECT_EQ(d->FindChild("msd_normal")->state, 0);
    EXPECT_EQ(d->FindChild("msd_expert")->state, 1);
    ClickChild(d, "msd_ok");
    ASSERT_EQ(d->state, 2);
    int32_t mode = -1;
    profileGetInt("Ann", "ModeGame", &mode, 0, 1, -1);
    EXPECT_EQ(mode, 0);
    Step(4);
    Key(27);  // half way through the fade-out: gone at once, no game
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
    StepMs(500);
    EXPECT_EQ(made, 0);
    // The mode is stored: the next start asks no more.
    EXPECT_EQ(uiSendCommand(ctl, "mm_start"), 1);
    EXPECT_EQ(ctl->FindChild("MENU_SEL_DFCLTY"), nullptr);
}

TEST_F(Dialogs, ScoresShowTheStoredRows) {
    for (int r = 1; r <= 10; ++r) {
        char key[16];
        std::snprintf(key, sizeof(key), "name_%d", r);
        const std::string name = r == 2 ? std::string("\xC0\xE1") : "Row" + std::to_string(r);
        if (r != 10) profileScoresWriteString("default", key, name.c_str());
        std::snprintf(key, sizeof(key), "scores_%d", r);
        if (r != 10) profileScoresWriteInt("default", key, 1000 * (11 - r));
    }
    EmptyController();
    auto* s = new UIMenuScores();
    ctl->AddChild(s);
    EXPECT_EQ(s->rowScores[0], 10000);
    EXPECT_EQ(s->rowScores[8], 2000);
    EXPECT_EQ(std::u16string(s->rowNames[0]), u"Row1");
    EXPECT_EQ(s->rowNames[1][0], (char16_t)0xC0);  // the stored code, no code page
    EXPECT_EQ(s->rowNames[1][1], (char16_t)0xE1);
    EXPECT_EQ(s->rowNames[9][0], 0);  // a missing row: empty and 0
    EXPECT_EQ(s->rowScores[9], 0);
    EXPECT_EQ(s->namesX, 250);
    EXPECT_NE(s->scoresFont, nullptr);
    Step(3);  // draws the rows
}

TEST_F(Dialogs, ScoresAndPlayersLayoutNumbersAtTheLimitsAreHeld) {
    // A copy of the sample's menu folder with the row layout pushed to the
    // int limits: rows at v_space * 9 + names_y overflowed before.
    std::error_code ec;
    fs::remove("data/menu", ec);
    fs::copy(fs::path(PARKGAME_SAMPLE_OUT) / "data" / "menu", "data/menu", fs::copy_options::recursive);
    platResolverFlush();
    iniFreeAll();
    for (const char* v : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(v);
        for (const char* key : {"names_x", "names_y", "scores_x", "v_space"}) {
            iniWriteString("data/menu/scores.ini", "ms_additional", key, v);
            iniWriteString("data/menu/player.ini", "mp_additional", key, v);
        }
        for (const char* key : {"xs", "ys", "xalign", "yalign"}) iniWriteString("data/menu/player.ini", "mp_player", key, v);
        profileSelectPlayer("Ann");
        EmptyController();
        auto* s = new UIMenuScores();
        ctl->AddChild(s);
        const int32_t want = v[0] == '-' ? -32768 : 32767;
        EXPECT_EQ(s->namesX, want);
        EXPECT_EQ(s->namesY, want);
        EXPECT_EQ(s->rowSpacing, want);
        Step(3);  // draws the rows (the sanitizer build checks the sums)
        ctl->RemoveChild(s);
        auto* p = new UIMenuPlayer();
        ctl->AddChild(p);
        Step(3);
        ctl->RemoveChild(p);
    }
}

// Every button of the front door sounds when the pointer reaches it and
// when it is pressed, with sounds the game has.
TEST_F(Dialogs, FrontDoorButtonsNameSoundsTheGameHas) {
    const struct {
        const char* ini;
        std::vector<const char*> buttons;
    } layouts[] = {
        {"data/menu/main.ini", {"mm_start", "mm_player", "mm_options", "mm_scores", "mm_help", "mm_exit"}},
        {"data/menu/options.ini", {"mo_sound", "mo_music", "mo_screenmode", "mo_tips", "mo_ok"}},
        {"data/menu/player.ini", {"mp_player", "mp_create", "mp_delete", "mp_ok"}},
        {"data/menu/player_create.ini", {"mpc_create"}},
        {"data/menu/player_delete.ini", {"mpd_ok", "mpd_cancel"}},
        {"data/menu/scores.ini", {"ms_ok"}},
        {"data/menu/select_difficulty_dlg.ini", {"msd_normal", "msd_expert", "msd_ok"}},
        {"data/menu/exitconfirm.ini", {"mec_ok", "mec_cancel"}},
        {"data/menu/gameabortconfirm.ini", {"mga_ok", "mga_cancel"}},
        {"data/menu/levelrestartconfirm.ini", {"mlr_ok", "mlr_cancel"}},
        {"data/help/helpm.ini", {"prev", "next", "back"}},
    };
    for (const auto& l : layouts)
        for (const char* b : l.buttons) {
            for (const char* key : {"sndNormalActive", "sndActivePress"}) {
                const std::string sound = iniGetString(l.ini, b, key, "");
                EXPECT_FALSE(sound.empty()) << l.ini << " [" << b << "] " << key;
                EXPECT_LT(sound.size(), sizeof(UIWnd::sndNormalActive)) << sound;
                EXPECT_STRNE(iniGetString("data/snd/sound.ini", sound.c_str(), "name", ""), "") << sound;
            }
        }
}

// Words stand one space apart: the space of every font (half its line
// height) is the face's own, which the no-break space carries.
TEST_F(Dialogs, FontsSpaceWordsByTheFacesOwnSpace) {
    for (const char* name : {"data/fonts/menu.tga", "data/fonts/small.tga", "data/fonts/large.tga"}) {
        CGraphFont* f = grLoadFont(name, nullptr);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_GT(grGetTextWidth(f, u" ", -1), 0) << name;
        EXPECT_EQ(grGetTextWidth(f, u" ", -1), grGetTextWidth(f, u"\u00A0", -1)) << name;
        grReleaseFont(f);
    }
}

}  // namespace
