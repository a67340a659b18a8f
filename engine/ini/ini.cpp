// The ini engine: on-demand lookups in cached file texts, in-place edits of
// the cached text and whole-file saves.  Positions are character positions;
// in a UTF-16 text character p sits at byte 2 + 2p (after the BOM).
#include "engine/ini/ini.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/app_flags.h"
#include "engine/app/load_clock.h"
#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/util/str.h"

// Plain zero storage: usable before any constructor of another file runs.
sIniFile g_iniCache[INI_CACHE_SLOTS];

namespace {

// Both views share the same bytes, so a slot holds either one narrow or one wide result, the wide
// one with half as many characters.
union IniResult {
    char narrow[INI_RESULT_SIZE];
    char16_t wide[INI_RESULT_SIZE / 2];
};
// Results are handed out in rotation without being freed. A returned pointer keeps its text until
// INI_RESULT_BUFFERS further results have been taken, by any function that calls NextResult.
IniResult g_iniBuffers[INI_RESULT_BUFFERS];
int g_iniBufferIndex;

IniResult& NextResult() {
    g_iniBufferIndex = (g_iniBufferIndex + 1) % INI_RESULT_BUFFERS;
    return g_iniBuffers[g_iniBufferIndex];
}

constexpr int32_t kMaxName = 255;          // file names kept in a slot
constexpr int32_t kMaxLine = 2047;         // a written line, line break included
// Both value limits leave room for the closing zero that CopyValue adds after max characters.
constexpr int32_t kMaxNarrowValue = INI_RESULT_SIZE - 1;
constexpr int32_t kMaxWideValue = INI_RESULT_SIZE / 2 - 1;
constexpr int32_t kMaxSectionCacheName = 27;
constexpr int32_t kMaxTranslationKey = 259;
const char16_t kEmptyW[1] = {0};

// The player's files, saved through a temporary file and a rename.
constexpr int kAtomicSlots = 8;
// An empty first character marks a free entry.
char g_iniAtomic[kAtomicSlots][kMaxName + 1];

// ------------------------------------------------------------ characters

inline bool IsEol(uint16_t c) { return c == '\r' || c == '\n'; }
// Names are passed in as narrow strings, so only the low byte of a file character takes part in a
// match. Only a to z are folded: 'k' (107) becomes 'K' (75).
inline uint16_t Fold(uint16_t c) {
    c &= 0xFF;
    return (c >= 'a' && c <= 'z') ? (uint16_t)(c - 32) : c;
}

// Counts characters, without the BOM: a UTF-16 text of 12 bytes has 12 / 2 - 1 = 5. A null text
// has none, which keeps the scanning loops from touching it.
int32_t GetLength(const sIniFile& f) {
    if (!f.text) return 0;
    return f.utf16 ? f.length / 2 - 1 : f.length;
}

// Does no range check: the caller must have tested p against GetLength. UTF-16 units are put
// together low byte first.
inline uint16_t CharAt(const sIniFile& f, int32_t p) {
    if (f.utf16) return (uint16_t)(f.text[2 + 2 * p] | (f.text[3 + 2 * p] << 8));
    return f.text[p];
}

// Also valid for the position just past the last character, which is where text is appended: in a
// five-character UTF-16 text, 5 gives byte 12.
inline int32_t BytePos(const sIniFile& f, int32_t p) { return f.utf16 ? 2 + 2 * p : p; }

// Callers with fewer than four characters to skip repeat one. Leaving out '\r' and '\n' keeps the
// skip on the current line.
void SkipChars(const sIniFile& f, int32_t* p, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    const int32_t len = GetLength(f);
    while (*p < len) {
        const uint16_t ch = CharAt(f, *p);
        if (ch != a && ch != b && ch != c && ch != d) break;
        ++*p;
    }
}

// Lands on the first visible character of a later line, past empty lines and indent, or on the
// text length. From a visible character it moves at least one step, so the loops built on it come
// to an end.
int32_t NextLine(const sIniFile& f, int32_t p) {
    const int32_t len = GetLength(f);
    while (p < len && !IsEol(CharAt(f, p))) ++p;
    SkipChars(f, &p, ' ', '\t', '\r', '\n');
    return p;
}

// Moves *p past the matching prefix and returns its length. A full match is not yet a whole word:
// "Name" also matches the start of "Names", so callers compare the count with the word's length
// and then test the character that follows.
int32_t MatchWord(const sIniFile& f, int32_t* p, const char* word) {
    const int32_t len = GetLength(f);
    int32_t n = 0;
    while (word[n] && *p < len && Fold(CharAt(f, *p)) == Fold((uint8_t)word[n])) {
        ++n;
        ++*p;
    }
    return n;
}

// Copies the value at p up to the line end; one leading quote is dropped.
// A narrow copy keeps each character's low byte.
template <typename C>
void CopyValue(const sIniFile& f, int32_t p, C* out, int32_t max) {
    const int32_t len = GetLength(f);
    if (p < len && CharAt(f, p) == '"') ++p;
    int32_t n = 0;
    while (p < len && n < max) {
        const uint16_t c = CharAt(f, p++);
        if (IsEol(c)) break;
        // Only a line break or the limit ends a value; trailing blanks and a closing quote are
        // copied too.
        out[n++] = (C)c;
    }
    // out therefore needs max + 1 elements.
    out[n] = 0;
}

// Returns the position just after the ']', or -1. The first header of that name wins, and blanks
// inside the brackets count as part of the name. In "[Main]" at position 0, a search for "main"
// moves q from 1 to 5 and returns 6.
int32_t FindSection(const sIniFile& f, const char* name) {
    const int32_t len = GetLength(f);
    const int32_t nameLen = (int32_t)strlen(name);
    int32_t p = 0;
    SkipChars(f, &p, ' ', '\t', '\r', '\n');
    while (p < len) {
        if (CharAt(f, p) == '[') {
            int32_t q = p + 1;
            if (MatchWord(f, &q, name) == nameLen && q < len && CharAt(f, q) == ']') return q + 1;
        }
        p = NextLine(f, p);
    }
    return -1;
}

// Searches from p, which is 0 or just after a section's ']', and returns where the value starts.
// The first of several equal keys wins.
int32_t FindKey(const sIniFile& f, int32_t p, const char* key) {
    const int32_t len = GetLength(f);
    const int32_t keyLen = (int32_t)strlen(key);
    for (;;) {
        SkipChars(f, &p, ' ', '\t', '\r', '\n');
        if (p >= len) return -1;
        // The next header ends the search, so a key missing here is not taken from a later
        // section.
        if (CharAt(f, p) == '[') return -1;
        int32_t q = p;
        const int32_t matched = MatchWord(f, &q, key);
        // Line breaks are left out of this set, so the '=' must stand on the key's own line.
        SkipChars(f, &q, ' ', '\t', ' ', '\t');
        if (matched == keyLen && q < len && CharAt(f, q) == '=') {
            // Runs of '=' and blanks are skipped together. For "key=" with nothing after it q
            // stops at the line break, and the value reads as empty.
            SkipChars(f, &q, '=', ' ', '\t', '=');
            return q;
        }
        p = NextLine(f, p);
    }
}

// Stored positions are offsets into the text, so any edit makes them stale. The array itself is
// kept for reuse.
void ClearSectionCache(sIniFile& f) { f.sectionCount = 0; }

// Looks among the positions remembered since the last edit before scanning the text. A section
// that was not found is not remembered, so it is searched for again each time.
int32_t GetSectionPos(sIniFile& f, const char* section) {
    for (int32_t i = 0; i < f.sectionCount; ++i)
        if (strICmp(f.sections[i].name, section) == 0) return f.sections[i].position;
    const int32_t pos = FindSection(f, section);
    // A longer name would be cut when stored and could then answer for another section with the
    // same beginning.
    if (pos < 0 || strlen(section) > (size_t)kMaxSectionCacheName) return pos;
    if (f.sectionCount == f.sectionCapacity) {
        // Capacity goes 16, 32, 64 and so on.
        const int32_t cap = f.sectionCapacity ? f.sectionCapacity * 2 : 16;
        void* grown = realloc(f.sections, sizeof(sIniSectionPos) * (size_t)cap);
        // A failed realloc leaves the old block valid, so f.sections is untouched and the position
        // is simply not remembered.
        if (!grown) return pos;
        f.sections = (sIniSectionPos*)grown;
        f.sectionCapacity = cap;
    }
    sIniSectionPos& rec = f.sections[f.sectionCount++];
    rec.position = pos;
    strCopyN(rec.name, section, sizeof(rec.name));
    return pos;
}

// Replaces the text by its first `bytePos` bytes, `insert` and the bytes
// from `tailPos` on.  Always a fresh block: the old one may be shared pack
// data.
bool Splice(sIniFile& f, int32_t bytePos, const std::string& insert, int32_t tailPos) {
    // Summed in 64 bits so that the limit can be tested before narrowing. Replacing bytes 40 to 59
    // of 100 with 10 new ones gives 40 + 10 + 40 = 90. With tailPos equal to bytePos nothing is
    // removed; with an empty insert nothing is added.
    const int64_t newLength = (int64_t)bytePos + (int64_t)insert.size() + (int64_t)(f.length - tailPos);
    if (newLength > INT32_MAX - 16) return false;
    uint8_t* text = (uint8_t*)memAlloc((size_t)newLength + 1);
    if (!text) return false;
    // The size tests keep memcpy away from the null text of an empty file.
    if (bytePos > 0) memcpy(text, f.text, (size_t)bytePos);
    if (!insert.empty()) memcpy(text + bytePos, insert.data(), insert.size());
    if (f.length > tailPos) memcpy(text + bytePos + insert.size(), f.text + tailPos, (size_t)(f.length - tailPos));
    // The closing zero lies outside f.length and is not written to disk.
    text[newLength] = 0;
    // The old block is released only after both copies from it. The early returns above leave the
    // text as it was.
    memFree(f.text);
    f.text = text;
    f.length = (int32_t)newLength;
    ClearSectionCache(f);
    return true;
}

// Widens each byte to a unit with a zero high byte, so character positions stay the same while
// byte positions change. Three characters become 8 bytes, BOM included, in a block of 10 whose
// last two are the closing zero.
bool ConvertToUtf16(sIniFile& f) {
    if (f.utf16) return true;
    const int32_t len = GetLength(f);
    if ((int64_t)len * 2 + 2 > INT32_MAX - 16) return false;
    uint8_t* text = (uint8_t*)memAlloc((size_t)len * 2 + 4);
    if (!text) return false;
    text[0] = 0xFF;
    text[1] = 0xFE;
    for (int32_t i = 0; i < len; ++i) {
        text[2 + 2 * i] = f.text[i];
        text[3 + 2 * i] = 0;
    }
    text[2 + 2 * len] = text[3 + 2 * len] = 0;
    memFree(f.text);
    f.text = text;
    f.length = len * 2 + 2;
    f.utf16 = 1;
    ClearSectionCache(f);
    return true;
}

// Characters as the file stores them.
std::string Encode(const sIniFile& f, const std::u16string& units) {
    std::string out;
    out.reserve(units.size() * (f.utf16 ? 2 : 1));
    for (char16_t c : units) {
        out.push_back((char)(c & 0xFF));
        // For a narrow text only the low byte is stored. Nothing is lost, because iniWriteWString
        // converts the file first and iniWriteString supplies units of at most 0xFF.
        if (f.utf16) out.push_back((char)((c >> 8) & 0xFF));
    }
    return out;
}

void AppendNarrow(std::u16string& out, const char* s) {
    while (*s) out.push_back((char16_t)(uint8_t)*s++);
}

bool HasLineBreak(const char* s) { return strchr(s, '\r') || strchr(s, '\n'); }

// A write with no usable file name still says what it was for.
void LogNoFile(const char* file, const char* section, const char* key) {
    // FindFile refuses only empty and overlong names, so a name that is present here must be too
    // long.
    if (file && *file)
        logPrintf("ini: no file for %s (name too long), [%s] %s not written\n", file, section ? section : "", key);
    else
        logPrintf("ini: no file name for [%s] %s, not written\n", section ? section : "", key);
}

// ------------------------------------------------------------ the cache

int32_t WriteOut(const sIniFile& f);
bool InBatch(const sIniFile& f);
// Inside the unnamed namespace this declares the variable defined further down, not one from
// another file. FindFile needs it before that point.
extern bool g_batchDirty;

// The reset also empties the name, which marks the slot as unused in FindFile's search.
void ReleaseSlot(sIniFile& f) {
    memFree(f.text);
    free(f.sections);
    f = sIniFile{};
}

// Returns null only for an unusable name; a file that cannot be loaded gets a slot with empty
// text, so reads fall back to defaults and a write can create it. A load shifts every slot down by
// one, so a pointer from an earlier call must not be used after another FindFile that may load.
sIniFile* FindFile(const char* name, bool reload) {
    if (!name || !*name || strlen(name) > (size_t)kMaxName) return nullptr;
    // Searched from the newest slot down, because a reload adds a fresh copy without removing the
    // older one of the same name.
    if (!reload)
        for (int i = INI_CACHE_SLOTS - 1; i >= 0; --i)
            if (g_iniCache[i].name[0] && strPathCmp(g_iniCache[i].name, name) == 0) return &g_iniCache[i];
    const cLoadStage stage(LOADSTAGE_LAYOUTS);
    // Ages by load order: the oldest load leaves, however often it was read.
    // Held changes leave with it onto the disk.
    if (g_batchDirty && InBatch(g_iniCache[0])) {
        WriteOut(g_iniCache[0]);
        g_batchDirty = false;
    }
    // Slot 0 must be released before the move overwrites its pointers.
    ReleaseSlot(g_iniCache[0]);
    memmove(&g_iniCache[0], &g_iniCache[1], sizeof(sIniFile) * (INI_CACHE_SLOTS - 1));
    sIniFile& f = g_iniCache[INI_CACHE_SLOTS - 1];
    // After the move this slot still holds a bitwise copy of its neighbour, whose pointers now
    // belong there. It is therefore overwritten, since ReleaseSlot would free the neighbour's
    // text.
    f = sIniFile{};
    strCopyN(f.name, name, sizeof(f.name));
    uint8_t* data = nullptr;
    int32_t size = fileLoad(name, &data);
    // The empty result stays cached, so later lookups in a missing file do not go to the disk
    // again.
    if (size <= 0 || !data) {
        memFree(data);
        data = nullptr;
        size = 0;
    }
    f.text = data;
    f.length = size;
    // Without the FF FE mark the text is handled as one byte per character.
    f.utf16 = (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) ? 1 : 0;
    return &f;
}

bool IsAtomic(const char* name) {
    for (auto& slot : g_iniAtomic)
        if (slot[0] && strPathCmp(slot, name) == 0) return true;
    return false;
}

// The first player's file that cannot be saved says so once; the game goes
// on without it.
void ReportFailedSave(const char* name) {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::string text = "Could not save ";
    text += name;
    text += "; the game goes on, but changes are not kept.";
    appMessageBox(text.c_str(), "Save failed", 0);
}

int32_t WriteOut(const sIniFile& f) {
    // Gives the writers a valid address when the text is null and its length zero.
    static const uint8_t kNothing = 0;
    const void* data = f.text ? (const void*)f.text : (const void*)&kNothing;
    const bool atomic = IsAtomic(f.name);
    const int32_t written = atomic ? fileWriteAllAtomic(f.name, data, f.length) : fileWriteAll(f.name, data, f.length);
    if (written != f.length) {
        logPrintf("ini: could not write %s (%d of %d bytes)\n", f.name, written, f.length);
        if (atomic) ReportFailedSave(f.name);
    }
    return written;
}

// A batch holds the saves of one file until it ends.
char g_batchFile[kMaxName + 1];
// Set when a save of g_batchFile was held back and the disk does not have it yet.
bool g_batchDirty;

// An empty g_batchFile means that no batch is open.
bool InBatch(const sIniFile& f) { return g_batchFile[0] && strPathCmp(g_batchFile, f.name) == 0; }

// Inside a batch the full length is returned as if the write had been done; the result of the real
// write comes from iniEndBatch.
int32_t SaveFile(const sIniFile& f) {
    if (InBatch(f)) {
        g_batchDirty = true;
        return f.length;
    }
    return WriteOut(f);
}

// Position of the value of key, or -1.  A null or empty section means the
// lines before the first header.
int32_t FindValue(sIniFile& f, const char* section, const char* key) {
    if (!key) return -1;
    int32_t pos = 0;
    if (section && *section) {
        pos = GetSectionPos(f, section);
        // A named section that is missing ends the lookup, rather than falling back to the lines
        // before the first header.
        if (pos < 0) return -1;
    }
    return FindKey(f, pos, key);
}

// The common write: value is in the file's own characters (bytes for an
// ANSI text, UTF-16 units otherwise).
int32_t WriteUnits(sIniFile& f, const char* section, const char* key, std::u16string value) {
    const bool top = !section || !*section;
    const int32_t keyLen = (int32_t)strlen(key);
    // key "=" value "\r\n" must fit one line.
    const int32_t maxValue = kMaxLine - keyLen - 3;
    // NamesWritable has already limited the key, so maxValue is not negative. A key of 10
    // characters leaves 2047 - 10 - 3 = 2034 for the value.
    if ((int32_t)value.size() > maxValue) value.resize((size_t)maxValue);

    int32_t sectionPos = 0;
    if (!top) {
        // Scans the text directly instead of filling the position cache, which the splice below
        // would empty anyway.
        sectionPos = FindSection(f, section);
        if (sectionPos < 0) {
            std::u16string header;
            const int32_t len = GetLength(f);
            // A last line without a break would swallow the header.
            if (len > 0 && !IsEol(CharAt(f, len - 1))) AppendNarrow(header, "\r\n");
            header.push_back(u'[');
            AppendNarrow(header, section);
            AppendNarrow(header, "]\r\n");
            const int32_t endByte = BytePos(f, len);
            if (!Splice(f, endByte, Encode(f, header), endByte)) return 0;
            // Searched again in the new text to get the position after the ']' of the header just
            // added.
            sectionPos = FindSection(f, section);
            if (sectionPos < 0) return 0;
        }
    }

    const int32_t valuePos = FindKey(f, sectionPos, key);
    if (valuePos >= 0) {
        // The line break, empty lines after it and the next line's indent go.
        const int32_t end = NextLine(f, valuePos);
        // Only the value is replaced, so the key and the spacing around '=' stay as written: "key
        // = old" becomes "key = new".
        std::u16string line = value;
        AppendNarrow(line, "\r\n");
        if (!Splice(f, BytePos(f, valuePos), Encode(f, line), BytePos(f, end))) return 0;
    } else {
        // A new key goes in front of the existing ones. Adding y=2 to "[A]", "x=1" puts it between
        // the two lines; with no section it goes before the first visible character of the file.
        int32_t at = sectionPos;
        if (top)
            SkipChars(f, &at, ' ', '\t', '\r', '\n');
        else
            at = NextLine(f, sectionPos);
        std::u16string line;
        const int32_t len = GetLength(f);
        // Happens when the section header is the last line and has no break; the key would
        // otherwise be joined to it.
        if (at == len && len > 0 && !IsEol(CharAt(f, len - 1))) AppendNarrow(line, "\r\n");
        AppendNarrow(line, key);
        line.push_back(u'=');
        line += value;
        AppendNarrow(line, "\r\n");
        if (!Splice(f, BytePos(f, at), Encode(f, line), BytePos(f, at))) return 0;
    }
    return SaveFile(f);
}

// A value ends at its line break; anything after it would become lines of
// its own (a typed name must not add sections or keys).
template <typename C>
size_t FirstLineLength(const C* s) {
    // For "Bob", a line break and "[Extra]" the result is 3.
    size_t n = 0;
    while (s[n] && s[n] != '\r' && s[n] != '\n') ++n;
    return n;
}

// A key or section that cannot stand on one line of its own is not written.
bool NamesWritable(const char* section, const char* key) {
    // The 3 stands for '=' and the line break, so a key of 2044 characters just passes and leaves
    // no room for a value. A section needs 4, for its brackets and line break.
    if (!key || HasLineBreak(key) || strlen(key) + 3 > (size_t)kMaxLine) return false;
    if (section && (HasLineBreak(section) || strlen(section) + 4 > (size_t)kMaxLine)) return false;
    return true;
}

}  // namespace

