// The sample game's first comic through the comics screen, frames at
// chosen steps against golden pictures (golden_png.h says how to write
// new ones): a first panel with the keeper walking in, the wait at the end
// of that panel with its prompt, and a later panel after a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/anim_file.h"
#include "frontend/comics_screen.h"
#include "tests/frontend/front_fixture.h"
#include "tests/frontend/golden_png.h"

using namespace fronttest;
using namespace goldentest;

namespace {

class ComicsGolden : public FrontTest {
protected:
    void TearDown() override {
        delete ctl;
        ctl = nullptr;
        FrontTest::TearDown();
    }
};

TEST_F(ComicsGolden, ComicOneAtChosenSteps) {
    EmptyController();
    auto* screen = new UIMenuComicsScreen(1);
    ctl->AddChild(screen);
    auto playTo = [&](float t) {
        for (int i = 0; i < 4000 && screen->animation->drawnTime < t; ++i) Step();
    };
    struct Shot {
        const char* name;
        float time;    // play to this time of the comic
        int steps;     // then this many steps more
        bool keyFirst; // a key before playing on
    };
    const Shot shots[] = {
        {"comic1_arrival", 4.0f, 0, false},
        {"comic1_wait", 11.5f, 30, false},  // the prompt up and pulsing
        {"comic1_old_park", 17.0f, 0, true},
    };
    bool updated = false;
    for (const Shot& s : shots) {
        if (s.keyFirst) Key(13);
        playTo(s.time);
        Step(s.steps);
        ASSERT_NE(screen->animation, nullptr);
        if (s.time == 11.5f) {
            EXPECT_TRUE(screen->animation->IsWaiting());
        }
        EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, s.name, BackBuffer(), &updated)) << s.name;
    }
    for (int i = 0; i < platHeadlessMessageBoxCount(); ++i) {
        const char* text = nullptr;
        const char* caption = nullptr;
        platHeadlessMessageBox(i, &text, &caption);
        ADD_FAILURE() << "message box: " << (caption ? caption : "") << ": " << (text ? text : "");
    }
    if (updated) GTEST_SKIP() << "golden frames written";
}

}  // namespace
