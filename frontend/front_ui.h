// The engine's widget family and services as the front-end screens use them.
#pragma once

#include "engine/gr/blit.h"
#include "engine/gr/display.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/gr/material.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/ui/ui.h"
#include "engine/util/helpers.h"
#include "engine/util/str.h"
