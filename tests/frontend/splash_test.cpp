// The splash pictures, the preloading screen and the end-game screen, in
// headless 25 ms steps under a parent that records their commands.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "platform/backend.h"
#include "frontend/splash_screens.h"
#include "main_menu_test_util.h"

namespace {

using namespace mmtest;

// Binary mode keeps the CRLF line ends as stored, so a byte-for-byte comparison holds. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Screens under test hang below the sink, which records the commands they send up. Each screen is
// driven by direct Update calls, so a step count times 25 ms is exactly the time the screen has
// seen.
class Framing : public MenuTest {
protected:
    CommandSink sink;

    void TearDown() override {
        while (sink.children[0]) sink.RemoveChild(sink.children[0]);
        MenuTest::TearDown();
    }
    // The pitch is in bytes and a pixel takes two, hence the halving. Pixels are 5-6-5: red is p
    // >> 11, green (p >> 5) & 63, blue p & 0x1F.
    static uint16_t Pixel(int x, int y) { return g_backBuffer->pixels[y * (g_backBuffer->pitch / 2) + x]; }
    // Steps until the command arrives; the step count, or -1 after limit.
    int StepsUntil(UIWnd* screen, const char* command, int limit, int dt = 25) {
        // Counting starts at 1, so a command sent by the very first update returns 1. The sink's
        // count is cumulative: a command left from an earlier screen would also return 1, which is
        // why tests that run several screens clear sink.commands first.
        for (int i = 1; i <= limit; ++i) {
            screen->Update(dt);
            if (sink.Count(command)) return i;
        }
        return -1;
    }
};

// ------------------------------------------------------------------ splash

TEST_F(Framing, SplashEndsAsItsSequenceSays) {
    // A picture's time has to be exceeded, not just reached: 500 ms is 20 steps, so the end comes
    // on step 21. A time of 0 still costs one step per showing, and with num=1 picture 0 is shown
    // twice, which gives 2.
    const struct {
        const char* ini;
        int endStep;
    } cases[] = {
        // Every time 0: the first update ends it.
        {"[splash]\r\nnum=0\r\n", 1},
        {"[splash]\r\nnum=1\r\nsplash0_time=0\r\n", 2},
        // Picture 0 once for its own time when num is 0.
        {"[splash]\r\nnum=0\r\nsplash0_time=500\r\n", 21},
        // Picture 0 twice its time, picture 1 once: 60 + 1 + 60 + 1 + 80 + 1.
        {"[splash]\r\nnum=2\r\nsplash0_time=1500\r\nsplash1_time=2000\r\n", 203},
    };
    for (const auto& c : cases) {
        WriteFile("data/logo/splash.ini", c.ini);
        sink.commands.clear();
        UIMenuSplashScreen* s = new UIMenuSplashScreen();
        sink.AddChild(s);
        EXPECT_STREQ(s->name, "MENU_SPLASH");
        EXPECT_EQ(StepsUntil(s, "mss_SUICIDE", 400), c.endStep) << c.ini;
        EXPECT_EQ(s->finished, 1);
        sink.RemoveChild(s);
    }
}

TEST_F(Framing, SplashShowsPictureZeroTwiceItsTimeAndIgnoresKeys) {
    WriteFile("data/logo/a.tga", Tga32(8, 8, 248, 0, 0));
    WriteFile("data/logo/b.tga", Tga32(8, 8, 0, 0, 248));
    WriteFile("data/logo/splash.ini",
              "[splash]\r\nnum=2\r\nsplash0_time=1500\r\nsplash0_spr=data/logo/a.tga\r\n"
              "splash1_time=2000\r\nsplash1_spr=data/logo/b.tga\r\n");
    UIMenuSplashScreen* s = new UIMenuSplashScreen();
    sink.AddChild(s);
    int switchStep = -1, endStep = -1;
    for (int i = 1; i <= 300 && endStep < 0; ++i) {
        // A click and a character before every update must neither shorten the sequence nor be
        // taken as handled, so both return 0 and the steps below match those of an undisturbed
        // run.
        EXPECT_EQ(s->OnKeyDown(UIKEY_LBUTTON, uiPackPos(4, 4)), 0);
        EXPECT_EQ(s->OnChar(' ', 0), 0);
        s->Update(25);
        if (sink.Count("mss_SUICIDE")) {
            endStep = i;
            break;
        }
        s->Draw();
        // Full red or blue of 248 becomes 31 in its five bits, so a value above 20 tells the two
        // pictures apart. The step that ends the screen has already left the loop and is not
        // sampled.
        const uint16_t p = Pixel(2, 2);
        if (switchStep < 0 && (p & 0x1F) > 20) switchStep = i;
        if (switchStep < 0) { EXPECT_GT(p >> 11, 20) << i; }  // still picture 0
    }
    // Two showings of 61 steps each make 122, and the update that ends the second already shows
    // picture 1. The remaining 203 - 122 = 81 steps are 2000 / 25 plus the one that exceeds it.
    EXPECT_EQ(switchStep, 122);  // 3050 ms of picture 0
    EXPECT_EQ(endStep, 203);     // then 2025 ms of picture 1
}

// ------------------------------------------------------------------ preloading

class Preloading : public Framing {
protected:
    void SetUp() override {
        Framing::SetUp();
        WriteLayout(true);
        WriteFile("data/pre/a.tga", Tga32(4, 4, 10, 20, 30));
        WriteFile("data/pre/b.tga", Tga32(4, 4, 10, 20, 30));
        WriteFile("data/pre/strip.tga", Tga32(4, 24, 10, 20, 30));
        // The four entries cover a plain file, an empty value and a strip cut into six images: 24
        // rows make six of 4 x 4.
        WriteFile("data/ListUseSprites.ini",
                  "[main]\r\nNumberUseSprite=4\r\nspr0=data/pre/a.tga\r\nspr1=\r\nspr2=data/pre/strip.tga|600|6\r\n"
                  "spr3=data/pre/b.tga\r\n");
        std::string scores = "[dflt_scores]\r\n";
        // Row 1 gets 10000 and row 10 gets 1000. Every row has its own name and score, so a
        // shifted or swapped row shows up.
        for (int r = 1; r <= 10; ++r)
            scores += "name_" + std::to_string(r) + "=Keeper" + std::to_string(r) + "\r\nscores_" + std::to_string(r) +
                      "=" + std::to_string(11000 - r * 1000) + "\r\n";
        WriteFile("data/menu/scores.ini", scores);
    }
    // Without the bar the screen can load but never counts as full, which one test relies on. The
    // two texts share one place, so the tests check that one is hidden when the other shows.
    static void WriteLayout(bool withBar) {
        std::string ini = "[back]\r\ntype=sprite\r\nxs=800\r\nys=600\r\n";
        if (withBar) ini += "[progress]\r\ntype=progress\r\nx=100\r\ny=500\r\nxs=600\r\nys=20\r\n";
        ini += "[loading]\r\ntype=text\r\nx=100\r\ny=460\r\nxs=600\r\nys=30\r\n";
        ini += "[press_any_key]\r\ntype=text\r\nx=100\r\ny=460\r\nxs=600\r\nys=30\r\n";
        WriteFile("data/menu/game_preloading.ini", ini);
    }
    UIMenuGamePreloading* Make() {
        UIMenuGamePreloading* p = new UIMenuGamePreloading();
        sink.AddChild(p);
        return p;
    }
    static bool Shown(UIWnd* screen, const char* child) { return !screen->FindChild(child)->IsHidden(); }
    // Through the rest of the fade-in (1000 ms in all) and the loading update.
    void ToPressAnyKey(UIMenuGamePreloading* p) {
        for (int i = 0; i < 40 && p->state == 0; ++i) p->Update(25);
        ASSERT_EQ(p->state, 1);
        ASSERT_EQ(p->preloaded, 0);
        p->Update(25);
        ASSERT_EQ(p->preloaded, 1);
        ASSERT_TRUE(Shown(p, "press_any_key"));
    }
};

TEST_F(Preloading, FadesInLoadsTheListAndWritesTheDefaultScores) {
    UIMenuGamePreloading* p = Make();
    EXPECT_STREQ(p->name, "GAME_PRELOADING");
    ASSERT_EQ(p->GetChildCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p->children[i]->state, 0) << i;
    EXPECT_FALSE(Shown(p, "press_any_key"));
    EXPECT_TRUE(Shown(p, "loading"));
    EXPECT_EQ(p->FindChild("back")->colour.Value(), 0xFF000000u);  // black at first
    // 20 updates are 500 ms, half of the fade: 255 * 0.5 = 127.5, cut to 127, is the 0x7F in each
    // channel below. No sprite of the list may be loaded yet.
    for (int i = 0; i < 20; ++i) p->Update(25);
    EXPECT_EQ(p->FindChild("loading")->colour.Value(), 0xFF7F7F7Fu);
    EXPECT_EQ(grFindSprite("data/pre/a.tga"), nullptr);

    ToPressAnyKey(p);
    EXPECT_EQ(p->FindChild("back")->colour.Value(), 0xFFFFFFFFu);
    EXPECT_FALSE(Shown(p, "loading"));
    EXPECT_EQ(p->timerMs, 0);  // the wait counts from here
    EXPECT_EQ(p->FindChild("progress")->GetValue(), 1.0f);
    for (const char* name : {"data/pre/a.tga", "data/pre/b.tga", "data/pre/strip.tga"}) {
        CSpriteExt* s = grFindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->refCount, 1u) << name;  // kept for the whole run
    }
    EXPECT_EQ(grGetImageCount(grFindSprite("data/pre/strip.tga")), 6);

