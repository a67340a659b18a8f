/*
 * Splits elapsed time among loading stages, separately for each thread. A cLoadStage object makes
 * its stage current for its scope, then restores the outer one. Nested scopes are therefore
 * counted once, in the innermost stage.
 */
#include "engine/app/load_clock.h"

#include <chrono>

namespace {

struct sLoadClock {
    int stage = LOADSTAGE_OTHER;
    int64_t mark = 0;  // when the current stage was last charged
    uint64_t ns[LOADSTAGE_COUNT] = {};
};

thread_local sLoadClock t_clock;

int64_t loadNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Charges the time since the last mark to the current stage.
void loadCharge(sLoadClock& c) {
    const int64_t now = loadNow();
    // Time in LOADSTAGE_OTHER is dropped, so its total stays 0; a zero mark means nothing has been
    // timed yet.
    if (c.stage != LOADSTAGE_OTHER && c.mark) c.ns[c.stage] += (uint64_t)(now - c.mark);
    c.mark = now;
}

}  // namespace

cLoadStage::cLoadStage(int stage) : m_outer(t_clock.stage) {
    loadCharge(t_clock);
    t_clock.stage = stage >= 0 && stage < LOADSTAGE_COUNT ? stage : LOADSTAGE_OTHER;
}

cLoadStage::~cLoadStage() {
    // Charge before restoring, or this scope's time would go to the outer stage.
    loadCharge(t_clock);
    t_clock.stage = m_outer;
}

void loadClockReset() {
    for (uint64_t& v : t_clock.ns) v = 0;
    t_clock.mark = loadNow();
}

uint64_t loadClockNs(int stage) { return stage >= 0 && stage < LOADSTAGE_COUNT ? t_clock.ns[stage] : 0; }
