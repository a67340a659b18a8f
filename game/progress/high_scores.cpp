/*
 * Gathers up to 21 candidate rows, the player's own, ten defaults and ten stored, and writes the
 * best back to the profile's score table. HighScoresUpdate collects and stores them;
 * HighScoresMerge removes repeated names and sorts. The order of collecting matters, because the
 * merge treats earlier and later rows differently.
 */
#include "game/progress/high_scores.h"

#include <cstdio>
#include <cstring>

#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/str.h"

namespace {

constexpr const char* kDefaultScores = "data/menu/scores.ini";

// Byte by byte, as the names of a narrow file have always been widened.
void WidenBytes(const char* in, char16_t* out) {
    int n = 0;
    // A null name gives an empty one, and the last slot is kept for the zero. The cast through
    // uint8_t keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9 and not 0xFFE9.
    for (; in && in[n] && n < HIGH_SCORE_NAME - 1; ++n) out[n] = (char16_t)(uint8_t)in[n];
    out[n] = 0;
}

bool SameName(const char16_t* earlier, const char16_t* later) { return StrCmpNW(earlier, later, 0) == 0; }

}  // namespace

void HighScoresMerge(CDynArray<sHighScore>& rows) {
    int32_t i = 0;
    while (i < rows.count - 1) {
        int32_t j = i + 1;
        while (j < rows.count && !SameName(rows[i].name, rows[j].name)) ++j;
        if (j == rows.count) {
            ++i;
            continue;
        }
        rows.RemoveAt(rows[j].score >= rows[i].score ? i : j);
        // The scan starts over after a removal. Each removal shortens the list by one, so the loop
        // must end.
        i = 0;
    }
    // Position p collects the highest score still behind it: 10, 30, 20 becomes 30, 10, 20 and
    // then 30, 20, 10.
    for (int32_t p = 0; p + 1 < rows.count; ++p)
        for (int32_t k = p + 1; k < rows.count; ++k)
            if (rows[k].score > rows[p].score) {
                const sHighScore t = rows[p];
                rows[p] = rows[k];
                rows[k] = t;
            }
}

void HighScoresUpdate(const char* playerName, int32_t score) {
    CDynArray<sHighScore> rows;
    sHighScore row{};
    WidenBytes(playerName, row.name);
    row.score = score;
    // The player goes in first, so on a tie with a stored row of the same name the stored row
    // stays.
    rows.PushBackDoubling(row);
    char key[24];
    for (int i = 1; i <= HIGH_SCORE_ROWS; ++i) {
        std::snprintf(key, sizeof(key), "name_%d", i);
        WidenBytes(iniGetString(kDefaultScores, "dflt_scores", key, ""), row.name);
        std::snprintf(key, sizeof(key), "scores_%d", i);
        row.score = iniGetInt(kDefaultScores, "dflt_scores", key, 0);
        rows.PushBackDoubling(row);
    }
    for (int i = 1; i <= HIGH_SCORE_ROWS; ++i) {
        std::snprintf(key, sizeof(key), "name_%d", i);
        profileScoresGetWString("default", key, row.name, HIGH_SCORE_NAME);
        std::snprintf(key, sizeof(key), "scores_%d", i);
        row.score = profileScoresGetInt("default", key, nullptr);
        rows.PushBackDoubling(row);
    }
    HighScoresMerge(rows);
    // Merging may leave fewer than ten rows, so the count is limited to what is there.
    const int32_t n = rows.count < HIGH_SCORE_ROWS ? rows.count : HIGH_SCORE_ROWS;
    for (int32_t i = 0; i < n; ++i) {
        std::snprintf(key, sizeof(key), "name_%d", (int)i + 1);
        profileScoresWriteWString("default", key, rows[i].name);
        std::snprintf(key, sizeof(key), "scores_%d", (int)i + 1);
        profileScoresWriteInt("default", key, rows[i].score);
    }
}