    for (int r = 1; r <= 10; ++r) {
        // Name and score start empty and 0 for every row, so a missing key cannot pass on what the
        // row before left behind.
        char name[64] = {};
        int32_t score = 0;
        profileScoresGetString("default", ("name_" + std::to_string(r)).c_str(), name, sizeof(name));
        profileScoresGetInt("default", ("scores_" + std::to_string(r)).c_str(), &score);
        EXPECT_EQ(std::string(name), "Keeper" + std::to_string(r));
        EXPECT_EQ(score, 11000 - r * 1000);
    }
}

// The table's rows as "name:score", "-" for a missing key.
std::vector<std::string> ScoreRows() {
    // The null default separates a missing key from an empty one: a row with a score of 0 and no
    // name key reads "-:0".
    std::vector<std::string> rows;
    for (int r = 1; r <= 10; ++r) {
        const char* n = iniGetString(profileScoresPath(), "default", ("name_" + std::to_string(r)).c_str(), nullptr);
        const char* v = iniGetString(profileScoresPath(), "default", ("scores_" + std::to_string(r)).c_str(), nullptr);
        rows.push_back(std::string(n ? n : "-") + ":" + (v ? v : "-"));
    }
    return rows;
}

std::vector<std::string> DefaultRows(int from) {
    std::vector<std::string> rows;
    for (int r = from; r <= 10; ++r) rows.push_back("Keeper" + std::to_string(r) + ":" + std::to_string(11000 - r * 1000));
    return rows;
}

