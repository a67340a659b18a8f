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
bool sdMakeDirs(const std::string& dir);
// Appends text to a file of the game folder (the copied sound script).
bool sdAppendText(const std::string& path, const std::string& text);
// Adds "#KEY=text" lines to data/translation.ini: such lines count only
// before the file's first section, so they go there.
bool sdAddTranslations(const std::string& outDir, const std::string& lines);
