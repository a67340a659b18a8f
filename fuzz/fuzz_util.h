// Small helpers the fuzz targets share: the input as a file, and a headless
// world (platform, 800x600 window and display) made once per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/gr/display.h"
#include "platform/platform.h"

inline void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    const std::filesystem::path p(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    platResolverFlush();
}

inline void fuzzOpenWorld() {
    static bool open = false;
    if (open) return;
    open = true;
    platInit(PLAT_BACKEND_HEADLESS);
    platCreateWindow(u"fuzz", 0, 0, 800, 600, false);
    g_appWindow = 1;
    grInit(800, 600, 16, 0, 0);
}

// The input cut in two at its first zero byte (the second part empty when
// there is none).
inline void fuzzSplit(const uint8_t* data, size_t size, std::string* first, std::string* second) {
    size_t i = 0;
    while (i < size && data[i]) ++i;
    first->assign((const char*)data, i);
    second->assign(i < size ? (const char*)data + i + 1 : "", i < size ? size - i - 1 : 0);
}
