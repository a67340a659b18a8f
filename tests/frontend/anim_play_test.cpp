// Playback of a keyframe animation in headless steps that advance and draw:
// the wait keys and skip points, the prompt level, the key sounds on the
// virtual sound device, and what the object tree draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gr/blit.h"
#include "engine/gr/sprite.h"
#include "engine/snd/snd_sound.h"
#include "tests/engine/snd_table.h"
#include "frontend/anim_file.h"
#include "frontend/anim_play.h"
#include "platform/mixer.h"
#include "tests/frontend/front_fixture.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_anm.h"
#include "tools/sampledata/sd_audio.h"

using namespace fronttest;

namespace {

// Sets the third argument of sdAnmFloatKey to 0, so that tests name only the time, the value and,
// where needed, an event and a sound.
SdAnmFloatKey FK(float time, float value, int event = 0, const std::string& sound = "") {
    return sdAnmFloatKey(time, value, 0, event, sound);
}
SdAnmVecKey VK(float time, float x, float y, int event = 0, const std::string& sound = "") {
    return sdAnmVecKey(time, x, y, 0, event, sound);
}

// A visible object from 0 to end seconds.
SdAnmObject Visible(float end) {
    SdAnmObject o;
    // The second alpha key gives the animation its length: playback ends at the last key, here at
    // end seconds.
    o.alpha = {FK(0, 1), FK(end, 1)};
    o.factor = {FK(0, 1)};
    // The scale is the drawn size in pixels, not a factor.
    o.scale = {VK(0, 64, 32)};
    return o;
}

// Fixture that runs animations against a real sound script on the virtual device. It owns the
// current animation: Make replaces it, and TearDown deletes what is left. Object and key pointers
// taken from one animation are therefore dead after the next Make.
class AnimPlay : public FrontTest {
protected:
    C_Animation* anim = nullptr;

    void SetUp() override {
        FrontTest::SetUp();
        OwnDataFolder("snd");
        // 88200 samples in two channels at 44100 Hz last one second, long enough to be still
        // playing when a test asks a few frames later.
        const std::vector<uint8_t> wav = sdEncodeWav(std::vector<int16_t>(2 * 44100, 1000), 44100, 2);
        for (const char* f : {"data/snd/pop.wav", "data/snd/bell.wav"}) sdWriteFile(f, wav.data(), wav.size());
        // The two sounds differ in once=1: pop is copied for each key that plays it, while bell is
        // played as the script's own sound.
        WriteText("data/snd/sound.ini",
                  "[main]\r\nmode=0\r\npan=1\r\n[pop]\r\nname=data/snd/pop.wav\r\n"
                  "[bell]\r\nname=data/snd/bell.wav\r\nonce=1\r\n");
        sndInit(0);
        sndLoadScript("data/snd/sound.ini");
    }
    void TearDown() override {
        // The animation goes first, because deleting it stops and releases sounds, which needs the
        // script and the sound system still there.
        delete anim;
        sndUnloadScript("data/snd/sound.ini");
        sndDone();
        FrontTest::TearDown();
    }

    C_Animation* Make(const std::vector<SdAnmObject>& objects) {
        delete anim;
        anim = new C_Animation("");
        // Goes through the encoder and the reader, so the tests play what a file would give. The
        // sound keys are built from the loaded tree and so come after it; Restart comes last to
        // begin at time 0.
        const std::vector<uint8_t> bytes = sdEncodeAnm(objects);
        anim->LoadFromMemory(bytes.data(), (int64_t)bytes.size());
        anim->BuildSoundKeys();
        anim->Reset();
        anim->Restart();
        return anim;
    }
    // One logic step and its frame.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // A step is 25 ms, so 40 frames make a second. The draw belongs to the step, since key
            // sounds start while drawing.
            anim->Advance(25);
            anim->Draw(1.0f);
        }
    }
    static int Named(const char* name) { return sndtest::countNamed(name); }
};

