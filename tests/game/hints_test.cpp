// Hints and the guided tutorial on a small park: which hints open, the
// queue behind an open tip, and each tutorial walked step by step, the
// shower and house-run ones into a stand-in mini-game window that holds
// only the fields the tutorial reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hud/btn_menu.h"
#include "game/hud/interface_panel.h"
#include "game/level/mini_game.h"
#include "game/objects/crow.h"
#include "tests/game/tips_fixture.h"

using namespace tipstest;

namespace {

// A mini-game window with wash spots and an "HOUSE_RUN_OK" button that
// keeps the commands it gets.
class TestMiniGame : public CMiniGame {
public:
    // Senders in the order their commands arrive. The house-run test reads it to show that the
    // tutorial sent the command of ok exactly once.
    std::vector<UIWnd*> commands;
    UIWnd* ok = nullptr;

    explicit TestMiniGame(CGame* owner) : CMiniGame(owner, "data/Episodes/e1") {
        ok = new UIWnd();
        ok->SetName("HOUSE_RUN_OK");
        // The position and size fix the numbers of the house-run test: the centre is (300 + 80 /
        // 2, 400 + 40 / 2) = (340, 420), and the target expected there is 40 wide.
        ok->x = 300;
        ok->y = 400;
        ok->xs = 80;
        ok->ys = 40;
        AddChild(ok);
    }
    // Stores the type and starts nothing, so a test decides by hand when a game is running,
    // usually by writing type itself.
    void Start(int gameType, CAnimal*, const char*) override { type = gameType; }
    int OnCommand(UIWnd* sender) override {
        commands.push_back(sender);
        return 1;
    }
    // Spots are 4 x 4, so a target on one lies 2 pixels in from its corner: a spot at (200, 150)
    // is expected at (202, 152). The order of calls matters, since hintMiniGameItem is checked as
    // an index into spots.
    void AddSpot(int x, int y, int cleaned, int chosen) {
        spots.PushBack(MiniGameSpot{x, y, 4, 4, cleaned, chosen, 0, 0, 255, nullptr});
    }
};

// Builds one ini section with CRLF line ends: the name, the type, then whatever Pages writes for
// the given number of pages.
std::string TipSection(const std::string& name, int pages, const std::string& type = "action") {
    return "[" + name + "]\r\ntype=" + type + "\r\n" + Pages(name, pages);
}

class Hints : public TipsTest {
protected:
    TestMiniGame* window = nullptr;
    CCrow* crow = nullptr;

