// Sprite helpers shared by every screen: loading by an extended name and
// the timing of time-based strips.
//
// A name "file|period|count" loads file and makes it a strip of count
// pictures over period milliseconds; frame numbers are then times.
#pragma once

#include <cstdint>

#include "engine/gr/sprite.h"
#include "engine/util/helpers.h"

// Null for a null or empty name.  The caller's text is never changed.
CSprite* LoadSprite(const char* name);
// The sprite an ini key names (LoadSprite of its value, "" by default).
CSprite* LoadSpriteKey(const char* file, const char* section, const char* key);
// Releases a held sprite and forgets it.
void ReleaseSpriteAndNull(CSprite*& sprite);
// The stored image shown at time t; 0 for no sprite or a zero count.
int SpriteFrameAt(CSprite* sprite, int t);
// 1 when the strip is back at its first image at t + phase and at least one
// image's duration has passed since startT.
int AnimCycleEnded(CSprite* sprite, int t, int phase, int startT);
// out = {milliseconds from t until the first image shows again (0 now), t};
// {0, 0} for no sprite or a zero count.
sPoint* AnimCycleStart(sPoint* out, CSprite* sprite, int t);