// ------------------------------------------------------------ numbers

int32_t iniAtol(const char* s) { return strToInt(s); }

// from_chars reads a '.' as the decimal point whatever the locale, and stops at the first
// character that does not fit: "1.5abc" gives 1.5. A null or non-numeric string gives 0.
double iniAtof(const char* s) {
    if (!s) return 0.0;
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = false;
    // The sign is taken here because from_chars does not accept a leading '+'.
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    // One sign only: from_chars would take a second '-' itself.
    if (*s == '+' || *s == '-') return 0.0;
    const char* end = s + strlen(s);
    double v = 0.0;
    const auto r = std::from_chars(s, end, v, std::chars_format::general);
    // from_chars leaves v unchanged in this case, so the direction is read from the exponent's
    // sign: "1e-999" gives 0, "1e999" gives HUGE_VAL.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, too big to infinity, as atof does.
        bool tiny = false;
        for (const char* p = s; p < r.ptr; ++p)
            if ((*p == 'e' || *p == 'E') && p + 1 < r.ptr && p[1] == '-') tiny = true;
        v = tiny ? 0.0 : HUGE_VAL;
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    return negative ? -v : v;
}

// ------------------------------------------------------------ reading

const char* iniGetString(const char* file, const char* section, const char* key, const char* def) {
    // While debugging data, every narrow read sees the file as it is on disk.
    sIniFile* f = FindFile(file, appIsDebug() != 0);
    // def is returned as the same pointer, without a copy, and may be null.
    if (!f) return def;
    const int32_t pos = FindValue(*f, section, key);
    if (pos < 0) return def;
    fileNoteAsker(f->name);  // a file name in it is this file's request
    char* out = NextResult().narrow;
    // A key that is present but empty gives "", not def.
    CopyValue(*f, pos, out, kMaxNarrowValue);
    return out;
}

