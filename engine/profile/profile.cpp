// Player profiles and per-user settings: a thin layer over the ini engine
// for profile.ini, scores.ini and the per-user game.ini.
#include "engine/profile/profile.h"

#include <cstring>

#include "engine/app/log.h"
#include "engine/file/file.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "platform/platform.h"

char g_currentPlayer[256];

namespace {

constexpr size_t kMaxFolderName = 1023;
constexpr size_t kMaxPath = 259;       // profile.ini, scores.ini
constexpr size_t kMaxGameIniPath = 255;
constexpr size_t kMaxKey = 247;        // the whole key stays below 248
constexpr int32_t kNameList = 16384;

// An empty path means that the folder is unknown or that the joined path did not fit. g_pathsReady
// is set even then, so the paths stay empty until profileInit computes them again.
char g_profilePath[kMaxPath + 1];
char g_scoresPath[kMaxPath + 1];
bool g_pathsReady;
bool g_dirMade;
int g_playerCount;
// Shared scratch list: each section query overwrites it. The names lie one after another, each
// with its terminator, and an empty name ends the list.
char g_nameList[kNameList];

// dst = a + b + c when it fits in size, else "" (a cut path would name
// another file).
void JoinPath(char* dst, size_t size, const char* a, const char* b, const char* c) {
    const size_t la = strlen(a), lb = strlen(b), lc = strlen(c);
    if (!size) return;
    // The 1 is for the terminator. With the 260-byte profile path, a folder of 247 bytes just
    // fits: 247 + 1 + 11 + 1 = 260.
    if (la + lb + lc + 1 > size) {
        dst[0] = 0;
        return;
    }
    memcpy(dst, a, la);
    memcpy(dst + la, b, lb);
    memcpy(dst + la + lb, c, lc + 1);
}

void ComputePaths() {
    // Forget the old names' atomic marks; the folder may have changed.
    iniSetAtomicSave(g_profilePath, false);
    iniSetAtomicSave(g_scoresPath, false);
    char dir[2048];
    appGetProfileDir(dir, sizeof(dir));
    if (dir[0]) {
        JoinPath(g_profilePath, sizeof(g_profilePath), dir, "/", "profile.ini");
        JoinPath(g_scoresPath, sizeof(g_scoresPath), dir, "/", "scores.ini");
    } else {
        g_profilePath[0] = g_scoresPath[0] = 0;
    }
    iniSetAtomicSave(g_profilePath, true);
    iniSetAtomicSave(g_scoresPath, true);
    fileAllowFolder(dir);
    g_pathsReady = true;
}

// Writes may come before profileInit (the progress selects its player
// during static initialisation); the folder is made on the first of them.
void EnsureDir() {
    // The flag stays false when the folder could not be made, so the next write tries again.
    if (g_dirMade) return;
    char dir[2048];
    appGetProfileDir(dir, sizeof(dir));
    if (dir[0]) g_dirMade = platMakeDir(dir);
}

// Joins key and sub with an underscore, so "main" and "name" give "main_name". A null part adds
// nothing, but the underscore remains. The text is cut at kMaxKey bytes, and out must hold one
// more for the terminator.
void MakeKey(char* out, const char* key, const char* sub) {
    size_t n = 0;
    auto put = [&](const char* s) {
        while (s && *s && n < kMaxKey) out[n++] = *s++;
    };
    put(key);
    put("_");
    put(sub);
    out[n] = 0;
}

// Null means the key is missing, which callers tell apart from a stored value. The string lives in
// a rotating result buffer, so use or copy it at once.
const char* PlayerValue(const char* key, const char* sub) {
    char k[kMaxKey + 1];
    MakeKey(k, key, sub);
    return iniGetString(profileIniPath(), g_currentPlayer, k, nullptr);
}

// The value of the per-user game.ini, else of the program's, else null.
const char* GameIniValue(const char* section, const char* key) {
    char path[kMaxGameIniPath + 1];
    profileGameIniPath(path, sizeof(path));
    const char* v = path[0] ? iniGetString(path, section, key, nullptr) : nullptr;
    // Only null falls through to the program's file; an empty string found in the user's file
    // still wins. One call here can make up to four iniGetString calls, two of them in
    // appGetProfileDir, which counts against result strings the caller already holds.
    return v ? v : iniGetString("game.ini", section, key, nullptr);
}

bool WritableGameIni(char* path, size_t size) {
    profileGameIniPath(path, size);
    if (!path[0]) {
        logPrintf("profile: no per-user folder for game.ini\n");
        return false;
    }
    EnsureDir();
    return true;
}

}  // namespace

// ------------------------------------------------------------ folder