// Both clocks must stop at the key. If playClock ran on during the wait, the first frame after
// Continue would leap ahead by the time spent waiting.
TEST_F(AnimPlay, AWaitKeyHoldsTheDrawnTimeUntilContinued) {
    SdAnmObject o = Visible(6.0f);
    o.position = {VK(0, 0, 0), VK(3.0f, 10, 0, ANIM_EVENT_WAIT)};
    Make({o});
    // 119 steps of 0.025 s reach 2.975 s, just before the key.
    Frame(119);
    EXPECT_LT(anim->drawnTime, 3.0f);
    EXPECT_FALSE(anim->IsWaiting());
    // Two steps and not one: adding 0.025 in float 120 times may end slightly below 3. The time is
    // cut back to the key's own, hence the exact comparison.
    Frame(2);
    EXPECT_EQ(anim->drawnTime, 3.0f);
    ASSERT_TRUE(anim->IsWaiting());
    Frame(40);  // a second of waiting
    EXPECT_EQ(anim->drawnTime, 3.0f);
    EXPECT_EQ(anim->playClock, 3.0f);
    anim->Continue();
    // The passed mark keeps the same key from stopping the playback again on the next step.
    EXPECT_EQ(anim->stopKeys[0].passed, 1);
    EXPECT_FALSE(anim->IsWaiting());
    Frame();
    EXPECT_FLOAT_EQ(anim->drawnTime, 3.025f);
    // Five seconds from 3.025 would lead to 8.025; the time stops at the last key.
    Frame(200);
    EXPECT_TRUE(anim->IsFinished());
    EXPECT_EQ(anim->drawnTime, 6.0f);
}

// Continue has two meanings. While waiting it releases the wait key and leaves the time alone;
// otherwise it jumps to the nearer of the next skip point and the next wait, and a wait reached
// this way still holds.
TEST_F(AnimPlay, ContinueJumpsToTheNextSkipPointOrWait) {
    struct Case {
        float skip;   // < 0: none
        float wait;   // < 0: none
        float from;
        float want;
        bool waiting;  // afterwards
        bool passed;   // the wait key
    };
    const Case cases[] = {
        {2.0f, 3.0f, 1.0f, 2.0f, false, false},
        {4.0f, 3.0f, 1.0f, 3.0f, true, false},   // to the wait, not released
        {3.0f, 3.0f, 1.0f, 3.0f, true, false},   // a skip point at the wait
        {4.0f, 3.0f, 3.0f, 3.0f, false, true},   // waiting: released
        {2.0f, -1, 1.0f, 2.0f, false, false},
        {0.5f, -1, 1.0f, 1.0f, false, false},    // skip points behind count not
        {-1, -1, 1.5f, 1.5f, false, false},
    };
    for (const Case& c : cases) {
        SdAnmObject o = Visible(8.0f);
        // Goes in between the alpha keys at 0 and 8, which keeps the track in time order.
        if (c.skip >= 0) o.alpha.insert(o.alpha.begin() + 1, FK(c.skip, 1, ANIM_EVENT_SKIP_POINT));
        if (c.wait >= 0) o.position = {VK(c.wait, 0, 0, ANIM_EVENT_WAIT)};
        Make({o});
        // Places the playback without stepping. Both clocks are set, as they would agree after a
        // normal step.
        anim->playClock = anim->drawnTime = c.from;
        anim->Continue();
        EXPECT_EQ(anim->drawnTime, c.want) << c.skip << " " << c.wait << " from " << c.from;
        EXPECT_EQ(anim->playClock, c.want);
        EXPECT_EQ(anim->IsWaiting(), c.waiting) << c.skip << " " << c.wait << " from " << c.from;
        for (const C_StopKey& k : anim->stopKeys)
            if (k.event == ANIM_EVENT_WAIT) {
                // Skip points share the list with wait keys, hence the filter. With skip 4 and
                // wait 3, Continue from 1 leaves the mark clear, while Continue from 3 sets it.
                EXPECT_EQ(k.passed != 0, c.passed);
            }
    }
}

TEST_F(AnimPlay, StopKeysComeFromEveryTrackInTrackOrder) {
    SdAnmObject child = Visible(2.0f);
    // A bare 7 as the event: the key is still listed, with its number kept.
    child.position = {VK(5, 0, 0, 7)};
    SdAnmObject o = Visible(9.0f);
    o.children = {child};
    SdAnmColorKey ck;
    ck.time = 1.0f;
    ck.event = ANIM_EVENT_WAIT;
    o.colour = {ck};
    o.rotation = {FK(2.0f, 0, ANIM_EVENT_SKIP_POINT)};
    o.scale = {VK(3.0f, 64, 32, ANIM_EVENT_WAIT)};
    Make({o});
    // The alpha, factor and child scale keys have event 0 and add nothing, which leaves four.
    ASSERT_EQ(anim->stopKeys.count, 4);
    // The times are out of order on purpose: the list follows the tracks and is not sorted by
    // time, so a search for the next stop has to look through it all.
    const float times[] = {3.0f, 2.0f, 1.0f, 5.0f};  // scale, rotation, colour, then the child
    for (int i = 0; i < 4; ++i) EXPECT_EQ(anim->stopKeys[i].time, times[i]);
    EXPECT_EQ(anim->stopKeys[3].event, 7);
}

