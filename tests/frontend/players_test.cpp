// Players: the name rules of the creation dialog, creating, listing,
// choosing and deleting, and what the profile holds afterwards.
#include <string>

#include "engine/gr/font.h"
#include "frontend/confirm_dialogs.h"
#include "frontend/front_text.h"
#include "frontend/main_menu.h"
#include "frontend/player_menus.h"
#include "game/game_progress.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

// Edit keys inside a typed sequence.
constexpr char16_t kDel = 1, kBack = 2, kLeft = 3, kHome = 4;

class Players : public FrontTest {
protected:
    UIMenuPlayerCreate* OpenCreate() {
        EmptyController();
        auto* d = new UIMenuPlayerCreate();
        ctl->AddChild(d);
        StepMs(500);
        EXPECT_EQ(d->state, 1);
        return d;
    }
    // Characters as typed; the edit keys go down and up as keys (Backspace
    // also sends its character, as a keyboard does).
    void Sequence(const std::u16string& seq) {
        for (char16_t c : seq) {
            switch (c) {
                case kDel: Key(UIKEY_DELETE); break;
                case kLeft: Key(UIKEY_LEFT); break;
                case kHome: Key(UIKEY_HOME); break;
                case kBack:
                    ctl->OnKeyDown(UIKEY_BACK, 1);
                    ctl->OnChar(8, 1);
                    ctl->OnKeyUp(UIKEY_BACK, 1);
                    break;
                default: ctl->OnChar(c, 1);
            }
        }
    }
    static std::u16string Text(UIWnd* d, const char* child) { return d->FindChild(child)->text; }
};

TEST_F(Players, NameRulesForTypedSequences) {
    struct Case {
        const char16_t* typed;
        const char16_t* name;
        bool createShown;
        bool takenShown;
    };
    const Case cases[] = {
        {u" Bob", u"Bob", true, false},                         // never begins with a blank
        {u"Bo  b", u"Bo b", true, false},                       // never two blanks
        {u"Bob\x03 ", u"Bo b", true, false},                    // a blank typed inside the name
        {u"Bo b\x03\x03 ", u"Bo b", true, false},               // nor right before a blank
        {u"ABCDEFGHIJKL", u"ABCDEFGHIJK", true, false},         // eleven characters at most
        {u"ann", u"ann", false, true},                          // taken, in any case of the letters
        {u"Annx\x02", u"Ann", false, true},                     // taken again after a Backspace
        {u"Annx\x03\x01", u"Ann", false, true},                 // ... and after a Delete
        {u"Annx\x04\x01", u"nnx", true, false},                 // Delete of the first letter
        {u"Bob ", u"Bob ", false, false},                       // ends with a blank: no create
        {u"A b\x04\x01", u" b", false, false},                   // Delete leaves a leading blank
        {u"Bo x b\x03\x03\x03\x01", u"Bo  b", false, false},      // Delete joins two blanks
        {u"Bo x b\x03\x03\x02", u"Bo  b", false, false},          // ... and so does Backspace
        {u"Bob x", u"Bob x", true, false},
        {u"A[b]=c%d_e", u"Abcde", true, false},                 // never [ ] = % (nor _ of the list)
        {u"\x7f\x09Zed\x1b", u"Zed", true, false},              // no control characters
        {u"\u0410b", u"b", true, false},                        // 192 is not in the sample's list
    };
    MakePlayer("Ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)).c_str());
        UIMenuPlayerCreate* d = OpenCreate();
        Sequence(c.typed);
        EXPECT_EQ(Text(d, "mpc_newname"), std::u16string(c.name));
        EXPECT_EQ(IsChildEnabled(d, "mpc_create") != 0, c.createShown);
        EXPECT_EQ(IsChildEnabled(d, "enterother_str") != 0, c.takenShown);
        if (c.takenShown) {
            // The message names the typed name; its format is filled by the
            // game, never by printf.
            const std::u16string msg = Text(d, "enterother_str");
            EXPECT_NE(msg.find(c.name), std::u16string::npos);
            EXPECT_EQ(msg.find(u"%s"), std::u16string::npos);
        }
    }
}

