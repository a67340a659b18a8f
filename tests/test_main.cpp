// Test main shared by every test program. CTest runs each test case as its
// own process, many at once, in one working folder per program; each process
// moves into a fresh folder of its own so that tests writing files or the
// per-user folder never see each other's leftovers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    namespace fs = std::filesystem;
    std::string tmpl = (fs::current_path() / "run.XXXXXX").string();
    std::string folder;
    if (mkdtemp(tmpl.data()) && chdir(tmpl.c_str()) == 0) {
        folder = tmpl;
        setenv("PARKGAME_USER_DATA", (fs::path(folder) / "userdata").c_str(), 1);
    }
    const int rc = RUN_ALL_TESTS();
    // Keep the folder of a failed run to look at.
    if (rc == 0 && !folder.empty()) {
        std::error_code ec;
        fs::current_path(fs::path(folder).parent_path(), ec);
        fs::remove_all(folder, ec);
    }
    return rc;
}
