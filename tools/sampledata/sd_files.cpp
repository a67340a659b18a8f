// File helpers of the generators; in the codec library so that the tests
// and benchmarks write their files the same way.
#include "tools/sampledata/sd.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

bool sdMakeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool sdWriteFile(const std::string& path, const void* data, size_t size) {
    fs::path p(path);
    if (p.has_parent_path() && !sdMakeDirs(p.parent_path().string())) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(static_cast<const char*>(data), (std::streamsize)size);
    return bool(f);
}

bool sdWriteText(const std::string& path, const std::string& text) {
    return sdWriteFile(path, text.data(), text.size());
}

bool sdAppendText(const std::string& path, const std::string& text) {
    std::string old;
    if (std::ifstream in{path, std::ios::binary}) old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return sdWriteText(path, old + text);
}
