/*
 * Runs a loaded animation through time. Reset flattens the events of the object tree into
 * stopKeys, which the wait and skip queries then search, so it has to run after loading and before
 * the first Draw that should stop. Each frame, Advance pushes playClock forward and Draw has
 * Render pull it back to the earliest unpassed wait, draw the tree and fade the prompt. Continue
 * jumps along the same keys and marks a wait passed once playback stands on it. Each object fires
 * its own sound keys from the span between its last two evaluations, so BuildSoundKeys must have
 * filled them first.
 */
#include "frontend/anim_play.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/gr/blit.h"
#include "engine/gr/raster.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd.h"
#include "frontend/anim_eval.h"
#include "frontend/anim_file.h"
#include "frontend/anim_text.h"

namespace {

// Draw centres the animation here, and PlaySounds takes the same x as the middle of its pan.
constexpr float kCentreX = 400.0f, kCentreY = 300.0f;

// Every key of a track with an event or a sound, in the track order the
// stop keys and sound keys are built in.
template <typename F>
void ForEachKey(const C_AnimationObject& o, F&& visit) {
    // Plain keys are visited too; the callers filter on event > 0 or a non-null sound. Changing
    // this order changes which of two stop keys with equal times EarliestStop picks.
    for (const C_VectorKey* k : o.positionKeys) visit(k->event, k->time, k->sound);
    for (const C_VectorKey* k : o.scaleKeys) visit(k->event, k->time, k->sound);
    for (const C_FloatKey* k : o.factorKeys) visit(k->event, k->time, k->sound);
    for (const C_FloatKey* k : o.alphaKeys) visit(k->event, k->time, k->sound);
    for (const C_FloatKey* k : o.rotationKeys) visit(k->event, k->time, k->sound);
    for (const C_FloatKey* k : o.frameKeys) visit(k->event, k->time, k->sound);
    for (const C_ColorKey* k : o.colorKeys) visit(k->event, k->time, k->sound);
}

// The earliest stop key of the event that passes the filter; -1 for none
// (the first of equal times).
template <typename F>
int EarliestStop(const CDynArray<C_StopKey>& keys, int32_t event, F&& accept) {
    int best = -1;
    for (int i = 0; i < keys.count; ++i) {
        const C_StopKey& k = keys.data[i];
        if (k.event != event || !accept(k)) continue;
        if (best < 0 || k.time < keys.data[best].time) best = i;
    }
    return best;
}

// Waits that ContinueFrom marked passed are left out, so playback runs on to the next one. Only
// Reset, by rebuilding the list, arms them again.
int EarliestWait(const CDynArray<C_StopKey>& keys) {
    return EarliestStop(keys, ANIM_EVENT_WAIT, [](const C_StopKey& k) { return k.passed == 0; });
}

}  // namespace

// ---------------------------------------------------------------- helpers

int32_t AnimTrunc(float v) {
    // Written as a negated range test so that a NaN, which fails both comparisons, is caught too.
    // Casting such a value to int32_t would be undefined.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    return (int32_t)v;
}

CSound* AnimFindOrCreateSound(const char* name, int type, bool* shared) {
    // A "once" sound comes back as the very entry the name finds; anything
    // else is a copy (or a sound made from a file name) of the caller's own.
    CSound* base = sndFindByName(name);
    CSound* h = sndFindOrCreate(name, type);
    *shared = h && h == base;
    return h;
}

void AnimDropSound(CSound* h, bool shared) {
    if (!h) return;
    if (shared) {
        if (sndIsPlaying(h)) sndStop(h);
        return;
    }
    sndStop(h);
    sndRelease(h);
}

