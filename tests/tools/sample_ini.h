// The sample checks' readers of the written sample folder: a path inside
// it, and its ini values.
#pragma once

#include <string>

#include "engine/ini/ini.h"
#include "tools/sampledata/sd_ini_text.h"

namespace sampletest {

inline const std::string kRoot = PARKGAME_SAMPLE_OUT;

inline std::string path(const std::string& rel) { return kRoot + "/" + rel; }
inline std::string str(const std::string& file, const std::string& sec, const std::string& key) {
    return iniGetString(path(file).c_str(), sec.c_str(), key.c_str(), "");
}
inline int num(const std::string& file, const std::string& sec, const std::string& key, int dflt = 0) {
    return iniGetInt(path(file).c_str(), sec.c_str(), key.c_str(), dflt);
}
inline std::string numbered(const char* prefix, int n) { return sdNumbered(prefix, n); }

}  // namespace sampletest
