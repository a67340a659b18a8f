// A keeper at work: the crouching figure in its uniform that takes the
// walking figure's place at the work point, the sparkle of the work, the
// progress bar and the plate behind the carried item, and the keys of the
// keeper file that name them.
#pragma once
#include <string>

#include "tools/sampledata/sd_canvas.h"
#include "tools/sampledata/sd_ini_text.h"

struct SdUniformColours {
    SdCol shirt, trousers, cap, hair;
    bool ponytail;
};

// [main] keys, and the [sprAction] section after the statuses.
void sdKeeperWorkMain(SdIniText& ini, const std::string& folder);
void sdKeeperWorkSections(SdIniText& ini, const std::string& folder);
bool sdWriteKeeperWork(const std::string& outDir, const std::string& folder, const SdUniformColours& u);