void DrawRotatedQuad(sMaterial material, int cx, int cy, int w, int h, CSprite* sprite, int sx, int sy, int sw,
                     int sh, sColor colour, int frame, float angle) {
    if (!sprite) return;
    // The half extents drop the sign of w and h; mirroring is done below by swapping texture
    // coordinates, which leaves the corner order unchanged.
    const float hw = 0.5f * (float)std::abs(w), hh = 0.5f * (float)std::abs(h);
    // A quarter turn on from angle, so v runs down the sprite while u runs across it. At angle 0
    // the corners p0 to p3 are top left, top right, bottom right and bottom left.
    const float b = angle + 1.57075f;
    const float ux = hw * std::cos(angle), uy = hw * std::sin(angle);
    const float vx = hh * std::cos(b), vy = hh * std::sin(b);
    const float x = (float)cx, y = (float)cy;
    const float p0x = x - ux - vx, p0y = y - uy - vy;
    const float p1x = x + ux - vx, p1y = y + uy - vy;
    const float p2x = x + ux + vx, p2y = y + uy + vy;
    const float p3x = x - ux + vx, p3y = y - uy + vy;
    const int spw = sprite->width, sph = sprite->height;
    float tu0 = 0.0f, tu1 = 1.0f, tv0 = 0.0f, tv1 = 1.0f;
    if (spw > 0) {
        tu0 = (float)(sx / spw);
        tu1 = (float)((sx + sw) / spw);
    }
    if (sph > 0) {
        tv0 = (float)(sy / sph);
        tv1 = (float)((sy + sh) / sph);
    }
    if (w < 0) std::swap(tu0, tu1);
    if (h < 0) std::swap(tv0, tv1);
    // The two triangles share the diagonal p0 to p2, so both must use the same texture coordinates
    // at those corners.
    SpriteBlt(material, p0x, p0y, p1x, p1y, p2x, p2y, sprite, tu0, tv0, tu1, tv0, tu1, tv1, colour, frame);
    SpriteBlt(material, p0x, p0y, p2x, p2y, p3x, p3y, sprite, tu0, tv0, tu1, tv1, tu0, tv1, colour, frame);
}

// ---------------------------------------------------------------- sound keys

C_SoundKey::~C_SoundKey() {
    AnimDropSound(handle, handleShared);
    std::free(soundName);
}

// Can be called again: deleting the old keys also stops their sounds, and count = 0 empties the
// array for refilling. Each key gets its own copy of the name because its destructor frees it.
void C_AnimationObject::BuildSoundKeys() {
    for (C_SoundKey* k : soundKeys) delete k;
    soundKeys.count = 0;
    ForEachKey(*this, [this](int32_t, float time, const char* sound) {
        if (!sound) return;
        C_SoundKey* k = new C_SoundKey();
        k->soundName = strdup(sound);
        k->time = time;
        soundKeys.PushBackDoubling(k);
    });
}

// Covers the descendants only. The caller builds the object's own keys first, as
// C_Animation::BuildSoundKeys does for the top level.
void C_AnimationObject::BuildSoundKeysTree() {
    for (C_AnimationObject* c : children) {
        c->BuildSoundKeys();
        c->BuildSoundKeysTree();
    }
}

void C_AnimationObject::PlaySounds(float from, float to, float x, float /*y*/) {
    // No sound fires when time stands still, as at a held wait, or runs backwards.
    if (!(from < to)) return;
    // Full left is reached at x = 100 and full right at x = 700; x = 550 gives 0.5.
    float pan = (x - kCentreX) / 300.0f;
    pan = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
    for (C_SoundKey* k : soundKeys) {
        // Open at from and closed at to, so a key on the border of two frames fires once. With
        // cachedTime starting at -1, a key at time 0 still fires on the first draw.
        if (!(from < k->time && k->time <= to)) continue;
        bool shared = false;
        CSound* h = AnimFindOrCreateSound(k->soundName, SND_TYPE_SOUND, &shared);
        // The copy of an earlier firing goes before the new one is kept; a
        // script's own sound is left alone.
        if (k->handle && k->handle != h && !k->handleShared) AnimDropSound(k->handle, false);
        k->handle = h;
        k->handleShared = shared;
        if (!h) continue;
        sndSetPan(h, pan);
        sndPlayHandle(h, -1);
    }
}