TEST_F(Players, RulesAcceptStoredCodesFromTheAllowedList) {
    const char16_t allowed[] = {u'a', u'b', u' ', (char16_t)192, u'[', (char16_t)0x100, (char16_t)0x15B, 0};
    EXPECT_EQ(FrontStoredCharCode(0x410), 192u);
    EXPECT_EQ(FrontStoredCharCode(200), 200u);
    EXPECT_TRUE(PlayerNameAccepts(u"a", 1, 192, allowed));
    EXPECT_FALSE(PlayerNameAccepts(u"a", 1, '[', allowed));  // even when the data lists it
    // A code beyond a byte would be stored as its low byte: 0 or '['.
    EXPECT_FALSE(PlayerNameAccepts(u"a", 1, 0x100, allowed));
    EXPECT_FALSE(PlayerNameAccepts(u"a", 1, 0x15B, allowed));
    EXPECT_FALSE(PlayerNameAccepts(u"a", 1, 'c', allowed));
    EXPECT_FALSE(PlayerNameAccepts(u"", 0, ' ', allowed));
    EXPECT_FALSE(PlayerNameAccepts(u"aaaaaaaaaaa", 11, 'a', allowed));
    EXPECT_TRUE(PlayerNameAccepts(u"aaaaaaaaaa", 10, 'a', allowed));
}

TEST_F(Players, EnterCreatesTheNewPlayerOnly) {
    MakePlayer("Ann");
    UIMenuPlayerCreate* d = OpenCreate();
    EXPECT_EQ(CurPlayer(), "");  // the dialog clears the current player
    Sequence(u"ANN\r");
    EXPECT_EQ(profileCountPlayers(), 1);
    EXPECT_EQ(d->state, 1);
    Sequence(u"\x02\x02\x02" u"Bob\r");
    EXPECT_EQ(profileCountPlayers(), 2);
    EXPECT_EQ(d->state, 2);
    EXPECT_EQ(CurPlayer(), "Bob");
    EXPECT_STREQ(g_progress.playerName, "Bob");
    StepMs(400);
    EXPECT_EQ(ctl->FindChild("MENU_PLAYER_CR"), nullptr);

    const std::string profile = ReadText(profileIniPath());
    EXPECT_NE(profile.find("[Bob]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Bob_SoundVolume=1.0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Bob_MusicVolume=1.0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Bob_Tips=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("CUR_LEVEL=0"), std::string::npos) << profile;
    EXPECT_NE(ReadText(UserFile("game.ini")).find("cur_player=Bob"), std::string::npos);
}

TEST_F(Players, WithoutDefaultVolumesInGameIniANewPlayerStartsSilent) {
    WriteText("game.ini", "[main]\r\nname=Front Test\r\n");
    StartProgram();
    OpenCreate();
    Sequence(u"Max\r");
    const std::string profile = ReadText(profileIniPath());
    EXPECT_NE(profile.find("Max_SoundVolume=0.0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Max_MusicVolume=0.0"), std::string::npos) << profile;
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_MUSIC), 0.0f);
}

TEST_F(Players, CreateIsRefusedForATakenNameWhateverTheButtonShows) {
    MakePlayer("Ann");
    profileSetInt("CUR", "LEVEL", 7);
    UIMenuPlayerCreate* d = OpenCreate();
    Sequence(u"Ann");
    // Forced through the command, as a stale button would send it.
    d->FindChild("mpc_create")->SetHidden(false);
    uiSendCommand(d, "mpc_create");
    EXPECT_EQ(d->state, 1);
    profileSelectPlayer("Ann");
    int32_t level = -1;
    profileGetInt("CUR", "LEVEL", &level, -1048575, 1048575, 0);
    EXPECT_EQ(level, 7);  // Ann's progress is untouched

    // Names the dialog never lets through are refused here too.
    for (const char16_t* forced : {u"Ab%d", u"A[b", u"A=b", u" Ab"}) {
        d->FindChild("mpc_newname")->SetText(forced);
        uiSendCommand(d, "mpc_create");
        EXPECT_EQ(d->state, 1);
    }
    EXPECT_EQ(profileCountPlayers(), 1);
}

