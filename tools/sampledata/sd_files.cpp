// File helpers of the generators; in the codec library so that the tests
// and benchmarks write their files the same way.
#include "tools/sampledata/sd.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// The answer comes from is_directory, because create_directories also returns false when the
// directory is already there. Errors land in ec instead of being thrown.
bool sdMakeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

// Missing parent directories are made first; a bare file name has no parent and skips that step.
// An existing file is replaced.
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

namespace {
// A file that can't be opened reads as empty text, which lets sdAppendText start a new file.
// Binary mode keeps line ends as they are.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

bool sdAppendText(const std::string& path, const std::string& text) { return sdWriteText(path, readText(path) + text); }

bool sdAddTranslations(const std::string& outDir, const std::string& lines) {
    const std::string path = outDir + "/data/translation.ini";
    std::string text = readText(path);
    // The lines must land before the first section header. With "a=1\n[x]" the find gives 3, so
    // the insert position becomes 4, right at the bracket.
    size_t at = text.rfind('[', 0) == 0 ? 0 : text.find("\n[");
    at = at == std::string::npos ? text.size() : (at == 0 ? 0 : at + 1);
    if (at > 0 && text[at - 1] != '\n') text.insert(at++, "\r\n");
    text.insert(at, lines);
    return sdWriteText(path, text);
}

bool sdAppendSoundScript(const std::string& outDir, const std::string& text) {
    return sdAppendText(outDir + "/data/snd/sound.ini", text);
}
