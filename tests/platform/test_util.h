// test_util.h - scratch folders for the platform tests (tests of one
// executable may run side by side in the same work folder).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plattest {

// The template is relative to the work folder; realpath turns the made folder into an absolute
// path, which still holds after a chdir. An empty string means failure, so check it before
// building paths from it.
inline std::string makeScratch(const char* tag) {
    std::string t = std::string("./scratch-") + tag + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return std::string();
    char abs[4096];
    if (!realpath(buf.data(), abs)) return std::string();
    return abs;
}

inline void writeFile(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

inline bool readFile(const std::string& path, std::string* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) out->append(buf, n);
    std::fclose(f);
    return true;
}

// A folder that cannot be opened gives the same empty list as an empty one. Names come in
// readdir's order, which is not sorted.
inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

}  // namespace plattest
