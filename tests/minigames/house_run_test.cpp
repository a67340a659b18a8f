// The house run driven by its buttons: the grades dealt over many seeds,
// queued turns, the three steps half-way through a turn, the OK button
// dead before the first turn, where the carousel draws its objects in both
// directions, short object lists and a time-out before the game opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/child_helpers.h"
#include "game/level/game.h"
#include "tests/minigames/mini_game_fixture.h"

namespace {

using namespace mgtest;

enum { FALSE_V = 10, MEDIUM_V = 20, TRUE_V = 30 };

struct Kit {
    const char* name;
    SdRgba colour;
    uint16_t rgb565;
};
const Kit kKit[5] = {{"tennis", {255, 0, 0, 255}, 0xF800},
                     {"bar", {0, 255, 0, 255}, 0x07E0},
                     {"dumbbells", {255, 255, 0, 255}, 0xFFE0},
                     {"espander", {255, 0, 255, 255}, 0xF81F},
                     {"ball", {0, 255, 255, 255}, 0x07FF}};

std::string NeedObjects(int n) {
    std::string t;
    for (int i = 0; i < n; ++i)
        t += "[NeedObject0" + std::to_string(i) + "]\r\nspr=pics/kit" + std::to_string(i % 5) + ".tga\r\nname=" +
             kKit[i % 5].name + "\r\nnameUser=#KIT_" + std::to_string(i % 5) + "\r\n";
    return t;
}

std::string HouseRunIni(const std::string& objects) {
    return "[main]\r\nx=100\r\ny=50\r\nsprBack=pics/back.tga\r\nCenter=400 150\r\nRadius=150\r\nDeltaCorner=0.5\r\n"
           "ScaleSmall=0.6\r\n"
           "[title]\r\nspr=pics/dirt.tga\r\nx=250\r\ny=60\r\n"
           "[HOUSE_RUN_OK]\r\ntype=sprite\r\nx=350\r\ny=500\r\nxs=100\r\nys=40\r\n"
           "[LEFT_LIST]\r\ntype=sprite\r\nx=150\r\ny=380\r\nxs=60\r\nys=60\r\n"
           "[RIGHT_LIST]\r\ntype=sprite\r\nx=590\r\ny=380\r\nxs=60\r\nys=60\r\n"
           "[score]\r\nSelectFalse=10\r\nSelectMedium=20\r\nSelectTrue=30\r\n"
           "[EffectEmotion]\r\nposCenter=400 300\r\nRadiusMax=140\r\nNumber=12\r\nSpeed=4\r\n"
           "[avatarLion]\r\nx=300\r\ny=200\r\n" +
           objects;
}

class HouseRunTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        for (int i = 0; i < 5; ++i) WritePicture("pics/kit" + std::to_string(i) + ".tga", 30, 30, kKit[i].colour);
        WriteText("data/translation.ini", "#KIT_0=Tennis ball\r\n#KIT_1=Bar\r\n#KIT_2=Dumbbells\r\n#KIT_3=Espander\r\n"
                                          "#KIT_4=Ball\r\n");
    }
    void Write(int objects) { Write(NeedObjects(objects)); }
    void Write(const std::string& objects) {
        WriteText(std::string(kEpisode) + "/MiniGame/house_run.ini", HouseRunIni(objects));
        iniFreeAll();
        window->LoadCommon();
    }
    // Opened with the fade-in after the opening over.
    void OpenRun(int objects = 5) {
        Write(objects);
        Open(MG_HOUSE_RUN);
        Step(7);
        window->Draw();  // shows the buttons
    }
    // Arranges the carousel: these grades, object 0 in place 1.
    void Arrange(std::vector<int> values) {
        for (int i = 0; i < window->houseObjects.count && i < (int)values.size(); ++i)
            window->houseObjects[i].value = values[i];
        window->houseFirst = 0;
        window->result = window->HouseRunGrade(1);
        window->avatar.mood = window->result;
    }
    void Command(const char* name) { window->OnCommand(window->FindChild(name)); }
    // A press and release on the widget as the level passes them on.
    void Click(const char* name) {
        UIWnd* w = window->FindChild(name);
        ASSERT_NE(w, nullptr);
        const intptr_t pos = uiPackPos(w->x + w->xs / 2, w->y + w->ys / 2);
        window->OnMouseMove(0, pos);
        window->OnKeyDown(1, pos);
        window->OnKeyUp(1, pos);
    }
    int Selection() const { return window->HouseRunIndex(window->houseFirst + 1); }
    std::map<int, int> Grades() const {
        std::map<int, int> g;
        for (const NeedObject& o : window->houseObjects) ++g[o.value];
        return g;
    }
};

