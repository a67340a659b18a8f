// input_script.cpp - the headless input script: one event a line, turned
// into scheduled platform events.
#include "app/input_script.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::u16string utf8To16(const std::string& s) {
    // Works in one pass: the lead byte gives the length n and the first bits of cp, and the
    // continuation bytes add six bits each. A malformed sequence yields one U+FFFD and moves on by
    // a single byte, so the loop always advances.
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        // Unsigned, because a plain char may be negative from 0x80 up and the shifts below would
        // then not match the lead patterns.
        const unsigned char c = (unsigned char)s[i];
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) n = 2, cp = c & 0x1F;
        else if ((c >> 4) == 14) n = 3, cp = c & 0x0F;
        else if ((c >> 3) == 30) n = 4, cp = c & 0x07;
        else n = 0;
        // A stray continuation byte has n == 0, and a sequence cut off by the end of the text
        // would read past s; both count as one bad byte.
        if (n == 0 || i + n > s.size()) {
            cp = 0xFFFD;
            n = 1;
        } else {
            for (size_t k = 1; k < n; ++k) {
                const unsigned char d = (unsigned char)s[i + k];
                if ((d >> 6) != 2) {
                    cp = 0xFFFD;
                    // Only the lead byte is consumed, so the byte that broke the sequence is read
                    // again as a possible start: C3 41 gives U+FFFD and then 'A'.
                    n = 1;
                    break;
                }
                // C3 A9, for example, starts with cp = 3 and becomes (3 << 6) | 0x29 = 0xE9.
                cp = (cp << 6) | (d & 0x3F);
            }
        }
        i += n;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // Code points past 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which
            // splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back((char16_t)(0xD800 + (cp >> 10)));
            out.push_back((char16_t)(0xDC00 + (cp & 0x3FF)));
        } else {
            // A four-byte lead can carry values up to 0x1FFFFF, hence the upper bound.
            out.push_back((char16_t)(cp > 0x10FFFF ? 0xFFFD : cp));
        }
    }
    return out;
}

// Whitespace-separated words of a line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // With blanks at the end of the line, i is already at the end and no word is left to add.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool parseUnsigned(const std::string& word, uint64_t* out) {
    // At most 15 digits keeps v below 10^15, so the sum below cannot overflow. Signs and hex are
    // refused by the digit test.
    if (word.empty() || word.size() > 15) return false;
    uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (uint64_t)(c - '0');
    }
    *out = v;
    return true;
}

bool parseInt16(const std::string& word, int* out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number look bad.
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    // The empty test is needed because strtol leaves end at the terminator of an empty word, which
    // would otherwise pass as 0.
    if (word.empty() || errno || *end || v < -32768 || v > 32767) return false;
    *out = (int)v;
    return true;
}

// A virtual-key code: a number (decimal or 0x hex, 1 to 255) or a single
// letter, which stands for its capital's code.
bool parseKey(const std::string& word, uint32_t* vk) {
    // Letters are tried before numbers; clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41). A
    // single digit falls through to the number, so "5" means code 5 and not the character '5'.
    if (word.size() == 1 && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'))) {
        *vk = (uint32_t)(word[0] & ~0x20);
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 0);
    if (word.empty() || errno || *end || v <= 0 || v > 255) return false;
    *vk = (uint32_t)v;
    return true;
}

void schedule(uint64_t at, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    platScheduleEvent(at, PlatEvent{message, wParam, lParam});
}

}  // namespace

bool appScheduleInputScript(const std::string& all, const std::string& name, std::string* error) {
    std::string ignored;
    // Callers may pass null; the messages then go to a local string and the code below can write
    // without testing.
    if (!error) error = &ignored;
    int lineNo = 0;
    size_t pos = 0;
    // Kept across lines, and it follows the order of the lines in the script, not their times.
    bool altDown = false;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            // Blanks are trimmed only when a comment was cut off; on other lines they stay, since
            // they may belong to the text of a char event.
            line.erase(hash);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        }
        const std::string raw = line;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string where = name + ":" + std::to_string(lineNo);
        uint64_t ms = 0;
        if (w.size() < 3 || w[0] != "at" || !parseUnsigned(w[1], &ms)) {
            *error = where + ": a line reads \"at MS EVENT ...\"";
            return false;
        }
        const std::string& k = w[2];
        // Cannot wrap below zero, as lines of fewer than three words were refused above.
        const size_t args = w.size() - 3;
        bool ok = true;
        if (k == "key" || k == "keyup") {
            uint32_t vk = 0;
            ok = args == 1 && parseKey(w[3], &vk);
            if (ok) {
                // Updated before the character test below, so the press of Alt itself already
                // counts as held.
                if (vk == PLATVK_MENU) altDown = k == "key";
                if (k == "key") {
                    schedule(ms, PLATMSG_KEYDOWN, vk, 1);
                    // As on a real keyboard, these keys also type their control
                    // character, unless Alt is held.
                    if (!altDown &&
                        (vk == PLATVK_BACK || vk == PLATVK_TAB || vk == PLATVK_RETURN || vk == PLATVK_ESCAPE))
                        schedule(ms, PLATMSG_CHAR, vk, 1);
                } else {
                    // The value is unsigned before it is widened, so a 64-bit lParam keeps clear
                    // upper bits instead of a copied sign.
                    schedule(ms, PLATMSG_KEYUP, vk, (intptr_t)(uint32_t)0xC0000001u);
                }
            }
        } else if (k == "char") {
            // The kind word is the first "char" after "at MS".
            const size_t p = raw.find("char", raw.find(w[1]) + w[1].size());
            // Taken from the raw line because words() would lose the spacing: "at 100 char  hi"
            // with two blanks types " hi".
            std::string text = raw.substr(p + 4);
            if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.erase(0, 1);
            const std::u16string units = utf8To16(text);
            ok = !units.empty();
            // One event for each UTF-16 unit, all at the same time, so a character outside the
            // 16-bit range arrives as two.
            for (char16_t u : units) schedule(ms, PLATMSG_CHAR, u, 1);
        } else if (k == "move" || k == "click" || k == "rclick" || k == "down" || k == "up") {
            int px = 0, py = 0;
            ok = args == 2 && parseInt16(w[3], &px) && parseInt16(w[4], &py);
            if (ok) {
                const intptr_t l = platPackXY(px, py);
                // A click points first, as a real one does.
                schedule(ms, PLATMSG_MOUSEMOVE, 0, l);
                if (k == "click") {
                    // Press and release share the line's time: "at 500 click 10 20" schedules
                    // move, down and up, in that order, all at 500.
                    schedule(ms, PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, l);
                    schedule(ms, PLATMSG_LBUTTONUP, 0, l);
                } else if (k == "rclick") {
                    schedule(ms, PLATMSG_RBUTTONDOWN, PLATMK_RBUTTON, l);
                    schedule(ms, PLATMSG_RBUTTONUP, 0, l);
                } else if (k == "down") {
                    schedule(ms, PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, l);
                } else if (k == "up") {
                    schedule(ms, PLATMSG_LBUTTONUP, 0, l);
                }
            }
        } else if (k == "quit") {
            ok = args == 0;
            if (ok) schedule(ms, PLATMSG_CLOSE, 0, 0);
        } else {
            ok = false;
        }
        // Every branch reports through ok, so wrong argument counts, bad numbers and unknown event
        // words all end here with the same message.
        if (!ok) {
            *error = where + ": unknown or malformed event";
            return false;
        }
    }
    return true;
}

