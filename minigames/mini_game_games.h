// The window's dispatch to the seven games, by type.
#pragma once

#include <cstdint>

class CMiniGameWindow;
class UIWnd;

// 1 for a game this build plays.
bool mgGameBuilt(int type);
// The widgets Finish hides, null-terminated (empty for another type).
const char* const* mgGameWidgets(int type);
void mgSetupGame(CMiniGameWindow* w, int type, int animalKind);
void mgUpdateGame(CMiniGameWindow* w, int type, int dt);
void mgDrawGame(CMiniGameWindow* w, int type);
// The steps that run while the window shrinks (the nail clippings).
void mgClosingStep(CMiniGameWindow* w, int dt);
// The puzzle's end: the countdown reached 0, then one sweep step a frame.
void mgPuzzleEndStarts(CMiniGameWindow* w);
void mgPuzzleScanStep(CMiniGameWindow* w);
// Frees what the games hold beyond LoadCommon's assets.
void mgReleaseGames(CMiniGameWindow* w);
// The input branches of the games.
void mgKeyDownBranch(CMiniGameWindow* w, int type, intptr_t lParam);
void mgKeyUpBranch(CMiniGameWindow* w, int type, intptr_t lParam);
void mgHoverBranch(CMiniGameWindow* w, int type);
void mgCommandBranch(CMiniGameWindow* w, int type, UIWnd* sender);
