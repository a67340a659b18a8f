// snd.h - the sound library: sounds by name from the sound scripts, music
// with fades and cross-fades, streamed sounds refilled by the sound thread.
//
// A sound handle is a CSound pointer; every call accepts null and then does
// nothing.  Sounds played by name are auto-deleting copies: keep the handle
// only while the sound plays.  Every call takes the library's one recursive
// lock, so any thread may call in, and fade callbacks may call back.
//
// Start-up and shutdown, in this order:
//   sndInit(0);
//   sndLoadScript("data/snd/sound.ini"); sndLoadScript("data/snd/music.ini");
//   sndSetTypeVolume(soundVolume, SND_TYPE_SOUND); sndSetTypeVolume(musicVolume, SND_TYPE_MUSIC);
//   ... sndTick(0) once per loop turn ...
//   sndFreeMusic();
//   sndUnloadScript("data/snd/sound.ini"); sndUnloadScript("data/snd/music.ini");
//   sndDone();
#pragma once

#include <cstdint>

struct CSound;

enum { SND_TYPE_SOUND = 0, SND_TYPE_MUSIC = 1, SND_TYPE_COUNT = 3 };

// Fade modes (bits, combinable).
enum : uint32_t {
    SND_FADE_IN_BY_POSITION = 1,    // over the first second of the data, every pass
    SND_FADE_OUT_BY_POSITION = 2,   // over the last second of the data, every pass
    SND_FADE_IN = 4,                // timed, 1000 ms
    SND_FADE_OUT = 8,               // timed, 1000 ms, then stop
    SND_FADE_END_ON_TIME = 16,      // end the fade once its 1000 ms have run out
    SND_FADE_END_ON_DATA = 32,      // end the fade when the data has played through
};

typedef void (*SndFadeCallback)(CSound* sound);

// ---------------------------------------------------------------- set-up

// Opens the audio device and starts the sound thread.  window is unused
// (0 = the application window).  No device: the game runs silent.
void sndInit(intptr_t window = 0);
// Stops the thread, deletes every sound, closes the device.
void sndDone();
int sndIsInited();

// ---------------------------------------------------------------- creating and finding

CSound* sndNewSound(const char* name, int type);
CSound* sndNewMultiSound(const char* name, int type);
CSound* sndFindByName(const char* name);
const char* sndGetName(CSound* h);
CSound* sndFindOrCreate(const char* name, int type);
CSound* sndClone(CSound* source, int type);

// ---------------------------------------------------------------- playing

CSound* sndPlay(const char* name, int type);
// volume and frequencyRatio < 0: left alone.  pan: SoundPan(x) or 0.
CSound* sndPlayEx(const char* name, int type, float volume, float pan, float frequencyRatio);
// loop: 0 or 1 sets the loop flag, -1 keeps it.
void sndPlayHandle(CSound* h, int loop);
void sndStop(CSound* h);
void sndPause(CSound* h);
int sndIsPlaying(CSound* h);
void sndSetVolume(CSound* h, float volume);
void sndSetPan(CSound* h, float pan);
void sndSetFreq(CSound* h, float ratio);
float sndGetTypeVolume(int type);
void sndSetTypeVolume(float volume, int type);
// Window activation: 0 pauses what plays, 1 resumes exactly those.
void sndPauseAll(int active);

// ---------------------------------------------------------------- releasing

void sndCollectGarbage();
void sndStopAndRelease(CSound* h);
void sndRelease(CSound* h);
void sndDelete(CSound* h);
void sndLogSounds();

// ---------------------------------------------------------------- scripts

void sndLoadScript(const char* file);
void sndUnloadScript(const char* file);

// ---------------------------------------------------------------- ticks, fades, music

// Refills streamed sounds and runs fades: at most every 50 ms (100 ms when
// fromThread is set).  The main loop calls sndTick(0) every turn.
void sndTick(int fromThread);
void sndFade(CSound* h, uint32_t mode, SndFadeCallback callback);
uint32_t sndGetFade(CSound* h);

CSound* sndLoadMusic(const char* name);
void sndPlayMusic(const char* name, uint32_t fadeMode, int loop, SndFadeCallback callback);
void sndStopMusic(int fade);
int sndIsMusicPlaying();
void sndFreeMusic();

// The sound thread.  sndInit starts it with the SDL backend; with the
// headless backend the game's loop ticks alone and tests start it here.
void sndStartThread();
void sndStopThread();
bool sndThreadRunning();

// ---------------------------------------------------------------- panning

// Stereo pan -1..1 for an x on the 800-pixel scene, scaled by the inverse
// of data/snd/sound.ini [main] pan_factor (taken on the first call).
float SoundPan(int screenX);