struct PromptCall {
    float time, level;
    float x, y;
};
std::vector<PromptCall> g_prompts;
// The callback is a plain function pointer without user data, so the calls go to a global. The
// centre is copied because only a pointer to it is passed.
void RecordPrompt(float time, float level, const sPointF* centre) {
    g_prompts.push_back({time, level, centre->x, centre->y});
}

// In 10 frames, a quarter second, the level rises by 0.5, or 0.05 a frame; after Continue it falls
// by 0.1 a frame.
TEST_F(AnimPlay, ThePromptRisesWhileWaitingAndFallsTwiceAsFast) {
    SdAnmObject o = Visible(4.0f);
    o.position = {VK(1.0f, 0, 0, ANIM_EVENT_WAIT)};
    Make({o});
    anim->drawCallback = &RecordPrompt;
    g_prompts.clear();
    Frame(41);  // reaches the wait
    ASSERT_TRUE(anim->IsWaiting());
    g_prompts.clear();
    // The step that reached the wait may already have raised the level, so counting starts again
    // from 0.
    anim->promptLevel = 0.0f;
    Frame(10);
    EXPECT_NEAR(anim->promptLevel, 0.5f, 1e-4);
    Frame(10);
    EXPECT_NEAR(anim->promptLevel, 1.0f, 1e-6);
    // Further waiting must not push the level above 1.
    Frame(5);
    EXPECT_EQ(anim->promptLevel, 1.0f);
    ASSERT_FALSE(g_prompts.empty());
    EXPECT_EQ(g_prompts.back().level, 1.0f);
    EXPECT_EQ(g_prompts.back().time, 1.0f);
    // The middle of the 800 by 600 screen.
    EXPECT_EQ(g_prompts.back().x, 400.0f);
    EXPECT_EQ(g_prompts.back().y, 300.0f);
    anim->Continue();
    Frame(5);
    EXPECT_NEAR(anim->promptLevel, 0.5f, 1e-4);
    Frame(5);
    EXPECT_NEAR(anim->promptLevel, 0.0f, 1e-5);
    // Ten falls of 0.1 may leave a tiny rest in float; one more step brings the level to exactly
    // 0, which the check for no further calls relies on.
    Frame();
    EXPECT_EQ(anim->promptLevel, 0.0f);
    g_prompts.clear();
    Frame(5);
    EXPECT_TRUE(g_prompts.empty());  // no prompt at level 0
}

TEST_F(AnimPlay, KeySoundsFireWhenTheDrawnTimePassesThem) {
    SdAnmObject o = Visible(4.0f);
    const float twoSteps = 0.025f + 0.025f;  // as the clock adds them
    o.position = {VK(0.0f, 0, 0, 0, "pop"), VK(twoSteps, 0, 0, 0, "pop")};
    Make({o});
    // Counted before the first draw, so whatever already carries the name drops out of the
    // comparisons.
    const int base = Named("pop");
    anim->Draw(1.0f);  // time 0: the key at 0 fires on the first draw
    C_AnimationObject* obj = anim->objects[0];
    ASSERT_EQ(obj->soundKeys.count, 2);
    CSound* first = obj->soundKeys[0]->handle;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(sndIsPlaying(first));
    EXPECT_EQ(obj->soundKeys[1]->handle, nullptr);
    Frame(2);  // exactly 0.05: the second key fires
    // Exact equality matters here: it proves that a key fires when the time equals its own, not
    // only once it lies behind.
    ASSERT_EQ(anim->drawnTime, twoSteps);
    CSound* second = obj->soundKeys[1]->handle;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Named("pop"), base + 2);
    anim->Draw(1.0f);  // the same time again: nothing new
    EXPECT_EQ(obj->soundKeys[1]->handle, second);
    EXPECT_EQ(Named("pop"), base + 2);

    // After a jump back the keys fire again as the time passes them, the
    // key at the time jumped to excepted; each re-fired key lets its
    // earlier copy go.
    anim->Restart();
    anim->Draw(1.0f);
    // The unchanged handle shows that the key at the time jumped to did not start again.
    EXPECT_EQ(obj->soundKeys[0]->handle, first);
    Frame(2);
    EXPECT_NE(obj->soundKeys[1]->handle, nullptr);
    EXPECT_NE(obj->soundKeys[1]->handle, second);
    // Copies that were let go count until they are collected, so collect before counting.
    sndCollectGarbage();
    EXPECT_EQ(Named("pop"), base + 2);
    for (int i = 0; i < 5; ++i) {
        anim->Restart();
        anim->Draw(1.0f);
        Frame(2);
    }
    sndCollectGarbage();
    EXPECT_EQ(Named("pop"), base + 2);  // one copy per key, never more

    // Deleting the animation stops and releases its copies.
    delete anim;
    // TearDown deletes anim again, which does nothing on null.
    anim = nullptr;
    sndCollectGarbage();
    EXPECT_EQ(Named("pop"), base);
}

