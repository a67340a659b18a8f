// Text layout of the comics' speech boxes: breaking a translated text into
// lines at load time with a scale that fits the box, and placing the lines
// when the object is drawn.  "<>" forces a line break.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"

class CGraphFont;
class C_AnimationObject;

float AnimTextWidth(const CGraphFont* font, const char16_t* text);
float AnimLineHeight(const CGraphFont* font);

// lines receives owned copies (malloc); *scale the scale chosen.
void AnimWrapText(const char16_t* text, CDynArray<char16_t*>& lines, float* scale, const CGraphFont* font,
                  float boxWidth, float boxHeight, float initialScale);
bool AnimWrapSegment(const char16_t* text, CDynArray<char16_t*>& lines, float* scale, const CGraphFont* font,
                     float boxWidth, float boxHeight, float initialScale);
void AnimFreeLines(CDynArray<char16_t*>& lines);

// Draws the object's lines in its box centred on (x, y); factor is the
// object's evaluated factor.
void AnimDrawTextLines(const C_AnimationObject& o, float x, float y, float factor, sColor colour);