TEST_F(HouseRunTest, OneObjectIsLeftOutThreeAreGradedAndTheGameNeverOpensOnTheGoodOne) {
    Write(5);
    std::map<int, int> opened;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        RandomSeed = seed;
        window->endCountdown = -1;
        window->Start(MG_HOUSE_RUN, lion.get(), kEpisode);
        ASSERT_EQ(window->houseObjects.count, 4);
        EXPECT_EQ(Grades(), (std::map<int, int>{{FALSE_V, 1}, {MEDIUM_V, 2}, {TRUE_V, 1}}));
        EXPECT_NE(window->houseObjects[Selection()].value, TRUE_V);
        EXPECT_EQ(window->result, window->HouseRunGrade(Selection()));
        EXPECT_EQ(window->endCountdown, 0);
        ++opened[window->result];
        // The plate names the selection.
        EXPECT_EQ(window->titleText[0], window->houseObjects[Selection()].nameUser[0]);
    }
    EXPECT_EQ(opened.count(MG_GOOD), 0u);
    EXPECT_GT(opened[MG_BAD], 0);
    EXPECT_GT(opened[MG_MEDIUM], 0);
}

// Three quick clicks on an arrow: each turn takes 12 steps and the next
// starts on the step after.
TEST_F(HouseRunTest, QueuedTurnsRunOneAfterAnother) {
    OpenRun();
    const int first = window->houseFirst;
    for (int i = 0; i < 3; ++i) Command("RIGHT_LIST");
    ASSERT_EQ(window->houseQueue.count, 3);
    struct Mark {
        int step, moved, queued, turning;
    };
    const Mark marks[] = {{1, 0, 2, 1},  {12, 0, 2, 1}, {13, 1, 2, 0}, {14, 1, 1, 1},
                          {26, 2, 1, 0}, {27, 2, 0, 1}, {39, 3, 0, 0}, {60, 3, 0, 0}};
    int at = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.step);
        Step(m.step - at);
        at = m.step;
        EXPECT_EQ(window->houseFirst, window->HouseRunIndex(first + m.moved));
        EXPECT_EQ(window->houseQueue.count, m.queued);
        EXPECT_EQ(window->houseMove != -1, m.turning != 0);
    }
    // And back the other way, wrapping below 0.
    window->houseFirst = 0;
    Command("LEFT_LIST");
    Command("LEFT_LIST");
    Step(26);
    EXPECT_EQ(window->houseFirst, 2);
}

// Medium to good: the result and the glow follow the coming object on the
// three middle steps (125, 150 and 175 ms into the turn); the face changes
// when the turn ends.
TEST_F(HouseRunTest, TheResultFollowsTheComingObjectHalfWayAndTheFaceAtTheEnd) {
    OpenRun();
    Arrange({FALSE_V, MEDIUM_V, TRUE_V, MEDIUM_V});
    Command("RIGHT_LIST");
    Step(1);  // the turn and its blink start
    ASSERT_EQ(window->houseMove, 1);
    ASSERT_NE(window->blink.duration, -1);
    struct Mark {
        int step, result, mood, glowGreen;
    };
    const Mark marks[] = {{5, MG_MEDIUM, MG_MEDIUM, 0}, {6, MG_GOOD, MG_MEDIUM, 1}, {7, MG_GOOD, MG_MEDIUM, 1},
                          {8, MG_GOOD, MG_MEDIUM, 1},   {9, MG_GOOD, MG_MEDIUM, 1}, {12, MG_GOOD, MG_MEDIUM, 1},
                          {13, MG_GOOD, MG_GOOD, 1}};
    int at = 1;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.step);
        Step(m.step - at);
        at = m.step;
        EXPECT_EQ(window->result, m.result);
        EXPECT_EQ(window->avatar.mood, m.mood);
        EXPECT_EQ(window->blinkColor.g == 184, m.glowGreen != 0);
        if (m.step >= 6 && m.step <= 8) {
            EXPECT_EQ(window->blinkColor.a, 0);
        }
    }
    EXPECT_EQ(window->houseMove, -1);
    EXPECT_EQ(window->blinkColor.a, 255);
    // Between two medium objects no blink runs.
    Arrange({FALSE_V, MEDIUM_V, MEDIUM_V, TRUE_V});
    Command("RIGHT_LIST");
    Step(1);
    EXPECT_EQ(window->blink.duration, -1);
    EXPECT_EQ(window->blinkColor.a, 255);
}

