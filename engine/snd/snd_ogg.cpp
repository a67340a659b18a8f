// snd_ogg.cpp - Ogg Vorbis through vorbisfile, as 16-bit signed
// little-endian interleaved samples at the stream's own rate.
#include "engine/snd/snd_file.h"

#include "engine/file/file.h"

#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdlib>

// Decodes one stream at a time for CFileSND::Read: Open fills in the format and total size, then
// Rewind and ReadSome move through the samples. The ended_ flag joins them: an end, an error or a
// layout change sets it, and a rewind that seeks successfully gets reads going again. Close
// releases the decoder with its file, and Open calls it first so that a reader can be reused.
#define VF static_cast<OggVorbis_File*>(vf_)

CFileOGG::CFileOGG() = default;

CFileOGG::~CFileOGG() { Close(); }

void CFileOGG::Close() {
    if (vf_) {
        ov_clear(VF);  // closes the file vorbisfile owns
        std::free(vf_);
        vf_ = nullptr;
    }
}

int CFileOGG::Open(const char* name) {
    Close();
    format = SndWaveFormat{};
    dataSize = 0;
    position = 0;
    if (!name || !*name) return 1;
    FILE* f = fileOpen(name, FILE_MODE_READ);
    if (!f) return 1;
    vf_ = std::calloc(1, sizeof(OggVorbis_File));
    if (!vf_) {
        std::fclose(f);
        return 1;
    }
    if (ov_open(f, VF, nullptr, 0) != 0) {
        std::fclose(f);  // a refused open leaves the file to us
        std::free(vf_);
        vf_ = nullptr;
        return 2;
    }
    vorbis_info* info = ov_info(VF, -1);
    if (!info || info->channels <= 0 || info->channels > 0xFFFF || info->rate <= 0) {
        Close();
        return 2;
    }
    format.formatTag = SND_FORMAT_PCM;
    format.channels = (uint16_t)info->channels;
    format.samplesPerSec = (uint32_t)info->rate;
    format.bitsPerSample = 16;
    format.blockAlign = (uint16_t)(format.channels * 2);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.cbSize = 0;
    ogg_int64_t samples = ov_pcm_total(VF, 0);
    // A negative total is an error, such as an unseekable stream; the resulting size of 0 makes
    // CSoundVariant::Load refuse it.
    if (samples < 0) samples = 0;
    ogg_int64_t bytes = samples * 2 * format.channels;
    // The cap is a whole number of frames: for stereo, 2147483647 - 3 = 2147483644.
    ogg_int64_t cap = INT32_MAX - INT32_MAX % format.blockAlign;
    dataSize = (int32_t)(bytes < cap ? bytes : cap);
    Rewind();
    return 0;
}

int32_t CFileOGG::Rewind() {
    position = 0;
    ended_ = false;
    if (vf_ && ov_pcm_seek(VF, 0) != 0) ended_ = true;
    return dataSize;
}

int32_t CFileOGG::ReadSome(void* buffer, int32_t length) {
    if (!vf_ || ended_ || length <= 0) return 0;
    int bitstream = 0;
    // One call may give fewer bytes than asked for; CFileSND::Read calls again for the rest.
    long n = ov_read(VF, static_cast<char*>(buffer), length, 0, 2, 1, &bitstream);
    if (n <= 0) {
        ended_ = true;
        return 0;
    }
    // A chained stream that changes its layout would be read as noise.
    vorbis_info* info = ov_info(VF, bitstream);
    if (!info || info->channels != format.channels || (uint32_t)info->rate != format.samplesPerSec) {
        ended_ = true;
        return 0;
    }
    return (int32_t)n;
}
