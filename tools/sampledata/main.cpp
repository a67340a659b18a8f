// sampledata OUT: writes the sample game folder OUT.
#include "tools/sampledata/sd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// Builds the sample folder in two stages: copyTree lays down the source tree, then the registered
// generators add to it, and the first failure ends the run with status 1. The list lives inside
// this function because registrations happen in static constructors of several source files, whose
// order is unspecified; the first call creates it in time.
std::vector<SdGenerator>& sdGenerators() {
    static std::vector<SdGenerator> list;
    return list;
}

static bool copyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), from, ec);
        fs::path dst = to / rel;
        if (it->is_directory()) {
            fs::create_directories(dst, ec);
        } else if (it->is_regular_file()) {
            fs::create_directories(dst.parent_path(), ec);
            // Overwriting lets a repeated run start again from fresh copies, undoing text that
            // generators appended last time.
            fs::copy_file(it->path(), dst, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                std::fprintf(stderr, "sampledata: cannot copy %s: %s\n", it->path().c_str(), ec.message().c_str());
                return false;
            }
        }
    }
    if (ec) {
        std::fprintf(stderr, "sampledata: cannot read %s: %s\n", from.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc != 2 || !argv[1][0]) {
        std::fprintf(stderr, "usage: sampledata OUT\n");
        return 2;
    }
    std::string out = argv[1];
    if (!sdMakeDirs(out)) {
        std::fprintf(stderr, "sampledata: cannot create %s\n", out.c_str());
        return 1;
    }
    if (!copyTree(PARKGAME_SAMPLE_SRC, out)) return 1;
    // Sorts a copy by name, since the registration order depends on how the program was linked.
    auto gens = sdGenerators();
    std::sort(gens.begin(), gens.end(), [](const SdGenerator& a, const SdGenerator& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    for (const SdGenerator& g : gens) {
        if (!g.run(out)) {
            std::fprintf(stderr, "sampledata: generator %s failed\n", g.name);
            return 1;
        }
    }
    return 0;
}