TEST_F(Preloading, AnExistingRowIsNeverTouchedAMissingOneIsCompleted) {
    struct Case {
        const char* what;
        const char* table;  // the [default] lines on disk
        std::vector<std::string> rows;
    };
    // Rows 1 and 2 belong to the player and stay, whatever the order of their keys. Rows 3 and 4
    // have a score of 0 but no name, so they count as missing and become Keeper3:8000 and
    // Keeper4:7000, and rows 5 to 10 are added.
    std::vector<std::string> partial = {"Zed:5", "Amy:4"};
    for (const std::string& r : DefaultRows(3)) partial.push_back(r);
    std::vector<std::string> own;
    std::string ownText;
    for (int r = 1; r <= 10; ++r) {
        own.push_back("P" + std::to_string(r) + ":" + std::to_string(r));
        ownText += "name_" + std::to_string(r) + "=P" + std::to_string(r) + "\r\nscores_" + std::to_string(r) + "=" +
                   std::to_string(r) + "\r\n";
    }
    const Case cases[] = {
        {"no table", nullptr, DefaultRows(1)},
        // A first run killed while it wrote: rows of 0 without names.
        {"cut short", "name_1=Zed\r\nscores_1=5\r\nscores_2=4\r\nname_2=Amy\r\nscores_3=0\r\nscores_4=0\r\n",
         partial},
        {"a whole table of the player's", ownText.c_str(), own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ini cache would otherwise answer with the table of the case before, even after its
        // file is removed. The second drop further down forces the rows to be read back from disk.
        iniFreeAll();
        std::error_code ec;
        fs::remove(profileScoresPath(), ec);
        const std::string before = c.table ? std::string("[default]\r\n") + c.table : std::string();
        if (c.table) WriteFile(profileScoresPath(), before);
        UIMenuGamePreloading::EnsureDefaultScores();
        EXPECT_EQ(ScoreRows(), c.rows);
        iniFreeAll();
        EXPECT_EQ(ScoreRows(), c.rows) << "as on disk";
        // The case is recognised by its pointer, not its text, so ownText must not change once
        // cases has been built.
        if (c.table == ownText.c_str()) {
            EXPECT_EQ(ReadText(profileScoresPath()), before) << "not even rewritten";
        }
    }
}

TEST_F(Preloading, TheDefaultTableIsOneSaveSoAKillLeavesAllOrNothing) {
    // The first save is the one that dies (the rename never happens): with
    // one save per key, the later ones would still leave part of a table.
    std::error_code ec;
    fs::remove(profileScoresPath(), ec);
    iniFreeAll();
    platTestFailAtomicWrite(5);
    UIMenuGamePreloading::EnsureDefaultScores();
    // Set back to 0 before the second start, whose save has to reach the disk.
    platTestFailAtomicWrite(0);
    EXPECT_FALSE(fs::exists(profileScoresPath())) << ReadText(profileScoresPath());
    // The next start writes the whole table.
    iniFreeAll();
    // The cache was dropped first, so rows that never reached the disk cannot pass for a stored
    // table and keep this call from writing.
    UIMenuGamePreloading::EnsureDefaultScores();
    iniFreeAll();
    EXPECT_EQ(ScoreRows(), DefaultRows(1));
}

TEST_F(Preloading, TheListIsReadAsLookupsWouldReadIt) {
    // The first line of a key wins, any letter case, "%d" numbers only,
    // nothing at or past the count.
    WriteFile("data/ListUseSprites.ini",
              "[main]\r\nNumberUseSprite=5\r\nspr0=data/pre/a.tga\r\nSPR1 = data/pre/b.tga\r\n"
              "spr1=data/pre/strip.tga|600|6\r\nspr02=data/pre/strip.tga|600|6\r\nspr3=\r\n"
              "spr4=data/pre/strip.tga|600|6\r\nspr5=data/pre/b.tga\r\nspr-1=data/pre/a.tga\r\n"
              "[other]\r\nspr2=data/pre/a.tga\r\n");
    UIMenuGamePreloading* p = Make();
    // Entry 0 is a.tga, entry 1 is b.tga from the SPR1 line and entry 4 is the strip. Entry 2 does
    // not exist, since spr02 is a different key and the other spr2 is in another section; spr5 and
    // spr-1 lie outside 0 .. 4. Any line wrongly accepted would raise a reference count to 2.
    p->PreloadSprites();
    for (const char* name : {"data/pre/a.tga", "data/pre/b.tga", "data/pre/strip.tga"}) {
        CSpriteExt* s = grFindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->refCount, 1u) << name;
    }
    sink.RemoveChild(p);
}

