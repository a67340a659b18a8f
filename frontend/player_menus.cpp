/*
 * Checks player names and runs the list and name entry dialogs built on them. PlayerNameAccepts
 * judges one character before it is inserted, while PlayerNameStatus judges the whole name
 * afterwards. The list copies the profile names into rows, and picking a row makes that player
 * current and loads the matching volumes. The entry dialog filters typing through the first check
 * and reruns the second after keys and characters to choose between the create button and the
 * message. Both dialogs share the stored "cur_player" value: the entry dialog clears it and
 * BuildList reads it.
 */
#include "frontend/player_menus.h"

#include <cstring>

#include "engine/snd/snd.h"
#include "engine/util/text_format.h"
#include "frontend/front_text.h"
#include "game/game_progress.h"

namespace {
constexpr const char* kListIni = "data/menu/player.ini";
constexpr const char* kTranslation = "data/translation.ini";

// The fixed buttons whose commands the list hands on; OnCommand drops those of other senders that
// are not name rows.
bool IsFixedListCommand(const char* n) {
    return strICmp(n, "mp_ok") == 0 || strICmp(n, "mp_create") == 0 || strICmp(n, "mp_delete") == 0;
}

}  // namespace

// ------------------------------------------------------------ name rules

bool PlayerNameAccepts(const char16_t* name, int caret, uint32_t c, const char16_t* allowed) {
    // Refused even when the allowed list contains them.
    if (c < 32 || c == 127 || c == '[' || c == ']' || c == '=' || c == '%') return false;
    // Names are stored one byte a character: a code that does not fit would
    // be cut to its low byte (a zero, a bracket) when the name is stored.
    if (c > 255) return false;
    // A null or empty allowed list leaves this false, so no character is accepted.
    bool listed = false;
    for (const char16_t* p = allowed; p && *p; ++p)
        if (*p == c) {
            listed = true;
            break;
        }
    if (!listed) return false;
    const int len = strLenW(name);
    // Keeping the caret within 0..len keeps the neighbour reads below inside the string.
    if (caret < 0) caret = 0;
    if (caret > len) caret = len;
    // In "Ann Lee" a blank is refused at caret 3 (one follows) and at caret 4 (one precedes), but
    // accepted at caret 2. A blank after "Ann" alone is accepted too, since another word may
    // follow; PlayerNameStatus answers 2 until it does.
    if (c == ' ') {
        if (len == 0 || caret == 0) return false;
        if (name[caret - 1] == u' ') return false;
        if (caret < len && name[caret] == u' ') return false;
    }
    // len is the length before insertion: at 10 characters one more fits, at 11 none does.
    return len <= PLAYER_NAME_MAX_CHARS - 1;
}

int PlayerNameStatus(const char16_t* name) {
    char narrow[PLAYER_LIST_NAME * 8] = "";
    // The lookup uses the narrow form because that is how names are stored.
    strToNarrow(name, narrow, sizeof(narrow));
    // Tested first, so a taken name gives 1 whatever its blanks look like.
    if (profilePlayerExists(narrow)) return 1;
    const int len = strLenW(name);
    if (len > 0 && (name[0] == u' ' || name[len - 1] == u' ')) return 2;
    // Typing never puts two blanks side by side, but Delete or Backspace
    // between two of them does.
    for (int i = 1; i < len; ++i)
        if (name[i] == u' ' && name[i - 1] == u' ') return 2;
    return 0;
}

// ------------------------------------------------------------ the list

UIMenuPlayer::UIMenuPlayer() : UIMenuDialog("MENU_PLAYER", kListIni, "mp_ok", "mp_SUICIDE") {
    BuildList();
    fadeInMs = 200;
    fadeOutMs = 200;
    dimOutMs = 100;
    // Comes after the lengths are set, so this first step, with no time passed, already works with
    // them.
    Update(0);
    FrontRouteCursor(this);
}

