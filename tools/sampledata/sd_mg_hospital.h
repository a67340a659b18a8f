// The hospital's sample files (see sd_mg_hospital.cpp).
#pragma once
#include <string>

// hospital.ini into the episode's MiniGame folder epDir (ending in '/');
// for episode 1 also the pictures and the bar's two sounds.  False when a
// file cannot be written.
bool sdMgHospital(const std::string& outDir, const std::string& epDir, int episode);