TEST_F(Players, ListShowsFiveAndTheCreateButtonComesBackAfterADelete) {
    for (const char* n : {"Ann", "Bob", "Cid", "Dee", "Eve"}) MakePlayer(n);
    MakePlayer("Ann");
    EmptyController();
    auto* list = new UIMenuPlayer();
    ctl->AddChild(list);
    EXPECT_EQ(list->playerCount, 5);
    EXPECT_EQ(list->FindChild("mp_create")->state, 0);
    EXPECT_NE(list->FindChild("Eve"), nullptr);
    EXPECT_EQ(list->FindChild("Bob")->y, list->namesY + list->rowSpacing);
    StepMs(200);
    uiSendCommand(list, "mp_delete");
    StepMs(100);
    ClickChild(Top(), "mpd_ok");
    EXPECT_EQ(profileCountPlayers(), 4);
    EXPECT_EQ(list->FindChild("Ann"), nullptr);
    EXPECT_EQ(list->FindChild("mp_create")->state, 1);
    EXPECT_EQ(list->state, 0);
    EXPECT_EQ(CurPlayer(), "Bob");
}

TEST_F(Players, ChoosingANameMakesItCurrentAtOnce) {
    MakePlayer("Bob", 0.3f, 0.6f);
    MakePlayer("Ann", 1.0f, 1.0f);
    sndSetTypeVolume(1.0f, SND_TYPE_SOUND);
    EmptyController();
    auto* list = new UIMenuPlayer();
    ctl->AddChild(list);
    StepMs(200);
    ASSERT_EQ(list->state, 1);
    EXPECT_EQ(list->FindChild("Bob")->colour.a, 196);  // not current: greyed
    ClickChild(list, "Bob");
    EXPECT_EQ(CurPlayer(), "Bob");
    EXPECT_STREQ(g_currentPlayer, "Bob");
    EXPECT_STREQ(g_progress.playerName, "Bob");
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_SOUND), 0.3f);
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_MUSIC), 0.6f);
    EXPECT_EQ(list->FindChild("Bob")->colour.Value(), 0xFFFFFFFFu);
    const sColor ann = list->FindChild("Ann")->colour;
    EXPECT_EQ(ann.a, 196);
    EXPECT_EQ(ann.r, 140);
    // Back to the menus.
    ClickChild(list, "mp_ok");
    EXPECT_EQ(list->state, 2);
}

TEST_F(Players, NameButtonsNeverActAsCommands) {
    // Hand-made profiles named like commands.
    for (const char* n : {"mm_exit", "mp_SUICIDE", "mpd_ok"}) MakePlayer(n);
    MakePlayer("Ann");
    EmptyController();
    auto* list = new UIMenuPlayer();
    ctl->AddChild(list);
    StepMs(200);
    for (const char* n : {"mm_exit", "mp_SUICIDE", "mpd_ok"}) {
        SCOPED_TRACE(n);
        ClickChild(list, n);
        EXPECT_EQ(CurPlayer(), n);
        EXPECT_EQ(ctl->GetChildCount(), 1);
        EXPECT_EQ(Top(), list);
        EXPECT_EQ(profileCountPlayers(), 4);
    }
}

TEST_F(Players, TypedCyrillicIsStoredAsItsCodePageByte) {
    // A translation file whose list allows byte 192 (U+0410 typed).
    std::string tr = ReadText("data/translation.ini");
    const std::string key = "#ALOWED_CHARS_FOR_PlAYERNAME=";
    const size_t at = tr.find(key);
    ASSERT_NE(at, std::string::npos);
    tr.insert(at + key.size(), "\xC0");
    fs::remove("data/translation.ini");
    WriteText("data/translation.ini", tr);
    iniFreeAll();
    UIMenuPlayerCreate* d = OpenCreate();
    Sequence(u"\u0410nna\r");
    EXPECT_EQ(Text(d, "mpc_newname")[0], (char16_t)192);
    EXPECT_EQ(CurPlayer(), "\xC0nna");
    EXPECT_EQ(profilePlayerExists("\xC0nna"), 1);
    // Shown with the same code.
    StepMs(400);
    auto* list = new UIMenuPlayer();
    ctl->AddChild(list);
    UIWnd* button = list->FindChild("\xC0nna");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text[0], (char16_t)192);
}