int32_t iniGetInt(const char* file, const char* section, const char* key, int32_t def) {
    // The null default tells a missing key from an empty one: only a missing key gives def, while
    // an empty value is still converted.
    const char* v = iniGetString(file, section, key, nullptr);
    return v ? iniAtol(v) : def;
}

float iniGetFloat(const char* file, const char* section, const char* key, float def) {
    const char* v = iniGetString(file, section, key, nullptr);
    return v ? (float)iniAtof(v) : def;
}

int32_t iniClampInt(int32_t value, int32_t min, int32_t max) {
    // With crossed limits min wins.
    if (min > max) return min;
    return value < min ? min : (value > max ? max : value);
}

float iniClampFloat(float value, float min, float max, float def) {
    // A value of "nan" in the file parses to NaN, which would pass both comparisons below
    // unchanged. def takes its place, and min if def is NaN as well.
    if (std::isnan(value)) value = def;
    if (std::isnan(value) || min > max) return min;
    return value < min ? min : (value > max ? max : value);
}

int32_t iniGetIntClamped(const char* file, const char* section, const char* key, int32_t def, int32_t min,
                         int32_t max) {
    // The default goes through the clamp too, so a def outside the range is not returned as it is.
    return iniClampInt(iniGetInt(file, section, key, def), min, max);
}

