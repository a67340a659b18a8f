// Keyframe animations of the comics: the in-memory tree of a
// "data/comics/%d.anm" file and its reader.
//
// A file is a tree of objects (a sprite, a text or both, with children that
// move with their parent), each with seven key tracks.  Strings are heap
// copies owned by their record; arrays of records own their elements.  The
// reader checks every length and count against the bytes the file has left,
// caps the nesting, and keeps only the top-level objects it read whole.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"

struct CSprite;
class CGraphFont;

enum { ANIM_MAX_DEPTH = 64, ANIM_RESERVE = 5 };
enum { ANIM_EVENT_NONE = 0, ANIM_EVENT_SKIP_POINT = 1, ANIM_EVENT_WAIT = 2 };
enum { ANIM_FILTER_LINEAR = 0, ANIM_FILTER_HOLD = 1 };  // any other mode: the cubic ease

class Matrix3f {
public:
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major
    virtual ~Matrix3f() = default;
};

class C_FilterDesc {
public:
    int32_t mode = ANIM_FILTER_LINEAR;
    float p0 = 1.0f, p1 = 0.0f, p2 = 1.0f, p3 = 0.0f;
    virtual ~C_FilterDesc() = default;
};

// Bounded little-endian reading over a whole file in memory.
class AnimReader {
public:
    AnimReader(const uint8_t* data, int64_t size) : p_(data), left_(size) {}
    bool Int(int32_t* out);
    bool Float(float* out);
    bool Uint(uint32_t* out);
    // A length-prefixed string: absent (null) for a length of 0 or less.
    // False when the file ends inside it; *out is then left alone.
    bool String(char** out);
    bool Filter(C_FilterDesc* f);
    // Whether count records of at least minBytes each can still be there.
    bool Room(int32_t count, int32_t minBytes) const { return (int64_t)count * minBytes <= left_; }
    int64_t Left() const { return left_; }

private:
    bool Bytes(void* out, int32_t n);
    const uint8_t* p_;
    int64_t left_;
};

class C_VectorKey {
public:
    int32_t event = 0;
    char* sound = nullptr;
    float x = 0.0f, y = 0.0f;
    float time = 0.0f;
    C_FilterDesc filterX, filterY;
    ~C_VectorKey();
    bool Read(AnimReader& r);
};

class C_FloatKey {
public:
    int32_t event = 0;
    char* sound = nullptr;
    float value = 0.0f;
    float time = 0.0f;
    C_FilterDesc filter;
    ~C_FloatKey();
    bool Read(AnimReader& r);
};

class C_ColorKey {
public:
    int32_t event = 0;
    char* sound = nullptr;
    uint32_t colour = 0;  // red in the low byte, then green, then blue
    float time = 0.0f;
    C_FilterDesc filterR, filterG, filterB;
    ~C_ColorKey();
    bool Read(AnimReader& r);
};

struct C_StopKey {
    int32_t passed;
    int32_t event;
    float time;
};

struct CSound;

class C_SoundKey {
public:
    char* soundName = nullptr;
    float time = 0.0f;
    CSound* handle = nullptr;  // the sound last started for it
    // handle is the script's own sound (a "once" sound), not a copy made
    // for this key: it is stopped, never released.
    bool handleShared = false;
    // Stops the sound it started and releases it when it is a copy.
    ~C_SoundKey();
};

class C_AnimationObject {
public:
    char* name = nullptr;
    CDynArray<C_SoundKey*> soundKeys;
    float cachedTime = -1.0f;
    float drawOriginX = 0.0f, drawOriginY = 0.0f;
    Matrix3f world;
    float factor = 1.0f;
    uint32_t colour = 0x00FFFFFFu;
    float alpha = 1.0f;
    float drawWidth = 10.0f, drawHeight = 10.0f;
    C_AnimationObject* parent = nullptr;
    int32_t blend = 1;
    char* spriteFile = nullptr;
    int32_t frameCount = 1;
    CSprite* sprite = nullptr;
    char* maskFile = nullptr;
    CGraphFont* font = nullptr;
    char* textKey = nullptr;
    int32_t textBlend = 1;
    float boxWidth = 100.0f, boxHeight = 10.0f;
    CDynArray<char16_t*> textLines;
    float textScale = 1.0f;
    char* fontFile = nullptr;
    int32_t textAlignX = 0, textAlignY = 0;
    CDynArray<C_AnimationObject*> children;
    CDynArray<C_VectorKey*> positionKeys, scaleKeys;
    CDynArray<C_FloatKey*> factorKeys, alphaKeys;
    CDynArray<C_ColorKey*> colorKeys;
    CDynArray<C_FloatKey*> rotationKeys, frameKeys;

