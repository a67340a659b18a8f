// The exercise game through the driver: the lion's game open in level 1,
// its frame against a golden picture, and OK dead before the first turn.
//
// To write a new golden picture after an intended change of the game or
// its data:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/e2e/golden ctest -R HouseRunE2E
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/e2e/level_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using levelrun::LevelRun;
using levelrun::ReadPng;

class HouseRunE2E : public LevelRun {
protected:
    // Runs the driver on the script; its standard output is returned.
    std::string Drive(const std::string& script, int frames, const fs::path& screenshot) {
        const fs::path input = fs::current_path() / "input.txt", out = fs::current_path() / "out.txt";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
        std::error_code ec;
        fs::remove_all(user, ec);
        const std::string exe = std::string(PARKGAME_BINARY_DIR) + "/app/parkgame", count = std::to_string(frames);
        const char* argv[] = {exe.c_str(), "--headless", "--dir", game.c_str(), "--input", input.c_str(), "--frames",
                              count.c_str(), "--minigame", "44,8,1", "--screenshot", screenshot.c_str(), nullptr};
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) dup2(fd, 1);
            execv(exe.c_str(), const_cast<char* const*>(argv));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(HouseRunE2E, TheOpenGameMatchesItsGoldenFrameAndOkWaitsForATurn) {
    const fs::path shot = fs::current_path() / "house_run.png";
    // A click on OK before any turn ends nothing.
    const std::string said = Drive("at 2000 down 620 498\nat 2050 up 620 498\n", 100, shot);
    EXPECT_EQ(said.find("minigame 44"), std::string::npos) << said;
    const std::vector<uint8_t> shown = ReadPng(shot);
    ASSERT_FALSE(shown.empty());
    const fs::path golden = fs::path(PARKGAME_SOURCE_DIR) / "tests/e2e/golden/minigame_house_run.png";
    if (const char* to = std::getenv("PARKGAME_UPDATE_GOLDEN")) {
        fs::copy_file(shot, fs::path(to) / "minigame_house_run.png", fs::copy_options::overwrite_existing);
        return;
    }
    const std::vector<uint8_t> want = ReadPng(golden);
    ASSERT_FALSE(want.empty()) << "no golden picture at " << golden;
    EXPECT_TRUE(shown == want) << "the house run differs from " << golden << "; see " << shot;
}

}  // namespace