int32_t iniGetCoord(const char* file, const char* section, const char* key, int32_t def) {
    return iniGetIntClamped(file, section, key, def, INI_COORD_MIN, INI_COORD_MAX);
}

float iniGetFloatClamped(const char* file, const char* section, const char* key, float def, float min, float max) {
    // def serves twice: for a missing key, and for a value that is not a number.
    return iniClampFloat(iniGetFloat(file, section, key, def), min, max, def);
}

const char16_t* iniGetWString(const char* file, const char* section, const char* key, const char16_t* def) {
    sIniFile* f = FindFile(file, false);
    if (!f) return def;
    const int32_t pos = FindValue(*f, section, key);
    if (pos < 0) return def;
    fileNoteAsker(f->name);
    char16_t* out = NextResult().wide;
    CopyValue(*f, pos, out, kMaxWideValue);
    // Unlike iniGetString, an empty value also gives def.
    return out[0] ? out : def;
}

const char16_t* iniGetWText(const char* file, const char* key) { return iniGetWString(file, nullptr, key, kEmptyW); }

const char16_t* iniGetTranslated(const char* file, const char* section, const char* key) {
    const char16_t* value = iniGetWString(file, section, key, kEmptyW);
    // A value starting with '#' is itself the key to look up, '#' included: "#Start" reads the key
    // "#Start" from the lines before the first header of the translation file. If it is missing
    // there the result is empty, not the '#' text.
    if (value[0] != u'#') return value;
    char lookup[kMaxTranslationKey + 1];
    strToNarrow(value, lookup, sizeof(lookup));
    return iniGetWString("data\\translation.ini", nullptr, lookup, kEmptyW);
}

