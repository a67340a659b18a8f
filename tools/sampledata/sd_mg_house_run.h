// The exercise game's files of one episode (house_run.ini); the first
// episode also writes the pictures and sounds the episodes share.
#pragma once

#include <string>

// episodeDir ends in "/MiniGame/".
bool sdMgHouseRun(const std::string& outDir, const std::string& episodeDir, int episode);
