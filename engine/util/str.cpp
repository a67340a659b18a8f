// Narrow and wide string helpers.  Every output is bounded by its size and
// always terminated when the size is above 0.
#include "engine/util/str.h"

#include <climits>
#include <cstring>

namespace {

inline bool isSep(char c) { return c == '/' || c == '\\'; }
// Only ASCII letters are folded here and in lowerAZ, so comparisons do not change with the C
// locale.
inline int upperAZ(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
inline int lowerAZ(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }
// The C locale's isspace, on bytes.
inline bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Text that does not fit is cut: "abcdef" with size 4 gives "abc". A null argument leaves dst
// untouched, without even a terminator.
void strCopyN(char* dst, const char* src, size_t size) {
    if (!dst || !src || size == 0) return;
    size_t i = 0;
    for (; i + 1 < size && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
}

// A null argument returns 1, even when both are null, so null never counts as a match.
int strICmp(const char* a, const char* b) {
    if (!a || !b) return 1;
    for (;; ++a, ++b) {
        // Bytes compare as signed values, so bytes above 127 sort before letters.
        int ca = upperAZ((signed char)*a);
        int cb = upperAZ((signed char)*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

// Tells only equal (0) from different (1), so it cannot serve as a sort order. "UI\A.ini" equals
// "ui/a.ini".
int strPathCmp(const char* a, const char* b) {
    if (!a || !b) return 1;
    for (;; ++a, ++b) {
        int ca = *a == '\\' ? '/' : lowerAZ((unsigned char)*a);
        int cb = *b == '\\' ? '/' : lowerAZ((unsigned char)*b);
        if (ca != cb) return 1;
        if (!ca) return 0;
    }
}

// ext is given without its dot, and the result points into name. Only the part after the last dot
// counts: "a.tar.gz" matches "gz" but not "tar.gz".
const char* strMatchExt(const char* name, const char* ext) {
    if (!name || !ext) return nullptr;
    if (std::strlen(name) < std::strlen(ext)) return nullptr;
    const char* dot = std::strrchr(name, '.');
    if (!dot) return nullptr;
    return strICmp(dot + 1, ext) == 0 ? dot + 1 : nullptr;
}

const char* strFileName(const char* path) {
    if (!path || !*path) return nullptr;
    const char* last = path;
    for (const char* p = path; *p; ++p)
        if (isSep(*p)) last = p + 1;
    return *last ? last : nullptr;
}

char* strDirName(const char* path, char* out, size_t outSize) {
    if (!path || !*path || !out) return nullptr;
    size_t len = std::strlen(path);
    if (isSep(path[len - 1])) return nullptr;
    size_t cut = 0;
    for (size_t i = 0; i < len; ++i)
        if (isSep(path[i])) cut = i;
    if (outSize == 0) return out;
    if (!isSep(path[cut])) cut = 0;  // no separator at all
    // The separator itself is dropped: "ui/menu/a.ini" gives "ui/menu", while "a.ini" and "/a.ini"
    // both give an empty string. memmove lets out be the path buffer itself.
    size_t n = cut < outSize - 1 ? cut : outSize - 1;
    std::memmove(out, path, n);
    out[n] = 0;
    return out;
}

void strChangeExt(const char* src, const char* ext, char* dst, size_t dstSize) {
    if (!src || !dst || dstSize == 0) return;
    if (src != dst) strCopyN(dst, src, dstSize);
    size_t len = std::strlen(dst);
    // The last '.' of the file-name part only: a dotted folder does not count.
    size_t nameStart = 0;
    for (size_t i = 0; i < len; ++i)
        if (isSep(dst[i])) nameStart = i + 1;
    // dot == len means the name has no extension yet: "ui.v2/menu" with "png" becomes
    // "ui.v2/menu.png".
    size_t dot = len;
    for (size_t i = nameStart; i < len; ++i)
        if (dst[i] == '.') dot = i;
    if (dot == len) {
        if (len + 1 >= dstSize) return;  // no room even for the dot
        dst[len] = '.';
        dst[len + 1] = 0;
    }
    // A null or empty extension keeps the old one.
    if (!ext || !*ext) return;
    strCopyN(dst + dot + 1, ext, dstSize - (dot + 1));
}

// out needs room for max + 1 characters, because the terminator may land at out[max]. A return of
// 0 can be a blank line as well as the end, so compare the position with length to tell them
// apart.
int strReadLine(const char* buffer, int length, int* position, char* out, int max) {
    if (!buffer || !position || !out || max < 0) return 0;
    int pos = *position;
    if (pos < 0) pos = 0;
    if (pos > length) pos = length;
    // The previous call stops in front of its line break, so this one consumes it first. In
    // "a\r\n\r\nb" the second call returns an empty line, but in "a\n\nb" it takes both LFs and
    // returns "b".
    if (pos < length && (buffer[pos] == '\r' || buffer[pos] == '\n')) {
        // One line break: CR, LF, CR LF or LF LF.
        ++pos;
        if (pos < length && buffer[pos] == '\n') ++pos;
    } else {
        // Reached at the start of the buffer or after a line cut at max. Blanks are skipped here,
        // whereas those following a consumed break stay in the line.
        while (pos < length && (buffer[pos] == ' ' || buffer[pos] == '\t' || buffer[pos] == '\r' || buffer[pos] == '\n'))
            ++pos;
    }
    int n = 0;
    while (n < max && pos < length && buffer[pos] != '\r' && buffer[pos] != '\n') out[n++] = buffer[pos++];
    out[n] = 0;
    *position = pos;
    return n;
}

int strReadNumber(const char* buffer, int length, int* position) {
    if (!buffer || !position) return 0;
    int pos = *position;
    if (pos < 0) pos = 0;
    while (pos < length && !isDigit(buffer[pos]) && buffer[pos] != '-') ++pos;
    // Without a number the position moves to the end, and the returned 0 looks the same as a real
    // zero.
    if (pos >= length) {
        *position = length > 0 ? length : 0;
        return 0;
    }
    // Conversion stops at the dot, then the loop below steps over the fraction: "12.5,7" yields 12
    // and leaves the position at the comma. In "3-4" the whole run is passed and only 3 is
    // returned.
    int value = strToIntN(buffer + pos, (size_t)(length - pos));
    while (pos < length && (isDigit(buffer[pos]) || buffer[pos] == '.' || buffer[pos] == '-')) ++pos;
    *position = pos;
    return value;
}

int32_t strToIntN(const char* s, size_t len) {
    if (!s) return 0;
    size_t i = 0;
    while (i < len && s[i] && isBlank(s[i])) ++i;
    bool negative = false;
    // One sign at most is accepted, so "--5" gives 0.
    if (i < len && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t v = 0;
    for (; i < len && isDigit(s[i]); ++i) {
        v = v * 10 + (s[i] - '0');
        // The cap is one above INT32_MAX so that -2147483648 stays exact; a positive value is
        // clamped after the loop. Capping at each digit also keeps v far from 64-bit overflow.
        if (v > (int64_t)INT32_MAX + 1) v = (int64_t)INT32_MAX + 1;  // saturate, keep reading digits
    }
    if (negative) v = -v;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

int32_t strToInt(const char* s) { return strToIntN(s, SIZE_MAX); }

// ---------------------------------------------------------------- wide

int strLenW(const char16_t* s) {
    if (!s) return 0;
    int n = 0;
    while (s[n]) ++n;
    return n;
}

void strCopyW(char16_t* dst, const char16_t* src, size_t dstSize) {
    if (!dst || !src || dstSize == 0) return;
    size_t i = 0;
    for (; i + 1 < dstSize && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
}

// dstSize is the size of the whole buffer, not the space left in it.
void strCatW(char16_t* dst, const char16_t* src, size_t dstSize) {
    if (!dst || !src || dstSize == 0) return;
    size_t len = 0;
    while (len < dstSize && dst[len]) ++len;
    if (len >= dstSize) {  // not terminated inside its buffer: terminate, append nothing
        dst[dstSize - 1] = 0;
        return;
    }
    strCopyW(dst + len, src, dstSize - len);
}

void strToWide(const char* src, char16_t* dst, size_t dstSize) {
    if (!src || !dst || dstSize == 0) return;
    size_t i = 0;
    // Going through unsigned char keeps byte 0xE9 as 0x00E9; a signed char would be extended to
    // 0xFFE9.
    for (; i + 1 < dstSize && src[i]; ++i) dst[i] = (char16_t)(unsigned char)src[i];
    dst[i] = 0;
}

void strToNarrow(const char16_t* src, char* dst, size_t dstSize) {
    if (!src || !dst || dstSize == 0) return;
    size_t i = 0;
    // Only the low byte survives: 0x0141 becomes 0x41, and 0x0100 becomes a zero that ends the
    // narrow string early.
    for (; i + 1 < dstSize && src[i]; ++i) dst[i] = (char)(unsigned char)(src[i] & 0xFF);
    dst[i] = 0;
}

int StrCmpNW(const char16_t* a, const char16_t* b, int n) {
    if (!a || !b) return 1;
    // n = 0 compares over the length of a, which makes it a prefix test: "ab" against "abc" gives
    // 0, and an empty a matches anything.
    if (n == 0) n = strLenW(a);
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (!a[i]) return 0;
    }
    return 0;
}

const char16_t* StrFindW(const char16_t* haystack, const char16_t* needle) {
    if (!haystack || !needle || !*needle) return nullptr;
    int hl = strLenW(haystack), nl = strLenW(needle);
    if (nl > hl) return nullptr;
    // The bound keeps each comparison inside the haystack; the match is exact, including case.
    for (int i = 0; i + nl <= hl; ++i)
        if (std::memcmp(haystack + i, needle, sizeof(char16_t) * (size_t)nl) == 0) return haystack + i;
    return nullptr;
}