// Calls visit for each key line in file order, repeated keys included, and returns how many there
// were. key and value are overwritten for the next line, so visit must copy what it keeps. It must
// not edit this file or cause another to load, because f, p and len are held across the calls.
int32_t iniForEachValue(const char* file, const char* section, IniValueVisitor visit, void* user) {
    if (!visit) return 0;
    sIniFile* f = FindFile(file, false);
    if (!f) return 0;
    int32_t p = 0;
    if (section && *section) {
        p = GetSectionPos(*f, section);
        if (p < 0) return 0;
    }
    fileNoteAsker(f->name);
    const int32_t len = GetLength(*f);
    char key[kMaxNarrowValue + 1];
    char* value = NextResult().narrow;
    int32_t count = 0;
    for (;; p = NextLine(*f, p)) {
        SkipChars(*f, &p, ' ', '\t', '\r', '\n');
        if (p >= len || CharAt(*f, p) == '[') break;
        int32_t q = p, n = 0;
        while (q < len && !IsEol(CharAt(*f, q)) && CharAt(*f, q) != '=') {
            // An overlong key is cut, but q still moves on to the '='.
            if (n < kMaxNarrowValue) key[n++] = (char)(CharAt(*f, q) & 0xFF);
            ++q;
        }
        // A line without '=' is passed over and not counted; p still marks its start, so the loop
        // step moves on to the next line.
        if (q >= len || CharAt(*f, q) != '=') continue;
        while (n > 0 && (key[n - 1] == ' ' || key[n - 1] == '\t')) --n;
        key[n] = 0;
        SkipChars(*f, &q, '=', ' ', '\t', '=');
        CopyValue(*f, q, value, kMaxNarrowValue);
        visit(user, key, value);
        ++count;
    }
    return count;
}