TEST_F(Preloading, AFullListOfTheLongestCountIsReadWhole) {
    std::string list = "[main]\r\nNumberUseSprite=4096\r\n";
    const char* files[] = {"data/pre/a.tga", "data/pre/b.tga", "data/pre/strip.tga|600|6"};
    // Written from the highest number down, so the number in the key and not the line's position
    // must decide. Indexes 0 to 4095 hold 1366 multiples of 3 and 1365 of each other remainder, so
    // a single entry left unread lowers one of the counts.
    for (int i = 4095; i >= 0; --i) list += "spr" + std::to_string(i) + "=" + files[i % 3] + "\r\n";
    WriteFile("data/ListUseSprites.ini", list);
    UIMenuGamePreloading* p = Make();
    p->PreloadSprites();
    EXPECT_EQ(grFindSprite("data/pre/a.tga")->refCount, 1366u);
    EXPECT_EQ(grFindSprite("data/pre/b.tga")->refCount, 1365u);
    EXPECT_EQ(grFindSprite("data/pre/strip.tga")->refCount, 1365u);
    sink.RemoveChild(p);
}

TEST_F(Preloading, WithoutAKeyItLeavesSevenSecondsAfterTheBarIsFull) {
    UIMenuGamePreloading* p = Make();
    ToPressAnyKey(p);
    int steps = 0;
    // The bound of 1000 steps keeps a screen that never leaves from hanging the test.
    while (p->state == 1 && steps < 1000) {
        p->Update(25);
        ++steps;
    }
    EXPECT_EQ(steps, 281);  // 7025 ms: strictly beyond 7000
    // The timer starts again from 0 with the fade, and 28 * 25 is exactly 700. Unlike the wait
    // before it, the fade ends on reaching its time, not beyond it.
    EXPECT_EQ(StepsUntil(p, "mgp_SUICIDE", 100), 28);  // the 700 ms fade to black
    EXPECT_EQ(p->FindChild("back")->colour.Value(), 0xFF000000u);
    EXPECT_EQ(p->timerMs, 700);
}