TEST_F(Players, DeletingTheLastPlayerAsksForANewOne) {
    MakePlayer("Ann");
    EmptyController();
    auto* list = new UIMenuPlayer();
    ctl->AddChild(list);
    StepMs(200);
    ClickChild(list, "mp_delete");
    ASSERT_EQ(TopName(), "MENU_PLAYER_DEL");
    StepMs(100);
    ClickChild(Top(), "mpd_ok");
    EXPECT_EQ(profileCountPlayers(), 0);
    EXPECT_EQ(TopName(), "MENU_PLAYER_CR");
    EXPECT_EQ(list->state, 3);
    EXPECT_EQ(ReadText(profileIniPath()).find("[Ann]"), std::string::npos);
    // The delete dialog leaves during this wait; the creation dialog slips
    // into its place and misses that one step.
    StepMs(525);
    Sequence(u"Zoe\r");
    StepMs(400);
    EXPECT_EQ(ctl->FindChild("MENU_PLAYER_CR"), nullptr);
    EXPECT_EQ(list->state, 1);  // rebuilt with the new name and faded in
    EXPECT_NE(list->FindChild("Zoe"), nullptr);
    EXPECT_EQ(CurPlayer(), "Zoe");
}

TEST_F(Players, DeleteKeepsTheVolumesInForceForWhatTheNextPlayerLacks) {
    MakePlayer("Bob", 0.2f);  // no music stored
    MakePlayer("Ann", 0.9f, 0.9f);
    sndSetTypeVolume(0.9f, SND_TYPE_SOUND);
    sndSetTypeVolume(0.9f, SND_TYPE_MUSIC);
    EmptyController();
    ctl->AddChild(new UIMenuPlayerConfirm());
    StepMs(100);
    uiSendCommand(ctl, "mpd_ok");
    EXPECT_EQ(CurPlayer(), "Bob");
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_SOUND), 0.2f);
    EXPECT_FLOAT_EQ(sndGetTypeVolume(SND_TYPE_MUSIC), 0.9f);
}

// The main menu's greeting holds the longest name the rules allow: eleven
// of the widest allowed letter, in the bubble, in the screen, clear of the
// sign board.
TEST_F(Players, TheLongestNameFitsTheGreetingBubble) {
    EmptyController();
    UIMenuMain* m = new UIMenuMain();
    ctl->AddChild(m);
    UIWnd* greeting = m->FindChild("welcome_str");
    UIWnd* bubble = m->FindChild("welcome_bubble");
    UIWnd* board = m->FindChild("mm_tile_back");
    ASSERT_NE(greeting, nullptr);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(greeting->font, nullptr);
    const std::u16string allowed = iniGetWText("data/translation.ini", "#ALOWED_CHARS_FOR_PlAYERNAME");
    ASSERT_FALSE(allowed.empty());
    char16_t widest = allowed[0];
    for (char16_t c : allowed) {
        const char16_t one[2] = {c, 0}, best[2] = {widest, 0};
        if (grGetTextWidth(greeting->font, one, -1) > grGetTextWidth(greeting->font, best, -1)) widest = c;
    }
    const std::string name(11, (char)widest);
    MakePlayer(name.c_str());
    m->UpdateWelcomeText();
    const std::u16string text = greeting->text;
    ASSERT_NE(text.find(std::u16string(11, widest)), std::u16string::npos);
    // The greeting wraps at its blanks: every line within the box, the
    // lines within the bubble's body (its tiles are 72 high, 56 of it body).
    UITextStatic* wrapped = dynamic_cast<UITextStatic*>(greeting);
    ASSERT_NE(wrapped, nullptr);
    char16_t buf[UIWND_TEXT_SIZE];
    const char16_t* lines[UITEXT_MAX_LINES];
    const int n = wrapped->BreakLines(buf, UIWND_TEXT_SIZE, lines);
    for (int i = 0; i < n; ++i) EXPECT_LE(grGetTextWidth(greeting->font, lines[i], -1), greeting->xs) << name;
    EXPECT_LE(n * grGetLineHeight(greeting->font), 56);
    // The text box inside the bubble's body (its rounded ends are 20 wide).
    EXPECT_GE(greeting->x, bubble->x + 10);
    EXPECT_LE(greeting->x + greeting->xs, bubble->x + bubble->xs - 10);
    EXPECT_GE(bubble->x, 0);
    ASSERT_NE(board, nullptr);
    EXPECT_LE(bubble->x + bubble->xs, board->x);
}

}  // namespace
