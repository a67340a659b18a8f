// The pack writer behind the packer tool (see pack_writer.h).
#include "tools/packer/pack_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Turns a folder into one pack file held in memory until it is complete. packerMain reads the
// options, has packCollect list the files in a fixed order, then loads each one, compresses those
// whose name matches a glob and hands the entries to packBuild. Only after that does it open the
// output, so an earlier failure leaves an existing pack untouched. The steps report failure by
// returning false and filling an optional message; this helper lets callers pass null when they
// don't want it.
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Folds ASCII letters alone, whatever the locale. Callers cast to unsigned char first, so bytes
// above 127 stay positive and pass unchanged.
int foldCase(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Low byte first on any machine: 0x01020304 is written as 04 03 02 01.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((uint8_t)(v >> (8 * i)));
}

// Matches one [...] set at p (just past '['); returns the position past ']'
// or null when the set is not closed.
const char* matchSet(const char* p, int c, bool* hit) {
    // c must come in already folded, because the set's own characters are folded here before
    // comparing.
    bool negate = *p == '!' || *p == '^';
    if (negate) ++p;
    bool found = false;
    bool first = true;
    // A ']' right after the opening counts as a member, so []a] matches ']' or 'a'.
    while (*p && (first || *p != ']')) {
        first = false;
        int lo = foldCase((unsigned char)*p);
        int hi = lo;
        // A '-' makes a range only with an end after it; in [a-] it is an ordinary member. A
        // reversed range such as z-a matches nothing.
        if (p[1] == '-' && p[2] && p[2] != ']') {
            hi = foldCase((unsigned char)p[2]);
            p += 2;
        }
        if (c >= lo && c <= hi) found = true;
        ++p;
    }
    if (*p != ']') return nullptr;
    *hit = found != negate;
    return p + 1;
}

}  // namespace

bool packCompress(const uint8_t* data, size_t size, std::vector<uint8_t>& out, std::string* error) {
    // Eight digits is all the header's size field can hold.
    if (size > (size_t)PACK_ZZ_SIZE_MAX) {
        setError(error, "file too large for the compressed form (over 99999999 bytes)");
        return false;
    }
    // The worst-case stream length, so compress2 has room for any input; the resize at the end
    // trims the rest.
    uLongf bound = compressBound((uLong)size);
    out.assign(PACK_ZZ_HEADER + bound, 0);
    char digits[16];
    // Right-aligned with spaces, so 1234 becomes four spaces and "1234". It is printed aside first
    // because the closing zero would land on the stream's first byte.
    std::snprintf(digits, sizeof(digits), "%8u", (unsigned)size);
    std::memcpy(out.data() + 8, digits, 8);
    uLongf packed = bound;
    static const uint8_t none = 0;
    // An empty vector may give a null data pointer, so zero bytes are read from a dummy instead.
    // packed goes in as the room available and comes out as the length used.
    if (compress2(out.data() + PACK_ZZ_HEADER, &packed, size ? data : &none, (uLong)size, Z_BEST_COMPRESSION) != Z_OK) {
        setError(error, "zlib could not compress the file");
        return false;
    }
    out.resize(PACK_ZZ_HEADER + packed);
    return true;
}

// Looks at the shape alone and inflates nothing, so a damaged stream with a good header still
// passes.
bool packIsCompressedForm(const std::vector<uint8_t>& data) {
    if (data.size() < PACK_ZZ_HEADER + 2) return false;
    size_t i = 8;
    while (i < PACK_ZZ_HEADER && data[i] == ' ') ++i;
    uint32_t size = 0;
    size_t digits = 0;
    for (; i < PACK_ZZ_HEADER && data[i] >= '0' && data[i] <= '9'; ++i, ++digits) size = size * 10 + (data[i] - '0');
    if (digits == 0 || size == 0) return false;
    const unsigned cmf = data[PACK_ZZ_HEADER], flg = data[PACK_ZZ_HEADER + 1];
    // A zlib stream names method 8 in the low four bits, and its first two bytes read as one
    // number divide by 31: 0x78DA is 30938 = 31 * 998.
    return (cmf & 0x0F) == 8 && (cmf * 256 + flg) % 31 == 0;
}