void appGetProfileDir(char* out, size_t size) {
    if (!out || !size) return;
    out[0] = 0;
    const char* name = iniGetString("game.ini", "main", "path", "");
    if (!*name) name = iniGetString("game.ini", "main", "name", "");
    char folder[kMaxFolderName + 1];
    size_t n = 0;
    for (; name[n] && n < kMaxFolderName; ++n) {
        const unsigned char c = (unsigned char)name[n];
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Any byte other than an ASCII letter or digit becomes a blank, so separators and dots
        // cannot add path levels: "My/Game2" gives "My Game2".
        folder[n] = alnum ? (char)c : ' ';
    }
    folder[n] = 0;
    char base[1024];
    if (!platUserDataBase(base, sizeof(base))) return;
    // No folder name: the files live in the base folder itself.
    JoinPath(out, size, base, folder[0] ? "/" : "", folder);
}

void profileInit() {
    ComputePaths();
    // The folder name may differ from the last time, so the folder has to be made again before the
    // flag can be trusted.
    g_dirMade = false;
    EnsureDir();
    // A kill in the middle of a save leaves its temporary file behind.
    char dir[2048];
    appGetProfileDir(dir, sizeof(dir));
    if (g_dirMade) platRemoveStaleTemps(dir);
}

const char* profileIniPath() {
    if (!g_pathsReady) ComputePaths();
    return g_profilePath;
}

const char* profileScoresPath() {
    if (!g_pathsReady) ComputePaths();
    return g_scoresPath;
}

void profileGameIniPath(char* out, size_t size) {
    if (!out || !size) return;
    char dir[2048];
    appGetProfileDir(dir, sizeof(dir));
    if (!dir[0]) {
        out[0] = 0;
        return;
    }
    // The path is held to 255 bytes even when the caller's buffer is larger.
    JoinPath(out, size < kMaxGameIniPath + 1 ? size : kMaxGameIniPath + 1, dir, "/", "game.ini");
    iniSetAtomicSave(out, true);
    fileAllowFolder(dir);
}

// ------------------------------------------------------------ players

bool profileIsValidName(const char* name) {
    if (!name || !*name) return false;
    const size_t len = strlen(name);
    if (name[0] == ' ' || name[len - 1] == ' ') return false;
    for (size_t i = 0; i < len; ++i) {
        // Unsigned, so that bytes from 0x80 up pass as letters of a name; as negative chars they
        // would fail the control character test.
        const unsigned char c = (unsigned char)name[i];
        if (c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '=' || c == '%') return false;
    }
    return true;
}

int profileCountPlayers() {
    iniGetSectionNames(profileIniPath(), g_nameList, kNameList);
    int count = 0;
    for (const char* p = g_nameList; *p; p += strlen(p) + 1) ++count;
    g_playerCount = count;
    return count;
}

// Leaves out untouched when index is negative or past the last player, so the caller should preset
// it. The index follows the section order in the file and may shift when a player is deleted.
void profileGetPlayerName(int index, char* out, size_t size) {
    if (index < 0 || !out) return;
    iniGetSectionNames(profileIniPath(), g_nameList, kNameList);
    int i = 0;
    for (const char* p = g_nameList; *p; p += strlen(p) + 1, ++i) {
        if (i == index) {
            strCopyN(out, p, size);
            return;
        }
    }
}

int profilePlayerExists(const char* name) {
    if (!name || !*name) return 0;
    iniGetSectionNames(profileIniPath(), g_nameList, kNameList);
    // Letter case is ignored, so "Anna" is found when "ANNA" is asked for.
    for (const char* p = g_nameList; *p; p += strlen(p) + 1)
        if (strICmp(p, name) == 0) return 1;
    return 0;
}

void profileDeletePlayer(const char* name) {
    if (!name || !*name) return;
    EnsureDir();
    // Delete before the clearing below: name may point at g_currentPlayer itself.
    iniDeleteSection(profileIniPath(), name);
    if (strICmp(name, g_currentPlayer) == 0) g_currentPlayer[0] = 0;
}

int profileSelectPlayer(const char* name) {
    // A name cut to the field would make a player of its own.
    if (!name || !*name || strlen(name) >= sizeof(g_currentPlayer)) return 0;
    // The copy keeps the current player intact until the name has passed the check, and lets name
    // point into g_currentPlayer.
    char chosen[sizeof(g_currentPlayer)];
    strCopyN(chosen, name, sizeof(chosen));
    // The name becomes a section header and a key prefix.
    if (!profileIsValidName(chosen)) return 0;
    memcpy(g_currentPlayer, chosen, sizeof(chosen));
    // Writing main_name puts the section in the file, which is how a new player comes to be
    // counted and listed. It must follow the memcpy, since the setter writes to the current
    // player.
    profileSetString("main", "name", g_currentPlayer);
    return 1;
}

