// Writes pack files: a version byte, then records {u32 size, name, zero
// byte, [pad], data}.  From version 2 on a pad byte keeps every record's
// data at an even offset.  Entries chosen for compression are stored in the
// compressed form (16-byte header, bytes 8-15 the plain size in ASCII, then
// a zlib stream) under their name plus ".zz"; the game finds them by the
// plain name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum { PACK_NAME_MAX = 61, PACK_ZZ_HEADER = 16, PACK_ZZ_SIZE_MAX = 99999999 };

struct PackEntry {
    std::string name;           // stored as given ('/' separators from the tool; readers also take '\\')
    std::vector<uint8_t> data;  // bytes as stored (already compressed for .zz)
};

// The compressed-file form of data.  False (with a message) when the data
// is too large for the 8-digit size field or zlib fails.
bool packCompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string* error);

// True when data has the compressed-file form's shape: a size in bytes 8-15
// and a zlib stream header at 16.  The game inflates every entry whose name
// ends in the letter z, so such a name must hold this form.
bool packIsCompressedForm(const std::vector<uint8_t>& data);

// The whole pack in memory.  False (with a message) for a bad version, a
// name over 61 characters, an empty name or data over 4 GiB.
bool packBuild(int version, const std::vector<PackEntry>& entries, std::vector<uint8_t>& out, std::string* error);

// Shell-style match without regard to ASCII case: '*' any run of characters
// (also across '/'), '?' one character, [abc] / [a-z] / [!a] one of a set.
bool packGlobMatch(const char* pattern, const char* name);

// Regular files below dir, as relative names with '/' separators, sorted by
// bytes.  A file equal to skipPath (the pack being written) is left out.
bool packCollect(const std::string& dir, const std::string& skipPath, std::vector<std::string>& names,
                 std::string* error);

// packer [-v1|-v2] [-z GLOB]... DIR OUT.  Returns the exit status; messages
// go to stderr.
int packerMain(int argc, char** argv);
