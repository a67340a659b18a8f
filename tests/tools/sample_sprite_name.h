// The sample checks' reading of a sprite name: its file, and for a strip
// "|period|count".
#pragma once

#include <cstdio>
#include <string>

namespace sampletest {

struct Sprite {
    std::string file;
    int period = 0, count = 1;
};

inline Sprite parse(const std::string& name) {
    Sprite s;
    const size_t bar = name.find('|');
    s.file = name.substr(0, bar);
    if (bar != std::string::npos) std::sscanf(name.c_str() + bar + 1, "%d|%d", &s.period, &s.count);
    return s;
}

}  // namespace sampletest
