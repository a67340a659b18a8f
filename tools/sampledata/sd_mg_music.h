// The music game of the sample episodes: a piano of eight keys on a rising
// scale, its lit, pressed and hover looks, the notes and a dull miss.
#pragma once

#include <string>

// Writes episode's "MiniGame/music.ini" into episodeDir; the first episode
// also writes the shared pictures and sounds (appended to the sound script).
bool sdWriteMusicGame(const std::string& outDir, const std::string& episodeDir, int episode);