TEST_F(Preloading, AKeyCountsOnlyOnceTheBarIsFull) {
    const struct {
        bool character;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        sink.commands.clear();
        UIMenuGamePreloading* p = Make();
        // Keys and clicks while the bar fills change nothing.
        for (int i = 0; i < 40; ++i) {
            if (c.character)
                p->OnChar('a', 0);
            else
                p->OnKeyDown(UIKEY_LBUTTON, uiPackPos(10, 10));
            p->Update(25);
        }
        EXPECT_EQ(p->leaving, 0);
        p->Update(25);
        // 250 ms of waiting is far below the 7000 ms limit, so the leaving that follows can come
        // from the key alone.
        for (int i = 0; i < 10; ++i) p->Update(25);
        EXPECT_EQ(p->state, 1);
        if (c.character)
            p->OnChar('a', 0);
        else
            EXPECT_EQ(p->OnKeyDown(13, 0), 0);
        // The key just sets a flag; the next update turns it into state 2, and the 28 steps of the
        // fade are counted after that one.
        EXPECT_EQ(p->leaving, 1);
        p->Update(25);
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(StepsUntil(p, "mgp_SUICIDE", 100), 28);
        sink.RemoveChild(p);
    }
}

// The hook is a plain function with no argument for a test's own data, so the count has to live
// outside the test.
int g_presents = 0;
void CountPresent(const uint16_t*, int, int, int) { ++g_presents; }

