// What a building's file holds for the park's day: the arrow and the
// ground glow for the houses and cages, the cage's fade and front fence,
// the service buildings' progress bar, animation and particle, and the
// stores' item lists.  The level data's building writer calls these while
// it writes each building file.
#pragma once
#include <string>

#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_park_layout.h"

// Keys of [main], of [status00], and the sections after the statuses.
void sdBuildingDayMain(SdIniText& ini, const SdParkBuilding& b);
void sdBuildingDayStatus(SdIniText& ini, const SdParkBuilding& b);
void sdBuildingDaySections(SdIniText& ini, const SdParkBuilding& b);
// The building type's own pictures and, for a store, its menu file.
bool sdWriteBuildingDayFiles(const std::string& outDir, const SdParkBuilding& b);