void iniGetSectionNames(const char* file, char* buffer, int32_t size) {
    if (!buffer || size <= 0) return;
    // The buffer is a valid empty list even when the file name cannot be used.
    buffer[0] = 0;
    sIniFile* f = FindFile(file, false);
    if (!f) return;
    const int32_t len = GetLength(*f);
    int32_t written = 0;
    int32_t p = 0;
    SkipChars(*f, &p, ' ', '\t', '\r', '\n');
    while (p < len) {
        if (CharAt(*f, p) == '[') {
            int32_t end = p + 1;
            while (end < len && CharAt(*f, end) != ']' && !IsEol(CharAt(*f, end))) ++end;
            // A header without ']' is listed up to its line end.
            const int32_t nameLen = end - (p + 1);
            // Room for the name, its zero and the list's closing zero; a
            // name that does not fit whole ends the list.
            if (written + nameLen + 2 > size) break;
            // With size 8, "Main" needs 0 + 4 + 2 = 6 and takes five bytes, then "B" needs 5 + 1 +
            // 2 = 8 and still fits, leaving the last byte for the closing zero.
            for (int32_t i = p + 1; i < end; ++i) buffer[written++] = (char)(CharAt(*f, i) & 0xFF);
            buffer[written++] = 0;
        }
        p = NextLine(*f, p);
    }
    buffer[written] = 0;
}