// ---------------------------------------------------------------- stop keys

void C_AnimationObject::CollectStopKeys(CDynArray<C_StopKey>& out) const {
    // Unlike the sound keys, this takes in the object itself and then its children, each key
    // starting as not passed.
    ForEachKey(*this, [&out](int32_t event, float time, const char*) {
        if (event > 0) out.PushBackDoubling(C_StopKey{0, event, time});
    });
    for (const C_AnimationObject* c : children) c->CollectStopKeys(out);
}

// Leaves playClock and drawnTime alone; Restart is the one that rewinds them. The negative
// lastRenderTime makes the next Render start its prompt fade from the time it draws.
void C_Animation::Reset() {
    lastRenderTime = -1.0f;
    stopKeys.count = 0;
    if (stopKeys.capacity < 100) stopKeys.Reserve(100);
    for (const C_AnimationObject* o : objects) o->CollectStopKeys(stopKeys);
}

void C_Animation::Restart() {
    playClock = drawnTime = 0.0f;
    Reset();
}

void C_Animation::BuildSoundKeys() {
    for (C_AnimationObject* o : objects) {
        o->BuildSoundKeys();
        o->BuildSoundKeysTree();
    }
}

// ---------------------------------------------------------------- the clock

int C_Animation::Advance(int dtMs) {
    // Waits are not looked at here, so the clock may run past one until Draw pulls it back.
    playClock = playClock + (float)dtMs / 1000.0f;
    const float d = GetDuration();
    if (playClock > d) playClock = d;
    return 1;
}

// Tests the drawn time, not the play clock, so the end counts only once a frame at it was drawn or
// Continue jumped there.
bool C_Animation::IsFinished() const { return drawnTime >= GetDuration(); }

bool C_Animation::IsWaiting() const { return IsWaitingAt(drawnTime); }

bool C_Animation::IsWaitingAt(float t) const {
    const int w = EarliestWait(stopKeys);
    return w >= 0 && t >= stopKeys.data[w].time;
}

// With a skip point at 2 and a wait at 3, a call from 1 returns 2, a call from 2 returns 3 with
// the wait still armed, and a call from 3 marks it passed and returns 3, from where time runs on.
// Without a wait ahead it goes to the next skip point, or stays at t.
float C_Animation::ContinueFrom(float t) {
    const int w = EarliestWait(stopKeys);
    const int s = EarliestStop(stopKeys, ANIM_EVENT_SKIP_POINT, [t](const C_StopKey& k) { return k.time > t; });
    if (w < 0) return s >= 0 ? stopKeys.data[s].time : t;
    const float W = stopKeys.data[w].time;
    if (s >= 0 && stopKeys.data[s].time <= W) return stopKeys.data[s].time;
    if (std::fabs(t - W) < 1e-5f) stopKeys.data[w].passed = 1;
    return W;
}

int C_Animation::Continue() {
    // Starts from the drawn time because playClock may already have been advanced beyond the wait
    // on screen.
    const float t = ContinueFrom(drawnTime);
    playClock = drawnTime = t;
    return 1;
}

// ---------------------------------------------------------------- drawing

int C_Animation::Draw(float alpha) {
    const float r = Render(playClock, alpha, kCentreX, kCentreY, true);
    // Writing the held time back drops what Advance added beyond the wait, so playback resumes
    // from the wait itself and not from a later moment.
    playClock = drawnTime = r;
    return 1;
}

