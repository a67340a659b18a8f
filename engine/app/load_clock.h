// Where start-up time goes: the loaders charge their real time to one of a
// few stages, exclusively (a picture loaded while a layout is read counts
// as images, not twice).  Only the benchmarks read the totals.
#pragma once

#include <cstdint>

enum eLoadStage : int {
    LOADSTAGE_OTHER = 0,   // everything outside a marked stage
    LOADSTAGE_LIBRARIES,   // display and sound device start-up
    LOADSTAGE_LAYOUTS,     // ini files read and parsed
    LOADSTAGE_IMAGES,      // picture files read and decoded
    LOADSTAGE_PIXELS,      // decoded pictures converted to sprite pixels
    LOADSTAGE_SOUNDS,      // sound files opened and decoded
    LOADSTAGE_COUNT
};

// Charges the time of its scope to a stage; the stage it interrupts
// carries on when it ends.  Per thread.
class cLoadStage {
public:
    explicit cLoadStage(int stage);
    ~cLoadStage();
    cLoadStage(const cLoadStage&) = delete;
    cLoadStage& operator=(const cLoadStage&) = delete;

private:
    int m_outer;
};

// Nanoseconds charged to each stage by this thread since the last reset
// (OTHER only counts inside marked scopes' gaps, so it stays 0 here).
void loadClockReset();
uint64_t loadClockNs(int stage);