    void SetUp() override {
        TipsTest::SetUp();
        std::string sections, texts;
        // Section names with their page counts. A count must cover the highest page a test
        // expects: the shower walk ends on page 7, so SHOWER needs 8 pages, numbered from 0.
        const struct {
            const char* name;
            int pages;
        } tips_[] = {{"STREET", 2},     {"SHOWER", 8},       {"STUFF", 3},    {"WATER", 3},
                     {"FOOD", 3},       {"CAGEANIMAL", 2},   {"CROW", 1},     {"HOUSE_RUN", 7},
                     {"BABY_ANIMAL", 1}, {"BABY_DIAPERS", 3}, {"VIP_LION", 1}, {"VIP_LION_SHOW", 1}};
        for (const auto& t : tips_) {
            sections += TipSection(t.name, t.pages);
            // The prefix has to match what Page() builds, for example "STREET page 1", because the
            // tests tell pages apart by this text alone.
            texts += PageTexts(t.name, t.pages, std::string(t.name) + " page ");
        }
        WriteTipsIni(sections);
        WriteTranslation(texts);
        WritePicture("pics/crow.tga", 20, 20, SdRgba{0, 0, 0, 255});
        WriteText("crow.ini", "[main]\r\n[status00]\r\nnormal=pics/crow.tga\r\nxs=20\r\nys=20\r\n");
        // The three building files differ in nTypeObject. Their pictures are 60 x 60, so a
        // building placed at (500, 300) has its centre at (530, 330).
        WriteText("shower.ini", "[main]\r\nnTypeObject=1\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        WriteText("run.ini", "[main]\r\nnTypeObject=44\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        WriteText("dryer.ini", "[main]\r\nnTypeObject=50\r\n[status00]\r\nnormal=pics/building.tga\r\nxs=60\r\nys=60\r\n");
        NewTips();
        window = new TestMiniGame(game.get());
        game->miniGame = window;  // the level deletes it
        MakeLevelPark();
        game->mouseX = 7;
        game->mouseY = 9;
        // The bubble point is one end of many targets. With the house's centre the halfway point
        // is ((130 + 340) / 2, (130 + 60) / 2) = (235, 95), with the cage's it is (335, 95).
        animal->bubbleX = 340;
        animal->bubbleY = 60;
    }

    void AddToLevel(CBuilding** out, const char* ini, const char* name, int x, int y) {
        *out = AddBuilding(ini, name, x, y);
        // The new building becomes the head of the list, so the game's own pointer has to be moved
        // to it as well, or the game would start its walk behind it.
        game->objects = head;
    }
    void AddCrow(int x, int y) {
        // The crow is linked in front of the current head, then both list pointers and game->crow
        // are set to it.
        crow = new CCrow("crow.ini", head, game.get(), "Crow", x, y);
        head = crow;
        game->objects = head;
        game->crow = crow;
    }
    // The animal in building b with a running request of kind k.
    void Waiting(CBuilding* b, int k) {
        MoveInto(b);
        RunRequest(k, 0.0f);
        // Set again after the request has started, so that the expected targets rest on these two
        // numbers whatever the request did to the bubble.
        animal->bubbleX = 340;
        animal->bubbleY = 60;
    }
    void Forget() {
        // The marks live in the global g_progress and not in the game, so they outlast a closed
        // tip. The loop variable is a reference because the array itself must be cleared.
        for (int32_t& f : g_progress.tutorialShown) f = 0;
    }
    // Back to no tip: shown marks kept.
    void Reset() {
        // Goes through tips, so the fixture's window must exist: a test that deletes it has to
        // make a new one before the next call. The progress marks need Forget() as well.
        game->CloseTip();
        game->hintQueue.Resize(0);
        tips->tipsOn = 1;
    }
    // Not the opposite of NonePaused(): a park with some objects paused fails both, and an empty
    // list passes both.
    bool AllPaused() const {
        for (CGameObject* o = head; o; o = o->next)
            if (!o->paused) return false;
        return true;
    }
    bool NonePaused() const {
        for (CGameObject* o = head; o; o = o->next)
            if (o->paused) return false;
        return true;
    }
    // Runs the next step directly, whatever kind of step is current. Continue() below sends the
    // event instead, which the game ignores during guided steps; the tests use the pair to tell
    // the two paths apart.
    void Next() { game->ContinueTutorial(); }
    void Continue() { game->Notify((int)GameEvent::ContinueTutorial, nullptr, 0); }
    std::u16string Page(const std::string& tip, int n) const {
        // The characters are widened one by one in the next line, which is right for plain ASCII
        // names such as these.
        std::string s = tip + " page " + std::to_string(n);
        return std::u16string(s.begin(), s.end());
    }
    // Centre x, centre y and width of the current target, put in one vector so that a single
    // comparison checks all three.
    std::vector<int> Target() const { return {TargetCentreX(), TargetCentreY(), tips->targetW}; }
    int Centre(CGameObject* o) const { return o->x + 30; }  // of a 60 x 60 building
};

// ---------------------------------------------------------------- showing

TEST_F(Hints, HintOpensOnlyWithTipsOnForAWaitingAnimalAndOnlyOnce) {
    // Each value other than PLAIN and NO_KIND spoils one condition for opening. NO_KIND changes
    // nothing: there the kind itself, 0 or 12, lies outside the range 1 to 11.
    enum Setup { PLAIN, MARKED, PROFILE_OFF, WINDOW_OFF, NO_WINDOW, NOT_AN_ANIMAL, REQUESTS_LEFT, NO_KIND };
    struct Case {
        const char* what;
        Setup setup;
        int kind;
        bool opens;
        const char* section;
    } cases[] = {
        {"street", PLAIN, 1, true, "STREET"},
        {"shown before", MARKED, 1, false, nullptr},
        {"player's tips off", PROFILE_OFF, 1, false, nullptr},
        {"window's tips off", WINDOW_OFF, 1, false, nullptr},
        {"no window", NO_WINDOW, 1, false, nullptr},
        {"sent by a building", NOT_AN_ANIMAL, 1, false, nullptr},
        {"cage with requests to come", REQUESTS_LEFT, 5, false, nullptr},
        {"cage at the last request", PLAIN, 5, true, "CAGEANIMAL"},
        {"food", PLAIN, 4, true, "FOOD"},
        {"kind 0", NO_KIND, 0, false, nullptr},
        {"kind 12", NO_KIND, 12, false, nullptr},
    };
    // Request 2 makes the food case open FOOD; with request 6 the same hint kind would open WATER.
    Waiting(house, 2);
    for (const Case& c : cases) {
        Reset();
        Forget();
        NewTips();
        // The profile's switch is global and stays off after the PROFILE_OFF case, so it is turned
        // on again before each setup.
        g_progress.SetTipsEnabled(1);
        animal->requestsLeft = 0;
        CGameObject* sender = animal;
        switch (c.setup) {
            case MARKED: g_progress.tutorialShown[c.kind] = 1; break;
            case PROFILE_OFF: g_progress.SetTipsEnabled(0); break;
            case WINDOW_OFF: tips->tipsOn = 0; break;
            case NO_WINDOW: game->DeleteTips(); break;
            case NOT_AN_ANIMAL: sender = cage; break;
            case REQUESTS_LEFT: animal->requestsLeft = 2; break;
            default: break;
        }
        game->ShowHint(c.kind, sender);
        // Asked through game->tips with a null check, because in the NO_WINDOW case there is no
        // window left to ask.
        const bool opened = game->tips && game->tips->shown;
        EXPECT_EQ(opened, c.opens) << c.what;
        EXPECT_EQ(game->tipShown, c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(c.opens ? AllPaused() : NonePaused(), true) << c.what;
        // Kinds 0 and 12 have no mark to check, and in the MARKED case the mark was set
        // beforehand, so it would read 1 although nothing opened.
        if (c.kind > 0 && c.kind < 12 && c.setup != MARKED) {
            // A refused hint leaves its mark at 0, which lets it open later when the conditions
            // are met.
            EXPECT_EQ(g_progress.tutorialShown[c.kind], c.opens ? 1 : 0) << c.what;
        }
        if (!opened) {
            // The next round begins with Reset(), which uses the window, so the deleted one is
            // replaced before going on.
            if (!game->tips) NewTips();
            continue;
        }
        EXPECT_STREQ(tips->tipName, c.section) << c.what;
        EXPECT_EQ(game->hintKind, c.kind);
        EXPECT_EQ(game->hintStep, 0);
        EXPECT_EQ(game->hintObject, animal);
        // Halfway between the house's centre and the bubble.
        EXPECT_EQ(std::vector<int>({TargetCentreX(), TargetCentreY()}),
                  std::vector<int>({(130 + 340) / 2, (130 + 60) / 2}))
            << c.what;
    }
}

// Kind 4 covers two sections: request 6 opens WATER and request 2 opens FOOD. Kind 3 has a target
// 300 wide where the other cases have 350.
TEST_F(Hints, WaterOrFoodByTheRequestAndStuffSmaller) {
    struct Case {
        int kind, request;
        const char* section;
        int size;
    } cases[] = {{4, 6, "WATER", 350}, {4, 2, "FOOD", 350}, {3, 2, "STUFF", 300}, {1, 14, "STREET", 350}};
    for (const Case& c : cases) {
        Reset();
        Forget();
        Waiting(cage, c.request);
        game->ShowHint(c.kind, animal);
        EXPECT_STREQ(tips->tipName, c.section) << c.kind << "/" << c.request;
        EXPECT_EQ(tips->targetW, c.size) << c.kind << "/" << c.request;
        // Empties the queue so that the request of the next case is not lined up behind this one.
        animal->requestQueue.Resize(0);
    }
}

// A dryer in the level holds back kind 2. The refusal must not use up the mark, or the player
// would never see the hint in a later level without a dryer.
TEST_F(Hints, ShowerHintWaitsForALevelWithoutADryer) {
    CBuilding* dryer = nullptr;
    AddToLevel(&dryer, "dryer.ini", "Dryer00", 600, 400);
    Waiting(house, 1);
    game->ShowHint(2, animal);
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(g_progress.tutorialShown[2], 0);
    // The same player in a level without one sees it.
    game->objects = head = dryer->next;
    // The dryer stood at the front of the list. Its link to the new head and the new head's link
    // back are both cut before the delete, so no pointer to freed memory stays in the list.
    dryer->next = nullptr;
    if (head) head->prev = nullptr;
    delete dryer;
    game->ShowHint(2, animal);
    EXPECT_EQ(tips->shown, 1);
    EXPECT_EQ(g_progress.tutorialShown[2], 1);
}

TEST_F(Hints, OpeningHintPutsADraggedAnimalBack) {
    Waiting(house, 14);
    const int homeX = animal->x, homeY = animal->y;
    animal->BeginDrag(1, uiPackPos(animal->x, animal->y));
    ASSERT_EQ(animal->dragged, 1);
    // Moves the pointer well away first. Without this the position check below would also pass for
    // an animal simply dropped where it was.
    animal->OnMouseMove(1, uiPackPos(500, 400), 0);
    game->ShowHint(1, animal);
    EXPECT_EQ(animal->dragged, 0);
    EXPECT_EQ(std::vector<int>({animal->x, animal->y}), std::vector<int>({homeX, homeY}));
    EXPECT_EQ(tips->shown, 1);
}

TEST_F(Hints, CrowAndLionHintsPointAtTheirOwnPlaces) {
    AddCrow(500, 50);
    game->ShowHint(6, crow);
    EXPECT_STREQ(tips->tipName, "CROW");
    EXPECT_EQ(Target(), std::vector<int>({510, 60, 90}));  // 4.5 times its 20-pixel height
    EXPECT_EQ(tips->arrowSide, -1);
    EXPECT_EQ(game->hintObject, nullptr);
    Reset();
    Forget();
    // The crow moves from x 500 to 399 and the arrow changes from side -1 to side 1.
    crow->x = 399;
    game->ShowHint(6, crow);
    EXPECT_EQ(tips->arrowSide, 1);
    // The lion: its cage's centre 50 to the right, the gauge a little up,
    // the lion itself going on, and the tip held.
    Reset();
    Waiting(cage, 2);
    game->ShowHint(10, animal);
    EXPECT_EQ(Target(), std::vector<int>({330 + 50, 130, 550}));
    EXPECT_EQ(animal->paused, 0);
    EXPECT_EQ(cage->paused, 1);
    EXPECT_FLOAT_EQ(animal->vipGauge, 0.4f);
    EXPECT_EQ(tips->hold, 1);
    EXPECT_EQ(game->StepBlocksInput(0), 1);  // the show runs under the tip
    // The show: the animal's own centre.
    Reset();
    game->ShowHint(11, animal);
    EXPECT_EQ(Target(), std::vector<int>({animal->x + 10, animal->y + 10, 300}));
}

// ---------------------------------------------------------------- the queue

TEST_F(Hints, HintsRaisedUnderAnOpenTipWaitInTurnOncePerKind) {
    AddCrow(500, 50);
    Waiting(cage, 2);
    game->ShowHint(3, animal);
    ASSERT_EQ(tips->shown, 1);
    game->ShowHint(1, animal);
    game->ShowHint(1, animal);  // the same kind back to back: once
    game->ShowHint(6, crow);
    game->ShowHint(5, animal);
    // The waiting kinds are now 1, 6 and 5 in that order; the second street hint was not added.
    ASSERT_EQ(game->hintQueue.count, 3);
    EXPECT_EQ(game->hintQueue[1].object, nullptr);  // the crow is no animal
    // Waiting in the queue does not count as shown. The mark is set when the hint opens, so a hint
    // dropped from the queue can be raised again.
    EXPECT_EQ(g_progress.tutorialShown[1], 0);
    game->UpdateQueuedHints();
    EXPECT_EQ(game->hintQueue.count, 3);  // not while a tip is up

    // The street hint's animal has left its cage: dropped unshown.
    game->CloseTip();
    MoveInto(house);
    game->UpdateQueuedHints();
    // One call deals with one entry: the street hint is dropped, and the crow hint behind it stays
    // for a later call although nothing holds it back.
    EXPECT_EQ(game->hintQueue.count, 2);
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(g_progress.tutorialShown[1], 0);
    // Not while a mini-game runs.
    window->type = 1;
    game->UpdateQueuedHints();
    EXPECT_EQ(game->hintQueue.count, 2);
    window->type = MINIGAME_NONE;
    // The crow needs no animal.
    game->UpdateQueuedHints();
    EXPECT_EQ(game->hintKind, 6);
    EXPECT_EQ(tips->shown, 1);
    // The caged animal at its last request.
    game->CloseTip();
    // The animal was moved to the house above, and a queued cage hint needs it back in its cage
    // with a running request.
    Waiting(cage, 2);
    animal->requestsLeft = 0;
    game->UpdateQueuedHints();
    EXPECT_EQ(game->hintKind, 5);
    EXPECT_EQ(game->hintQueue.count, 0);

    // A grown-up takes its baby's place in the queue and the running hint.
    game->ShowHint(4, animal);
    ASSERT_EQ(game->hintQueue.count, 1);
    CGameObject* other = crow;  // any other object will do
    game->ReplaceHintReferences(animal, other);
    EXPECT_EQ(game->hintQueue[0].object, other);
    EXPECT_EQ(game->hintObject, other);
    game->ReplaceHintReferences(other, animal);
    // Tips switched off in the window empty the queue.
    tips->tipsOn = 0;
    game->UpdateQueuedHints();
    EXPECT_EQ(game->hintQueue.count, 0);
}

TEST_F(Hints, QueuedHintShowsOnlyForAnAnimalWaitingInItsCage) {
    enum Place { CAGE, HOUSE };
    struct Case {
        const char* what;
        Place place;
        bool selected, request;
        int kind;
        int species, vipState;
        bool shown;
    } cases[] = {
        {"in its cage", CAGE, false, true, 1, 12, 0, true},
        {"at home", HOUSE, false, true, 1, 12, 0, false},
        {"cage selected", CAGE, true, true, 1, 12, 0, false},
        {"no request", CAGE, false, false, 1, 12, 0, false},
        {"baby, cage selected", CAGE, true, true, 8, 12, 0, true},
        {"show for a zebra", CAGE, false, true, 11, 12, 0, true},
        {"show for a lion before its show", CAGE, false, true, 11, 8, 0, false},
        {"show for a lion in its show", CAGE, false, true, 11, 8, 1, true},
    };
    for (const Case& c : cases) {
        Reset();
        Forget();
        Waiting(c.place == CAGE ? cage : house, 2);
        if (!c.request) animal->requestQueue.Resize(0);
        animal->currentBuilding->selected = c.selected;
        animal->kind = c.species;
        animal->vipState = c.vipState;
        // The entry goes straight into the queue, past the checks of ShowHint, so the result
        // depends on what UpdateQueuedHints tests itself.
        game->hintQueue.PushBack(HintQueueEntry{c.kind, animal});
        game->UpdateQueuedHints();
        EXPECT_EQ(tips->shown == 1, c.shown) << c.what;
        // Empty in either outcome: an entry that may not be shown is discarded, not kept for
        // another try.
        EXPECT_EQ(game->hintQueue.count, 0) << c.what;
        // The cage and the house serve all the cases, so a selection left on would change the
        // result of a later one.
        animal->currentBuilding->selected = 0;
        animal->requestQueue.Resize(0);
    }
}

// ---------------------------------------------------------------- the tutorial

TEST_F(Hints, StreetShowsTheCageThenLetsThePlayerDragTheAnimal) {
    Waiting(house, 14);
    game->ShowHint(1, animal);
    EXPECT_EQ(Line(0), Page("STREET", 0));
    // The balloon's target is pressed: page 1 over the cage's bubble point,
    // and the animal hangs at the pointer.
    Press(TargetCentreX(), TargetCentreY());
    EXPECT_EQ(game->hintStep, 1);
    EXPECT_EQ(Line(0), Page("STREET", 1));
    EXPECT_EQ(Target(), std::vector<int>({(330 + 340) / 2, (130 + 60) / 2, 350}));
    EXPECT_EQ(animal->dragged, 1);
    EXPECT_EQ(game->tipShown, 1);
    // The next press closes it and the park goes on.
    Press(TargetCentreX(), TargetCentreY());
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(std::vector<int>({game->tipShown, game->hintKind, game->hintStep}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(game->hintObject, nullptr);
    EXPECT_TRUE(NonePaused());
    // Once per player: the next street request shows nothing.
    game->ShowHint(1, animal);
    EXPECT_EQ(tips->shown, 0);
}

TEST_F(Hints, StepWhoseObjectIsMissingClosesTheTip) {
    Waiting(house, 14);
    // The first page needs the house and still opens. The second needs the cage, whose name now
    // matches nothing, so that step closes the tip and the animal is not picked up.
    animal->SetPlaceNames("House00", "NoSuchCage");
    game->ShowHint(1, animal);
    ASSERT_EQ(tips->shown, 1);
    Next();
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(game->hintKind, 0);
    EXPECT_EQ(animal->dragged, 0);
}

TEST_F(Hints, PanelHintsPointAtTheItemsButtonThenClickIt) {
    WriteText("data/interface/interface.ini",
              "[main]\r\nx=0\r\ny=500\r\n[inset00]\r\nx=0\r\ny=0\r\nxs=60\r\nys=20\r\nfname=data/interface/items.ini\r\n");
    WriteText("data/interface/items.ini", "[main]\r\n[button00]\r\nsprNormal=pics/dot.tga\r\nxs=40\r\nys=40\r\nname=hay\r\n"
                                          "[button01]\r\nsprNormal=pics/dot.tga\r\nxs=40\r\nys=40\r\nname=water\r\n");
    iniFreeAll();
    game->panel = new InterfacePanel(game.get());
    game->panel->requestTable = &table;
    game->panel->objects = head;
    struct Case {
        int kind, request;
        const char* button;
        int firstSize, secondSize;
    } cases[] = {{3, 2, "hay", 80, 300}, {4, 6, "water", 68, 350}, {4, 2, "hay", 68, 350}, {9, 2, "hay", 80, 300}};
    for (const Case& c : cases) {
        Reset();
        Forget();
        Waiting(house, c.request);
        CBtnMenu* b = game->panel->FindButton(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        // Place and width are set by hand, so the expected target does not depend on the panel's
        // layout. The click mark is cleared because three of the cases share the hay button.
        b->x = 150;
        b->y = 520;
        b->width = 40;
        b->clicked = 0;
        game->ShowHint(c.kind, animal);
        ASSERT_EQ(tips->shown, 1) << c.kind;
        Next();
        EXPECT_EQ(Target(), std::vector<int>({150, 520, c.firstSize})) << c.kind << " " << c.button;
        EXPECT_NE(b->clicked, 0) << c.kind << " " << c.button;
        EXPECT_EQ(Line(0), Page(tips->tipName, 1));
        Next();
        // After the button the target returns to the animal: halfway between the house's centre
        // and the bubble, (235, 95).
        EXPECT_EQ(Target(), std::vector<int>({(330 + 340) / 2, (130 + 60) / 2, c.secondSize})) << c.kind;
        EXPECT_EQ(Line(0), Page(tips->tipName, 2));
        EXPECT_EQ(tips->shown, 1);
        Next();
        EXPECT_EQ(tips->shown, 0) << c.kind;
        EXPECT_EQ(game->hintKind, 0);
        animal->requestQueue.Resize(0);
    }
}

TEST_F(Hints, CageHintShowsTheHouseThenCloses) {
    Waiting(cage, 15);
    animal->requestsLeft = 0;
    game->ShowHint(5, animal);
    ASSERT_EQ(tips->shown, 1);
    EXPECT_EQ(Target(), std::vector<int>({(330 + 340) / 2, (130 + 60) / 2, 350}));
    Next();
    // The second page points at the house's centre itself, not halfway to the bubble as the first
    // page does for the cage.
    EXPECT_EQ(Target(), std::vector<int>({130, 130, 350}));
    EXPECT_EQ(Line(0), Page("CAGEANIMAL", 1));
    Next();
    EXPECT_EQ(tips->shown, 0);
}

TEST_F(Hints, CrowHintClicksTheCrowAwayAndCloses) {
    AddCrow(500, 50);
    game->ShowHint(6, crow);
    ASSERT_EQ(tips->shown, 1);
    Press(TargetCentreX(), TargetCentreY());
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(game->hintKind, 0);
    EXPECT_TRUE(NonePaused());
}

// Walks all ten steps twice. The runs differ in the request set near the end: 14 leads to the cage
// on page 6, and 1 leads to the house on page 7.
TEST_F(Hints, ShowerTutorialWalksIntoTheGameAndHome) {
    struct Case {
        int request;  // at the end: 14 goes back to the cage
        int lastPage;
        int homeX;
    } cases[] = {{1, 7, 130}, {14, 6, 330}};
    for (const Case& c : cases) {
        Reset();
        Forget();
        // The window is shared by both rounds. Old spots would shift the indices, and the check
        // for item 2 would fail in the second round.
        window->spots.Resize(0);
        window->type = MINIGAME_NONE;
        CBuilding* shower = nullptr;
        AddToLevel(&shower, "shower.ini", "Shower00", 500, 300);
        Waiting(cage, 1);
        game->ShowHint(2, animal);
        ASSERT_EQ(tips->shown, 1);
        Next();  // 1: the shower, the animal picked up
        EXPECT_EQ(Target(), std::vector<int>({530, 330, 350}));
        EXPECT_EQ(Line(0), Page("SHOWER", 1));
        EXPECT_EQ(animal->dragged, 1);
        Next();  // 2: the shower clicked for the player; the balloon waits
        EXPECT_EQ(game->StepBlocksInput(0), 1);
        EXPECT_EQ(game->StepBlocksInput(1), 1);
        Continue();  // the balloon's own close is ignored now
        // A press on the target has no effect at a strict step, so the step stays at 2 until the
        // game reports its own event.
        Press(TargetCentreX(), TargetCentreY());
        EXPECT_EQ(game->hintStep, 2);
        // The game's window reports its events itself.
        window->type = 1;
        window->AddSpot(10, 10, 1, 1);    // cleaned
        window->AddSpot(20, 20, 0, 0);    // ran out
        window->AddSpot(200, 150, 0, 1);  // the one to wash
        Next();  // 3
        EXPECT_EQ(Target(), std::vector<int>({202, 152, 120}));
        // Spot 0 is cleaned and spot 1 is not chosen, so the first one that is chosen and still
        // dirty is index 2.
        EXPECT_EQ(game->hintMiniGameItem, 2);
        EXPECT_EQ(Line(0), Page("SHOWER", 2));
        window->spots[2].cleaned = 1;
        window->AddSpot(400, 100, 0, 1);
        // A hint raised under an open tip normally joins the queue. Raised for the kind and animal
        // already running, it acts as the next step instead.
        game->ShowHint(2, animal);  // the same animal's shower hint moves it on
        EXPECT_EQ(game->hintStep, 4);
        EXPECT_EQ(Target(), std::vector<int>({402, 102, 120}));
        EXPECT_EQ(Line(0), Page("SHOWER", 3));
        Next();  // 5
        EXPECT_EQ(Line(0), Page("SHOWER", 4));
        Next();  // 6: nothing new
        EXPECT_EQ(Line(0), Page("SHOWER", 4));
        EXPECT_EQ(game->StepBlocksInput(1), 1);
        // The animal must be inside the shower before step 7, which lets the shower and the animal
        // run on while the rest of the park, here the house, stays paused.
        MoveInto(shower);
        Next();  // 7: the shower goes on under the dimming
        EXPECT_EQ(std::vector<int>({tips->hideWindow, tips->hold, shower->paused, animal->paused, house->paused}),
                  std::vector<int>({1, 1, 0, 0, 1}));
        EXPECT_EQ(Target(), std::vector<int>({530, 330, 350}));
        EXPECT_EQ(Line(0), Page("SHOWER", 0));
        Next();  // 8: the park stops again
        EXPECT_EQ(game->StepBlocksInput(0), 0);
        EXPECT_EQ(std::vector<int>({tips->hideWindow, tips->hold, shower->paused, animal->paused}),
                  std::vector<int>({0, 0, 1, 1}));
        EXPECT_EQ(Line(0), Page("SHOWER", 5));
        window->type = MINIGAME_NONE;
        animal->currentRequest = c.request;
        // Step 1 left the animal dragged. Clearing it makes the check below prove that step 9
        // picks the animal up anew.
        animal->dragged = 0;
        Next();  // 9: home
        EXPECT_EQ(Line(0), Page("SHOWER", c.lastPage)) << c.request;
        EXPECT_EQ(Target(), std::vector<int>({c.homeX, 130, 350})) << c.request;
        EXPECT_EQ(animal->dragged, 1);
        Next();  // 10
        EXPECT_EQ(tips->shown, 0);
        EXPECT_EQ(game->hintKind, 0);
        // Step 9 left the animal at the pointer, so the drag has to end before it is moved into
        // the cage for the next round.
        animal->EndDrag();
        MoveInto(cage);
        animal->requestQueue.Resize(0);
        // The shower goes again for the next case.
        game->objects = head = shower->next;
        shower->next = nullptr;
        if (head) head->prev = nullptr;
        delete shower;
    }
}

TEST_F(Hints, ShowerStepWithoutAWashSpotClosesTheTip) {
    CBuilding* shower = nullptr;
    AddToLevel(&shower, "shower.ini", "Shower00", 500, 300);
    Waiting(cage, 1);
    game->ShowHint(2, animal);
    Next();
    Next();
    // The lone spot is already cleaned, so step 3 finds nothing to point at and ends the tutorial.
    window->AddSpot(10, 10, 1, 1);
    Next();
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(game->hintKind, 0);
}

TEST_F(Hints, HouseRunTutorialPressesTheGamesButtonForThePlayer) {
    CBuilding* run = nullptr;
    AddToLevel(&run, "run.ini", "Run00", 500, 300);
    Waiting(cage, 44);
    game->ShowHint(7, animal);
    ASSERT_EQ(tips->shown, 1);
    EXPECT_STREQ(tips->tipName, "HOUSE_RUN");
    Next();  // 1
    EXPECT_EQ(Target(), std::vector<int>({530, 330, 350}));
    EXPECT_EQ(animal->dragged, 1);
    Next();  // 2
    EXPECT_EQ(game->StepBlocksInput(1), 1);
    Continue();
    EXPECT_EQ(game->hintStep, 2);
    window->type = 44;
    Next();  // 3: a page with no target and no dimming
    EXPECT_EQ(std::vector<int>({tips->targetX, tips->targetY, tips->targetW, tips->noContinue}),
              std::vector<int>({0, 0, 0, 1}));
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 2));
    // Step 3 is guided but not strict: the balloon is visible, yet the event sent next still does
    // not move the tutorial on.
    EXPECT_EQ(game->StepBlocksInput(1), 0);
    Continue();
    EXPECT_EQ(game->hintStep, 3);
    Next();  // 4: the game's button
    EXPECT_EQ(Target(), std::vector<int>({340, 420, 40}));
    EXPECT_EQ(std::vector<int>({tips->pageShadowX, tips->pageShadowY, tips->noContinue}),
              std::vector<int>({205, 90, 0}));
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 3));
    Continue();  // not a guided step: the balloon moves it on
    EXPECT_EQ(game->hintStep, 5);
    // The command is sent on leaving step 4, so the player's Continue has the same effect as
    // pressing the game's button.
    ASSERT_EQ(window->commands.size(), 1u);
    EXPECT_EQ(window->commands[0], window->ok);
    EXPECT_EQ(game->StepBlocksInput(1), 1);
    MoveInto(run);
    Next();  // 6
    EXPECT_EQ(std::vector<int>({tips->hideWindow, tips->hold, run->paused, animal->paused, cage->paused}),
              std::vector<int>({1, 1, 0, 0, 1}));
    Continue();
    EXPECT_EQ(game->hintStep, 6);
    Next();  // 7
    EXPECT_EQ(std::vector<int>({tips->hold, run->paused}), std::vector<int>({0, 1}));
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 4));
    window->type = MINIGAME_NONE;
    // With request 14 the last target is the cage, as in the shower tutorial.
    animal->currentRequest = 14;
    animal->dragged = 0;
    Next();  // 8: back to the cage
    EXPECT_EQ(Line(0), Page("HOUSE_RUN", 5));
    EXPECT_EQ(Target(), std::vector<int>({330, 130, 350}));
    Next();  // 9
    EXPECT_EQ(tips->shown, 0);
    animal->EndDrag();
}

