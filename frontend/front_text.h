// Text helpers of the front-end screens.  Texts from data are never printf
// formats: FrontFormat (the engine's strFormatW) fills their holes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/util/text_format.h"

// The front end's names for the engine's formatter.
using sFrontArg = sFormatArg;
inline void FrontFormat(char16_t* out, size_t size, const char16_t* fmt, const sFrontArg* args, int argCount) {
    strFormatW(out, size, fmt, args, argCount);
}

// The stored form of a typed character: codes above 256 lose 848, so the
// Cyrillic letters U+0410..U+044F land on 192..255.
uint32_t FrontStoredCharCode(uint32_t c);
