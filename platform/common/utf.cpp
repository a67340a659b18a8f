// utf.cpp - the few text conversions the platform needs (titles, typed
// text, message boxes).
#include "platform/backend.h"

namespace {

void putUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18));
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at p; returns its length (0 when invalid).
int decodeUtf8(const unsigned char* p, uint32_t* cp) {
    const unsigned c = p[0];
    int len;
    uint32_t v, min;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, v = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, v = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, v = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;  // also stops at the terminator
        v = (v << 6) | (p[i] & 0x3F);
    }
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return len;
}

}  // namespace

std::string platUtf16ToUtf8(const char16_t* text) {
    std::string out;
    if (!text) return out;
    for (size_t i = 0; text[i]; ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        putUtf8(out, cp);
    }
    return out;
}

size_t platUtf8ToUtf16(const char* text, char16_t* out, size_t cap) {
    size_t n = 0;
    if (!text) return 0;
    const unsigned char* p = (const unsigned char*)text;
    while (*p) {
        uint32_t cp = 0xFFFD;
        int len = decodeUtf8(p, &cp);
        if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        p += len;
        if (cp >= 0x10000) {
            if (n + 2 > cap) break;
            cp -= 0x10000;
            out[n++] = (char16_t)(0xD800 + (cp >> 10));
            out[n++] = (char16_t)(0xDC00 + (cp & 0x3FF));
        } else {
            if (n + 1 > cap) break;
            out[n++] = (char16_t)cp;
        }
    }
    return n;
}

std::string platBoxText(const char* text) {
    // The game's narrow texts are bytes, one character each (no code page):
    // a byte above 127 is the Latin-1 character of that value, even where
    // the bytes happen to form UTF-8.
    std::string out;
    if (!text) return out;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) putUtf8(out, *p);
    return out;
}
