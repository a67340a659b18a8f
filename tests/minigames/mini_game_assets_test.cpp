// The window's shared assets and the common set-up: the puzzle's level
// gate, reloading, the faces by animal kind, the house run's arc, and
// repeated starts that hold each picture once.
#include <gtest/gtest.h>

#include <string>

#include "engine/gr/sprite.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

// Checks what a CMiniGameWindow holds after loading, by writing small ini texts, dropping the ini
// cache and comparing the window's public fields. Tests that need other level or puzzle data build
// their own window, since the fixture's was already made at level 1 without a puzzle file. The
// rest use the fixture's window and reload or start it again. Sprite reference counts serve as the
// measure of leaks: a count taken after one load must be the same after later ones.
class AssetsTest : public MiniGameTest {
protected:
    // Gives all seven sections the same piece list, with x growing by 10 a piece. The key is
    // "puzzle0" plus the index, so two-digit keys hold only up to ten pieces. The cache is dropped
    // last, so that a window made afterwards reads this text.
    void WritePuzzle(int pieces) {
        std::string t = "[SelectPuzzle]\r\npos00=100 500\r\npos01=400 500\r\npos02=700 500\r\n[main]\r\nsprGlow=pics/glow.tga\r\n";
        for (const char* s : {"avatarLion", "avatarElephant", "avatarPanda", "avatarPinguin", "avatarSeal",
                              "avatarPeacock", "avatarOstrich"}) {
            t += std::string("[") + s + "]\r\n";
            for (int i = 0; i < pieces; ++i)
                t += "puzzle0" + std::to_string(i) + "=" + std::to_string(10 * i) + " 20 pics/dirt.tga\r\n";
        }
        WriteText(std::string(kEpisode) + "/MiniGame/puzzle.ini", t);
        iniFreeAll();
    }
};

TEST_F(AssetsTest, ThePuzzleIsReadOnlyBeforeLevelOneAndFromLevelTwentySeven) {
    WritePuzzle(9);
    struct Case {
        int level;
        bool read;
    };
    // The pairs 0/1 and 26/27 sit on both sides of each limit. The level must be set before the
    // window is made, because construction does the loading.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{26, false}, Case{27, true}, Case{39, true}}) {
        SCOPED_TRACE(c.level);
        g_progress.level = c.level;
        CMiniGameWindow w(nullptr, kEpisode);
        EXPECT_EQ(w.GetPuzzlePieces(8).count, c.read ? 9 : 0);
        EXPECT_EQ(w.GetPuzzlePieces(28).count, c.read ? 9 : 0);  // the ostrich's
        EXPECT_EQ(w.sprGlow != nullptr, c.read);
        EXPECT_EQ(w.puzzlePos[1].x, c.read ? 400 : 0);
    }
}

TEST_F(AssetsTest, ASecondLoadCommonReplacesListsAndKeepsOneBurst) {
    WritePuzzle(9);
    g_progress.level = 27;
    CMiniGameWindow w(nullptr, kEpisode);
    CEffectEmotion* burst = w.burst;
    CSprite* face = w.avatars[0].sprSmile;
    ASSERT_NE(face, nullptr);
    // The counts are compared with themselves, not with fixed numbers, as many entries share one
    // picture: 63 puzzle lines name pics/dirt.tga. A reload that kept its old references would
    // raise them.
    const uint32_t faceRefs = face->refCount;
    const uint32_t dirtRefs = w.GetPuzzlePieces(8)[0].sprite->refCount;
    w.LoadCommon();
    EXPECT_EQ(w.burst, burst);
    EXPECT_EQ(w.GetPuzzlePieces(8).count, 9);
    EXPECT_EQ(w.avatars[0].sprSmile->refCount, faceRefs);
    EXPECT_EQ(w.GetPuzzlePieces(8)[0].sprite->refCount, dirtRefs);
}

