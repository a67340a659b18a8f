// The puzzle driven by scripted moves and clicks: the deal of the three
// candidates (also from short or empty piece lists), the hover box, the
// 17-step flight, the end countdown that stops at 0, the 9-pixel sweep with
// its clip, one Finish and the 29-step closing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/gr/fill.h"
#include "engine/gr/sprite.h"
#include "engine/ui/child_helpers.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

const char* const kSpecies[MG_PUZZLE_SPECIES] = {"avatarLion",    "avatarElephant", "avatarPanda", "avatarPinguin",
                                                 "avatarSeal",    "avatarPeacock",  "avatarOstrich"};
constexpr int kLeft = 300, kTop = 150, kPieceW = 30, kPieceH = 20;
constexpr SdRgba kSmile{40, 200, 40, 255}, kMedium{232, 232, 24, 255}, kAngry{216, 32, 0, 255};

// Each piece its own colour: species a, piece i.
SdRgba PieceColour(int a, int i) { return SdRgba{(uint8_t)(16 + 32 * a), (uint8_t)(8 + 24 * i), 96, 255}; }

// The seven pictures as a 3 x 3 grid at (300, 150); counts[a] pieces of
// species a (all nine unless given).
std::string PuzzleIni(const int counts[MG_PUZZLE_SPECIES]) {
    std::string t = "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\nsprGlow=pics/line.tga\r\n"
                    "[SelectPuzzle]\r\npos00=200 450\r\npos01=400 450\r\npos02=600 450\r\n"
                    "[PUZZLE_OK]\r\ntype=sprite\r\nx=600\r\ny=520\r\nxs=100\r\nys=40\r\n"
                    "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n";
    for (int a = 0; a < MG_PUZZLE_SPECIES; ++a) {
        t += std::string("[") + kSpecies[a] + "]\r\n";
        if (a == 0) t += "x=200\r\ny=40\r\n";
        for (int i = 0; i < counts[a]; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "puzzle%02d=%d %d pics/p%d_%d.tga\r\n", i, kLeft + kPieceW * (i % 3),
                          kTop + kPieceH * (i / 3), a, i);
            t += line;
        }
    }
    return t;
}

class PuzzleTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        for (int a = 0; a < MG_PUZZLE_SPECIES; ++a)
            for (int i = 0; i < 9; ++i)
                WritePicture("pics/p" + std::to_string(a) + "_" + std::to_string(i) + ".tga", kPieceW, kPieceH,
                             PieceColour(a, i));
        WritePicture("pics/line.tga", 2, 40, SdRgba{250, 250, 250, 255});
        WritePicture("pics/smile.tga", 40, 40, kSmile);
        WritePicture("pics/medium.tga", 40, 40, kMedium);
        WritePicture("pics/angry.tga", 40, 40, kAngry);
        WriteText(std::string(kEpisode) + "/MiniGame/public.ini",
                  "[avatarLion]\r\nsprSmile=pics/smile.tga\r\nsprMedium=pics/medium.tga\r\nsprAngry=pics/angry.tga\r\n"
                  "[EffectEmotion]\r\nsprGood=pics/heart.tga\r\nsprMedium=pics/note.tga\r\nsprBad=pics/drop.tga\r\n");
        WritePuzzle();
    }

    void WritePuzzle(const int counts[MG_PUZZLE_SPECIES] = nullptr) {
        const int nine[MG_PUZZLE_SPECIES] = {9, 9, 9, 9, 9, 9, 9};
        WriteText(std::string(kEpisode) + "/MiniGame/puzzle.ini", PuzzleIni(counts ? counts : nine));
        iniFreeAll();
        g_progress.level = 27;
        window = std::make_unique<CMiniGameWindow>(nullptr, kEpisode);
        window->valueHappy = 100;
        window->valueMedium = 60;
        window->valueAngry = 20;
    }

    // The opening and the fade-in after it.
    void OpenPuzzle() {
        Open(MG_PUZZLE);
        for (int i = 0; i < 20 && window->blink.duration != -1; ++i) Step();
        ASSERT_EQ(window->blink.duration, -1);
    }
    void Move(int px, int py) { window->OnMouseMove(0, uiPackPos(px, py)); }
    // A click as the level passes it: the press and at once its release.
    void Click(int px, int py) {
        Move(px, py);
        window->OnKeyDown(1, uiPackPos(px, py));
        window->OnKeyUp(1, uiPackPos(px, py));
    }
    int CandidateOf(int cls) const {
        for (int i = 0; i < 3; ++i)
            if (window->candidateClass[i] == cls) return i;
        return -1;
    }
    void Pick(int cls) {
        const int i = CandidateOf(cls);
        ASSERT_GE(i, 0);
        Click(window->candidates[i].x, window->candidates[i].y);
        ASSERT_EQ(window->chosenCandidate, i);
    }
    // Steps until the piece has landed; the number of steps.
    int Fly() {
        int n = 0;
        while (window->flightProgress != -1.0f && n < 40) {
            Step();
            ++n;
        }
        return n;
    }
    void PressOk() {
        UIWnd* ok = window->FindChild("PUZZLE_OK");
        ASSERT_NE(ok, nullptr);
        window->OnCommand(ok);
    }
    CDynArray<PuzzlePiece>& Lion() { return window->GetPuzzlePieces(8); }
};