TEST_F(AnimPlay, AOnceSoundIsTheScriptsOwnAndIsNeverReleased) {
    SdAnmObject o = Visible(4.0f);
    o.position = {VK(0.0f, 0, 0, 0, "bell")};
    Make({o});
    CSound* script = sndFindByName("bell");
    ASSERT_NE(script, nullptr);
    anim->Draw(1.0f);
    C_SoundKey* k = anim->objects[0]->soundKeys[0];
    EXPECT_EQ(k->handle, script);
    // The shared mark tells the animation that the handle is not its own copy: it may stop the
    // sound but must not release it.
    EXPECT_TRUE(k->handleShared);
    EXPECT_TRUE(sndIsPlaying(script));
    anim->Restart();
    anim->Draw(1.0f);
    Frame(4);
    delete anim;  // stops it, keeps it
    anim = nullptr;
    sndCollectGarbage();
    EXPECT_EQ(sndFindByName("bell"), script);
    EXPECT_FALSE(sndIsPlaying(script));
    // Had the key made a copy, or the deletion released the script's sound, this would not be 1.
    EXPECT_EQ(Named("bell"), 1);
    // It still plays for the next user.
    Make({o});
    anim->Draw(1.0f);
    EXPECT_TRUE(sndIsPlaying(script));
}

TEST_F(AnimPlay, SoundsPanByTheObjectsPlace) {
    struct Case {
        float x;  // from the centre
        int sign;
    };
    // Positions count from the centre of the screen, so -400 is the left edge.
    for (const Case& c : {Case{-400, -1}, Case{0, 0}, Case{300, 1}}) {
        SdAnmObject o = Visible(4.0f);
        o.position = {VK(0.0f, c.x, 0, 0, "pop")};
        Make({o});
        anim->Draw(1.0f);
        CSound* h = anim->objects[0]->soundKeys[0]->handle;
        ASSERT_NE(h, nullptr);
        const int32_t pan = mixGetPan(h->Current().buffer);
        // Reduces the pan to -1, 0 or 1: a negative pan gives 0 - 1. Only the side is tested, not
        // the strength.
        EXPECT_EQ((pan > 0) - (pan < 0), c.sign) << c.x;
    }
}

// Rectangle blits, as the draw asked for them.
std::vector<sBlitCall> g_blits;
void RecordBlit(const sBlitCall& c) { g_blits.push_back(c); }

// Adds a look at the output to AnimPlay: the hook records rectangle blits, while the pixels are
// read back from the render target. The hook is global and is taken off before the base tears
// down.
class AnimDraw : public AnimPlay {
protected:
    void SetUp() override {
        AnimPlay::SetUp();
        g_blits.clear();
        grSetBlitTraceHook(&RecordBlit);
        grSetTarget(g_renderTarget);
    }
    void TearDown() override {
        grSetBlitTraceHook(nullptr);
        AnimPlay::TearDown();
    }
    // An opaque white sprite, so that a drawn pixel differs from the cleared 0. The pitch is in
    // bytes and a pixel takes two, hence the division.
    static CSprite* Solid(int w, int h) {
        CSprite* s = grCreateSprite(w, h, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s->pixels[y * (s->pitch / 2) + x] = 0xFFFF;
        return s;
    }
    static uint16_t At(int x, int y) { return g_renderTarget->pixels[y * (g_renderTarget->pitch / 2) + x]; }
    static void Clear() {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) g_renderTarget->pixels[y * (g_renderTarget->pitch / 2) + x] = 0;
    }
};

