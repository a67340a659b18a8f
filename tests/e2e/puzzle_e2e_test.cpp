// The puzzle of the sample's level 27 opened by the driver for a lion:
// the frame while choosing (the middle candidate hovered, the others
// dimmed) and the frame while the line sweeps, wiping the picture left of
// it and showing the medium face behind.
//
// To write new golden pictures after an intended change:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/e2e/golden ctest -R PuzzleE2E
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"
#include "tests/frontend/golden_png.h"

namespace {

namespace fs = std::filesystem;

// The frame the game showed last after the given input and steps.
std::vector<uint16_t> FrameAfter(const std::string& name, const std::string& script, int frames) {
    const fs::path input = fs::current_path() / (name + ".txt"), shot = fs::current_path() / (name + "_shot.png");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
    std::error_code ec;
    fs::remove(shot, ec);
    const int rc = RunHeadlessGame({"--dir", PARKGAME_SAMPLE_OUT, "--frames", std::to_string(frames), "--input",
                                    input.string(), "--minigame", "57,8,27", "--screenshot", shot.string()});
    EXPECT_EQ(rc, 0);
    std::vector<uint16_t> frame;
    EXPECT_TRUE(goldentest::ReadPng(shot.string(), &frame)) << shot;
    return frame;
}

TEST(PuzzleE2E, TheOpenGameAndTheSweepMatchTheirGoldenFrames) {
    struct Case {
        const char* name;
        const char* script;
        int frames;
    };
    // The game is open from 2000 ms; the left candidate is another piece
    // of the lion, OK stands right of the picture.
    const Case cases[] = {
        {"puzzle_open", "at 2100 move 400 430\n", 100},
        {"puzzle_sweep", "at 2100 click 220 430\nat 3000 click 620 315\n", 142},
    };
    const std::string golden = std::string(PARKGAME_SOURCE_DIR) + "/tests/e2e/golden";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint16_t> frame = FrameAfter(c.name, c.script, c.frames);
        ASSERT_FALSE(frame.empty());
        bool updated = false;
        EXPECT_TRUE(goldentest::MatchesGolden(golden, c.name, frame, &updated));
    }
}

}  // namespace
