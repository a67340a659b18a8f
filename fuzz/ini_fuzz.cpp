// libFuzzer target for the ini reader and its in-place edits: the input is
// a file text (ANSI or UTF-16); every lookup and every kind of write must
// stay inside the text, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/ini/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kFile[] = "fuzz_input.ini";
    if (FILE* f = std::fopen(kFile, "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    iniFreeAll();

    // Names for the lookups come from the input's first bytes.
    std::string section = size > 0 ? std::string((const char*)data, size < 8 ? size : 8) : std::string("main");
    for (char& c : section)
        if (c == 0) c = 'a';
    const char* sections[] = {nullptr, "", "main", section.c_str()};
    for (const char* s : sections) {
        iniGetString(kFile, s, "key", "d");
        iniGetInt(kFile, s, "k", 0);
        iniGetFloat(kFile, s, "f", 0.0f);
        iniGetWString(kFile, s, "key", u"d");
        iniGetTranslated(kFile, s, "text");
    }
    char names[512];
    iniGetSectionNames(kFile, names, sizeof(names));
    if (names[0]) {
        iniGetString(kFile, names, "main_name", "");
        iniWriteString(kFile, names, "k", "v");
        iniDeleteSection(kFile, names);
    }
    iniWriteString(kFile, "main", "key", "value");
    iniWriteInt(kFile, section.c_str(), "n", 12);
    iniWriteWString(kFile, "main", "w", u"wide");
    iniDeleteSection(kFile, "main");
    iniGetString(kFile, "main", "key", "d");
    iniFreeAll();
    return 0;
}
