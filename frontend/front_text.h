// Text helpers of the front-end screens.  Translation texts are data: they
// are never used as printf formats; their %s, %ls, %S and %d, %i holes are
// filled here, in order, and everything else is copied as it is.
#pragma once

#include <cstddef>
#include <cstdint>

// One argument of FrontFormat: a wide string or a number.
struct sFrontArg {
    const char16_t* text;
    int32_t number;
    static sFrontArg Str(const char16_t* s) { return {s ? s : u"", 0}; }
    static sFrontArg Num(int32_t n) { return {nullptr, n}; }
};

// Fills the holes of fmt with args (a hole without an argument, or of the
// wrong kind, takes what it gets: a string hole shows a number as digits,
// a number hole shows a string as text); "%%" is one percent sign.  The
// result always fits out (size characters, terminator included).
void FrontFormat(char16_t* out, size_t size, const char16_t* fmt, const sFrontArg* args, int argCount);

// The stored form of a typed character: codes above 256 lose 848, so the
// Cyrillic letters U+0410..U+044F land on 192..255.
uint32_t FrontStoredCharCode(uint32_t c);
