// The sound table as tests count it: how many sounds of a name exist, to
// see what was made and what was released.
#pragma once

#include <string>

#include "engine/snd/snd_sound.h"

namespace sndtest {

inline int countNamed(const char* name) {
    SndGuard g(sndLock());
    int n = 0;
    for (int32_t i = 0; i < g_soundTable.count; ++i) {
        CSound* s = g_soundTable.Get(i);
        n += s && std::string(s->name) == name;
    }
    return n;
}

}  // namespace sndtest
