// Every widget header at once.
#pragma once

#include "engine/ui/base_menu.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/frame.h"
#include "engine/ui/game_cursor.h"
#include "engine/ui/uiwnd.h"
#include "engine/ui/widgets.h"
