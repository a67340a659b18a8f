/*
 * Runs the board on which the player picks an upgrade. ReadItems gives each item a state from the
 * stored progress, HoverPass moves open items between available and hovered, and a click on a
 * hovered one opens the description popup on the parent. Update polls that popup and the manual
 * for a result; CloseDialog records the purchase and brings up "continue". A black overlay is
 * shared by all of this: state 1 clears it, 2 darkens it and -1 holds it. After "continue" it
 * darkens fully and finished is set.
 */
#include "frontend/power_up_screen.h"

#include <cstdio>
#include <cstring>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "frontend/front_ui.h"
#include "frontend/power_up_dialogs.h"
#include "frontend/shine_play.h"
#include "frontend/star_rotate.h"
#include "game/game_progress.h"
#include "game/scan_text.h"

namespace {

constexpr const char* kIni = "data/interface/powerup/powerup.ini";
constexpr const char* kStarsIni = "data/interface/powerup/star_rotate.ini";
constexpr const char* kMoreStarsIni = "data/interface/powerup/star_rotate1.ini";
constexpr const char* kTranslation = "data/translation.ini";
// The pointer must rest this long after a move before the items react to it.
constexpr int kHoverRestMs = 40;
// Change of the overlay's alpha per update, not scaled by the elapsed time.
constexpr int kOverlayStep = 5;
// The alpha at which the overlay stops while a popup is open.
constexpr int kOverlayHold = 120;
constexpr int kPressOffset = 2;
constexpr int kUpgradePurchase = 7;

// A missing picture counts as size 0, so positions computed from it fall back to the item's
// corner.
int W(const CSprite* s) { return s ? s->width : 0; }
int H(const CSprite* s) { return s ? s->height : 0; }

// The text of a translation key that an ini value names.
void Translated(char16_t* out, const char* section, const char* key) {
    char name[POWER_UP_TEXT_SIZE];
    strCopyN(name, iniGetString(kIni, section, key, ""), sizeof(name));
    strCopyW(out, iniGetWText(kTranslation, name), POWER_UP_TEXT_SIZE);
}

// Items are passed to the list with plain picture pointers, so this must run for just one copy of
// an item.
void ReleaseItem(PowerUpItem& it) {
    CSprite** pictures[] = {&it.sprDisabled, &it.sprNormal, &it.sprActive, &it.sprOn, &it.sprDesc};
    for (CSprite** s : pictures) ReleaseSpriteAndNull(*s);
}

}  // namespace

CPowerUp::CPowerUp() {
    SetName("POWER_UP");
    stars = new StarRotate(kStarsIni);
    Translated(accessDeniedText, "main", "ACCESS_DENIED");
    static const char* const kChildren[] = {"desc_mini1",     "desc_mini2",    "desc_mini3",  "desc_mini4", "title_minigame",
                                            "title_harisma", "title_boots", "title_stuff", "continue"};
    for (const char* section : kChildren) CreateChildFromIni(kIni, section, 0, -1);
    // The button stays disabled until ShowContinue.
    DisableChild(this, "continue", 0);

    sprBack = LoadSpriteKey(kIni, "main", "sprBack");
    sprBtnFillDisabled = LoadSpriteKey(kIni, "main", "sprBtnFillDisabled");
    sprBtnFillNormal = LoadSpriteKey(kIni, "main", "sprBtnFillNormal");
    sprBtnFillActive = LoadSpriteKey(kIni, "main", "sprBtnFillActive");
    sprBtnFillPress = LoadSpriteKey(kIni, "main", "sprBtnFillPress");
    sprBtnFillOn = LoadSpriteKey(kIni, "main", "sprBtnFillOn");
    sprPowerUp = LoadSpriteKey(kIni, "main", "sprPowerUp");
    const char* pos = iniGetString(kIni, "main", "posPowerUp", "");
    if (ScanInt(&pos, &powerUpX)) ScanInt(&pos, &powerUpY);

    // Needs the button pictures loaded above, because the glitter centres are computed from their
    // size.
    ReadItems();
    clockMs = 0;
    hoverStartMs = 0;
    // With a delay of 1 ms the first update that brings any time already runs HoverPass.
    hoverDelayMs = 1;
    manual = new CPowerUpManual();
    // If the manual cannot be added, it is deleted and the board works without it, as the null
    // checks on manual allow.
    if (!AddChild(manual)) {
        delete manual;
        manual = nullptr;
    }
    // Nothing to choose: the way out is there at once (behind the manual,
    // once it is closed, so the pointer cannot take the focus off its OK).
    if (!manual && !AnyAvailable()) ShowContinue();
}

