// Playback of a comic's keyframe animation: the clock, the wait keys and
// skip points, the key sounds and the drawing of the object tree.  The
// members live with the classes in anim_file.h; these are the free helpers
// beside them.
//
// Time moves only in C_Animation::Draw: Advance moves the play clock, and
// the draw holds it at a wait key that is not yet passed.
#pragma once

#include <cstdint>

#include "engine/gr/material.h"
#include "engine/util/helpers.h"

struct CSprite;
struct CSound;

// A sprite image rotated by angle (radians, clockwise on the screen) about
// (cx, cy), w x h pixels, as two triangles; a negative w or h mirrors.
void DrawRotatedQuad(sMaterial material, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw,
                     int sh, sColor colour, int frame, float angle);

// trunc towards zero; a value out of the int range (or not a number)
// becomes INT32_MIN, far off every target.
int32_t AnimTrunc(float v);

// sndFindOrCreate, telling whether the sound is the script's own one (a
// "once" sound) rather than a copy made for the caller.
CSound* AnimFindOrCreateSound(const char* name, int type, bool* shared);
// Done with a sound from AnimFindOrCreateSound: a copy is stopped and
// released, the script's own sound only stopped.
void AnimDropSound(CSound* h, bool shared);
