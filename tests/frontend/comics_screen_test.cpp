// The comics screen on the sample game's data, with comics of known length
// written by the tests: the music cues against the animation's time, the
// input table, the skip button's alpha, the prompt, the end of the screen
// and the music it lets go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/snd/snd_sound.h"
#include "tests/engine/snd_table.h"
#include "frontend/anim_file.h"
#include "frontend/comics_screen.h"
#include "tests/frontend/front_fixture.h"
#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_anm.h"

using namespace fronttest;

namespace {

// An invisible comic of the given length with wait keys at the times.
std::vector<uint8_t> Comic(float length, const std::vector<float>& waits) {
    SdAnmObject o;
    o.name = "clock";
    SdAnmFloatKey first, last;
    last.time = length;
    o.alpha = {first};
    for (float w : waits) {
        SdAnmFloatKey k;
        k.time = w;
        k.event = ANIM_EVENT_WAIT;
        o.alpha.push_back(k);
    }
    o.alpha.push_back(last);
    return sdEncodeAnm({o});
}

class Comics : public FrontTest {
protected:
    UIMenuComicsScreen* screen = nullptr;

    void SetUp() override {
        FrontTest::SetUp();
        OwnDataFolder("comics");
        sndInit(0);
        sndLoadScript("data/snd/music.ini");
        EmptyController();
    }
    void TearDown() override {
        delete ctl;  // deletes the screen
        ctl = nullptr;
        sndUnloadScript("data/snd/music.ini");
        sndDone();
        FrontTest::TearDown();
    }

    static void WriteComic(int n, float length, const std::vector<float>& waits = {}) {
        const std::vector<uint8_t> b = Comic(length, waits);
        sdWriteFile("data/comics/" + std::to_string(n) + ".anm", b.data(), b.size());
        platResolverFlush();
    }
    UIMenuComicsScreen* Open(int n) {
        screen = new UIMenuComicsScreen(n);
        ctl->AddChild(screen);
        return screen;
    }
    // Steps until the comic has drawn the time (seconds).
    void PlayTo(float t) {
        for (int i = 0; i < 4000 && screen->animation && screen->animation->drawnTime < t; ++i) Step();
    }
    void ToPlaying() {
        while (screen->state == 0) Step();
    }
    int T() const { return screen->animation ? (int)(screen->animation->drawnTime * 1000.0f) : -1; }
    int SkipAlpha() const {
        UIWnd* s = screen->FindChild("skip");
        return s ? s->colour.a : -1;
    }
    static int Named(const char* name) { return sndtest::countNamed(name); }
    // The back buffer is never cleared by the game: a test that looks for
    // what one frame draws clears it first.
    static void ClearTarget() {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) g_renderTarget->pixels[y * (g_renderTarget->pitch / 2) + x] = 0;
    }
    bool Fading(int cue) const { return (sndGetFade(screen->cueSound[cue]) & SND_FADE_OUT) != 0; }
};

TEST_F(Comics, ComicOnesCuesFollowTheAnimationsTime) {
    WriteComic(1, 60.0f, {13.0f});
    Open(1);
    ASSERT_NE(screen->cueSound[0], nullptr);
    ASSERT_NE(screen->cueSound[1], nullptr);
    ASSERT_NE(screen->cueSound[2], nullptr);
    ToPlaying();
    Step();
    EXPECT_TRUE(screen->cueStarted[0]);
    EXPECT_TRUE(sndIsPlaying(screen->cueSound[0]));
    PlayTo(11.9f);
    EXPECT_TRUE(screen->cueStarted[0]);
    EXPECT_FALSE(Fading(0));
    PlayTo(12.1f);
    EXPECT_FALSE(screen->cueStarted[0]);
    EXPECT_TRUE(Fading(0));  // music3 fades out at 12000 ms
    // A long wait at 13 s: the cues are frozen with the comic's time.
    PlayTo(13.0f);
    ASSERT_TRUE(screen->animation->IsWaiting());
    Step(400);  // ten seconds of waiting
    EXPECT_EQ(T(), 13000);
    EXPECT_FALSE(screen->cueStarted[1]);
    EXPECT_FALSE(sndIsPlaying(screen->cueSound[1]));
    Key('A');
    PlayTo(14.9f);
    EXPECT_FALSE(screen->cueStarted[1]);
    PlayTo(15.1f);
    EXPECT_TRUE(screen->cueStarted[1]);  // music_trag at 15000 ms, not before
    EXPECT_TRUE(sndIsPlaying(screen->cueSound[1]));
    PlayTo(37.1f);
    EXPECT_TRUE(Fading(1));
    PlayTo(38.1f);
    EXPECT_TRUE(screen->cueStarted[2]);
    PlayTo(45.1f);
    EXPECT_TRUE(Fading(2));
    EXPECT_FALSE(screen->cueStarted[2]);
}