UIMenuPlayer::~UIMenuPlayer() {
    grReleaseFont(nameFont);
    nameFont = nullptr;
}

// Compares pointers, not names; -1 means the widget is not one of the name rows.
int UIMenuPlayer::ButtonIndex(const UIWnd* w) const {
    for (int i = 0; i < listedCount; ++i)
        if (nameButtons[i] == w) return i;
    return -1;
}

// Rebuilds everything from the layout and the profile. It can run again on an open dialog because
// the old children, row pointers and font are dropped first.
void UIMenuPlayer::BuildList() {
    while (children[0]) RemoveChild(children[0]);
    focus = -1;
    // The rows were just removed as children, so the old pointers must not be compared or tinted
    // any more.
    for (UIWnd*& b : nameButtons) b = nullptr;
    FrontAddFrame(this, layout, "mp_table");
    rowSpacing = iniGetCoord(layout, "mp_additional", "v_space", 0);
    namesY = iniGetCoord(layout, "mp_additional", "names_y", 0);
    namesX = iniGetCoord(layout, "mp_additional", "names_x", 0);
    // Gives back the font of an earlier build before a new one is loaded.
    grReleaseFont(nameFont);
    nameFont = nullptr;
    char fontName[256];
    strCopyN(fontName, iniGetString(layout, "mp_player", "font", ""), sizeof(fontName));
    if (fontName[0]) nameFont = grLoadFont(fontName, nullptr);

    playerCount = profileCountPlayers();
    listedCount = 0;
    // i walks the stored players and listedCount the rows. With "Ann", an empty name and "Bob",
    // playerCount is 3, listedCount is 2 and Bob takes row 1.
    for (int i = 0; i < playerCount && listedCount < PLAYER_LIST_MAX; ++i) {
        char name[256] = {};
        profileGetPlayerName(i, name, sizeof(name));
        // 31 characters is the longest name that leaves room for the terminator. Longer ones are
        // skipped, not cut, because a cut name would no longer match the stored player.
        if (!name[0] || std::strlen(name) >= PLAYER_LIST_NAME) continue;  // does not fit a row
        strCopyN(playerNames[listedCount++], name, PLAYER_LIST_NAME);
    }
    profileGameIniGetString("main", "cur_player", currentName, sizeof(currentName));

    CreateChildFromIni(layout, "mp_strcaption", 0, 0);
    CreateChildFromIni(layout, "mp_create", 1, 0);
    CreateChildFromIni(layout, "mp_delete", 1, 0);
    CreateChildFromIni(layout, "mp_ok", 1, 0);

    const char* type = iniGetString(layout, "mp_player", "type", "");
    char typeCopy[32];
    strCopyN(typeCopy, type, sizeof(typeCopy));
    for (int i = 0; i < listedCount; ++i) {
        UIWnd* w = UICreateWidget(typeCopy);
        // The remaining entries of nameButtons stay null, which TintNames checks for.
        if (!w) break;
        AddChildFromIni(w, layout, "mp_player", 1, 0);
        if (nameFont) {
            // The widget's own font reference is replaced by an added one on nameFont, so the
            // dialog can release its reference independently of the rows.
            grReleaseFont(w->font);
            w->font = static_cast<CGraphFont*>(grAddRefFont(nameFont));
        }
        char16_t wide[PLAYER_LIST_NAME];
        strToWide(playerNames[i], wide, PLAYER_LIST_NAME);
        w->SetText(wide);
        w->SetName(playerNames[i]);
        w->xalign = (int8_t)iniGetIntClamped(layout, "mp_player", "xalign", 0, INT8_MIN, INT8_MAX);
        w->yalign = (int8_t)iniGetIntClamped(layout, "mp_player", "yalign", 0, INT8_MIN, INT8_MAX);
        w->x = (int16_t)namesX;
        // With names_y 100 and v_space 30, row 2 lies at y = 160.
        w->y = (int16_t)(rowSpacing * i + namesY);
        w->xs = (int16_t)iniGetCoord(layout, "mp_player", "xs", 0);
        w->ys = (int16_t)iniGetCoord(layout, "mp_player", "ys", 0);
        w->flags &= (uint8_t)~1u;
        nameButtons[i] = w;
    }
    TintNames();
    // playerCount is tested as well because players skipped above still count towards the limit:
    // with five stored and four listed, creating is off.
    if (listedCount >= PLAYER_LIST_MAX || playerCount >= PLAYER_LIST_MAX)
        if (UIWnd* c = FindChild("mp_create")) c->state = 0;
    SelectChild(FindChildIndex("mp_ok"), 0);
}

