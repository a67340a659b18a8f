// snd_file.cpp - the reader interface, the loop rule and the WAV reader.
#include "engine/snd/snd_file.h"

#include "engine/util/str.h"
#include "engine/file/file.h"

#include <climits>
#include <cstring>

// ---------------------------------------------------------------- base

int CFileSND::Open(const char*) { return 0; }
int32_t CFileSND::Rewind() { return 0; }
void CFileSND::Close() {}
int32_t CFileSND::ReadSome(void*, int32_t) { return 0; }

// The loop rule.  A pass that yields nothing right after a rewind (empty
// data, a decoder that gives nothing back) ends the read with silence
// instead of rewinding for ever.
int32_t CFileSND::Read(void* buffer, int32_t length, int loop) {
    if (!buffer || length <= 0) return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    bool justRewound = false;
    while (done < length) {
        int32_t n = 0;
        if (position < dataSize) {
            int32_t want = length - done;
            if (want > dataSize - position) want = dataSize - position;
            n = ReadSome(out + done, want);
            if (n > want) n = want;
        }
        if (n > 0) {
            position += n;
            done += n;
            justRewound = false;
            continue;
        }
        if (loop && !justRewound) {
            Rewind();
            justRewound = true;
            continue;
        }
        // Unsigned 8-bit data is silent at 128, everything else at 0.
        std::memset(out + done, format.bitsPerSample == 8 ? 0x80 : 0, (size_t)(length - done));
        break;
    }
    return done;
}

// ---------------------------------------------------------------- WAV

namespace {

uint32_t le32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
uint16_t le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

}  // namespace

CFileWAV::~CFileWAV() { Close(); }

void CFileWAV::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// Walks the sub-chunks of the RIFF chunk (odd sizes are padded to even).
bool CFileWAV::FindChunk(const char id[4], long* offset, uint32_t* size) {
    long at = 12;
    uint8_t head[8];
    while (at + 8 <= riffEnd_) {
        if (std::fseek(file_, at, SEEK_SET) != 0 || std::fread(head, 1, 8, file_) != 8) return false;
        uint32_t n = le32(head + 4);
        if (std::memcmp(head, id, 4) == 0) {
            *offset = at + 8;
            *size = n;
            return true;
        }
        at += 8 + (long)n + (long)(n & 1);
    }
    return false;
}

int CFileWAV::Open(const char* name) {
    Close();
    format = SndWaveFormat{};
    dataSize = 0;
    position = 0;
    if (!name || !*name) return 1;
    file_ = fileOpen(name, FILE_MODE_READ);
    if (!file_) return 1;
    std::fseek(file_, 0, SEEK_END);
    fileSize_ = std::ftell(file_);
    if (fileSize_ < 0) fileSize_ = 0;
    std::fseek(file_, 0, SEEK_SET);
    uint8_t head[12];
    riffEnd_ = 0;
    if (std::fread(head, 1, 12, file_) == 12) {
        // A RIFF size beyond the file (writers that never patched it) is
        // taken as "up to the end".
        long end = 8 + (long)le32(head + 4);
        riffEnd_ = end < fileSize_ ? end : fileSize_;
    }
    long at;
    uint32_t n;
    if (FindChunk("fmt ", &at, &n)) {
        uint8_t f[16] = {};
        size_t want = n < 16 ? n : 16;
        if (std::fseek(file_, at, SEEK_SET) == 0 && std::fread(f, 1, want, file_) == want) {
            format.formatTag = le16(f);
            format.channels = le16(f + 2);
            format.samplesPerSec = le32(f + 4);
            format.avgBytesPerSec = le32(f + 8);
            format.blockAlign = le16(f + 12);
            format.bitsPerSample = le16(f + 14);
        }
        format.cbSize = 0;
    }
    Rewind();
    return 0;
}

int32_t CFileWAV::Rewind() {
    position = 0;
    dataSize = 0;
    dataOffset_ = 0;
    if (!file_) return 0;
    long at;
    uint32_t n;
    if (!FindChunk("data", &at, &n)) return 0;
    // A data chunk that claims more than the file holds ends with the file.
    long avail = fileSize_ - at;
    if (avail < 0) avail = 0;
    long size = (long)n < avail ? (long)n : avail;
    if (size > INT32_MAX) size = INT32_MAX;
    dataOffset_ = at;
    dataSize = (int32_t)size;
    std::fseek(file_, at, SEEK_SET);
    return dataSize;
}

int32_t CFileWAV::ReadSome(void* buffer, int32_t length) {
    if (!file_ || length <= 0) return 0;
    return (int32_t)std::fread(buffer, 1, (size_t)length, file_);
}

// ---------------------------------------------------------------- factory

CFileSND* sndNewWavDecoder() { return new CFileWAV(); }
CFileSND* sndNewOggDecoder() { return new CFileOGG(); }

CFileSND* sndNewDecoder(const char* fileName) {
    if (strMatchExt(fileName, "wav")) return sndNewWavDecoder();
    if (strMatchExt(fileName, "ogg")) return sndNewOggDecoder();
    return nullptr;
}