bool InList(CDynArray<PuzzlePiece>& list, const CSprite* s) {
    for (const PuzzlePiece& p : list)
        if (p.sprite == s) return true;
    return false;
}

TEST_F(PuzzleTest, TheDealHoldsTheGapPieceAnotherOfTheSameAnimalAndOneOfAnother) {
    struct Case {
        int kind;
        int list;  // index of its picture among the seven
    };
    for (const Case c : {Case{8, 0}, Case{33, 1}, Case{56, 6}, Case{12, 6}}) {
        lion->kind = c.kind;
        for (int seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " seed " << seed);
            RandomSeed = (uint32_t)seed * 7919u;
            window->Start(MG_PUZZLE, lion.get(), kEpisode);
            CDynArray<PuzzlePiece>& own = window->puzzlePieces[c.list];
            ASSERT_EQ(&window->GetPuzzlePieces(c.kind), &own);
            ASSERT_GE(window->gapIndex, 0);
            ASSERT_LT(window->gapIndex, 9);
            for (int i = 0; i < 9; ++i) EXPECT_EQ(own[i].shown, i == window->gapIndex ? 0 : 1);
            const std::set<int> classes(window->candidateClass, window->candidateClass + 3);
            EXPECT_EQ(classes, (std::set<int>{1, 2, 3}));
            const CSprite* right = window->candidates[CandidateOf(1)].sprite;
            const CSprite* same = window->candidates[CandidateOf(2)].sprite;
            const CSprite* other = window->candidates[CandidateOf(3)].sprite;
            EXPECT_EQ(right, own[window->gapIndex].sprite);
            EXPECT_TRUE(InList(own, same));
            EXPECT_NE(same, right);
            // Only a kind outside the seven, shown the ostrich's picture,
            // may get an ostrich piece as the other animal's.
            EXPECT_TRUE(c.kind == 12 || !InList(own, other));
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(window->candidates[i].x, 200 * (i + 1));
                EXPECT_EQ(window->candidates[i].w, kPieceW);
            }
            EXPECT_EQ(window->pictureBox.x0, kLeft);
            EXPECT_EQ(window->pictureBox.y0, kTop);
            EXPECT_EQ(window->pictureBox.x1, kLeft + 3 * kPieceW);
            EXPECT_EQ(window->pictureBox.y1, kTop + 3 * kPieceH);
            EXPECT_EQ(window->scan, -1);
            window->type = MINIGAME_NONE;
        }
    }
}