// ------------------------------------------------------------ values

void profileGetInt(const char* key, const char* sub, int32_t* out, int32_t min, int32_t max, int32_t def) {
    if (!g_currentPlayer[0] || !out) return;
    const char* v = PlayerValue(key, sub);
    if (!v || !*v) {
        *out = def;
        return;
    }
    // Text without a number parses as 0, which is accepted when 0 lies in the range.
    const int32_t x = iniAtol(v);
    *out = (x >= min && x <= max) ? x : def;
}

void profileGetFloat(const char* key, const char* sub, float* out, float min, float max, float def) {
    if (!g_currentPlayer[0] || !out) return;
    const char* v = PlayerValue(key, sub);
    if (!v || !*v) {
        *out = def;
        return;
    }
    // A NaN fails both comparisons below and so ends as def.
    const float x = (float)iniAtof(v);
    *out = (x >= min && x <= max) ? x : def;
}

void profileGetString(const char* key, const char* sub, char* out, size_t size) {
    if (!g_currentPlayer[0] || !out) return;
    const char* v = PlayerValue(key, sub);
    strCopyN(out, v ? v : "", size);
}

void profileSetInt(const char* key, const char* sub, int32_t value) {
    if (!g_currentPlayer[0]) return;
    char k[kMaxKey + 1];
    MakeKey(k, key, sub);
    EnsureDir();
    iniWriteInt(profileIniPath(), g_currentPlayer, k, value);
}

void profileSetFloat(const char* key, const char* sub, float value) {
    if (!g_currentPlayer[0]) return;
    char k[kMaxKey + 1];
    MakeKey(k, key, sub);
    EnsureDir();
    iniWriteFloat(profileIniPath(), g_currentPlayer, k, value);
}

void profileSetString(const char* key, const char* sub, const char* text) {
    if (!g_currentPlayer[0]) return;
    char k[kMaxKey + 1];
    MakeKey(k, key, sub);
    EnsureDir();
    iniWriteString(profileIniPath(), g_currentPlayer, k, text);
}

// ------------------------------------------------------------ game.ini

int32_t profileGameIniGetInt(const char* section, const char* key, int32_t* out) {
    const char* v = GameIniValue(section, key);
    const int32_t r = v ? iniAtol(v) : 0;
    if (out) *out = r;
    return r;
}

float profileGameIniGetFloat(const char* section, const char* key, float* out) {
    const char* v = GameIniValue(section, key);
    const float r = v ? (float)iniAtof(v) : 0.0f;
    if (out) *out = r;
    return r;
}

void profileGameIniGetString(const char* section, const char* key, char* out, size_t size) {
    if (!out || !size) return;
    const char* v = GameIniValue(section, key);
    // The file is the user's to edit: a cut name would be another player's.
    if (!v || strlen(v) >= size) v = "";
    strCopyN(out, v, size);
}

void profileGameIniWriteInt(const char* section, const char* key, int32_t value) {
    char path[kMaxGameIniPath + 1];
    if (WritableGameIni(path, sizeof(path))) iniWriteInt(path, section, key, value);
}

void profileGameIniWriteString(const char* section, const char* key, const char* text) {
    char path[kMaxGameIniPath + 1];
    if (WritableGameIni(path, sizeof(path))) iniWriteString(path, section, key, text);
}

// ------------------------------------------------------------ scores.ini

int32_t profileScoresGetInt(const char* section, const char* key, int32_t* out) {
    const char* v = iniGetString(profileScoresPath(), section, key, nullptr);
    const int32_t r = v ? iniAtol(v) : 0;
    if (out) *out = r;
    return r;
}

void profileScoresGetString(const char* section, const char* key, char* out, size_t size) {
    if (!out) return;
    const char* v = iniGetString(profileScoresPath(), section, key, nullptr);
    strCopyN(out, v ? v : "", size);
}

void profileScoresGetWString(const char* section, const char* key, char16_t* out, size_t size) {
    if (!out) return;
    strCopyW(out, iniGetWString(profileScoresPath(), section, key, u""), size);
}

void profileScoresWriteInt(const char* section, const char* key, int32_t value) {
    EnsureDir();
    iniWriteInt(profileScoresPath(), section, key, value);
}

void profileScoresWriteString(const char* section, const char* key, const char* text) {
    EnsureDir();
    iniWriteString(profileScoresPath(), section, key, text);
}

void profileScoresWriteWString(const char* section, const char* key, const char16_t* text) {
    EnsureDir();
    iniWriteWString(profileScoresPath(), section, key, text);
}