CPowerUp::~CPowerUp() {
    // The dialog stands on our parent; its own parent pointer says whether
    // it is still held there (the controller clears it on removal).
    if (descDialog && descDialog->parent) descDialog->parent->RemoveChild(descDialog);
    descDialog = nullptr;
    if (manual) RemoveChild(manual);
    manual = nullptr;
    delete stars;
    delete moreStars;
    delete shines;
    stars = moreStars = nullptr;
    shines = nullptr;
    // Done after the popup, which borrows an item's picture, was taken off the parent.
    for (PowerUpItem& it : items) ReleaseItem(it);
    items.Free();
    CSprite** pictures[] = {&sprBack, &sprPowerUp, &sprBtnFillDisabled, &sprBtnFillNormal, &sprBtnFillActive,
                            &sprBtnFillPress, &sprBtnFillOn};
    for (CSprite** s : pictures) ReleaseSpriteAndNull(*s);
}

// Order matters here: an item's prerequisite is looked up among the items read before it.
void CPowerUp::ReadItems() {
    for (int n = 0;; ++n) {
        char section[24];
        std::snprintf(section, sizeof(section), "powerup%02d", n);
        // Sections count up from powerup00, and the first one without "sprOn" ends the list, so a
        // gap hides everything after it.
        if (!iniGetString(kIni, section, "sprOn", "")[0]) break;
        PowerUpItem it{};
        it.sprOn = LoadSpriteKey(kIni, section, "sprOn");
        it.sprDesc = LoadSpriteKey(kIni, section, "sprDesc");
        it.sprNormal = LoadSpriteKey(kIni, section, "sprNormal");
        it.sprActive = LoadSpriteKey(kIni, section, "sprActive");
        it.sprDisabled = LoadSpriteKey(kIni, section, "sprDisabled");
        const char* pos = iniGetString(kIni, section, "pos", "");
        if (ScanInt(&pos, &it.x)) ScanInt(&pos, &it.y);
        // Kept to the screen's number range: the button's centre is
        // computed from them.
        it.x = iniClampInt(it.x, INI_COORD_MIN, INI_COORD_MAX);
        it.y = iniClampInt(it.y, INI_COORD_MIN, INI_COORD_MAX);
        Translated(it.descMini, section, "descMini");
        Translated(it.descFull, section, "descFull");
        strCopyN(it.name, iniGetString(kIni, section, "name", ""), sizeof(it.name));
        strCopyN(it.nameControlDesc, iniGetString(kIni, section, "nameControlDesc", ""), sizeof(it.nameControlDesc));
        it.levelEnabled = iniGetInt(kIni, section, "LevelEnabled", 0);
        it.prerequisite = iniGetInt(kIni, section, "IsEnabled", 0);

        const int32_t p = it.prerequisite;
        // -1 means no prerequisite; otherwise the value is the index of an item already read. With
        // IsEnabled = 1, powerup04 opens only once item 1 is owned. An index at or beyond the
        // current item counts as not owned.
        const bool prerequisiteOwned = p == -1 || (p >= 0 && p < items.count && items[p].state == POWER_UP_OWNED);
        // Ownership is tested first, so a bought item stays owned whatever its level or
        // prerequisite says. An item without a name counts as owned.
        if (!it.name[0] || g_progress.IsPurchased(it.name))
            it.state = POWER_UP_OWNED;
        else if (prerequisiteOwned && it.levelEnabled <= g_progress.level)
            it.state = POWER_UP_AVAILABLE;
        else
            it.state = POWER_UP_LOCKED;

        if (it.state == POWER_UP_AVAILABLE) {
            ShinePlay* s = new ShinePlay(shines, kIni, "ShinePlay");
            // The middle of the button: x = 100 with a picture 60 wide gives 130.
            s->xCenter = it.x + W(sprBtnFillNormal) / 2;
            s->yCenter = it.y + H(sprBtnFillNormal) / 2;
            // Each glitter is turned by a random 0.45 to 3.14 from the previous one, so neighbours
            // do not run in step.
            if (shines) s->angle = shines->angle + (float)(RandomRange(45, 314) / 100.0);
            shines = s;
        }
        // A failed insertion leaves the pictures with this local copy, which must then release
        // them.
        if (!items.PushBack(it)) ReleaseItem(it);
    }
}

// Looks for the plain available state only; hovered and pressed items do not count.
bool CPowerUp::AnyAvailable() const {
    for (const PowerUpItem& it : items)
        if (it.state == POWER_UP_AVAILABLE) return true;
    return false;
}

void CPowerUp::ShowContinue() { EnableChild(this, "continue", 1); }

