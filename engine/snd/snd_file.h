// snd_file.h - sound file readers: 16-bit (or 8-bit WAV) PCM out of WAV and
// Ogg Vorbis files, with the format, the data length in bytes, and reads
// that either wrap to the start or pad with silence at the end.
#pragma once

#include <cstdint>
#include <cstdio>

struct SndWaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t cbSize;
};

enum : uint16_t { SND_FORMAT_PCM = 1 };

class CFileSND {
public:
    SndWaveFormat format{};
    int32_t dataSize = 0;
    int32_t position = 0;

    virtual ~CFileSND() = default;
    virtual int Open(const char* name);
    virtual int32_t Rewind();
    // Exactly length bytes into buffer: looping wraps to the start, otherwise
    // the rest is silence.  Returns the bytes of real data copied.
    int32_t Read(void* buffer, int32_t length, int loop);
    virtual void Close();

protected:
    // Up to length bytes from the current position; 0 at the end.
    virtual int32_t ReadSome(void* buffer, int32_t length);
};

class CFileWAV : public CFileSND {
public:
    ~CFileWAV() override;
    int Open(const char* name) override;
    int32_t Rewind() override;
    void Close() override;

protected:
    int32_t ReadSome(void* buffer, int32_t length) override;

private:
    FILE* file_ = nullptr;
    long fileSize_ = 0;
    long riffEnd_ = 0;      // end of the RIFF chunk's data, within the file
    long dataOffset_ = 0;   // first byte of the data chunk
    bool FindChunk(const char id[4], long* offset, uint32_t* size);
};

class CFileOGG : public CFileSND {
public:
    CFileOGG();
    ~CFileOGG() override;
    int Open(const char* name) override;
    int32_t Rewind() override;
    void Close() override;

protected:
    int32_t ReadSome(void* buffer, int32_t length) override;

private:
    void* vf_ = nullptr;    // OggVorbis_File, kept out of this header
    bool ended_ = false;
};

// By the extension after the last '.': "wav" or "ogg" (any case); else null.
CFileSND* sndNewDecoder(const char* fileName);
CFileSND* sndNewWavDecoder();
CFileSND* sndNewOggDecoder();