TEST_F(Hints, GuidedStepsAreTheShowAndTheMiniGamesOwn) {
    // (kind, step) pairs that let the park and the game run under the tip;
    // strict ones also hide the balloon.
    for (int kind = 0; kind <= 11; ++kind)
        for (int step = 0; step <= 11; ++step) {
            // The fields are written directly with no tip open, so StepBlocksInput is tested as
            // depending on kind and step alone. Strict pairs are a subset of the guided ones: for
            // kind 7, step 3 is guided but not strict.
            game->hintKind = kind;
            game->hintStep = step;
            const bool guided = (kind == 10 && step == 0) || (kind == 2 && step >= 2 && step <= 7) ||
                                (kind == 7 && (step == 2 || step == 3 || step == 5 || step == 6));
            const bool strict = (kind == 2 && (step == 2 || step == 6)) || (kind == 7 && (step == 2 || step == 5));
            EXPECT_EQ(game->StepBlocksInput(0), guided ? 1 : 0) << kind << "/" << step;
            EXPECT_EQ(game->StepBlocksInput(1), strict ? 1 : 0) << kind << "/" << step;
        }
    game->hintKind = game->hintStep = 0;
}

TEST_F(Hints, TipsSwitchedOffEndTheTutorialAtItsNextStep) {
    Waiting(house, 14);
    game->ShowHint(1, animal);
    ASSERT_EQ(tips->shown, 1);
    // Switched off after the tip has opened. The next step then ends the tutorial before doing its
    // own work, which is why the animal is not dragged, and the park is released.
    g_progress.SetTipsEnabled(0);
    Next();
    EXPECT_EQ(tips->shown, 0);
    EXPECT_EQ(std::vector<int>({game->tipShown, game->hintKind, game->hintStep}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(game->hintObject, nullptr);
    EXPECT_EQ(animal->dragged, 0);
    EXPECT_TRUE(NonePaused());
}

}  // namespace