// Turning needs both sides to be powers of two. A sprite 100 wide is drawn upright despite its
// angle, and an angle of 0 takes the rectangle path even at 128 by 64.
TEST_F(AnimDraw, OnlyPowerOfTwoSpritesTurn) {
    struct Case {
        int w, h;
        float angle;
        bool rect;  // drawn unrotated by the rectangle blitter
    };
    for (const Case& c : {Case{128, 64, 0.5f, false}, Case{100, 64, 0.5f, true}, Case{128, 64, 0.0f, true}}) {
        SdAnmObject o = Visible(4.0f);
        o.scale = {VK(0, 80, 40)};
        o.rotation = {FK(0, c.angle)};
        Make({o});
        // Set by hand, since these tests do not call LoadResources.
        anim->objects[0]->sprite = Solid(c.w, c.h);
        Clear();
        g_blits.clear();
        anim->Draw(1.0f);
        EXPECT_NE(At(400, 300), 0) << c.w << " " << c.angle;
        ASSERT_EQ(g_blits.size(), c.rect ? 1u : 0u) << c.w << " " << c.angle;
        if (c.rect) {
            // The object is centred: 400 - 80 / 2 = 360 and 300 - 40 / 2 = 280.
            EXPECT_EQ(g_blits[0].x, 360);
            EXPECT_EQ(g_blits[0].y, 280);
            EXPECT_EQ(g_blits[0].w, 80);
            EXPECT_EQ(g_blits[0].h, 40);
            // The source width stays that of the sprite; the scale only changes the target size.
            EXPECT_EQ(g_blits[0].sw, c.w);
        } else {
            // Turned by 0.5 rad: a corner of the unturned box stays empty.
            EXPECT_EQ(At(362, 282), 0);
        }
    }
}

TEST_F(AnimDraw, FramesColourAndBlendReachTheBlit) {
    SdAnmObject o = Visible(4.0f);
    o.frameCount = 4;
    o.frame = {FK(0, 1.25f)};  // a quarter of a pass
    SdAnmColorKey ck;
    ck.colour = 0x00302010u;
    o.colour = {ck};
    o.alpha = {FK(0, 0.5f)};
    o.blend = 0;
    Make({o});
    anim->objects[0]->sprite = Solid(32, 32);
    anim->Draw(1.0f);
    ASSERT_EQ(g_blits.size(), 1u);
    // The whole pass drops out of 1.25 and the remaining 0.25 becomes 250, so a full pass counts
    // 1000.
    EXPECT_EQ(g_blits[0].frame, 250);
    // The key's bytes from the low end are 10, 20, 30 and become red, green, blue. Alpha 0.5 of
    // 255 is 127.5, cut to 0x7F.
    EXPECT_EQ(g_blits[0].colour.Value(), 0x7F102030u);  // red from the low byte
    EXPECT_EQ(g_blits[0].material, sMaterial(2, 4, 1, 31));
}

TEST_F(AnimDraw, AHiddenObjectHidesItsChildren) {
    struct Case {
        float alpha;
        bool drawn;
    };
    for (const Case& c : {Case{1e-5f, false}, Case{1e-6f, false}, Case{0.1f, true}}) {
        // The child's own alpha is 1, and it alone gets a sprite, so a missing blit can only come
        // from the parent.
        SdAnmObject child = Visible(4.0f);
        SdAnmObject o = Visible(4.0f);
        o.alpha = {FK(0, c.alpha)};
        o.children = {child};
        Make({o});
        C_AnimationObject* kid = anim->objects[0]->children[0];
        kid->sprite = Solid(16, 16);
        g_blits.clear();
        anim->Draw(1.0f);
        EXPECT_EQ(g_blits.size(), c.drawn ? 1u : 0u) << c.alpha;
        // -1 marks an object whose values have not been computed yet; a hidden parent ends the
        // walk before its children are reached.
        EXPECT_EQ(kid->cachedTime == -1.0f, !c.drawn);  // not even evaluated
    }
}

}  // namespace
