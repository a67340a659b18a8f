// sdl_audio.cpp - the real audio device.  SDL converts our 44.1 kHz 16-bit
// stereo to whatever the sound server wants; 1024 frames per period is a
// size PipeWire and PulseAudio both take without crackling.
#include "platform/backend.h"
#include "platform/mixer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

SDL_AudioDeviceID g_dev = 0;
PlatAudioFill g_fill = nullptr;
void* g_user = nullptr;

void SDLCALL audioCallback(void*, Uint8* stream, int len) {
    int frames = len / 4;
    if (g_fill && frames > 0) g_fill(g_user, reinterpret_cast<int16_t*>(stream), frames);
    else std::memset(stream, 0, (size_t)len);
}

// PARKGAME_AUDIO_FRAMES changes the period (a power of two, 256..8192).
Uint16 periodFrames() {
    const char* env = std::getenv("PARKGAME_AUDIO_FRAMES");
    if (env && *env) {
        long v = std::strtol(env, nullptr, 10);
        if (v >= 256 && v <= 8192 && (v & (v - 1)) == 0) return (Uint16)v;
    }
    return 1024;
}

void closeOnShutdown() { platAudioClose(); }

}  // namespace

namespace sdlaudio {

bool open(void (*fill)(void*, int16_t*, int), void* user) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platSetLastError(SDL_GetError());
        return false;
    }
    g_fill = fill;
    g_user = user;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = (int)MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = periodFrames();
    want.callback = audioCallback;
    SDL_AudioSpec have;
    g_dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!g_dev) {
        platSetLastError(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_fill = nullptr;
        return false;
    }
    platAddShutdownHook(closeOnShutdown);
    SDL_PauseAudioDevice(g_dev, 0);
    return true;
}

void close() {
    if (g_dev) {
        SDL_CloseAudioDevice(g_dev);  // waits for a running callback
        g_dev = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_fill = nullptr;
    g_user = nullptr;
}

void pause(bool p) {
    if (g_dev) SDL_PauseAudioDevice(g_dev, p ? 1 : 0);
}

}  // namespace sdlaudio