int CPowerUp::OnMouseMove(uint32_t buttons, intptr_t lParam) {
    const int px = uiLParamX(lParam), py = uiLParamY(lParam);
    // -1, -1 means no position is known yet. The first one is taken over without restarting the
    // rest time.
    if (pointerX == -1 && pointerY == -1) {
        pointerX = px;
        pointerY = py;
    }
    // Messages that repeat the same position do not restart the rest time.
    if (px != pointerX || py != pointerY) {
        hoverStartMs = clockMs;
        hoverDelayMs = kHoverRestMs;
        pointerX = px;
        pointerY = py;
    }
    RouteMouseMove(buttons, lParam);
    // Asked for after the routing, which may have moved the focus to another child.
    if (UIWnd* f = Focused()) f->OnMouseMove(buttons, lParam);
    return 0;
}

// Updates item states and description texts from the last pointer position. Items are visited in
// order, so where they share a text widget the later write stands: with item 4 hovered and items 3
// and 5 merely available, item 3's text is replaced by item 4's.
void CPowerUp::HoverPass() {
    for (int32_t i = 0; i < items.count; ++i) {
        PowerUpItem& it = items[i];
        UIWnd* w = FindChild(it.nameControlDesc);
        // All items are tested with the size of the disabled fill, whatever fill they are drawn
        // with. Without that picture nothing counts as hovered.
        const bool inside = sprBtnFillDisabled && PointInRect(it.x, it.y, sprBtnFillDisabled->width,
                                                              sprBtnFillDisabled->height, pointerX, pointerY);
        switch (it.state) {
            case POWER_UP_LOCKED:
                if (inside && w) w->SetText(accessDeniedText);
                break;
            case POWER_UP_OWNED:
                if (w) w->SetText(it.descMini);
                break;
            default:
                if (inside) {
                    // The sound plays only on entering, not on every pass while the pointer stays
                    // inside.
                    if (it.state != POWER_UP_HOVERED && it.state != POWER_UP_PRESSED) sndPlay("gp_talent_toggle", 0);
                    // A pressed item also returns to hovered here, so the pressed look can end
                    // before the button is released.
                    it.state = POWER_UP_HOVERED;
                    if (w) w->SetText(it.descMini);
                } else {
                    it.state = POWER_UP_AVAILABLE;
                    // The head of each group of three speaks for it.
                    if (w && (i == 0 || i == 3 || i == 6 || i == 9)) w->SetText(it.descMini);
                }
                break;
        }
    }
}

void CPowerUp::StepOverlay() {
    if (overlayState == 1 && overlayAlpha > 0) {
        overlayAlpha -= kOverlayStep;
        // While the manual is open the clearing stops at 120 and holds; from 255 that takes 27
        // updates. Closing the manual sets state 1 again, and the overlay then runs down to 0.
        if (overlayAlpha <= kOverlayHold && manual) overlayState = -1;
    } else if (overlayState == 2) {
        if (overlayAlpha < 255) {
            overlayAlpha += kOverlayStep;
            // With the description popup open the darkening stops at 120, 24 updates after
            // starting from 0.
            if (overlayAlpha >= kOverlayHold && descDialog) overlayState = -1;
        }
        // Without a popup it goes on to 255, 51 updates from 0, and finished is set in the same
        // call that reaches it.
        if (overlayState == 2 && overlayAlpha >= 255) {
            overlayAlpha = 255;
            finished = 1;
        }
    }
}

// Requires an open descDialog with a result; Update checks both. Cancel only clears the overlay
// and leaves the board open, while select records the choice and ends the choosing.
void CPowerUp::CloseDialog() {
    overlayState = 1;
    // Either answer starts the second set of stars afresh, replacing one from an earlier popup.
    delete moreStars;
    moreStars = new StarRotate(kMoreStarsIni);
    if (descDialog->result == 1) {
        delete shines;
        shines = nullptr;
        // After a choice the other available items are locked, and choiceMade keeps later clicks
        // from opening another popup.
        for (PowerUpItem& it : items)
            if (it.state == POWER_UP_AVAILABLE) it.state = POWER_UP_LOCKED;
        if (chosenItem >= 0 && chosenItem < items.count) {
            PowerUpItem& chosen = items[chosenItem];
            PurchaseRecord r;
            strCopyN(r.name, chosen.name, sizeof(r.name));
            r.add_draw = kUpgradePurchase;
            g_progress.AddPurchase(r);  // already owned: the list stays as it is
            g_progress.MarkPowerUpPassed();
            // Saved after both the purchase and the passed mark are set, so that one save covers
            // them.
            g_progress.Save(1);
            chosen.state = POWER_UP_OWNED;
        }
        choiceMade = 1;
        ShowContinue();
    }
    // The controller deletes it once the current step is over.
    if (descDialog->parent) descDialog->parent->RemoveChild(descDialog);
    descDialog = nullptr;
}