TEST_F(Preloading, EveryListedSpriteIsOneFrameAndAnAbsurdCountIsCut) {
    // The expected number is the count plus 2. The rewritten list has no spr lines at all, so an
    // entry without a sprite still takes its frame. A negative count acts as 0, and the absurd one
    // is cut to 4096, giving 4098.
    const struct {
        const char* count;
        int presents;  // the first frame, one per entry, the full bar
    } cases[] = {{"4", 6}, {"0", 2}, {"-3", 2}, {"1000000000", 4098}};
    for (const auto& c : cases) {
        WriteFile("data/ListUseSprites.ini", std::string("[main]\r\nNumberUseSprite=") + c.count + "\r\n");
        UIMenuGamePreloading* p = Make();
        // Reset after the screen is built and just before the hook is set, so only frames of
        // PreloadSprites are counted.
        g_presents = 0;
        grSetPresentHook(CountPresent);
        p->PreloadSprites();
        grSetPresentHook(nullptr);
        EXPECT_EQ(g_presents, c.presents) << c.count;
        EXPECT_EQ(p->FindChild("progress")->GetValue(), 1.0f);
        sink.RemoveChild(p);
    }
}

TEST_F(Preloading, WithoutAProgressBarItNeverLeaves) {
    WriteLayout(false);
    UIMenuGamePreloading* p = Make();
    // 400 updates are 10 seconds, more than the fade-in, the loading step and the 7 second wait
    // together. The first key comes at i = 49, when loading is already done, so neither time nor a
    // key gets the screen to leave.
    for (int i = 0; i < 400; ++i) {
        if (i % 50 == 49) p->OnKeyDown(13, 0);
        p->Update(25);
    }
    EXPECT_EQ(p->state, 1);
    EXPECT_EQ(p->preloaded, 1);
    EXPECT_EQ(p->leaving, 0);
    EXPECT_FALSE(Shown(p, "press_any_key"));
    EXPECT_TRUE(sink.commands.empty());
}

// ------------------------------------------------------------------ end of the game

class EndGame : public Framing {
protected:
    void SetUp() override {
        Framing::SetUp();
        WriteFile("data/logo/end.tga", Tga32(8, 8, 0, 252, 0));
        WriteFile("data/logo/splash.ini", "[endgame]\r\ntime=3000\r\nspr=data/logo/end.tga\r\n");
    }
};

TEST_F(EndGame, ShowsItsPictureForItsTimeThenAsksToQuitEveryUpdate) {
    UIMenuEndGameScreen* e = new UIMenuEndGameScreen();
    sink.AddChild(e);
    EXPECT_STREQ(e->name, "MENU_ENDGAME");
    EXPECT_EQ(e->Draw(), 1);
    // Drawn before any update: the picture must be there from the first frame. Its green of 252 is
    // 63 in six bits.
    const uint16_t p = Pixel(3, 3);
    EXPECT_GT((p >> 5) & 63, 55) << std::hex << p;  // the green picture
    EXPECT_LT(p >> 11, 3) << std::hex << p;
    // 120 * 25 is exactly 3000, so this screen ends on reaching its time, where a splash picture
    // takes one step more.
    EXPECT_EQ(StepsUntil(e, "megs_SUICIDE", 200), 120);
    // The screen does not remember having asked: each update past its time sends the command
    // again, until the parent removes it.
    EXPECT_EQ(e->Update(25), 1);
    EXPECT_EQ(sink.Count("megs_SUICIDE"), 2);
}

TEST_F(EndGame, AKeyOrACharacterQuitsAtOnce) {
    for (int which = 0; which < 3; ++which) {
        sink.commands.clear();
        UIMenuEndGameScreen* e = new UIMenuEndGameScreen();
        sink.AddChild(e);
        // One update without a command shows that time has not ended the screen. The command then
        // comes straight from the input handler, with no further update, and the handler still
        // returns 0.
        e->Update(25);
        EXPECT_TRUE(sink.commands.empty());
        if (which == 0) { EXPECT_EQ(e->OnKeyDown(27, 0), 0); }
        if (which == 1) { EXPECT_EQ(e->OnKeyDown(UIKEY_LBUTTON, uiPackPos(5, 5)), 0); }
        if (which == 2) { EXPECT_EQ(e->OnChar('x', 0), 0); }
        EXPECT_EQ(sink.Count("megs_SUICIDE"), 1) << which;
        sink.RemoveChild(e);
    }
}

}  // namespace