    C_AnimationObject();
    virtual ~C_AnimationObject();
    C_AnimationObject(const C_AnimationObject&) = delete;
    C_AnimationObject& operator=(const C_AnimationObject&) = delete;

    // Releases every string, sprite, font, line, child, key and sound key.
    void Clear();
    // One object record, children first; false when the file ended or
    // the nesting went deeper than ANIM_MAX_DEPTH (what was read is kept
    // by the object and freed by Clear).
    bool Read(AnimReader& r, int depth = 0);
    void LoadSprite();
    void LoadText();

    // Evaluation (anim_eval.cpp).  Find*: the last key at or before t,
    // -1 before the first key.
    int FindPositionKey(float t) const;
    int FindScaleKey(float t) const;
    int FindFactorKey(float t) const;
    int FindAlphaKey(float t) const;
    int FindRotationKey(float t) const;
    int FindFrameKey(float t) const;
    int FindColorKey(float t) const;
    void EvalPosition(float t, float* x, float* y) const;
    void EvalScale(float t, float* x, float* y) const;
    float EvalFactor(float t) const;
    float EvalAlpha(float t) const;
    float EvalRotation(float t) const;
    float EvalFrame(float t) const;
    uint32_t EvalColor(float t) const;
    // The object's state and world transform at t, its parent's first;
    // cached by time.
    void Evaluate(float t);
    void GetWorldPosition(float t, float* x, float* y);
    float GetWorldAngle(float t);
    float GetEndTime() const;

    // Playback (anim_play.cpp).
    void CollectStopKeys(CDynArray<C_StopKey>& out) const;
    void BuildSoundKeys();
    void BuildSoundKeysTree();
    void Draw(float t, float alpha, float originX, float originY);
    void PlaySounds(float from, float to, float x, float y);
};

class C_Animation {
public:
    float playClock = 0.0f;
    float drawnTime = 0.0f;
    float lastRenderTime = -1.0f;
    float promptLevel = 0.0f;
    float promptFadeSeconds = 0.5f;
    // The press-any-key prompt: time drawn, prompt level, centre {x, y}.
    void (*drawCallback)(float time, float level, const sPointF* centre) = nullptr;
    CDynArray<C_StopKey> stopKeys;
    char* fileName = nullptr;
    CDynArray<C_AnimationObject*> objects;

    explicit C_Animation(const char* file);
    virtual ~C_Animation();
    C_Animation(const C_Animation&) = delete;
    C_Animation& operator=(const C_Animation&) = delete;

    // Reads the file from disk (never from the pack); a missing or short
    // file keeps the top-level objects read whole.
    void Load();
    // The same from bytes in memory.
    void LoadFromMemory(const uint8_t* data, int64_t size);
    void LoadResources();
    void DeleteObjects();

    float GetDuration() const;

    // Playback (anim_play.cpp).
    void Reset();
    void Restart();
    void BuildSoundKeys();
    int Advance(int dtMs);
    bool IsFinished() const;
    bool IsWaiting() const;
    bool IsWaitingAt(float t) const;
    int Continue();
    float ContinueFrom(float t);
    int Draw(float alpha);
    float Render(float t, float alpha, float centreX, float centreY, bool honourStops);
};

// A copy without the first character when it is a backslash (the old copy
// is freed); the same string otherwise.
char* StripLeadingBackslash(char* s);