// ------------------------------------------------------------ writing

int32_t iniWriteString(const char* file, const char* section, const char* key, const char* value) {
    // Checked before FindFile, so a refused name loads nothing and changes no text.
    if (!NamesWritable(section, key)) return 0;
    if (!value) value = "";
    sIniFile* f = FindFile(file, false);
    if (!f) {
        LogNoFile(file, section, key);
        return 0;
    }
    std::u16string units;
    const size_t n = FirstLineLength(value);
    for (size_t i = 0; i < n; ++i) units.push_back((char16_t)(uint8_t)value[i]);
    // A UTF-16 file stays UTF-16: the bytes are widened the same way.
    return WriteUnits(*f, section, key, std::move(units));
}

int32_t iniWriteWString(const char* file, const char* section, const char* key, const char16_t* value) {
    if (!NamesWritable(section, key)) return 0;
    if (!value) value = kEmptyW;
    sIniFile* f = FindFile(file, false);
    if (!f) {
        LogNoFile(file, section, key);
        return 0;
    }
    // The whole cached file becomes UTF-16 and is saved that way from then on, even if this value
    // is plain ASCII.
    if (!ConvertToUtf16(*f)) return 0;
    return WriteUnits(*f, section, key, std::u16string(value, FirstLineLength(value)));
}

