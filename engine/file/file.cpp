// Files and the pack file: whole-file loading from the open packs or disk,
// shared reference-counted pack data, the compressed-file form and thin
// stdio wrappers.  Every disk open goes through platFopen.
#include "engine/file/file.h"

#include <zlib.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/log.h"
#include "engine/util/str.h"
#include "platform/platform.h"

constinit sFileTable g_fileTable = {nullptr, 0, FILE_TABLE_INITIAL};
constinit sFileTable g_packTable = {nullptr, 0, PACK_TABLE_INITIAL};

namespace {

// ---------------------------------------------------------------- loaded pack data
//
// memFree must tell a block inside a pack entry's loaded data from any other
// block.  The loaded blocks are few, so they are kept in their own small list
// rather than scanning the whole file table on every free.  A block whose
// table was destroyed while holders remained stays here as an orphan with its
// own count, so the last holder still frees it exactly once.

struct sLoadedBlock {
    uint8_t* data;
    int32_t size;
    int32_t entry;        // index into g_fileTable, -1 for an orphan
    uint32_t orphanRefs;  // holders of an orphan
};

constinit sLoadedBlock* s_loaded = nullptr;
constinit int32_t s_loadedCount = 0;
constinit int32_t s_loadedCapacity = 0;
// memFree may come from the sound thread too.
constinit std::mutex s_loadedLock;

bool loadedAdd(uint8_t* data, int32_t size, int32_t entry) {
    if (s_loadedCount == s_loadedCapacity) {
        int32_t n = s_loadedCapacity ? s_loadedCapacity * 2 : 16;
        auto* grown = static_cast<sLoadedBlock*>(std::realloc(s_loaded, sizeof(sLoadedBlock) * (size_t)n));
        if (!grown) return false;
        s_loaded = grown;
        s_loadedCapacity = n;
    }
    s_loaded[s_loadedCount++] = {data, size, entry, 0};
    return true;
}

int32_t loadedFind(const void* block) {
    auto p = reinterpret_cast<uintptr_t>(block);
    for (int32_t i = 0; i < s_loadedCount; ++i) {
        auto start = reinterpret_cast<uintptr_t>(s_loaded[i].data);
        uintptr_t len = s_loaded[i].size > 0 ? (uintptr_t)s_loaded[i].size : 1;
        if (p >= start && p - start < len) return i;
    }
    return -1;
}

void loadedRemoveAt(int32_t i) {
    s_loaded[i] = s_loaded[--s_loadedCount];
}

// Drops one reference of loaded block i; frees it with the last one.
void loadedRelease(int32_t i) {
    sLoadedBlock& b = s_loaded[i];
    if (b.entry >= 0) {
        sFileEntry& e = g_fileTable.items[b.entry];
        if (e.references > 1) {
            --e.references;
            return;
        }
        e.references = 0;
        e.data = nullptr;
    } else if (b.orphanRefs > 1) {
        --b.orphanRefs;
        return;
    }
    std::free(b.data);
    loadedRemoveAt(i);
}

// ---------------------------------------------------------------- tables

// Appends a record; the capacity grows to count + capacity / 2 + 1.
sFileEntry* tableAppend(sFileTable* t) {
    if (!t->items || t->count >= t->capacity) {
        int64_t want = t->items ? (int64_t)t->count + t->capacity / 2 + 1 : (t->capacity > 0 ? t->capacity : 1);
        if (want > INT32_MAX / (int64_t)sizeof(sFileEntry)) return nullptr;
        auto* grown = static_cast<sFileEntry*>(std::realloc(t->items, sizeof(sFileEntry) * (size_t)want));
        if (!grown) return nullptr;
        t->items = grown;
        t->capacity = (int32_t)want;
    }
    sFileEntry* e = &t->items[t->count++];
    std::memset(e, 0, sizeof(*e));
    return e;
}

// A cut name stands for no name of its own, so with skipCut it never
// counts as a duplicate of a real one.
int32_t findExact(const sFileTable* t, const char* name, bool skipCut) {
    for (int32_t i = 0; t->items && i < t->count; ++i)
        if (!(skipCut && t->items[i].nameCut) && strPathCmp(t->items[i].name, name) == 0) return i;
    return -1;
}

bool endsWithZ(const char* name) {
    size_t n = name ? std::strlen(name) : 0;
    return n > 0 && name[n - 1] == 'z';
}

inline int foldName(int c) {
    if (c == '\\') return '/';
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

int32_t readU32(FILE* f, uint32_t* v) {
    uint8_t b[4];
    if (std::fread(b, 1, 4, f) != 4) return 0;
    *v = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
    return 1;
}

enum { PACK_NAME_LIMIT = 1024 };  // bytes of a record's name, terminator included

void readDirectory(FILE* f, int32_t length) {
    if (std::fseek(f, 0, SEEK_SET) != 0) return;
    int version = std::fgetc(f);
    if (version == EOF || length < 2) return;
    int64_t pos = 1;
    char name[PACK_NAME_LIMIT];
    while (pos < length) {
        // Every record must fit in the file: a lying size or an endless name
        // ends the directory here, the records before it stay.
        if (pos + 4 > length) return;
        uint32_t size;
        if (!readU32(f, &size)) return;
        pos += 4;
        int64_t nameRoom = length - pos;
        if (nameRoom > PACK_NAME_LIMIT) nameRoom = PACK_NAME_LIMIT;
        int32_t n = 0;
        bool terminated = false;
        while (n < nameRoom) {
            int c = std::fgetc(f);
            if (c == EOF) return;
            ++pos;
            if (c == 0) {
                terminated = true;
                break;
            }
            name[n++] = c == '\\' ? '/' : (char)c;
        }
        if (!terminated) return;
        name[n] = 0;
        if (version >= 2 && (pos & 1)) ++pos;
        if (pos > length || (int64_t)size > length - pos) return;

        if (n > FILE_ENTRY_NAME_MAX || findExact(&g_fileTable, name, true) < 0) {
            sFileEntry* e = tableAppend(&g_fileTable);
            if (!e) return;
            strCopyN(e->name, name, FILE_ENTRY_NAME_MAX + 1);
            e->nameCut = n > FILE_ENTRY_NAME_MAX ? 1 : 0;
            e->pack = f;
            e->offset = (int32_t)pos;
            e->size = (int32_t)size;
        }
        pos += size;
        if (pos < length && std::fseek(f, (long)pos, SEEK_SET) != 0) return;
    }
}

}  // namespace

// ---------------------------------------------------------------- memory

void* memAlloc(size_t size) { return std::malloc(size); }

void memFree(void* block) {
    if (!block) return;
    {
        std::lock_guard<std::mutex> lock(s_loadedLock);
        int32_t i = loadedFind(block);
        if (i >= 0) {
            loadedRelease(i);
            return;
        }
    }
    std::free(block);
}

// ---------------------------------------------------------------- names

int fileNameMatch(const char* entryName, const char* name) {
    if (!entryName || !name) return 1;
    size_t len = std::strlen(entryName);
    if (len >= 3 && std::strcmp(entryName + len - 3, ".zz") == 0) len -= 3;
    for (size_t i = 0; i < len; ++i) {
        if (!name[i]) return 1;
        if (foldName((unsigned char)entryName[i]) != foldName((unsigned char)name[i])) return 1;
    }
    return name[len] == 0 ? 0 : 1;
}

int32_t fileFindEntry(const sFileTable* table, const char* name) {
    if (!table || !name || !table->items) return -1;
    for (int32_t i = 0; i < table->count; ++i) {
        const sFileEntry& e = table->items[i];
        if (!e.nameCut && fileNameMatch(e.name, name) == 0) return i;
    }
    return -1;
}

// ---------------------------------------------------------------- packs

void fileOpenPack(const char* name) {
    FILE* f = fileOpen(name, FILE_MODE_READ);
    if (!f) return;
    char cut[sizeof(sFileEntry::name)];
    strCopyN(cut, name, sizeof(cut));
    if (findExact(&g_packTable, cut, false) >= 0) {  // never opened twice
        fileClose(f);
        return;
    }
    sFileEntry* p = tableAppend(&g_packTable);
    if (!p) {
        fileClose(f);
        return;
    }
    std::memcpy(p->name, cut, sizeof(cut));
    p->nameCut = std::strlen(name) >= sizeof(cut) ? 1 : 0;
    p->pack = f;
    int32_t length = fileGetSize(f);
    p->size = length;
    if (length > 0) readDirectory(f, length);
}

void fileFreeTables() {
    {
        std::lock_guard<std::mutex> lock(s_loadedLock);
        // Blocks still held outlive the table as orphans.
        for (int32_t i = 0; i < s_loadedCount; ++i) {
            sLoadedBlock& b = s_loaded[i];
            if (b.entry < 0) continue;
            b.orphanRefs = g_fileTable.items[b.entry].references;
            b.entry = -1;
        }
    }
    for (int32_t i = 0; g_packTable.items && i < g_packTable.count; ++i)
        if (g_packTable.items[i].pack) std::fclose(g_packTable.items[i].pack);
    std::free(g_fileTable.items);
    std::free(g_packTable.items);
    g_fileTable = {nullptr, 0, FILE_TABLE_INITIAL};
    g_packTable = {nullptr, 0, PACK_TABLE_INITIAL};
}

// ---------------------------------------------------------------- loading

int32_t fileInflate(const uint8_t* packed, int32_t packedSize, uint8_t** out) {
    if (!out) return 0;
    *out = nullptr;
    if (!packed || packedSize < 16) return 0;
    // Eight ASCII bytes: the size can never exceed 99,999,999.
    int32_t size = strToIntN(reinterpret_cast<const char*>(packed) + 8, 8);
    if (size <= 0) return 0;
    auto* block = static_cast<uint8_t*>(std::calloc((size_t)size + 256, 1));
    if (!block) return 0;

    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    int32_t produced = 0;
    if (inflateInit(&zs) == Z_OK) {
        zs.next_in = const_cast<Bytef*>(packed + 16);
        zs.avail_in = (uInt)(packedSize - 16);
        zs.next_out = block;
        zs.avail_out = (uInt)size;
        int rc = inflate(&zs, Z_FINISH);
        // A damaged or short stream keeps what was inflated before the damage.
        produced = rc == Z_MEM_ERROR ? 0 : (int32_t)zs.total_out;
        inflateEnd(&zs);
    }
    if (produced <= 0) {
        std::free(block);
        return 0;
    }
    *out = block;
    return produced;
}

int32_t fileGetPackData(const char* name, uint8_t** buffer) {
    if (!buffer) return 0;
    *buffer = nullptr;
    int32_t idx = fileFindEntry(&g_fileTable, name);
    if (idx < 0) return 0;
    uint8_t* data;
    int32_t size;
    bool compressed;
    {
        std::lock_guard<std::mutex> lock(s_loadedLock);
        sFileEntry& e = g_fileTable.items[idx];
        if (e.size <= 0) return 0;
        if (!e.data) {
            auto* block = static_cast<uint8_t*>(std::malloc((size_t)e.size));
            if (!block) return 0;
            if (fileSeek(e.pack, e.offset) != 0 || fileRead(e.pack, block, e.size) != e.size ||
                !loadedAdd(block, e.size, idx)) {
                std::free(block);
                return 0;
            }
            e.data = block;
            e.references = 1;
        } else {
            if (e.references == UINT32_MAX) return 0;
            ++e.references;
        }
        data = e.data;
        size = e.size;
        compressed = endsWithZ(e.name);
    }
    if (!compressed) {
        *buffer = data;
        return size;
    }
    // Each caller gets its own inflated copy; the packed bytes go with the
    // reference just taken.
    int32_t n = fileInflate(data, size, buffer);
    memFree(data);
    return n;
}

int32_t fileLoad(const char* name, uint8_t** buffer) {
    if (!buffer) return 0;
    *buffer = nullptr;
    int32_t n = fileGetPackData(name, buffer);
    if (n > 0) return n;
    FILE* f = fileOpen(name, FILE_MODE_READ);
    if (!f) return 0;
    int32_t size = fileGetSize(f);
    if (size < 1) {
        fileClose(f);
        return 0;
    }
    auto* block = static_cast<uint8_t*>(std::malloc((size_t)size));
    if (!block) {
        fileClose(f);
        return 0;
    }
    int32_t got = fileRead(f, block, size);
    fileClose(f);
    if (endsWithZ(name)) {
        n = fileInflate(block, got, buffer);
        std::free(block);
        return n;
    }
    if (got <= 0) {
        std::free(block);
        return 0;
    }
    *buffer = block;
    return got;
}

// ---------------------------------------------------------------- the game folder

namespace {

constinit char s_asker[256] = {};
constinit char s_allowedFolder[1024] = {};
// Opens come from the sound thread too.
constinit std::mutex s_askerLock;

// The components of a path with "." dropped and ".." applied; false when
// ".." climbs above the start.
bool splitPath(const char* path, std::vector<std::string>* out) {
    out->clear();
    std::string comp;
    for (const char* p = path;; ++p) {
        if (*p && *p != '/' && *p != '\\') {
            comp += *p;
            continue;
        }
        if (comp == "..") {
            if (out->empty()) return false;
            out->pop_back();
        } else if (!comp.empty() && comp != ".") {
            out->push_back(comp);
        }
        comp.clear();
        if (!*p) return true;
    }
}

bool isUnder(const std::vector<std::string>& name, const char* folder) {
    std::vector<std::string> root;
    if (!folder || folder[0] != '/' || !splitPath(folder, &root) || root.size() > name.size()) return false;
    for (size_t i = 0; i < root.size(); ++i)
        if (root[i] != name[i]) return false;
    return true;
}

}  // namespace

bool fileIsInsideGame(const char* name) {
    if (!name) return false;
    std::vector<std::string> comps;
    if (name[0] != '/' && name[0] != '\\') return splitPath(name, &comps);
    if (!splitPath(name, &comps)) return false;
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)) && isUnder(comps, cwd)) return true;
    std::lock_guard<std::mutex> lock(s_askerLock);
    return s_allowedFolder[0] && isUnder(comps, s_allowedFolder);
}