TEST_F(Comics, InputTable) {
    enum Phase { FADING_IN, PLAYING, WAITING, FADING_OUT };
    enum Input { ESC, KEY, CLICK, CHAR };
    struct Case {
        int comic;
        Phase phase;
        Input input;
        int wantState;
        bool wantAnimation;
        bool wantWaiting;
    };
    const Case cases[] = {
        {1, PLAYING, ESC, 2, false, false},  // skips at once
        {1, FADING_IN, ESC, 0, true, false},
        {1, FADING_OUT, ESC, 2, true, false},
        {1, WAITING, ESC, 2, false, false},
        {1, WAITING, KEY, 1, true, false},
        {1, WAITING, CLICK, 1, true, false},
        {1, WAITING, CHAR, 1, true, false},
        {1, PLAYING, KEY, 1, true, false},  // keys only continue a comic that waits
        {4, PLAYING, ESC, 1, true, false},  // no skip in the ending: Esc is a key like any other
        {4, WAITING, ESC, 1, true, false},
        {4, WAITING, KEY, 1, true, false},
        {4, WAITING, CHAR, 1, true, true},  // characters do not continue it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "comic " << c.comic << " phase " << c.phase << " input " << c.input);
        delete ctl;
        ctl = nullptr;
        EmptyController();
        WriteComic(c.comic, 4.0f, {2.0f});
        Open(c.comic);
        EXPECT_EQ(screen->FindChild("skip") != nullptr, c.comic != 4);
        switch (c.phase) {
            case FADING_IN: Step(10); break;
            case PLAYING: ToPlaying(); PlayTo(1.0f); break;
            case WAITING: ToPlaying(); PlayTo(2.0f); Step(4); break;
            case FADING_OUT:
                ToPlaying();
                PlayTo(2.0f);
                Key('A');
                while (screen->state == 1) Step();
                Step(4);
                break;
        }
        ASSERT_EQ(screen->animation && screen->animation->IsWaiting(), c.phase == WAITING);
        switch (c.input) {
            case ESC: Key(27); break;
            case KEY: Key('A'); break;
            case CLICK: Click(100, 100); break;
            case CHAR: Type(u"a"); break;
        }
        EXPECT_EQ(screen->state, c.wantState);
        EXPECT_EQ(screen->animation != nullptr, c.wantAnimation);
        EXPECT_EQ(screen->animation && screen->animation->IsWaiting(), c.wantWaiting);
        if (c.wantState == 2 && c.phase != FADING_OUT) {
            EXPECT_EQ(screen->timerMs, 0);
        }
    }
}

TEST_F(Comics, SkippingDrawsNothingOfTheComicAndFadesToBlack) {
    // The sample's comic 1: a picture over the whole scene.
    fs::remove_all("data/comics");
    fs::create_symlink(fs::path(PARKGAME_SAMPLE_OUT) / "data" / "comics", "data/comics");
    platResolverFlush();
    Open(1);
    ToPlaying();
    Step(40);
    auto centre = [] { return g_renderTarget->pixels[300 * (g_renderTarget->pitch / 2) + 400]; };
    EXPECT_NE(centre(), 0);
    Key(27);
    EXPECT_EQ(screen->animation, nullptr);
    ClearTarget();
    ctl->Draw();
    EXPECT_EQ(centre(), 0);  // the comic is gone
    Step(39);
    EXPECT_FALSE(screen->IsDone());
    Step();
    EXPECT_TRUE(screen->IsDone());
}

TEST_F(Comics, TheSkipButtonFadesOutInTimeInAShortComic) {
    WriteComic(2, 8.0f);
    Open(2);
    EXPECT_EQ(SkipAlpha(), 0);
    ToPlaying();
    struct Point {
        int timerMs;
        int alpha;
    };
    // Fade-in over 5 s, but with 8 s the fade-out takes over from 3 s on.
    for (const Point& p : {Point{500, 25}, Point{2500, 127}, Point{4000, 205}, Point{7000, 52}, Point{7900, 6}}) {
        while (screen->state == 1 && screen->timerMs < p.timerMs) Step();
        EXPECT_NEAR(SkipAlpha(), p.alpha, 1) << p.timerMs;
    }
}

TEST_F(Comics, FinishedOnTheFirstUpdateAfterTheFadeOut) {
    WriteComic(3, 1.0f);
    Open(3);
    ToPlaying();
    while (screen->state == 1) Step();
    EXPECT_EQ(screen->timerMs, 0);
    Step(39);
    EXPECT_FALSE(screen->finished);
    Step();
    EXPECT_TRUE(screen->finished);
    EXPECT_EQ(screen->timerMs, 1000);
    Step(3);
    EXPECT_EQ(screen->timerMs, 1000);
}

TEST_F(Comics, AMissingComicIsOverWithinAboutTwoSeconds) {
    Open(9);
    int steps = 0;
    while (!screen->IsDone() && steps < 200) {
        Step();
        ++steps;
    }
    EXPECT_LE(steps, 81);
}

TEST_F(Comics, ThePromptPulsesOnlyWhileTheComicWaits) {
    WriteComic(1, 10.0f, {3.0f});
    Open(1);
    auto lit = [] {
        int n = 0;
        for (int y = 530; y < 580; ++y)
            for (int x = 300; x < 500; ++x) n += g_renderTarget->pixels[y * (g_renderTarget->pitch / 2) + x] != 0;
        return n;
    };
    ToPlaying();
    int before = 0;
    while (screen->animation->drawnTime < 3.0f) {
        ClearTarget();
        Step();
        before += lit();
    }
    EXPECT_EQ(before, 0);
    int brightest = 0, darkest = 1 << 30;
    for (int i = 0; i < 80; ++i) {  // two seconds: one whole blink
        ClearTarget();
        Step();
        if (i >= 20) {  // the level is up after 0.5 s
            brightest = std::max(brightest, lit());
            darkest = std::min(darkest, lit());
        }
    }
    EXPECT_GT(brightest, 100);
    EXPECT_LT(darkest, brightest);
}

TEST_F(Comics, TheMusicTracksGoWithTheScreen) {
    WriteComic(1, 20.0f);
    const int base = Named("music3");
    Open(1);
    ToPlaying();
    Step(4);
    CSound* m = screen->cueSound[0];
    ASSERT_TRUE(sndIsPlaying(m));
    EXPECT_EQ(Named("music3"), base + 1);
    ctl->RemoveChild(screen);
    screen = nullptr;
    sndCollectGarbage();
    EXPECT_EQ(Named("music3"), base);
    EXPECT_EQ(Named("music_trag"), 1);
}

}  // namespace
