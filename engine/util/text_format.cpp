/*
 * Copies a wide text into a bounded buffer and fills its holes from arguments, never using the
 * text itself as a printf format. Both functions scan fmt unit by unit and push their output
 * through a Writer on the stack; End has to run last, because it alone writes the terminator.
 */
#include "engine/util/text_format.h"

#include <cstdio>

namespace {

struct Writer {
    char16_t* out;
    size_t size;
    size_t n = 0;
    void Put(char16_t c) {
        // n stops at size - 1, which keeps one slot for the terminator: size 4 stores three units
        // and drops the rest.
        if (n + 1 < size) out[n++] = c;
    }
    void Puts(const char16_t* s) {
        while (s && *s) Put(*s++);
    }
    void PutNumber(int32_t v) {
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%d", (int)v);
        for (const char* p = digits; *p; ++p) Put((char16_t)(unsigned char)*p);
    }
    void End() { out[n] = 0; }
};

}  // namespace

void strFormatW(char16_t* out, size_t size, const char16_t* fmt, const sFormatArg* args, int argCount) {
    if (!out || size == 0) return;
    Writer w{out, size};
    int next = 0;
    for (const char16_t* p = fmt; p && *p; ++p) {
        if (*p != u'%') {
            w.Put(*p);
            continue;
        }
        const char16_t* q = p + 1;
        if (*q == u'%') {
            w.Put(u'%');
            p = q;
            continue;
        }
        if (*q == u'l' && q[1] == u's') ++q;
        if (*q == u's' || *q == u'S' || *q == u'd' || *q == u'i') {
            if (next < argCount) {
                const sFormatArg& a = args[next];
                if (a.text)
                    w.Puts(a.text);
                else
                    w.PutNumber(a.number);
            }
            ++next;
            p = q;
            continue;
        }
        // p stays on the percent sign, so the next turns copy whatever follows it: %5d comes out
        // as %5d.
        w.Put(u'%');  // not a hole we fill: shown as written
    }
    w.End();
}

void strFormatIntW(char16_t* out, size_t size, const char16_t* fmt, int32_t value) {
    if (!out || size == 0) return;
    Writer w{out, size};
    bool placed = false;
    for (const char16_t* p = fmt; p && *p; ++p) {
        if (!placed && p[0] == u'%' && p[1] == u'd') {
            w.PutNumber(value);
            placed = true;
            ++p;
            continue;
        }
        w.Put(*p);
    }
    w.End();
}
