// The puzzle game's sample files: seven animal pictures cut into nine
// pieces each, the board, the sweeping light bar, its sounds and the
// episode's puzzle.ini.
#pragma once
#include <string>

// Writes the episode's puzzle.ini; the first episode also writes the
// pictures and sounds the three share.  False when a file cannot be
// written.
bool sdWritePuzzleGame(const std::string& outDir, int episode);
