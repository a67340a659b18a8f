// Start-up flags of the application that lower modules read.  Their storage
// lives here (constant-initialised) so the ini engine can ask for the debug
// flag before the shell has read game.ini.
#pragma once

#include <cstdint>

// [main] debug of game.ini; the shell sets it in appCreateWindow.
extern int32_t g_appDebug;

int32_t appIsDebug();
