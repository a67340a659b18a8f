// The window's dispatch to its games.  A game not built yet opens no
// window: its building serves at once, as without any mini-games.
#include "minigames/mini_game_games.h"

#include "minigames/mini_game_sprite.h"
#include "minigames/mini_game_window.h"

namespace {
// Finish walks these lists up to the null entry, so each must end with one; this list stops the
// walk at once.
const char* const kNoWidgets[] = {nullptr};
const char* const kWashWidgets[] = {"WASH_OK", nullptr};
const char* const kHospitalWidgets[] = {"HOSPITAL_OK", "therm_joy", "therm_neutr", "therm_angree", nullptr};
const char* const kHouseRunWidgets[] = {"HOUSE_RUN_OK", "LEFT_LIST", "RIGHT_LIST", nullptr};
const char* const kDryerWidgets[] = {"DRYER_OK", nullptr};
const char* const kCutNailWidgets[] = {"CUT_NAIL_OK", nullptr};
const char* const kPuzzleWidgets[] = {"PUZZLE_OK", nullptr};
const char* const kMusicWidgets[] = {"MUSIC_OK", nullptr};
}  // namespace

// Start asks this before it opens the window. A type accepted here also needs its case in the
// set-up, update and draw switches below, whose default does nothing.
bool mgGameBuilt(int type) {
    return type == MG_WASH || type == MG_DRYER || type == MG_CUT_NAIL || type == MG_HOUSE_RUN || type == MG_PUZZLE ||
           type == MG_HOSPITAL || type == MG_MUSIC;
}

// The first name in each list is the one OkName returns for that type, so a renamed OK button has
// to change in both places.
const char* const* mgGameWidgets(int type) {
    switch (type) {
        case MG_WASH: return kWashWidgets;
        case MG_HOSPITAL: return kHospitalWidgets;
        case MG_HOUSE_RUN: return kHouseRunWidgets;
        case MG_DRYER: return kDryerWidgets;
        case MG_CUT_NAIL: return kCutNailWidgets;
        case MG_PUZZLE: return kPuzzleWidgets;
        case MG_MUSIC: return kMusicWidgets;
        default: return kNoWidgets;
    }
}

// Start calls this after it has set the client and reset the result, zoom and phases, so a set-up
// can rely on those values.
void mgSetupGame(CMiniGameWindow* w, int type, int animalKind) {
    switch (type) {
        case MG_WASH: w->SetupWash(animalKind); break;
        case MG_DRYER: w->SetupDryer(animalKind); break;
        case MG_CUT_NAIL: w->SetupCutNail(animalKind); break;
        case MG_HOUSE_RUN: w->SetupHouseRun(animalKind); break;
        case MG_PUZZLE: w->SetupPuzzle(animalKind); break;
        case MG_HOSPITAL: w->SetupHospital(animalKind); break;
        case MG_MUSIC: w->SetupMusic(animalKind); break;
        default: break;
    }
}

void mgUpdateGame(CMiniGameWindow* w, int type, int dt) {
    switch (type) {
        case MG_WASH: w->UpdateWash(); break;
        case MG_DRYER: w->UpdateDryer(); break;
        case MG_CUT_NAIL:
            w->UpdateCutNail();
            // Clippings are stepped apart from the game because they also move while the window
            // closes, when UpdateCutNail no longer runs. They need the elapsed time.
            w->UpdateClippings(dt);
            break;
        case MG_HOUSE_RUN: w->UpdateHouseRun(); break;
        case MG_PUZZLE: w->UpdatePuzzle(); break;
        case MG_HOSPITAL: w->UpdateHospital(); break;
        case MG_MUSIC: w->UpdateMusic(); break;
        default: break;
    }
}

// Called on every Draw while a type is set, including the zoom in and out, so the game draw
// methods must cope with both.
void mgDrawGame(CMiniGameWindow* w, int type) {
    switch (type) {
        case MG_WASH: w->DrawWash(); break;
        case MG_DRYER: w->DrawDryer(); break;
        case MG_CUT_NAIL: w->DrawCutNail(); break;
        case MG_HOUSE_RUN: w->DrawHouseRun(); break;
        case MG_PUZZLE: w->DrawPuzzle(); break;
        case MG_HOSPITAL: w->DrawHospital(); break;
        case MG_MUSIC: w->DrawMusic(); break;
        default: break;
    }
}

// Runs for whatever game is closing, without a check of the type.
void mgClosingStep(CMiniGameWindow* w, int dt) { w->UpdateClippings(dt); }

void mgPuzzleEndStarts(CMiniGameWindow* w) { w->PuzzleEndStarts(); }

// Update repeats this for as long as the puzzle's countdown stands at 0.
void mgPuzzleScanStep(CMiniGameWindow* w) { w->PuzzleScanStep(); }

// The window's destructor calls this. The four pictures are nulled as they go, so releasing them
// again has no effect.
void mgReleaseGames(CMiniGameWindow* w) {
    w->ClearSpots();
    w->washTimers.Free();
    mgReleaseSprite(&w->sprCloud);
    mgReleaseSprite(&w->sprBrushes);
    mgReleaseSprite(&w->sprPaw);
    mgReleaseSprite(&w->sprTail);
    w->ClearHouseObjects();
    w->houseQueue.Free();
    w->ClearMusic();
}

// None of these games needs the press position from lParam, so it stays unnamed. The house run and
// the hospital act on commands instead, and the wash acts on the release.
void mgKeyDownBranch(CMiniGameWindow* w, int type, intptr_t) {
    switch (type) {
        case MG_DRYER: w->PressDryer(); break;
        case MG_CUT_NAIL: w->PressCutNail(); break;
        case MG_PUZZLE: w->PickPuzzle(); break;
        case MG_MUSIC: w->PlayMusic(); break;
        default: break;
    }
}

// Reached only for a release that follows a press made in this game, outside the zoom in and out.
void mgKeyUpBranch(CMiniGameWindow* w, int type, intptr_t lParam) {
    switch (type) {
        case MG_WASH: w->ScrubWash(); break;
        case MG_DRYER: w->ReleaseDryer(lParam); break;
        case MG_CUT_NAIL: w->ReleaseCutNail(lParam); break;
        default: break;
    }
}

// Runs on mouse moves during the zoom as well, since OnMouseMove checks only that a game is set.
void mgHoverBranch(CMiniGameWindow* w, int type) {
    switch (type) {
        case MG_WASH: w->HoverWash(); break;
        case MG_DRYER: w->HoverDryer(); break;
        case MG_CUT_NAIL: w->HoverCutNail(); break;
        case MG_PUZZLE: w->HoverPuzzle(); break;
        case MG_MUSIC: w->HoverMusic(); break;
        default: break;
    }
}

// Only these two games handle their own commands; for the others OnCommand itself compares the
// sender with the OK name.
void mgCommandBranch(CMiniGameWindow* w, int type, UIWnd* sender) {
    switch (type) {
        case MG_HOUSE_RUN: w->CommandHouseRun(sender); break;
        case MG_HOSPITAL: w->CommandHospital(); break;
        default: break;
    }
}