// Only greys the rows that are not current. It never brightens one, so a caller that changes the
// current player must whiten the new row itself.
void UIMenuPlayer::TintNames() {
    for (int i = 0; i < listedCount; ++i)
        if (nameButtons[i] && std::strcmp(playerNames[i], currentName) != 0)
            nameButtons[i]->SetColor(sColor(140, 140, 140, 196));
}

int UIMenuPlayer::OnKeyDown(uint32_t key, intptr_t lParam) {
    if (key == 27) {
        uiSendCommand(this, "mp_ok");
        return 1;
    }
    return UIWnd::OnKeyDown(key, lParam);
}

int UIMenuPlayer::OnCommand(UIWnd* sender) {
    // Only the shown state takes commands, so nothing is picked during a fade or while dimmed.
    if (state != 1 || !sender) return 0;
    // A name button is known by what it is, not by its name: a player may
    // be named like a command ("mm_exit", "mpd_ok"), and that name is never
    // passed on to the controller.
    const int i = ButtonIndex(sender);
    if (i < 0) return IsFixedListCommand(sender->name) ? UIWnd::OnCommand(sender) : 0;
    // The player becomes current here.
    strCopyN(currentName, playerNames[i], sizeof(currentName));
    profileGameIniWriteString("main", "cur_player", currentName);
    // Whitened before TintNames, which now skips this row because currentName already holds its
    // name, and greys the previous one.
    sender->SetColor(sColor(0xFFFFFFFFu));
    TintNames();
    profileSelectPlayer(currentName);
    // The volumes in use now are passed as the fallback for a player who has none stored.
    FrontApplyPlayerVolumes(currentName, sndGetTypeVolume(SND_TYPE_SOUND), sndGetTypeVolume(SND_TYPE_MUSIC));
    g_progress.Reset();
    return 1;
}

int UIMenuPlayer::Update(int dtMs) {
    UIWnd::Update(dtMs);
    if (state == 3) {  // dimmed while the name entry is open
        timerMs += dtMs;
        // Holding the timer at the end keeps the alpha at 0 for as long as the state lasts. At 25
        // of 100 ms the alpha is 191. The return below keeps state 3 away from StepFades.
        if (timerMs > dimOutMs) timerMs = dimOutMs;
        SetColor(sColor(255, 255, 255, FrontFadeAlphaOut(timerMs, dimOutMs)));
        return 1;
    }
    // Remembered so that the one update in which the fade-in ends can be recognised and the row
    // tints applied again.
    const int32_t was = state;
    if (StepFades(dtMs)) return 1;
    if (was == 0 && state == 1) TintNames();
    return 1;
}

// ------------------------------------------------------------ name entry

