// The ten-row high-score table of scores.ini [default]: the player's score
// of a won day is merged with the default rows of data/menu/scores.ini
// [dflt_scores] and the stored rows, one row per name, best first.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

enum { HIGH_SCORE_NAME = 256, HIGH_SCORE_ROWS = 10 };

struct sHighScore {
    char16_t name[HIGH_SCORE_NAME];  // at most 255 characters
    int32_t score;
};

// One row per name, then falling scores.  A later name that begins with an
// earlier one is the same name ("Ann" takes "Anna" in, an empty name every
// name); of the two the lower score goes, and on a tie the earlier entry.
// The sort exchanges in place, as the table always has.
void HighScoresMerge(CDynArray<sHighScore>& rows);

// The player (a narrow name, each byte widened) with score, the ten
// default rows and the ten stored rows, merged; the best min(count, 10)
// rows are written back (the names make the file UTF-16).
void HighScoresUpdate(const char* playerName, int32_t score);
