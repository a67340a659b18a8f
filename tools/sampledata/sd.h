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
// Adds text at the end of a file written before (a copied sound script).
bool sdAppendText(const std::string& path, const std::string& text);
// Adds "#KEY=text" lines to the game folder's data/translation.ini, before
// its first section (the only place such keys count).
bool sdAddTranslations(const std::string& outDir, const std::string& lines);
// Adds text at the end of the written game's data/snd/sound.ini.
bool sdAppendSoundScript(const std::string& outDir, const std::string& text);