// A kind outside the seven shows the ostrich's picture, and the other
// animal may then be the ostrich too.
TEST_F(PuzzleTest, AKindOutsideTheSevenMayGetAnOstrichPieceAsTheOtherAnimal) {
    lion->kind = 12;
    bool ostrich = false;
    for (int seed = 1; seed <= 80 && !ostrich; ++seed) {
        RandomSeed = (uint32_t)seed * 104729u;
        window->Start(MG_PUZZLE, lion.get(), kEpisode);
        ostrich = InList(window->puzzlePieces[6], window->candidates[CandidateOf(3)].sprite);
        window->type = MINIGAME_NONE;
    }
    EXPECT_TRUE(ostrich);
}

// Short or empty lists deal among the pieces there are, and a place with
// nothing to deal stays empty; with no picture at all OK is clickable.
TEST_F(PuzzleTest, ShortPieceListsDealOnlyWhatTheyHave) {
    struct Case {
        int counts[MG_PUZZLE_SPECIES];
        bool same, other;
        int otherList;  // the list the other animal's piece must come from, -1 any
    };
    const Case cases[] = {
        {{5, 9, 9, 9, 9, 9, 9}, true, true, -1},  {{2, 9, 9, 9, 9, 9, 9}, true, true, -1},
        {{1, 9, 9, 9, 9, 9, 9}, false, true, -1}, {{9, 0, 0, 0, 0, 0, 0}, true, false, -1},
        {{9, 0, 0, 0, 0, 3, 0}, true, true, 5},   {{0, 9, 9, 9, 9, 9, 9}, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lion " << c.counts[0] << " peacock " << c.counts[5]);
        WritePuzzle(c.counts);
        const int n = c.counts[0];
        for (int seed = 1; seed <= 20; ++seed) {
            RandomSeed = (uint32_t)seed * 31u;
            window->Start(MG_PUZZLE, lion.get(), kEpisode);
            window->type = MINIGAME_NONE;
            EXPECT_EQ(window->gapIndex >= 0, n > 0);
            EXPECT_LT(window->gapIndex, n > 0 ? n : 0);
            if (n == 0) {
                EXPECT_EQ(CandidateOf(1), -1);
                for (const auto& cand : window->candidates) EXPECT_EQ(cand.sprite, nullptr);
                continue;
            }
            const int right = CandidateOf(1), same = CandidateOf(2), other = CandidateOf(3);
            ASSERT_TRUE(right >= 0 && same >= 0 && other >= 0);
            EXPECT_EQ(window->candidates[right].sprite, Lion()[window->gapIndex].sprite);
            EXPECT_EQ(window->candidates[same].sprite != nullptr, c.same);
            EXPECT_EQ(window->candidates[other].sprite != nullptr, c.other);
            if (c.otherList >= 0) {
                EXPECT_TRUE(InList(window->puzzlePieces[c.otherList], window->candidates[other].sprite));
            }
        }
        // An empty place is no candidate.
        Open(MG_PUZZLE);
        UIWnd* ok = window->FindChild("PUZZLE_OK");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->state, n == 0 ? UI_STATE_NORMAL : UI_STATE_IGNORE);
        for (int i = 0; i < 3; ++i) {
            if (window->candidates[i].sprite) continue;
            Click(window->candidates[i].x, window->candidates[i].y);
            EXPECT_EQ(window->hoveredCandidate, -1);
            EXPECT_EQ(window->chosenCandidate, -1);
        }
        window->type = MINIGAME_NONE;
    }
}

