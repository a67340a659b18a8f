// Format-free readers of data texts.
#include "game/scan_text.h"

#include <cstdlib>

namespace {

// Each reader works on a local copy of the position and stores it back only on success, so after a
// failure the caller can try another reader at the same place.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

const char* SkipBlanks(const char* s) {
    while (*s && IsBlank(*s)) ++s;
    return s;
}

}  // namespace

bool ScanInt(const char** p, int32_t* out) {
    const char* s = SkipBlanks(*p);
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    if (*s < '0' || *s > '9') return false;
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        if (v <= INT32_MAX) v = v * 10 + (*s - '0');
    if (negative) v = -v;
    *out = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : (int32_t)v);
    *p = s;
    return true;
}

bool ScanFloat(const char** p, float* out) {
    const char* s = SkipBlanks(*p);
    char* end = nullptr;
    const float v = std::strtof(s, &end);  // the program never changes the "C" locale
    if (end == s) return false;
    *out = v;
    *p = end;
    return true;
}

bool ScanWord(const char** p, char* out, int size) {
    const char* s = SkipBlanks(*p);
    if (!*s || size <= 0) return false;
    int n = 0;
    for (; *s && !IsBlank(*s); ++s)
        if (n < size - 1) out[n++] = *s;
    out[n] = 0;
    *p = s;
    return true;
}