float C_Animation::Render(float t, float alpha, float cx, float cy, bool honourStops) {
    float r = t;
    bool waiting = false;
    if (honourStops) {
        const int w = EarliestWait(stopKeys);
        if (w >= 0) {
            const float W = stopKeys.data[w].time;
            if (W >= 0.0f && W <= t) {
                r = W;
                waiting = true;
            }
        }
    }
    // On the first render or after a rewind there is no usable earlier time, so the fade counts
    // from r.
    if (lastRenderTime < 0.0f || lastRenderTime > r) lastRenderTime = r;
    // Measured to t, not r, so the prompt can fade in while the picture is held. Held at 2.0 with
    // the clock at 2.1, d is 0.1 and a 0.5 second fade gains 0.2.
    const float d = t - lastRenderTime;
    if (promptFadeSeconds <= 1e-5f) {
        promptLevel = waiting ? 1.0f : 0.0f;
    } else if (waiting) {
        promptLevel += d / promptFadeSeconds;
        if (promptLevel > 1.0f) promptLevel = 1.0f;
    } else {
        // Fades out twice as fast as it fades in.
        promptLevel -= 2.0f * d / promptFadeSeconds;
        if (promptLevel < 0.0f) promptLevel = 0.0f;
    }
    for (C_AnimationObject* o : objects) o->Draw(r, alpha, cx, cy);
    if (promptLevel * alpha > 0.0f && drawCallback) {
        const sPointF centre{cx, cy};
        drawCallback(r, promptLevel * alpha, &centre);
    }
    lastRenderTime = r;
    return r;
}

void C_AnimationObject::Draw(float t, float alphaIn, float ox, float oy) {
    // Has to be read before Evaluate, which caches by time; PlaySounds needs the time of the
    // previous evaluation.
    const float previous = cachedTime;
    drawOriginX = ox;
    drawOriginY = oy;
    Evaluate(t);
    float x = ox, y = oy;
    const float a = alpha * alphaIn;
    // A hidden object hides its whole subtree, and the children are then not visited, so their
    // sounds do not fire either.
    if (a > 1e-5f) {
        const float angle = GetWorldAngle(t);
        GetWorldPosition(t, &x, &y);
        const int32_t ab = AnimTrunc(a * 255.0f);
        const sColor c((int)(colour & 0xFFu), (int)((colour >> 8) & 0xFFu), (int)((colour >> 16) & 0xFFu),
                       ab < 255 ? ab : 255);
        if (sprite) {
            const sMaterial m = blend != 0 ? sMaterial(4, 4, 1, 30) : sMaterial(2, 4, 1, 31);
            int frame = 0;
            if (frameCount > 1) {
                const float v = EvalFrame(t);
                // Only the fraction of the cycle counts, so the track loops: 2.25 gives frame 250,
                // and -0.25 gives 750.
                float f = v - std::floor(v);
                if (f > 1.0f) f -= 1.0f;
                if (f < 0.0f) f += 1.0f;
                frame = f >= 0.0f ? (int)(f * 1000.0f) : 0;  // not a number: the first image
            }
            const float W = drawWidth, H = drawHeight;
            // Rotation needs both sprite sides to be powers of two; other sprites are drawn
            // upright. The quad takes its centre, the stretch its top left corner, hence the half
            // sizes subtracted there.
            if (std::fabs(angle) >= 1e-5f && IsPowerOfTwo(sprite->width) && IsPowerOfTwo(sprite->height))
                DrawRotatedQuad(m, AnimTrunc(x), AnimTrunc(y), AnimTrunc(W), AnimTrunc(H), sprite, 0, 0,
                                sprite->width, sprite->height, c, frame, angle);
            else
                grDrawMatStretch(m, AnimTrunc(x - W / 2.0f), AnimTrunc(y - H / 2.0f), AnimTrunc(W), AnimTrunc(H),
                                 sprite, 0, 0, sprite->width, sprite->height, c, frame);
        }
        if (textKey && font) AnimDrawTextLines(*this, x, y, factor, c);
        // The origin is applied at the top level only, as children are placed through their
        // parent's transform. They get alphaIn and not a, so this object's alpha is not multiplied
        // in here.
        for (C_AnimationObject* child : children) child->Draw(t, alphaIn, 0.0f, 0.0f);
    }
    // Outside the visibility test, so a faded-out object still plays its own sounds.
    PlaySounds(previous, t, x, y);
}
