// Small helpers shared by the file and pack tests: fixtures are written by
// the tests themselves into their own work folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/file/file.h"
#include "platform/platform.h"
#include "tools/packer/pack_writer.h"

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    }
    std::fclose(f);
    platResolverFlush();
}

inline std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline std::vector<uint8_t> compressed(const std::string& plain) {
    std::vector<uint8_t> out;
    std::string error;
    packCompress(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), out, &error);
    return out;
}

inline std::string loadText(const char* name) {
    uint8_t* data = nullptr;
    int32_t n = fileLoad(name, &data);
    std::string s = n > 0 && data ? std::string(reinterpret_cast<char*>(data), (size_t)n) : std::string();
    memFree(data);
    return s;
}

// Resets the file and pack tables around every test.
class FileTablesTest : public ::testing::Test {
protected:
    void SetUp() override { fileFreeTables(); }
    void TearDown() override { fileFreeTables(); }
};
