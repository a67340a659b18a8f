// The front-end's generator now lives in the engine, shared with the game.
#pragma once

#include "engine/util/front_rand.h"
