// The sample game for the benchmarks: a scratch game folder (the sample's
// game.ini and a link to its data, a per-user folder of its own) that the
// program works in, so that nothing the game writes lands in the build.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"

#ifndef PARKGAME_SAMPLE_OUT
#define PARKGAME_SAMPLE_OUT ""
#endif

namespace benchgame {

namespace fs = std::filesystem;

inline bool haveSampleGame() {
    std::error_code ec;
    return fs::exists(fs::path(PARKGAME_SAMPLE_OUT) / "game.ini", ec) &&
           fs::is_directory(fs::path(PARKGAME_SAMPLE_OUT) / "data", ec);
}

// Makes the scratch folder and changes into it; empty when there is no
// sample game.  The per-user folder is the folder's "user".
inline std::string enterGameFolder() {
    if (!haveSampleGame()) return {};
    char tmpl[] = "/tmp/pg_bench_XXXXXX";
    if (!mkdtemp(tmpl)) return {};
    const fs::path dir = tmpl, sample = PARKGAME_SAMPLE_OUT;
    std::error_code ec;
    fs::copy_file(sample / "game.ini", dir / "game.ini", ec);
    fs::create_directory_symlink(fs::absolute(sample / "data", ec), dir / "data", ec);
    fs::create_directories(dir / "user", ec);
    setenv(PLAT_USER_DIR_ENV, (dir / "user").c_str(), 1);
    fs::current_path(dir, ec);
    return ec ? std::string() : dir.string();
}

inline void leaveGameFolder(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(ec), ec);
    fs::remove_all(dir, ec);
}

}  // namespace benchgame
