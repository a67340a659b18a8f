// Files and the pack file.
//
// fileLoad reads a whole file into memory, first from the open packs, then
// from disk.  Pack entries are read on first use and shared with a reference
// count; names ending in the letter z are zlib-compressed behind a 16-byte
// header and are inflated on load.  Every block from fileLoad or memAlloc is
// released with memFree.
#pragma once

#include <cstdint>
#include <cstdio>

struct sFileEntry {
    char name[64];       // at most 61 characters, backslashes turned into slashes
    uint8_t* data;       // the entry's bytes once loaded
    FILE* pack;          // the open pack it lives in
    int32_t offset;      // first data byte in the pack
    int32_t size;        // number of data bytes
    uint32_t references; // loads currently holding data
    uint8_t nameCut;     // the stored name was longer than 61 characters and is cut: never matched
};

enum { FILE_ENTRY_NAME_MAX = 61, FILE_TABLE_INITIAL = 100, PACK_TABLE_INITIAL = 1 };

struct sFileTable {
    sFileEntry* items;
    int32_t count;
    int32_t capacity;
};

// Constant-initialised ({null, 0, initial capacity}); the items arrays are
// allocated on the first add, so the tables work before any constructor.
extern sFileTable g_fileTable;   // every entry of every open pack
extern sFileTable g_packTable;   // the open packs (name, handle, length)

// Loading.
int32_t fileLoad(const char* name, uint8_t** buffer);
int32_t fileGetPackData(const char* name, uint8_t** buffer);
// Inflates a compressed file (16-byte header, bytes 8-15 the size in ASCII,
// then a zlib stream).  Returns the bytes really produced (out: a block of
// header size + 256 bytes, zero past the data), 0 with out null for a bad
// header or when nothing could be inflated.
int32_t fileInflate(const uint8_t* packed, int32_t packedSize, uint8_t** out);

void* memAlloc(size_t size);
void memFree(void* block);

// Packs.  The directory reader stops at the first record whose size or
// name does not fit in the file; the records before it stay usable.
void fileOpenGamePack();
void fileOpenPack(const char* name);
void fileFreeTables();
void fileListEntries();
int fileNameMatch(const char* entryName, const char* name);
int32_t fileFindEntry(const sFileTable* table, const char* name);

// Data names stay inside the game folder (the working folder): an absolute
// name, or ".." climbing above it, is refused by every open below with a
// log line naming the file whose value asked for it (the ini file the last
// value came from, noted by the ini reader).  Absolute names inside the
// game folder or inside the allowed per-user folder pass.
bool fileIsInsideGame(const char* name);
void fileNoteAsker(const char* file);
void fileAllowFolder(const char* dir);

// Stdio wrappers (every disk open goes through the platform's resolver).
enum { FILE_MODE_READ = 1, FILE_MODE_WRITE = 2, FILE_MODE_UPDATE = 3 };
FILE* fileOpen(const char* name, int mode);
void fileClose(FILE* f);
int fileSeek(FILE* f, int32_t position);
int32_t fileGetSize(FILE* f);
int32_t fileRead(FILE* f, void* buffer, int32_t size);
int32_t fileWrite(FILE* f, const void* buffer, int32_t size);
int fileExists(const char* name);
int32_t fileWriteAll(const char* name, const void* buffer, int32_t size);
// Replaces the file atomically (temporary file, fsync, rename); used for
// the player's files.  Returns bytes written, 0 on failure (old file kept).
int32_t fileWriteAllAtomic(const char* name, const void* buffer, int32_t size);