// Scripted clicks on the real buttons and what they end with: OK is dead
// until the first turn has ended.
TEST_F(HouseRunTest, ButtonScriptsAndTheirResults) {
    struct Case {
        const char* script;  // R right, L left, O OK, s a step, w a whole turn
        int countdown, value;
    };
    const Case cases[] = {
        {"O", 0, -1},         {"RsO", 0, -1},       {"RwO", 255, 100}, {"LwO", 255, 20},
        {"RwRwO", 255, 60},   {"RRwwO", 255, 60},   {"LwLwO", 255, 60}, {"RwLwO", 255, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        lion->miniGameValue = -1;
        window->endCountdown = -1;
        OpenRun();
        Arrange({FALSE_V, MEDIUM_V, TRUE_V, MEDIUM_V});
        for (const char* p = c.script; *p; ++p) {
            if (*p == 'R') Click("RIGHT_LIST");
            if (*p == 'L') Click("LEFT_LIST");
            if (*p == 'O') Click("HOUSE_RUN_OK");
            if (*p == 's') Step(1);
            if (*p == 'w') Step(13);
        }
        EXPECT_EQ(window->endCountdown, c.countdown);
        Step(26);
        EXPECT_EQ(lion->miniGameValue, c.value);
        if (c.countdown) {
            Step(45);
            EXPECT_EQ(window->type, MINIGAME_NONE);
        } else {
            window->endCountdown = 255;
            Step(80);
        }
    }
}

// Mid-turn (150 ms) and idle, the opaque objects sit where the arc puts
// them: turning right they move anticlockwise on the screen, left the
// other way.
TEST_F(HouseRunTest, TheCarouselDrawsItsObjectsOnTheArcBothWays) {
    OpenRun();
    Scene(800, 600);
    auto colourOf = [&](int object) {
        const NeedObject& o = window->houseObjects[window->HouseRunIndex(object)];
        for (const Kit& k : kKit)
            if (std::strcmp(k.name, o.name) == 0) return k.rgb565;
        return (uint16_t)0;
    };
    auto pixel = [&](sPoint p) { return target->pixels[p.y * (target->pitch / 2) + p.x]; };
    auto arc = [&](int slot, float by) {
        const float a = window->slotAngle[slot] + by;
        return sPoint((int)(cosf(a) * 150.0f + 400.0f), (int)(150.0f - sinf(a) * 150.0f));
    };
    window->Draw();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pixel(window->slot[k + 1]), colourOf(window->houseFirst + k)) << k;

    struct Case {
        const char* arrow;
        float by;
        int objects[2];  // relative to the first shown, on slots 2 and 3 (right) or 1 and 2 (left)
        int slots[2];
    };
    for (const Case c : {Case{"RIGHT_LIST", -0.25f, {1, 2}, {2, 3}}, Case{"LEFT_LIST", 0.25f, {0, 1}, {1, 2}}}) {
        SCOPED_TRACE(c.arrow);
        const int first = window->houseFirst;
        Command(c.arrow);
        Step(6);
        ASSERT_NE(window->houseMove, -1);
        window->Draw();
        for (int i = 0; i < 2; ++i) EXPECT_EQ(pixel(arc(c.slots[i], c.by)), colourOf(first + c.objects[i])) << i;
        Step(20);
    }
}

