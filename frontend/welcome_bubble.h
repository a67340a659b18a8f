// The greeting the main menu and the pause menu share: the heroine's
// speech bubble ("welcome_bubble" framed by three tiles) and its text
// ("welcome_str"), the translated welcome of main.ini followed by the
// current player's name.
#pragma once

#include "engine/ui/ui.h"

// The text of the screen's "welcome_str"; empty while no player exists.
void FrontUpdateWelcomeText(UIWnd* screen);
// The three tiles around the box of the screen's "welcome_bubble", opaque
// whatever the screen's fade; a missing tile is left out (the middle one
// needs all three).
void FrontDrawWelcomeBubble(UIWnd* screen, CSprite* left, CSprite* middle, CSprite* right);