void fileNoteAsker(const char* file) {
    std::lock_guard<std::mutex> lock(s_askerLock);
    strCopyN(s_asker, file ? file : "", sizeof(s_asker));
}

void fileAllowFolder(const char* dir) {
    std::lock_guard<std::mutex> lock(s_askerLock);
    strCopyN(s_allowedFolder, dir ? dir : "", sizeof(s_allowedFolder));
}

namespace {

bool refuseOutside(const char* name) {
    if (fileIsInsideGame(name)) return false;
    char asker[sizeof(s_asker)];
    {
        std::lock_guard<std::mutex> lock(s_askerLock);
        std::memcpy(asker, s_asker, sizeof(asker));
    }
    logPrintf("file: %s names \"%s\", outside the game folder; not opened\n", asker[0] ? asker : "(no file)", name);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- stdio wrappers

FILE* fileOpen(const char* name, int mode) {
    if (!name || !*name) return nullptr;
    if (refuseOutside(name)) return nullptr;
    const char* m = mode == FILE_MODE_READ ? "rb" : mode == FILE_MODE_WRITE ? "wb" : "r+b";
    return platFopen(name, m);
}

void fileClose(FILE* f) {
    if (f) std::fclose(f);
}

int fileSeek(FILE* f, int32_t position) {
    if (!f) return 1;
    return std::fseek(f, (long)position, SEEK_SET) == 0 ? 0 : 1;
}

int32_t fileGetSize(FILE* f) {
    if (!f) return 0;
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    if (end < 0) return 0;
    return end > INT32_MAX ? INT32_MAX : (int32_t)end;
}

int32_t fileRead(FILE* f, void* buffer, int32_t size) {
    if (!f || !buffer || size <= 0) return 0;
    return (int32_t)std::fread(buffer, 1, (size_t)size, f);
}

int32_t fileWrite(FILE* f, const void* buffer, int32_t size) {
    if (!f || !buffer || size <= 0) return 0;
    auto n = (int32_t)std::fwrite(buffer, 1, (size_t)size, f);
    // Bytes still in the stream's buffer when the flush fails (a full disk)
    // never reached the file.
    if (std::fflush(f) != 0) return 0;
    return n;
}

int fileExists(const char* name) {
    FILE* f = fileOpen(name, FILE_MODE_READ);
    if (!f) return 0;
    fileClose(f);
    return 1;
}

int32_t fileWriteAll(const char* name, const void* buffer, int32_t size) {
    FILE* f = fileOpen(name, FILE_MODE_WRITE);
    if (!f) return 0;
    int32_t n = fileWrite(f, buffer, size);
    if (std::fclose(f) != 0) return 0;
    return n;
}

int32_t fileWriteAllAtomic(const char* name, const void* buffer, int32_t size) {
    if (!name || !*name || size < 0 || (!buffer && size > 0)) return 0;
    if (refuseOutside(name)) return 0;
    // The platform resolves the name like platFopen does.
    if (!platWriteFileAtomic(name, buffer, (size_t)size)) return 0;
    return size;
}
