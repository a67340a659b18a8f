// The running level's state as a few lines of text, for checks from
// outside the program (parkgame --state): the day's cash and what the HUD
// shows of it, then one line per animal and per keeper.
//
//   day_phase N
//   cash N
//   shown_cash N
//   money_bar F          the money bar's shown fill, 0..1
//   animal NAME place P request R left L
//   keeper I node N item NAME
//
// Without a level the text is the single line "no level".
#pragma once

#include <string>

class CGame;

std::string GameStateReport(const CGame* game);
// Writes the report of g_game; false when the file cannot be written.
bool GameWriteStateReport(const char* path);