// Entries keep the order given and repeated names are not checked. After a failure out may hold
// some of the records.
bool packBuild(int version, const std::vector<PackEntry>& entries, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (version < 0 || version > 255) {
        setError(error, "bad pack version " + std::to_string(version));
        return false;
    }
    out.push_back((uint8_t)version);
    for (const PackEntry& e : entries) {
        if (e.name.empty()) {
            setError(error, "empty entry name");
            return false;
        }
        // The name is stored with a closing zero, so a zero inside it would end it early for a
        // reader.
        if (e.name.size() > PACK_NAME_MAX || e.name.find('\0') != std::string::npos) {
            setError(error, "name too long (over 61 characters): " + e.name);
            return false;
        }
        if (e.data.size() > 0xFFFFFFFFu) {
            setError(error, "file too large for a pack: " + e.name);
            return false;
        }
        putU32(out, (uint32_t)e.data.size());
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back(0);
        // Evenness counts from the start of the pack, version byte included. For a first entry
        // "a.txt": 1 + 4 + 5 + 1 = 11, so one pad byte puts the data at 12. The size field doesn't
        // count the pad.
        if (version >= 2 && (out.size() & 1)) out.push_back(0);
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return true;
}

// Walks both strings once and goes back only to the latest star. "a*c" on "abcc" first pairs c
// with the third letter, finds a letter left over, lets the star take one more and then succeeds.
bool packGlobMatch(const char* pattern, const char* name) {
    if (!pattern || !name) return false;
    const char* p = pattern;
    const char* n = name;
    const char* starP = nullptr;
    const char* starN = nullptr;
    while (*n) {
        if (*p == '*') {
            // The star begins by matching nothing; these two places are where a later mismatch
            // resumes.
            starP = ++p;
            starN = n;
            continue;
        }
        bool ok = false;
        const char* next = p + 1;
        if (*p == '?') {
            ok = true;
        } else if (*p == '[') {
            bool hit = false;
            const char* after = matchSet(p + 1, foldCase((unsigned char)*n), &hit);
            if (after) {
                ok = hit;
                next = after;
            } else {
                // An unclosed '[' stands for itself.
                ok = *n == '[';
            }
        } else if (*p) {
            ok = foldCase((unsigned char)*p) == foldCase((unsigned char)*n);
        }
        if (ok) {
            p = next;
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

bool packCollect(const std::string& dir, const std::string& skipPath, std::vector<std::string>& names,
                 std::string* error) {
    names.clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        setError(error, "not a folder: " + dir);
        return false;
    }
    // The pack being written exists or not for the whole walk.
    std::error_code skipEc;
    const bool skipExists = !skipPath.empty() && fs::exists(skipPath, skipEc);
    fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec), end;
    if (ec) {
        setError(error, "cannot read folder " + dir + ": " + ec.message());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            setError(error, "cannot read folder " + dir + ": " + ec.message());
            return false;
        }
        if (!it->is_regular_file(ec)) continue;
        // Compares the files themselves, not the spelling of their paths, so "./a.pak" and "a.pak"
        // count as one. The earlier existence test is needed because equivalent reports an error
        // for a missing path.
        if (skipExists && fs::equivalent(it->path(), skipPath, ec)) continue;
        names.push_back(fs::relative(it->path(), dir, ec).generic_string());
    }
    // Folder order is unspecified; sorting makes the same files give the same pack.
    std::sort(names.begin(), names.end());
    return true;
}

namespace {

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error, and only ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Status 2 marks a wrong command line; failed work returns 1.
int usage() {
    std::fprintf(stderr, "usage: packer [-v1|-v2] [-z GLOB]... DIR OUT\n");
    return 2;
}

}  // namespace

int packerMain(int argc, char** argv) {
    int version = 2;
    std::vector<std::string> globs;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-v1") version = 1;
        else if (a == "-v2") version = 2;
        else if (a == "-z") {
            if (++i >= argc) return usage();
            globs.push_back(argv[i]);
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "packer: unknown option %s\n", a.c_str());
            return usage();
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 2) return usage();
    const std::string& dir = args[0];
    const std::string& outPath = args[1];

    std::string error;
    std::vector<std::string> names;
    if (!packCollect(dir, outPath, names, &error)) {
        std::fprintf(stderr, "packer: %s\n", error.c_str());
        return 1;
    }
    std::vector<PackEntry> entries;
    for (const std::string& name : names) {
        PackEntry e;
        if (!readWhole((fs::path(dir) / name).string(), e.data)) {
            std::fprintf(stderr, "packer: cannot read %s\n", name.c_str());
            return 1;
        }
        // Globs see the name relative to DIR with '/' separators, so "*.TGA" also picks
        // "art/a.tga".
        bool zip = std::any_of(globs.begin(), globs.end(),
                               [&](const std::string& g) { return packGlobMatch(g.c_str(), name.c_str()); });
        e.name = name;
        if (zip) {
            std::vector<uint8_t> packed;
            if (!packCompress(e.data.data(), e.data.size(), packed, &error)) {
                std::fprintf(stderr, "packer: %s: %s\n", name.c_str(), error.c_str());
                return 1;
            }
            e.data.swap(packed);
            e.name += ".zz";
        } else if (!name.empty() && name.back() == 'z' && !packIsCompressedForm(e.data)) {
            // The game would try to inflate it and get nothing.
            std::fprintf(stderr, "packer: %s ends in z but is not compressed (choose it with -z)\n", name.c_str());
            return 1;
        }
        // Tested after ".zz" is added: a 59-character name fits plain but comes to 62 when
        // compressed.
        if (e.name.size() > PACK_NAME_MAX) {
            std::fprintf(stderr, "packer: name too long (over 61 characters): %s\n", e.name.c_str());
            return 1;
        }
        entries.push_back(std::move(e));
    }
    std::vector<uint8_t> pack;
    if (!packBuild(version, entries, pack, &error)) {
        std::fprintf(stderr, "packer: %s\n", error.c_str());
        return 1;
    }
    FILE* f = std::fopen(outPath.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "packer: cannot create %s\n", outPath.c_str());
        return 1;
    }
    bool ok = std::fwrite(pack.data(), 1, pack.size(), f) == pack.size();
    // fclose stands first so that the file is closed even after a short write. Buffered bytes may
    // fail only here, so its result counts too.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "packer: cannot write %s\n", outPath.c_str());
        std::remove(outPath.c_str());
        return 1;
    }
    return 0;
}