// Short lists: nothing is left out below four, each grade goes to an
// object still without one, and with no object at all OK may end the game
// at once.
TEST_F(HouseRunTest, ShortObjectListsStillMakeAGame) {
    struct Case {
        int objects, left;
        std::map<int, int> grades;
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {{FALSE_V, 1}}},
        {2, 2, {{FALSE_V, 1}, {MEDIUM_V, 1}}},
        {3, 3, {{FALSE_V, 1}, {MEDIUM_V, 1}, {TRUE_V, 1}}},
        {4, 3, {{FALSE_V, 1}, {MEDIUM_V, 1}, {TRUE_V, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        window->endCountdown = -1;
        OpenRun(c.objects);
        EXPECT_EQ(window->houseObjects.count, c.left);
        EXPECT_EQ(Grades(), c.grades);
        if (c.objects > 1) {
            EXPECT_NE(window->houseObjects[Selection()].value, TRUE_V);
        }
        Click("RIGHT_LIST");
        Step(13);
        EXPECT_EQ(window->houseMove, -1);
        EXPECT_EQ(window->houseQueue.count, 0);
        // OK is clickable now: after a turn, or at once without objects.
        EXPECT_EQ(window->FindChild("HOUSE_RUN_OK")->state, 1);
        Click("HOUSE_RUN_OK");
        EXPECT_EQ(window->endCountdown, 255);
        Step(26 + 45);
        EXPECT_EQ(window->type, MINIGAME_NONE);
    }
}

// The level's time-out came before the game opened: it still ends.
TEST_F(HouseRunTest, ATimeOutBeforeTheOpeningIsNotOverwritten) {
    Write(5);
    window->endCountdown = 255;
    window->Start(MG_HOUSE_RUN, lion.get(), kEpisode);
    EXPECT_EQ(window->endCountdown, 255);
    Step(26);
    EXPECT_EQ(window->endCountdown, -1);
    EXPECT_EQ(window->closing, 1);
    EXPECT_EQ(lion->miniGameValue, window->result == MG_MEDIUM ? 60 : 20);
}

TEST_F(HouseRunTest, LongNamesAreCutToTheirFields) {
    const std::string longName(300, 'n'), longShown(300, 'w');
    WriteText("data/translation.ini", "#KIT_LONG=" + longShown + "\r\n");
    Write("[NeedObject00]\r\nspr=pics/kit0.tga\r\nname=" + longName + "\r\nnameUser=#KIT_LONG\r\n");
    Open(MG_HOUSE_RUN);
    ASSERT_EQ(window->houseObjects.count, 1);
    EXPECT_EQ(std::strlen(window->houseObjects[0].name), 255u);
    EXPECT_EQ(std::char_traits<char16_t>::length(window->houseObjects[0].nameUser), 255u);
    EXPECT_EQ(std::char_traits<char16_t>::length(window->titleText), 255u);
}

// During a tutorial hint OK waits for the good object's blink to end.
TEST_F(HouseRunTest, DuringAHintOkOpensOnlyAtAGoodBlinkEnd) {
    CGame game;
    window->game = &game;
    game.hintKind = 7;
    OpenRun();
    Arrange({FALSE_V, MEDIUM_V, TRUE_V, MEDIUM_V});
    Command("LEFT_LIST");  // to the bad object
    Step(14);
    EXPECT_EQ(window->result, MG_BAD);
    EXPECT_EQ(window->FindChild("HOUSE_RUN_OK")->state, 0);
    Command("RIGHT_LIST");
    Command("RIGHT_LIST");  // through medium to good
    Step(14);
    EXPECT_EQ(window->result, MG_MEDIUM);
    EXPECT_EQ(window->FindChild("HOUSE_RUN_OK")->state, 0);
    Step(13);
    EXPECT_EQ(window->result, MG_GOOD);
    EXPECT_EQ(window->FindChild("HOUSE_RUN_OK")->state, 1);
    window->game = nullptr;
}

// Every start reloads the objects: three starts hold each picture as one.
TEST_F(HouseRunTest, RepeatedStartsHoldEachPictureOnce) {
    OpenRun(3);
    const uint32_t kit = window->houseObjects[0].sprite->refCount;
    const int children = window->GetChildCount();
    for (int i = 0; i < 2; ++i) {
        window->endCountdown = 255;
        Step(80);
        ASSERT_EQ(window->type, MINIGAME_NONE);
        Open(MG_HOUSE_RUN);
    }
    EXPECT_EQ(window->houseObjects[0].sprite->refCount, kit);
    EXPECT_EQ(window->GetChildCount(), children);
}

}  // namespace
