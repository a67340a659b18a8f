// Player profiles and per-user settings: profile.ini (one section per
// player), scores.ini (the high-score table) and the per-user game.ini that
// overrides keys of the program's game.ini.  All three live in the per-user
// folder and are replaced atomically when written.
#pragma once

#include <cstddef>
#include <cstdint>

extern char g_currentPlayer[256];

void appGetProfileDir(char* out, size_t size);
void profileInit();
const char* profileIniPath();     // profile.ini
const char* profileScoresPath();  // scores.ini
void profileGameIniPath(char* out, size_t size);

// A name a player may have: not empty, no '[', ']', '=', '%', control
// characters, no leading or trailing blank.
bool profileIsValidName(const char* name);

int profileCountPlayers();
void profileGetPlayerName(int index, char* out, size_t size);
int profilePlayerExists(const char* name);
void profileDeletePlayer(const char* name);
int profileSelectPlayer(const char* name);

void profileGetInt(const char* key, const char* sub, int32_t* out, int32_t min, int32_t max, int32_t def);
void profileGetFloat(const char* key, const char* sub, float* out, float min, float max, float def);
void profileGetString(const char* key, const char* sub, char* out, size_t size);
void profileSetInt(const char* key, const char* sub, int32_t value);
void profileSetFloat(const char* key, const char* sub, float value);
void profileSetString(const char* key, const char* sub, const char* text);

int32_t profileGameIniGetInt(const char* section, const char* key, int32_t* out);
float profileGameIniGetFloat(const char* section, const char* key, float* out);
void profileGameIniGetString(const char* section, const char* key, char* out, size_t size);
void profileGameIniWriteInt(const char* section, const char* key, int32_t value);
void profileGameIniWriteString(const char* section, const char* key, const char* text);

int32_t profileScoresGetInt(const char* section, const char* key, int32_t* out);
void profileScoresGetString(const char* section, const char* key, char* out, size_t size);
void profileScoresGetWString(const char* section, const char* key, char16_t* out, size_t size);
void profileScoresWriteInt(const char* section, const char* key, int32_t value);
void profileScoresWriteString(const char* section, const char* key, const char* text);
void profileScoresWriteWString(const char* section, const char* key, const char16_t* text);
