/*
 * Stores the debug flag, 0 until appCreateWindow reads it from game.ini.
 */
#include "engine/app/app_flags.h"

int32_t g_appDebug = 0;

int32_t appIsDebug() { return g_appDebug; }
