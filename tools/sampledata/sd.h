// The sample-game writer: each generator file adds one area of the game
// folder (pictures of the menus, sounds, fonts...).  Generators register
// themselves with SD_GENERATOR and run in name order after sample/ has
// been copied.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SdGenerator {
    const char* name;
    bool (*run)(const std::string& outDir);
};

std::vector<SdGenerator>& sdGenerators();

struct SdRegister {
    SdRegister(const char* name, bool (*run)(const std::string&)) { sdGenerators().push_back({name, run}); }
};

#define SD_GENERATOR(id)                                        \
    static bool sd_gen_##id(const std::string& outDir);         \
    static SdRegister sd_reg_##id(#id, sd_gen_##id);            \
    static bool sd_gen_##id(const std::string& outDir)

// Helpers for generators.
bool sdWriteFile(const std::string& path, const void* data, size_t size);
bool sdWriteText(const std::string& path, const std::string& text);
// Adds text at the end of the file (a new file when there is none).
bool sdAppendText(const std::string& path, const std::string& text);
bool sdMakeDirs(const std::string& dir);