int32_t iniWriteInt(const char* file, const char* section, const char* key, int32_t value) {
    // The digits are formatted in a result slot, so this call uses up one turn of the rotation, as
    // iniWriteFloat does.
    char* out = NextResult().narrow;
    const auto r = std::to_chars(out, out + INI_RESULT_SIZE - 1, value);
    *r.ptr = 0;
    return iniWriteString(file, section, key, out);
}

int32_t iniWriteFloat(const char* file, const char* section, const char* key, float value) {
    char* out = NextResult().narrow;
    // Fixed notation with six decimals: 0.5 is stored as 0.500000. If the conversion fails, an
    // empty value is written.
    const auto r = std::to_chars(out, out + INI_RESULT_SIZE - 1, (double)value, std::chars_format::fixed, 6);
    *(r.ec == std::errc() ? r.ptr : out) = 0;
    return iniWriteString(file, section, key, out);
}

int32_t iniDeleteSection(const char* file, const char* section) {
    if (!section || !*section) return 0;
    sIniFile* f = FindFile(file, false);
    if (!f) return 0;
    const int32_t headerEnd = FindSection(*f, section);
    if (headerEnd < 0) return 0;
    const int32_t len = GetLength(*f);
    // The section reaches to the next line that starts with '[', or to the end of the text.
    int32_t end = NextLine(*f, headerEnd);
    while (end < len && CharAt(*f, end) != '[') end = NextLine(*f, end);
    // For "[Old]" at position 20 headerEnd is 25, and 25 - 3 - 2 = 20.
    const int32_t start = headerEnd - (int32_t)strlen(section) - 2;  // its "["
    if (!Splice(*f, BytePos(*f, start), std::string(), BytePos(*f, end))) return 0;
    return SaveFile(*f);
}

int32_t iniSave(const char* file) {
    sIniFile* f = FindFile(file, false);
    // Writes the text whether or not it has changed; inside a batch for this file the write is
    // held.
    return f ? SaveFile(*f) : 0;
}

void iniFreeAll() {
    for (auto& f : g_iniCache) {
        // Held changes exist only in the cached text, so they must be written before the slot is
        // released.
        if (g_batchDirty && InBatch(f)) {
            WriteOut(f);
            g_batchDirty = false;
        }
        ReleaseSlot(f);
    }
}

void iniBeginBatch(const char* file) {
    // Only one file can be held at a time, so an open batch is finished first, with its write. A
    // null, empty or overlong name then leaves no batch open.
    iniEndBatch();
    if (file && strlen(file) <= (size_t)kMaxName) strCopyN(g_batchFile, file, sizeof(g_batchFile));
}

int32_t iniEndBatch() {
    if (!g_batchFile[0]) return 0;
    char name[kMaxName + 1];
    // The name is copied because closing the batch clears g_batchFile before FindFile needs it.
    memcpy(name, g_batchFile, sizeof(name));
    const bool dirty = g_batchDirty;
    g_batchFile[0] = 0;
    g_batchDirty = false;
    // Also the case when the text was pushed out of the cache during the batch: FindFile wrote it
    // then and cleared the flag.
    if (!dirty) return 0;
    sIniFile* f = FindFile(name, false);
    // Calls WriteOut directly and returns the bytes written by this delayed save.
    return f ? WriteOut(*f) : 0;
}

void iniSetAtomicSave(const char* file, bool atomic) {
    if (!file || !*file || strlen(file) > (size_t)kMaxName) return;
    // All entries are searched for the name before a free one is taken, so a file does not fill
    // two entries when it is set twice.
    for (auto& slot : g_iniAtomic) {
        if (slot[0] && strPathCmp(slot, file) == 0) {
            if (!atomic) slot[0] = 0;
            return;
        }
    }
    if (!atomic) return;
    for (auto& slot : g_iniAtomic) {
        if (!slot[0]) {
            strCopyN(slot, file, sizeof(slot));
            return;
        }
    }
    logPrintf("ini: too many atomic files, %s saved plainly\n", file);
}