UIMenuPlayerCreate::UIMenuPlayerCreate()
    : UIMenuDialog("MENU_PLAYER_CR", "data/menu/player_create.ini", "", "mpc_SUICIDE") {
    FrontAddFrame(this, layout, "table");
    CreateChildFromIni(layout, "text", 0, 0);
    CreateChildFromIni(layout, "mpc_newname", 1, 0);
    CreateChildFromIni(layout, "mpc_create", 1, 0);
    CreateChildFromIni(layout, "enterother_str", 0, 0);
    // The message stays hidden until CheckName finds the name taken.
    FrontShowChild(this, "enterother_str", false);
    FrontFocus(this, "mpc_newname");
    fadeInMs = 500;
    fadeOutMs = 400;
    SetColor(sColor(255, 255, 255, 0));
    profileGameIniWriteString("main", "cur_player", "");  // no current player until one is made
    // The limit is given in characters, not bytes: 256 including the terminator.
    strCopyW(allowedChars, iniGetWText(kTranslation, "#ALOWED_CHARS_FOR_PlAYERNAME"),
             sizeof(allowedChars) / sizeof(char16_t));
    Update(0);
}

void UIMenuPlayerCreate::OnShownStep() { SetColor(sColor(0xFFFFFFFFu)); }

// Without the edit field the result is an empty string; with a size of 0 nothing is written in
// that case.
void UIMenuPlayerCreate::GetName(char* out, size_t size) {
    UIWnd* edit = FindChild("mpc_newname");
    if (!edit) {
        if (size) out[0] = 0;
        return;
    }
    strToNarrow(edit->text, out, size);
}

// Must run after the text has changed, since it reads the edit field. Without that field it
// returns 0 and leaves the message and button as they are.
int UIMenuPlayerCreate::CheckName() {
    UIWnd* edit = FindChild("mpc_newname");
    if (!edit) return 0;
    const int status = PlayerNameStatus(edit->text);
    if (status == 1) {
        char16_t shown[PLAYER_LIST_NAME];
        strCopyW(shown, edit->text, PLAYER_LIST_NAME);
        if (UIWnd* msg = FindChild("enterother_str")) {
            char16_t line[UIWND_TEXT_SIZE];
            const sFormatArg arg = sFormatArg::Str(shown);
            strFormatW(line, UIWND_TEXT_SIZE, iniGetWText(kTranslation, "#MENU_PLAYER_ENTER_OTHER_NAME"), &arg, 1);
            msg->SetText(line);
        }
        FrontShowChild(this, "enterother_str", true);
        FrontShowChild(this, "mpc_create", false);
        return status;
    }
    // Status 2 hides both: after typing "Ann " there is no message and no button until another
    // letter follows.
    FrontShowChild(this, "enterother_str", false);
    FrontShowChild(this, "mpc_create", status == 0);
    return status;
}

int UIMenuPlayerCreate::OnKeyDown(uint32_t key, intptr_t lParam) {
    // The base class edits the text first, so the check below sees the new name.
    int r = UIWnd::OnKeyDown(key, lParam);
    // Deleting or moving never types a character, so the name checks run
    // here as well: a taken name must never keep the create button.
    CheckName();
    // Delete (46) answers 0 whatever the base class returned.
    return key == 46 ? 0 : r;
}

int UIMenuPlayerCreate::OnChar(uint32_t ch, intptr_t lParam) {
    const uint32_t c = FrontStoredCharCode(ch);
    UIWnd* edit = FindChild("mpc_newname");
    UIWnd* create = FindChild("mpc_create");
    // Typing while the create button has the focus goes back to the name field.
    if (create && Focused() == create) FrontFocus(this, "mpc_newname");
    int r = 0;
    if (edit) {
        UIEditIE* field = dynamic_cast<UIEditIE*>(edit);
        // A field of another type has no caret to ask, so the end of the text is used.
        const int caret = field ? (int)field->caret : strLenW(edit->text);
        // Refused characters do not reach the edit field. Enter is among them, being a control
        // code, and is handled below instead.
        if (PlayerNameAccepts(edit->text, caret, c, allowedChars)) r = UIWnd::OnChar(c, lParam);
    }
    if (CheckName() == 1) return r;
    // The button must be visible, so Enter cannot confirm a name with misplaced blanks; a taken
    // name has already returned above.
    if (c == 13 && FrontChildShown(this, "mpc_create")) {
        uiSendCommand(this, "mpc_create");
        return 1;
    }
    return r;
}
