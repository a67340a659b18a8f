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
};

struct sFileTable {
    sFileEntry* items;
    int32_t count;
    int32_t capacity;
};

extern sFileTable g_fileTable;   // every entry of every open pack
extern sFileTable g_packTable;   // the open packs (name, handle, length)

// Loading.
int32_t fileLoad(const char* name, uint8_t** buffer);
int32_t fileGetPackData(const char* name, uint8_t** buffer);
int32_t fileInflate(const uint8_t* packed, int32_t packedSize, uint8_t** out);

void* memAlloc(size_t size);
void memFree(void* block);

// Packs.
void fileOpenGamePack();
void fileOpenPack(const char* name);
void fileFreeTables();
void fileListEntries();
int fileNameMatch(const char* entryName, const char* name);
int32_t fileFindEntry(const sFileTable* table, const char* name);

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