TEST_F(AssetsTest, SelectAvatarNamesElevenSpeciesAndKeepsTheFaceForAnyOtherKind) {
    WriteShower(std::string("[avatarZebra]\r\nx=11\r\ny=12\r\n") + "[avatarOstrich]\r\nx=31\r\ny=32\r\n");
    char ini[MG_PATH_SIZE];
    window->GamePath(ini, "/MiniGame/shower.ini");
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {{8, "avatarLion"},   {33, "avatarElephant"},      {9, "avatarMonkey"},
                          {36, "avatarSkunk"}, {12, "avatarZebra"},         {10, "avatarPanda"},
                          {7, "avatarHippopotamus"}, {11, "avatarPinguin"}, {49, "avatarSeal"},
                          {54, "avatarPeacock"},     {56, "avatarOstrich"}};
    for (const Case& c : cases) {
        // Seeded with junk so that a call which leaves the buffer untouched fails.
        char name[MG_NAME_SIZE] = "junk";
        window->SelectAvatar(c.kind, ini, name, sizeof name);
        EXPECT_STREQ(name, c.name);
    }
    window->SelectAvatar(12, ini, nullptr, 0);
    EXPECT_EQ(window->avatar.x, 11);
    EXPECT_EQ(window->avatar.sprSmile, window->avatars[4].sprSmile);
    char name[MG_NAME_SIZE] = "junk";
    // Follows the zebra on purpose: the name is emptied and x falls from 11 to 0, while the
    // zebra's face and glow offsets stay.
    window->SelectAvatar(28, ini, name, sizeof name);  // a lion cub has no face
    EXPECT_STREQ(name, "");
    EXPECT_EQ(window->avatar.sprSmile, window->avatars[4].sprSmile);
    EXPECT_EQ(window->avatar.x, 0);
    EXPECT_EQ(window->avatar.offsetGlowMediumX, 5);
    window->avatar.mood = 2;
    int ox, oy;
    window->avatar.GetGlowOffset(&ox, &oy);
    // Packs both offsets into one number: mood 2 gives the medium pair 5 and 6, so 5 * 10 + 6 =
    // 56.
    EXPECT_EQ(ox * 10 + oy, 56);
}

TEST_F(AssetsTest, TheHouseRunArcTruncatesItsSlots) {
    WriteText(std::string(kEpisode) + "/MiniGame/house_run.ini",
              "[main]\r\nCenter=400 300\r\nDeltaCorner=0.5\r\nRadius=100\r\nScaleSmall=0.6\r\n");
    iniFreeAll();
    window->LoadCommon();
    const float angles[5] = {3.71f, 4.21f, 4.71f, 5.21f, 5.71f};
    // Each slot is 400 + 100 * cos(angle), 300 - 100 * sin(angle), cut to whole pixels. At 3.71
    // that is 315.7 and 353.8, giving 315 and 353 where rounding would give 316 and 354.
    const int slots[5][2] = {{315, 353}, {351, 387}, {399, 399}, {447, 387}, {484, 354}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(window->slotAngle[i], angles[i], 1e-5f);
        EXPECT_EQ(window->slot[i].x, slots[i][0]);
        EXPECT_EQ(window->slot[i].y, slots[i][1]);
    }
}

// Every start reloads the game's pictures and font; the last start's go
// first, so three starts hold each picture as one does.
TEST_F(AssetsTest, RepeatedStartsHoldEachPictureOnce) {
    Open(MG_WASH);
    ASSERT_NE(window->sprBack, nullptr);
    ASSERT_GT(window->spots.count, 0);
    const uint32_t back = window->sprBack->refCount, dirt = window->spots[0].sprite->refCount,
                   cloud = window->sprCloud->refCount;
    const int children = window->GetChildCount();
    for (int i = 0; i < 2; ++i) {
        // Sets the countdown by hand to end the wash without playing it; 80 updates then bring the
        // window back to no game, which the assertion confirms before the next start.
        window->endCountdown = 255;
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
        Open(MG_WASH);
    }
    EXPECT_EQ(window->sprBack->refCount, back);
    EXPECT_EQ(window->spots[0].sprite->refCount, dirt);
    EXPECT_EQ(window->sprCloud->refCount, cloud);
    EXPECT_EQ(window->GetChildCount(), children);
}

}  // namespace
