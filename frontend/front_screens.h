// The screens of the menus that other screens create or re-state: the main
// menu and the framing screens.  The controller and the help screen reach
// them through these few calls.
#pragma once

class UIWnd;

// A new main menu; with fadeFromBlack it starts in its fade from black
// (state 0, timer 0).
UIWnd* FrontNewMainMenu(bool fadeFromBlack);
void FrontMainFadeFromBlack(UIWnd* menu);
void FrontMainSlideIn(UIWnd* menu);
void FrontMainSlideOut(UIWnd* menu);
void FrontMainWelcome(UIWnd* menu);
// Sets startGame: the slide-out then ends by sending "mm_STARTGAME".
void FrontMainStartGame(UIWnd* menu);

UIWnd* FrontNewSplash();
UIWnd* FrontNewPreloading();
UIWnd* FrontNewEndGame();