int CPowerUp::Update(int dtMs) {
    clockMs += dtMs;
    // During pointer movement the items keep their last state until the pointer has rested.
    if (clockMs >= hoverStartMs + hoverDelayMs) HoverPass();
    if (stars) stars->Update(dtMs);
    if (moreStars) moreStars->Update(dtMs);
    if (shines) shines->Update(dtMs);
    StepOverlay();
    // Handled here rather than in the popup's command handler, so the popup is not taken away
    // while its own handler runs.
    if (descDialog && descDialog->result != 0) CloseDialog();
    if (manual && manual->result != 0) {
        // Resumes the clearing that was held for the manual.
        overlayState = 1;
        RemoveChild(manual);
        manual = nullptr;
        // The constructor leaves this to the closing of the manual when one is shown.
        if (!AnyAvailable() && !choiceMade) ShowContinue();
    }
    UIWnd::Update(dtMs);
    return 1;
}

int CPowerUp::OnKeyDown(uint32_t key, intptr_t lParam) {
    // While the manual is open a click belongs to it, never to the board
    // behind it.
    if (!choiceMade && !manual && key == UIKEY_LBUTTON && parent) {
        for (int32_t i = 0; i < items.count; ++i) {
            PowerUpItem& it = items[i];
            // The click goes by the state HoverPass left, not by the click's own position.
            if (it.state != POWER_UP_HOVERED) continue;
            chosenItem = i;
            it.state = POWER_UP_PRESSED;
            sndPlay("im_click", 0);
            // Darkens the board behind the popup; StepOverlay stops it at the hold value.
            overlayState = 2;
            CPowerUpDesc* d = new CPowerUpDesc(it.descFull, it.sprDesc, sprBtnFillOn);
            // The popup stands on the parent, above this screen. If it is not accepted there, it
            // is deleted at once and descDialog stays null.
            if (parent->AddChild(d))
                descDialog = d;
            else
                delete d;
            break;
        }
    }
    return UIBaseMenu::OnKeyDown(key, lParam);
}

// A released item becomes hovered, not available; the next HoverPass drops it to available if the
// pointer has left.
int CPowerUp::OnKeyUp(uint32_t key, intptr_t lParam) {
    if (!choiceMade)
        for (PowerUpItem& it : items)
            if (it.state == POWER_UP_PRESSED) it.state = POWER_UP_HOVERED;
    return UIBaseMenu::OnKeyUp(key, lParam);
}

int CPowerUp::OnCommand(UIWnd* sender) {
    // Ignored while the overlay is already darkening or the screen is finished, so leaving starts
    // only once.
    if (overlayState != 2 && !finished && sender && std::strcmp(sender->name, "continue") == 0) {
        // Takes the button out of use for the rest of the fade.
        if (UIWnd* c = FindChild("continue")) c->state = 0;
        overlayState = 2;
    }
    return 1;
}

int CPowerUp::Draw() {
    grDraw(0, 0, sprBack, clockMs);
    grDraw(powerUpX, powerUpY, sprPowerUp, clockMs);
    // The manual is left out here and drawn at the end, above the overlay; the other children lie
    // below the items.
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i)
        if (children[i] != manual) children[i]->Draw();
    for (const PowerUpItem& it : items) {
        CSprite* fill = nullptr;
        CSprite* icon = nullptr;
        int o = 0;
        switch (it.state) {
            case POWER_UP_LOCKED: fill = sprBtnFillDisabled, icon = it.sprDisabled; break;
            case POWER_UP_AVAILABLE: fill = sprBtnFillNormal, icon = it.sprNormal; break;
            case POWER_UP_HOVERED: fill = sprBtnFillActive, icon = it.sprActive; break;
            case POWER_UP_PRESSED: fill = sprBtnFillPress, icon = it.sprActive, o = kPressOffset; break;
            case POWER_UP_OWNED: fill = sprBtnFillOn, icon = it.sprOn; break;
            default: break;
        }
        // An item that lacks either picture for its state is not drawn at all.
        if (!fill || !icon) continue;
        grDraw(it.x, it.y, fill, clockMs);
        // Only the icon moves when pressed: with x = 100 and a fill 60 wide its centre goes from
        // 130 to 132, while the fill stays put.
        DrawSpriteScaled(it.x + fill->width / 2 + o, it.y + fill->height / 2 + o, icon, 1.0f, clockMs, 0, 0, 0, 0);
    }
    if (stars) stars->Draw();
    if (moreStars) moreStars->Draw();
    if (shines) shines->Draw();
    // Covers the board but not the manual. The description popup is not drawn here, since it is a
    // child of the parent.
    if (overlayAlpha > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, overlayAlpha > 255 ? 255 : overlayAlpha));
    if (manual) manual->Draw();
    return 1;
}
