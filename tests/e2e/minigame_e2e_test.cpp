// The care mini-games in the real program on the sample game, headless:
// the wash half-way through its opening zoom against a golden picture.
//
// To write a new golden picture after an intended change of the window or
// its data:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/e2e/golden ctest -R MiniGameRun
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::LevelRun;
using levelrun::ReadPng;

class MiniGameRun : public LevelRun {};

// The lion's wash in level 1 opens on the day's first step; 20 turns in,
// the window is growing over the dimmed park and the park still shows
// through it.
TEST_F(MiniGameRun, TheWashMidOpeningLooksAsItDid) {
    const fs::path dir = fs::current_path();
    std::error_code ec;
    fs::remove_all(user, ec);
    ASSERT_EQ(RunHeadlessGame({"--dir", game.string(), "--frames", "20", "--minigame", "1,8,1", "--screenshot",
                               (dir / "opening.png").string()}),
              0);
    const std::vector<uint8_t> shown = ReadPng(dir / "opening.png");
    ASSERT_FALSE(shown.empty());
    const fs::path golden = fs::path(PARKGAME_SOURCE_DIR) / "tests/e2e/golden/wash_opening.png";
    if (const char* to = std::getenv("PARKGAME_UPDATE_GOLDEN")) {
        fs::copy_file(dir / "opening.png", fs::path(to) / "wash_opening.png", fs::copy_options::overwrite_existing);
        return;
    }
    const std::vector<uint8_t> want = ReadPng(golden);
    ASSERT_FALSE(want.empty()) << "no golden picture at " << golden;
    EXPECT_TRUE(shown == want) << "the opening wash differs from " << golden << "; see " << dir / "opening.png";
}

}  // namespace
