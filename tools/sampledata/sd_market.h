// The market's sample data: each episode's item file and the pictures of
// the market screen (whose layout is sample/data/interface/market).
#pragma once
#include <string>

#include "tools/sampledata/sd_park_layout.h"

// The episode's item file: the service buildings, the decorations, a free
// lamp that stays locked until late in the episode and a cheap sign that
// must be bought once the episode is under way.
std::string sdMarketItemsText(const SdPark& park);