TEST_F(PuzzleTest, ACandidateIsHoveredInsideItsBoxEdgesIncluded) {
    OpenPuzzle();
    // pos01 at (400, 450), 30 x 20: the box runs from (385, 440) to (415, 460).
    struct Case {
        int x, y, hovered;
    };
    for (const Case c : {Case{385, 440, 1}, Case{415, 460, 1}, Case{384, 450, -1}, Case{400, 461, -1},
                         Case{215, 450, 0}, Case{600, 450, 2}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Move(c.x, c.y);
        EXPECT_EQ(window->hoveredCandidate, c.hovered);
    }
}

// Picks are refused during the opening, without a hovered candidate, and
// once OK has begun to fade with the end countdown.
TEST_F(PuzzleTest, APickNeedsAHoveredCandidateAndAnOpaqueOk) {
    window->Start(MG_PUZZLE, lion.get(), kEpisode);
    Step(5);
    Click(400, 450);
    EXPECT_EQ(window->chosenCandidate, -1);
    EXPECT_EQ(window->pressedInside, 0);
    Step(17);
    Click(10, 10);
    EXPECT_EQ(window->chosenCandidate, -1);
    EXPECT_EQ(window->flightProgress, -1.0f);
    UIWnd* ok = window->FindChild("PUZZLE_OK");
    ok->colour.a = 254;
    Click(400, 450);
    EXPECT_EQ(window->chosenCandidate, -1);
    ok->colour.a = 255;
    Click(400, 450);
    EXPECT_EQ(window->chosenCandidate, 1);
    EXPECT_EQ(ok->state, UI_STATE_NORMAL);
    EXPECT_FALSE(ok->flags & 1);
}

TEST_F(PuzzleTest, TheCurveBendsAwayFromTheSideThePieceComesFrom) {
    OpenPuzzle();
    const PuzzlePiece& gap = Lion()[window->gapIndex];
    const float ex = (float)(gap.x + kPieceW / 2), ey = (float)(gap.y + kPieceH / 2);
    struct Case {
        int candX;
        float controlX;
    };
    // The gap's centre x lies between 315 and 375.
    for (const Case c : {Case{(int)ex, ex + 200}, Case{(int)ex + 29, ex + 200}, Case{(int)ex - 29, ex - 200},
                         Case{(int)ex + 30, ex + 100}, Case{(int)ex - 30, ex - 100}}) {
        SCOPED_TRACE(c.candX - (int)ex);
        window->candidates[1].x = c.candX;
        Click(c.candX, 450);
        ASSERT_EQ(window->chosenCandidate, 1);
        EXPECT_EQ(window->flightStart.x, (float)c.candX);
        EXPECT_EQ(window->flightPos.y, 450.0f);
        EXPECT_EQ(window->flightEnd.x, ex);
        EXPECT_EQ(window->flightEnd.y, ey);
        EXPECT_EQ(window->flightControl.x, c.controlX);
        EXPECT_EQ(window->flightControl.y, ey - 200);
    }
}

// From 0 the piece lands on the 17th step, in the set sound's window on
// the 15th only; a wrong piece stays in the gap, the right one ends.
TEST_F(PuzzleTest, ThePieceFliesSeventeenStepsAndTheRightOneEndsTheGame) {
    for (const int cls : {2, 3, 1}) {
        SCOPED_TRACE(cls);
        OpenPuzzle();
        Pick(cls);
        int setAt = 0, steps = 0;
        while (window->flightProgress != -1.0f && steps < 40) {
            Step();
            ++steps;
            const float p = window->flightProgress;
            if (p > 0.8f && p < 0.89f) {
                EXPECT_EQ(setAt, 0);
                setAt = steps;
            }
        }
        EXPECT_EQ(steps, 17);
        EXPECT_EQ(setAt, 15);
        EXPECT_EQ(window->flightPos.x, window->flightEnd.x);
        EXPECT_EQ(window->flightPos.y, window->flightEnd.y);
        EXPECT_EQ(window->chosenCandidate, CandidateOf(cls));
        EXPECT_EQ(window->endCountdown, cls == 1 ? 255 : -1);
        window->type = MINIGAME_NONE;
        window->endCountdown = -1;
    }
    // A pick during a flight starts again from the new candidate.
    OpenPuzzle();
    Pick(2);
    Step(5);
    Pick(3);
    EXPECT_EQ(window->flightProgress, 0.0f);
    EXPECT_EQ(Fly(), 17);
    EXPECT_EQ(window->endCountdown, -1);
}

// The whole end: the countdown stops at 0 on its 8th step with no burst,
// the line sweeps 9 pixels a step across the 90-pixel picture, the burst
// and a 300 ms blink follow, and its end runs Finish once; the window then
// shrinks in 29 steps.
TEST_F(PuzzleTest, TheEndSweepsOnceAndFinishesOnce) {
    struct Case {
        const char* what;
        int pick;  // class picked, 0 none
        bool ok;   // OK pressed, else a time-out
        int result, value;
    };
    const Case cases[] = {
        {"right piece", 1, false, MG_GOOD, 100},
        {"same animal and OK", 2, true, MG_MEDIUM, 60},
        {"other animal and OK", 3, true, MG_BAD, 20},
        {"a time-out before any pick", 0, false, MG_BAD, 20},
        {"a wrong piece and a time-out", 2, false, MG_MEDIUM, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPuzzle();
        lion->miniGameValue = -1;
        if (c.pick) {
            Pick(c.pick);
            Fly();
        }
        if (c.ok) PressOk();
        else if (c.pick != 1) window->endCountdown = 255;
        ASSERT_EQ(window->endCountdown, 255);
        for (int step = 1; step <= 8; ++step) {
            Step();
            window->Draw();
            EXPECT_EQ(window->endCountdown, step < 8 ? 255 - 35 * step : 0);
            EXPECT_TRUE(window->burst->IsIdle());
        }
        EXPECT_EQ(window->result, c.result);
        EXPECT_EQ(window->scan, 9);
        EXPECT_EQ(window->FindChild("PUZZLE_OK")->state, UI_STATE_IGNORE);
        EXPECT_EQ(window->avatar.mood, MG_BAD);
        // Commands and picks are dead while the line sweeps.
        PressOk();
        Click(200, 450);
        EXPECT_EQ(window->endCountdown, 0);
        EXPECT_EQ(window->flightProgress, -1.0f);
        for (int want = 18; want <= 90; want += 9) {
            Step();
            EXPECT_EQ(window->scan, want);
        }
        Step();
        EXPECT_EQ(window->scan, -2);
        EXPECT_EQ(window->avatar.mood, c.result);
        EXPECT_FALSE(window->burst->IsIdle());
        EXPECT_EQ(window->burst->kind, c.result);
        EXPECT_EQ(window->blink.duration, 300);
        EXPECT_EQ(window->closing, 0);
        int steps = 0;
        while (!window->closing && steps < 40) {
            Step();
            ++steps;
            EXPECT_EQ(window->scan, -2);
        }
        EXPECT_EQ(steps, 12);
        EXPECT_EQ(lion->miniGameValue, c.value);
        EXPECT_EQ(window->endCountdown, -1);
        EXPECT_TRUE(window->FindChild("PUZZLE_OK")->flags & 1);
        lion->miniGameValue = -1;
        int closing = 0;
        while (window->type != MINIGAME_NONE && closing < 60) {
            Step();
            ++closing;
        }
        EXPECT_EQ(closing, 29);
        EXPECT_EQ(lion->miniGameValue, -1);  // Finish ran once
        EXPECT_EQ(window->endCountdown, -1);
    }
}

// A time-out during the opening sweeps before the game is shown; the
// fade-in after the opening then ends it, bad, with one Finish.
TEST_F(PuzzleTest, ATimeOutWhileOpeningStillEndsTheGameOnce) {
    window->Start(MG_PUZZLE, lion.get(), kEpisode);
    window->endCountdown = 255;
    lion->miniGameValue = -1;
    int steps = 0;
    while (!window->closing && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(window->closing, 1);
    EXPECT_EQ(window->scan, -2);
    EXPECT_EQ(lion->miniGameValue, 20);
    lion->miniGameValue = -1;
    Step(40);
    EXPECT_EQ(window->type, MINIGAME_NONE);
    EXPECT_EQ(lion->miniGameValue, -1);
}

// What the frame shows: no face while choosing, the medium face while the
// line sweeps and the mood's face after; the picture is clipped left of
// the line, a landed wrong piece fills the gap, and after the sweep the
// picture is gone.  Candidates not hovered are dimmed.
TEST_F(PuzzleTest, TheFrameShowsTheFaceTheClipAndTheLandedPiece) {
    CSprite* scene = Scene(800, 600);
    OpenPuzzle();
    const int gap = window->gapIndex;
    auto draw = [&] {
        grFillRect(0, 0, 800, 600, sColor(0u));
        window->Draw();
    };
    auto faces = [&] {
        return std::string(Find(scene, kSmile).Shown() ? "S" : "") + (Find(scene, kMedium).Shown() ? "M" : "") +
               (Find(scene, kAngry).Shown() ? "A" : "");
    };
    draw();
    EXPECT_EQ(faces(), "");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Find(scene, PieceColour(0, i)).Shown(), i != gap) << i;

    Pick(3);
    Fly();
    Move(10, 10);
    draw();
    // The other animal's piece sits in the gap; below, every candidate is
    // dimmed, so its own colour shows nowhere else.
    SdRgba landed{};
    for (int a = 0; a < MG_PUZZLE_SPECIES; ++a)
        for (int i = 0; i < window->puzzlePieces[a].count; ++i)
            if (window->puzzlePieces[a][i].sprite == window->candidates[window->chosenCandidate].sprite)
                landed = PieceColour(a, i);
    const PuzzlePiece& g = Lion()[gap];
    const Seen seen = Find(scene, landed);
    EXPECT_EQ(seen.x0, g.x);
    EXPECT_EQ(seen.y0, g.y);
    EXPECT_EQ(seen.W(), kPieceW);
    EXPECT_EQ(seen.H(), kPieceH);

    PressOk();
    Step(8);
    Step(3);  // scan 36: the first column and a bit of the second are wiped
    ASSERT_EQ(window->scan, 36);
    draw();
    EXPECT_EQ(faces(), "M");
    for (int i = 0; i < 9; ++i) {
        if (i == gap) continue;
        const Seen s = Find(scene, PieceColour(0, i));
        SCOPED_TRACE(i);
        if (i % 3 == 0) {
            EXPECT_FALSE(s.Shown());
        } else {
            ASSERT_TRUE(s.Shown());
            EXPECT_EQ(s.x0, i % 3 == 1 ? kLeft + 36 : kLeft + 2 * kPieceW);
            EXPECT_EQ(s.x1, kLeft + (i % 3 + 1) * kPieceW - 1);
        }
    }
    Step(8);
    ASSERT_EQ(window->scan, -2);
    draw();
    EXPECT_EQ(faces(), "A");
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(Find(scene, PieceColour(0, i)).Shown()) << i;
}

TEST_F(PuzzleTest, RepeatedStartsHoldEachPictureOnce) {
    OpenPuzzle();
    ASSERT_NE(window->sprBack, nullptr);
    const uint32_t back = window->sprBack->refCount, piece = Lion()[0].sprite->refCount,
                   glow = window->sprGlow->refCount;
    const int children = window->GetChildCount();
    for (int i = 0; i < 2; ++i) {
        window->endCountdown = 255;
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
        OpenPuzzle();
    }
    EXPECT_EQ(window->sprBack->refCount, back);
    EXPECT_EQ(Lion()[0].sprite->refCount, piece);
    EXPECT_EQ(window->sprGlow->refCount, glow);
    EXPECT_EQ(window->GetChildCount(), children);
}

}  // namespace
