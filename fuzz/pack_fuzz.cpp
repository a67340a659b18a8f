// libFuzzer target for the pack directory reader: the input is a whole pack
// file; every record the reader accepts is then loaded (compressed ones
// inflated), and nothing may read outside what the file holds.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/file/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kFile[] = "fuzz_input.pak";
    if (FILE* f = std::fopen(kFile, "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fileOpenPack(kFile);
    for (int32_t i = 0; i < g_fileTable.count; ++i) {
        char name[sizeof(sFileEntry::name)];
        std::memcpy(name, g_fileTable.items[i].name, sizeof(name));
        name[sizeof(name) - 1] = 0;
        // The plain name, so compressed entries are found and inflated.
        size_t len = std::strlen(name);
        if (len >= 3 && std::strcmp(name + len - 3, ".zz") == 0) name[len - 3] = 0;
        uint8_t* a = nullptr;
        uint8_t* b = nullptr;
        fileGetPackData(name, &a);
        fileGetPackData(name, &b);
        memFree(a);
        memFree(b);
    }
    fileFreeTables();
    return 0;
}
