// The level hooks start empty: every step that needs the level is skipped
// until the level code fills them in.
#include "frontend/front_hooks.h"

sFrontGameHooks g_frontGameHooks = {};
