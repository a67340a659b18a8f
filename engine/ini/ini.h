// The ini engine: values read on demand by (file, section, key, default)
// from a cache of ten whole file texts; writes change the cached text and
// save the whole file at once.  Texts are ANSI bytes or UTF-16LE with a BOM.
// The translation table is data\translation.ini, whose "#" keys stand
// before any section.
#pragma once

#include <cstdint>

struct sIniSectionPos {
    int32_t position;
    char name[28];
};

struct sIniFile {
    char name[256];
    uint8_t* text;
    int32_t length;            // bytes (the BOM included for UTF-16)
    uint8_t utf16;
    sIniSectionPos* sections;  // section cache
    int32_t sectionCount;
    int32_t sectionCapacity;
};

enum { INI_CACHE_SLOTS = 10, INI_RESULT_BUFFERS = 4, INI_RESULT_SIZE = 2048 };

extern sIniFile g_iniCache[INI_CACHE_SLOTS];

// Reading.  String results live in four rotating 2048-byte buffers and stay
// valid for four more such calls.
const char* iniGetString(const char* file, const char* section, const char* key, const char* def);
int32_t iniGetInt(const char* file, const char* section, const char* key, int32_t def);
float iniGetFloat(const char* file, const char* section, const char* key, float def);
const char16_t* iniGetWString(const char* file, const char* section, const char* key, const char16_t* def);
const char16_t* iniGetWText(const char* file, const char* key);
const char16_t* iniGetTranslated(const char* file, const char* section, const char* key);
void iniGetSectionNames(const char* file, char* buffer, int32_t size);
// Hands every "key=value" line of a section (null or "": the lines before
// the first header) to visit, in file order, in one pass; key and value as
// iniGetString would give them (the value lives in a result buffer).
// Returns the number of lines visited.
typedef void (*IniValueVisitor)(void* user, const char* key, const char* value);
int32_t iniForEachValue(const char* file, const char* section, IniValueVisitor visit, void* user);

// Numbers from data, clamped where they are read so that the sums and
// products layout code makes of a few of them cannot overflow: positions
// and sizes to the signed 16-bit range mouse messages carry (iniGetCoord),
// times and counts to what the caller's field holds.  A missing key gives
// def (clamped too); a float that is not a number gives def.
enum : int32_t { INI_COORD_MIN = -32768, INI_COORD_MAX = 32767 };
int32_t iniClampInt(int32_t value, int32_t min, int32_t max);
float iniClampFloat(float value, float min, float max, float def);
int32_t iniGetIntClamped(const char* file, const char* section, const char* key, int32_t def, int32_t min,
                         int32_t max);
int32_t iniGetCoord(const char* file, const char* section, const char* key, int32_t def);
float iniGetFloatClamped(const char* file, const char* section, const char* key, float def, float min, float max);

// Writing: each writes the whole file back and returns the bytes written.
int32_t iniWriteString(const char* file, const char* section, const char* key, const char* value);
int32_t iniWriteWString(const char* file, const char* section, const char* key, const char16_t* value);
int32_t iniWriteInt(const char* file, const char* section, const char* key, int32_t value);
int32_t iniWriteFloat(const char* file, const char* section, const char* key, float value);
int32_t iniDeleteSection(const char* file, const char* section);
int32_t iniSave(const char* file);
void iniFreeAll();
// Several writes to one file that must reach the disk together: between
// the two calls the writes change the cached text only, and the end saves
// it once (returns the bytes written, 0 when nothing changed).
void iniBeginBatch(const char* file);
int32_t iniEndBatch();

// Files whose saves must be atomic (the player's files).  The profile layer
// registers its paths here.
void iniSetAtomicSave(const char* file, bool atomic);

// Locale-free number parsing with the habits of atol and atof: leading
// white space, an optional sign, as many digits as fit; 0 when nothing
// parses.  iniAtol saturates at the int32 limits.
int32_t iniAtol(const char* s);
double iniAtof(const char* s);
