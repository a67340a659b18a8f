// The world every front-end test fixture runs in: the headless platform
// with an 800x600 window and display, the files layer as a start of the
// program leaves it, and an empty per-user folder.  The caller writes its
// game.ini first.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "platform/platform.h"

namespace fronttest {

// The per-user folder's file of that name.
inline std::string HeadlessUserFile(const char* name) {
    char dir[2048];
    appGetProfileDir(dir, sizeof(dir));
    return std::string(dir) + "/" + name;
}

// A "data" folder in the working folder whose entries point into the
// built sample game; false when the sample is not built.
inline bool LinkSampleData() {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT) / "data";
    if (!fs::is_directory(sample)) return false;
    std::error_code ec;
    fs::remove_all("data", ec);
    fs::create_directories("data");
    for (const auto& e : fs::directory_iterator(sample))
        fs::create_symlink(e.path(), fs::path("data") / e.path().filename(), ec);
    return true;
}

inline ::testing::AssertionResult OpenHeadlessWorld(const char16_t* title) {
    namespace fs = std::filesystem;
    if (!getenv(PLAT_USER_DIR_ENV)) setenv(PLAT_USER_DIR_ENV, (fs::current_path() / "userdata").c_str(), 1);
    if (!platIsInited() && !platInit(PLAT_BACKEND_HEADLESS))
        return ::testing::AssertionFailure() << "no headless platform";
    platHeadlessClearMessageBoxes();
    if (!platCreateWindow(title, 0, 0, 800, 600, false)) return ::testing::AssertionFailure() << "no window";
    g_appWindow = 1;
    grInit(800, 600, 16, 0, 0);
    iniFreeAll();
    g_currentPlayer[0] = 0;
    profileInit();
    std::error_code ec;
    for (const char* f : {"profile.ini", "scores.ini", "game.ini"}) fs::remove(HeadlessUserFile(f), ec);
    iniFreeAll();
    return ::testing::AssertionSuccess();
}

inline void CloseHeadlessWorld() {
    grDone();
    if (platWindowExists()) platDestroyWindow();
    g_appWindow = 0;
    iniFreeAll();
    g_currentPlayer[0] = 0;
    platResolverFlush();
}

}  // namespace fronttest
