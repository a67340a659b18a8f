// The makers of front_screens.h over the screen classes.
#include "frontend/front_screens.h"

#include "frontend/main_menu.h"
#include "frontend/splash_screens.h"

namespace {
// Found by its widget name: anything else of that name is left alone.
UIMenuMain* AsMain(UIWnd* w) { return dynamic_cast<UIMenuMain*>(w); }
}  // namespace

UIWnd* FrontNewMainMenu(bool fadeFromBlack) {
    UIMenuMain* m = new UIMenuMain();
    if (fadeFromBlack) FrontMainFadeFromBlack(m);
    return m;
}

void FrontMainFadeFromBlack(UIWnd* menu) {
    if (UIMenuMain* m = AsMain(menu)) {
        m->state = UIMenuMain::STATE_FADE_IN;
        m->timerMs = 0;
    }
}

void FrontMainSlideIn(UIWnd* menu) {
    if (UIMenuMain* m = AsMain(menu)) m->SlideIn();
}

void FrontMainSlideOut(UIWnd* menu) {
    if (UIMenuMain* m = AsMain(menu)) m->SlideOut();
}

void FrontMainWelcome(UIWnd* menu) {
    if (UIMenuMain* m = AsMain(menu)) m->UpdateWelcomeText();
}

void FrontMainStartGame(UIWnd* menu) {
    if (UIMenuMain* m = AsMain(menu)) m->startGame = 1;
}

UIWnd* FrontNewSplash() { return new UIMenuSplashScreen(); }
UIWnd* FrontNewPreloading() { return new UIMenuGamePreloading(); }
UIWnd* FrontNewEndGame() { return new UIMenuEndGameScreen(); }
