// Filling the holes of a text from data.  Translation and layout texts are
// data, never printf formats: these fill their holes themselves and copy
// everything else as it is.
#pragma once

#include <cstddef>
#include <cstdint>

// One argument of strFormatW: a wide string or a number.
struct sFormatArg {
    const char16_t* text;
    int32_t number;
    static sFormatArg Str(const char16_t* s) { return {s ? s : u"", 0}; }
    static sFormatArg Num(int32_t n) { return {nullptr, n}; }
};

// Fills the %s, %ls, %S, %d and %i holes of fmt with args, in order (a hole
// without an argument stays empty; a string hole shows a number as digits,
// a number hole shows a string as text); "%%" is one percent sign.  The
// result always fits out (size characters, terminator included).
void strFormatW(char16_t* out, size_t size, const char16_t* fmt, const sFormatArg* args, int argCount);

// The number at the first "%d" of fmt; everything else, other holes and
// percent signs included, is copied as it stands.  A null fmt gives "".
void strFormatIntW(char16_t* out, size_t size, const char16_t* fmt, int32_t value);
