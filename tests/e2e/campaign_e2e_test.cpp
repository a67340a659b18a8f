// The whole campaign end to end: the program in this process, headless,
// on the sample game, for a new player in normal mode.  Once per loop turn
// a player looks at the screen on top and answers it with the mouse and
// the keyboard, through the window procedure: the name and the difficulty,
// the comics (the first skipped, the others paged), the map (a new animal
// bought, then resume), the market (one purchase a visit, the one that is
// due first), each bonus level's hidden-picture game (every object
// clicked) and the power-up board (one upgrade), the loading screen's key,
// each day won with the win word (every third with the expert one) and the
// result's "continue" — from the first comic through all 39 days to the
// ending comic and the main menu.  Along the way: the level the profile
// names, each episode's start, the running score with the bonus games', the
// purchases kept; and no message box or error log line may appear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/log.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "frontend/anim_file.h"
#include "frontend/comics_screen.h"
#include "frontend/loading_screen.h"
#include "frontend/level_up_screen.h"
#include "frontend/main_menu.h"
#include "frontend/map_between_level.h"
#include "frontend/market_screen.h"
#include "frontend/menu_dialog.h"
#include "frontend/power_up_screen.h"
#include "frontend/ui_menu_controller.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/music_playlist.h"
#include "minigames/hidden_picture_game.h"
#include "minigames/hidden_picture_result.h"
#include "minigames/mini_game_window.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Each loop turn moves the virtual clock by eight logic steps: the game runs
// every step, but draws one frame a turn.
constexpr int kTurnMs = 8 * FRAME_STEP_MS;
constexpr int kGiveUpTurns = 39 * 60000 / kTurnMs;  // a minute of virtual time a day is plenty
constexpr int kBonusGames = 9;

// What the player did and saw, day by day.
struct sDay {
    int level = 0;         // g_progress.level when the day ran
    int result = 0;        // the result screen's StageWin
    int earned = 0, total = 0;  // its day's cash and running score
    int bonusScore = 0;    // what the bonus game before the day added
    int curLevel = 0;      // CUR_LEVEL then
    int episode = 0;       // the level controller's episode
    int episodeInit = 0;   // bInitEpisode_<ee> of that episode then
    bool missing = false;  // something bought before it was not owned
    std::string missingName;
    std::string notNew;  // a market purchase of the visit before that loaded as not new
};

struct sBonusGame {
    int level, found, objects;
    bool won;
};

struct sRun {
    int turns = 0;
    int wait = 0;  // turns to leave the screen alone after an action
    std::string lastTop;
    int topSince = 0;   // the turn the screen on top came up
    std::string stuck;  // the screen on top when the run gave up
    uint64_t loadingSkippedFor = 0;

    std::vector<int> comics;  // comic numbers in the order shown
    bool firstComicSkipped = false;
    bool endingShown = false;
    bool menuAfterEnding = false;

    std::vector<sDay> days;
    bool dayStarted = false;  // the running day has been recorded
    bool wordTyped = false;
    bool resultSeen = false;  // the running day's result has been recorded

    std::vector<sBonusGame> bonusGames;
    int bonusSince = -1;  // topSince of the game being recorded
    bool bonusWon = false;
    int bonusScore = 0;  // the latest bonus game's score, for the next day

    // Bought and expected owned: upgrades for good, the market's items for
    // the episode, a new animal on the next day (it grows up later).
    std::set<std::string> owned, episodeOwned, nextDayOwned;
    int episodeOfOwned = 1;
    std::vector<std::string> bought;  // everything, in order
    int animalsBought = 0;
    int marketBuys = 0;
    int marketVisit = -1;  // topSince of the market being visited
    bool marketBought = false;
    std::string lastMarketBuy;  // the visit before the running day's, "" none
    std::string notNew;         // found not new when the level had loaded
    int newChecked = -1;        // topSince of the loading screen checked
};
sRun s_run;

// Leaves the screens alone for a while after an action.
void Wait(int ms) { s_run.wait = ms / kTurnMs; }

UIWnd* Controller() { return g_appRoot ? g_appRoot->FindChild("CONTROLLER") : nullptr; }

UIWnd* Top() {
    UIWnd* c = Controller();
    const int n = c ? c->GetChildCount() : 0;
    return n > 0 ? c->children[n - 1] : nullptr;
}

void Push(uint32_t message, uintptr_t w, intptr_t l) { platHeadlessPushEvent(PlatEvent{message, w, l}); }

void MoveTo(int x, int y) { Push(PLATMSG_MOUSEMOVE, 0, platPackXY(x, y)); }

void Click(int x, int y) {
    MoveTo(x, y);
    Push(PLATMSG_LBUTTONDOWN, PLATMK_LBUTTON, platPackXY(x, y));
    Push(PLATMSG_LBUTTONUP, 0, platPackXY(x, y));
}

// Clicks the middle of a widget; false when there is none to click.
bool ClickWidget(UIWnd* w) {
    if (!w || w->IsHidden() || w->state == 0) return false;
    Click(w->x + std::abs((int)w->xs) / 2, w->y + std::abs((int)w->ys) / 2);
    return true;
}

bool ClickChild(UIWnd* screen, const char* name) { return screen && ClickWidget(screen->FindChild(name)); }

// A key as a keyboard sends it: down, its control character, up.
void Key(uint32_t vk) {
    Push(PLATMSG_KEYDOWN, vk, 1);
    if (vk == PLATVK_RETURN || vk == PLATVK_ESCAPE) Push(PLATMSG_CHAR, vk, 1);
    Push(PLATMSG_KEYUP, vk, (intptr_t)(uint32_t)0xC0000001u);
}

void Type(const char* text) {
    for (const char* p = text; *p; ++p) Push(PLATMSG_CHAR, (uintptr_t)(uint8_t)*p, 1);
}

int ProfileInt(const char* key, const char* sub) {
    int32_t v = 0;
    profileGetInt(key, sub, &v, -1048575, 1048575, 0);
    return v;
}

// ---------------------------------------------------------------- the screens

void OnMap(CMapBetweenLevel* m) {
    sRun& r = s_run;
    if (m->fadeState != 1 || m->closing) return;
    if (m->revealState == 7) {
        // The new animal's popup: OK buys it.
        if (ClickWidget(m->okButton)) {
            r.bought.push_back(m->animals[m->newAnimal].type);
            r.nextDayOwned.insert(m->animals[m->newAnimal].type);
            r.animalsBought += 1;
            Wait(250);
        }
        return;
    }
    if (m->revealState != 0 || !m->choiceOpen) return;
    if (ClickChild(m, "resume")) Wait(250);
}

void OnMarket(UIMenuMarket* m) {
    sRun& r = s_run;
    if (m->state != UIMenuMarket::STATE_ACTIVE) return;
    if (r.marketVisit != r.topSince) {
        r.marketVisit = r.topSince;
        r.marketBought = false;
    }
    if (!r.marketBought) {
        // The item that is due, else the first one there is money for.
        MarketItem* want = m->mandatory;
        for (int32_t i = 0; !want && i < m->items.count; ++i)
            if (!m->IsLocked(m->items[i])) want = m->items[i];
        if (want) {
            int at = -1;
            for (int32_t i = 0; i < m->items.count; ++i)
                if (m->items[i] == want) at = i;
            if (at < m->scrollOffset) {
                ClickChild(m, "LBUTTON");
            } else if (at >= m->scrollOffset + MARKET_CELLS) {
                ClickChild(m, "RBUTTON");
            } else if (m->selected != want) {
                const int k = at - m->scrollOffset;
                Click(83 + 104 * k + 40, 484 + 40);
            } else {
                const std::string name = want->type;
                if (ClickChild(m, "BUY")) {
                    r.lastMarketBuy = name;
                    r.bought.push_back(name);
                    r.episodeOwned.insert(name);
                    r.marketBuys += 1;
                    r.marketBought = true;
                }
            }
            Wait(100);
            return;
        }
        r.marketBought = true;  // nothing to buy on this visit
    }
    if (m->mandatory) return;  // PLAY waits for the purchase
    if (ClickChild(m, "PLAY")) Wait(250);
}

void OnHiddenPicture(cHiddenPictureGame* g) {
    sRun& r = s_run;
    if (r.bonusSince != r.topSince) {
        r.bonusSince = r.topSince;
        r.bonusWon = false;
    }
    if (g->state == HP_STATE_WON) r.bonusWon = true;
    if (g->state == HP_STATE_LOADING) {
        if (g->loaded) {
            Key(PLATVK_SPACE);
            Wait(500);
        }
        return;
    }
    if (g->state == HP_STATE_PLAY) {
        for (HiddenObject* o : g->objects) {
            if (o->state != HP_OBJECT_HIDDEN) continue;
            const int w = o->picture ? o->picture->width : 0, h = o->picture ? o->picture->height : 0;
            Click(o->x + w / 2, o->y + h / 2);
            Wait(100);
            return;
        }
        return;
    }
    if (g->state == HP_STATE_RESULT && g->resultWnd) {
        if (r.bonusGames.empty() || r.bonusGames.back().level != g_progress.level) {
            r.bonusGames.push_back({g_progress.level, g->found, g->ObjectCount(), r.bonusWon});
            r.bonusScore = g->resultWnd->objectScore + g->resultWnd->timeScore;
        }
        if (ClickChild(g->resultWnd, "continue")) Wait(500);
    }
}

void OnPowerUp(CPowerUp* p) {
    if (p->manual) {
        if (ClickChild((UIWnd*)p->manual, "OK")) Wait(250);
        return;
    }
    if (p->overlayState == 2 || p->finished) return;
    if (!p->choiceMade) {
        for (const PowerUpItem& it : p->items) {
            if (it.state == POWER_UP_HOVERED) {
                Click(it.x + 10, it.y + 10);
                Wait(250);
                return;
            }
        }
        for (const PowerUpItem& it : p->items) {
            if (it.state == POWER_UP_AVAILABLE) {
                MoveTo(it.x + 10, it.y + 10);  // it follows the pointer once the pointer rests
                Wait(100);
                return;
            }
        }
    }
    if (ClickChild(p, "continue")) Wait(250);
}

void OnPowerUpDialog(UIWnd* d) {
    sRun& r = s_run;
    CPowerUp* p = dynamic_cast<CPowerUp*>(Controller()->FindChild("POWER_UP"));
    if (!ClickChild(d, "select")) return;
    if (p && p->chosenItem >= 0 && p->chosenItem < p->items.count) {
        r.bought.push_back(p->items[p->chosenItem].name);
        r.owned.insert(p->items[p->chosenItem].name);
    }
    Wait(250);
}

// A day has begun: what the profile says of it, and whether everything
// bought so far is still owned.
void RecordDay(CGame* g) {
    sRun& r = s_run;
    sDay d;
    d.level = g_progress.level;
    d.curLevel = ProfileInt("CUR", "LEVEL");
    d.episode = g->episode;
    char sub[8];
    std::snprintf(sub, sizeof(sub), "%02d", g->episode);
    d.episodeInit = ProfileInt("bInitEpisode", sub);
    if (g->episode != r.episodeOfOwned) {
        r.episodeOfOwned = g->episode;
        r.episodeOwned.clear();  // only the kept kind survives a new episode
    }
    for (const std::set<std::string>* names : {&r.owned, &r.episodeOwned, &r.nextDayOwned})
        for (const std::string& n : *names)
            if (!g_progress.IsPurchased(n.c_str())) {
                d.missing = true;
                d.missingName = n;
            }
    r.nextDayOwned.clear();
    d.notNew = r.notNew;
    r.notNew.clear();
    r.days.push_back(d);
}

void OnLevel(CGame* g) {
    sRun& r = s_run;
    if (g->dayPhase != DAY_RUNS || g->dayOver) return;
    if (!r.dayStarted) {
        r.dayStarted = true;
        r.wordTyped = false;
        r.resultSeen = false;
        RecordDay(g);
    }
    if (!r.wordTyped) {
        // Every third day with the expert result, the others with the goal.
        Type(g_progress.level % 3 == 0 ? "hopscarvy" : "hopscarve");
        r.wordTyped = true;
        Wait(250);
    }
}

void Act() {
    sRun& r = s_run;
    UIWnd* top = Top();
    if (!top) return;
    const std::string name = top->name;
    if (name != r.lastTop) {
        r.lastTop = name;
        r.topSince = r.turns;
    }
    const int onTopMs = (r.turns - r.topSince) * kTurnMs;  // how long the screen has been up
    if (name == "MENU_PLAYER_CR") {
        auto* d = dynamic_cast<UIMenuDialog*>(top);
        if (d && d->state == 1 && onTopMs >= 1000) {
            Type("Kim");
            Key(PLATVK_RETURN);
            Wait(1000);
        }
    } else if (name == "MENU_MAIN") {
        auto* m = dynamic_cast<UIMenuMain*>(top);
        if (!m || m->state != UIMenuMain::STATE_SHOWN) return;
        if (r.endingShown) {
            r.menuAfterEnding = true;
            appRequestQuit();
            return;
        }
        if (ClickChild(m, "mm_start")) Wait(1000);
    } else if (name == "MENU_SEL_DFCLTY") {
        auto* d = dynamic_cast<UIMenuDialog*>(top);
        if (d && d->state == 1 && ClickChild(d, "msd_ok")) Wait(1000);  // normal is chosen
    } else if (name == "MENU_COMICS") {
        auto* c = dynamic_cast<UIMenuComicsScreen*>(top);
        if (!c) return;
        if (onTopMs == 0) r.comics.push_back(c->comicNumber);
        if (c->comicNumber == COMICS_ENDING) r.endingShown = true;
        if (c->comicNumber == 1 && !r.firstComicSkipped && onTopMs >= 2000) {
            Key(PLATVK_ESCAPE);
            r.firstComicSkipped = true;
            Wait(250);
        } else if (c->comicNumber != 1 && c->animation && c->animation->IsWaiting()) {
            Key(PLATVK_RETURN);
            Wait(250);
        }
    } else if (name == "MAP_BETWEEN_LEVEL") {
        if (auto* m = dynamic_cast<CMapBetweenLevel*>(top)) OnMap(m);
    } else if (name == "Market") {
        if (auto* m = dynamic_cast<UIMenuMarket*>(top)) OnMarket(m);
    } else if (name == "HiddenPict_Game") {
        if (auto* g = dynamic_cast<cHiddenPictureGame*>(top)) OnHiddenPicture(g);
    } else if (name == "POWER_UP") {
        if (auto* p = dynamic_cast<CPowerUp*>(top)) OnPowerUp(p);
    } else if (name == "POWER_UP_DESC") {
        OnPowerUpDialog(top);
    } else if (name == "MENU_LOADING") {
        auto* l = dynamic_cast<UIMenuLoadingScreen*>(top);
        r.dayStarted = false;
        if (l && g_game && g_game->levelRunning && r.newChecked != r.topSince) {
            // The level has loaded: the market's purchase blinks as new.
            r.newChecked = r.topSince;
            for (const PurchaseRecord& p : g_progress.purchases)
                if (p.name == r.lastMarketBuy && p.isNew != 1) r.notNew = p.name;
            r.lastMarketBuy.clear();
        }
        if (l && g_game && g_game->levelRunning && !l->leaving) {
            Key(PLATVK_SPACE);
            Wait(250);
        }
    } else if (name == "MENU_LEVELUP") {
        auto* u = dynamic_cast<UIMenuLevelUp*>(top);
        if (u && !r.resultSeen && !r.days.empty()) {
            r.resultSeen = true;
            sDay& d = r.days.back();
            d.result = u->result;
            d.earned = u->earned;
            d.total = u->total;
            d.bonusScore = r.bonusScore;
            r.bonusScore = 0;
        }
        if (u && u->state == UIMenuLevelUp::STATE_COUNT && onTopMs >= 2500 && ClickChild(u, "lum_continue"))
            Wait(500);
    } else if (g_game && top == g_game) {
        OnLevel(g_game);
    }
}

void OnTurn() {
    sRun& r = s_run;
    ++r.turns;
    platHeadlessAdvance(kTurnMs);
    if (r.turns > kGiveUpTurns) {
        r.stuck = Top() ? Top()->name : "(none)";
        appRequestQuit();
        return;
    }
    // The loading's minimum time passes at once.
    if (g_game && g_game->loadStep == 9 && g_game->minTimeCountdown == -1 && r.loadingSkippedFor != g_game->loadStartMs) {
        r.loadingSkippedFor = g_game->loadStartMs;
        platHeadlessAdvance(GAME_MIN_LOADING_MS);
    }
    if (r.wait > 0) {
        --r.wait;
        return;
    }
    Act();
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log's own header lines aside, every line is a complaint.
std::vector<std::string> LogComplaints(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(ReadText(p));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line.rfind("-------------------", 0) != 0) out.push_back(line);
    return out;
}

}  // namespace

TEST(CampaignE2E, ANewPlayerPlaysAllThirtyNineDaysToTheEnd) {
    const fs::path sample = PARKGAME_SAMPLE_OUT;
    ASSERT_TRUE(fs::is_directory(sample / "data")) << "the sample game is not built";
    const fs::path game = fs::current_path() / "game";
    std::error_code ec;
    fs::remove_all(game, ec);
    fs::create_directories(game);
    fs::copy_file(sample / "game.ini", game / "game.ini", fs::copy_options::overwrite_existing);
    fs::create_directory_symlink(sample / "data", game / "data", ec);
    const fs::path user = fs::current_path() / "userdata";
    fs::remove_all(user, ec);  // a new player on a first run
    setenv(PLAT_USER_DIR_ENV, user.c_str(), 1);
    fs::current_path(game);
    logClose();

    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    platHeadlessClearMessageBoxes();
    InitMusicPlaylist();
    MiniGamesRegister();
    appSetControllerFactory(uiCreateMenuController);
    appSetTurnHook(OnTurn);
    EXPECT_EQ(appMain(), 0);
    appSetTurnHook(nullptr);
    appSetControllerFactory(nullptr);
    const int boxes = platHeadlessMessageBoxCount();
    std::vector<std::string> boxTexts;
    for (int i = 0; i < boxes; ++i) {
        const char* text = nullptr;
        const char* caption = nullptr;
        if (platHeadlessMessageBox(i, &text, &caption)) boxTexts.push_back(std::string(caption) + ": " + text);
    }

    // The bonus levels as the episode maps name them.
    std::vector<int> bonusLevels;
    for (int level = 1; level <= 39; ++level) {
        const std::string map = "data/Episodes/e" + std::to_string(level <= 13 ? 1 : level <= 26 ? 2 : 3) + "/map-mode0.ini";
        char key[16];
        std::snprintf(key, sizeof(key), "level%02d", level);
        if (iniGetInt(map.c_str(), "HiddenPictureGame", key, 0) != 0) bonusLevels.push_back(level);
    }
    // The profile as the run left it.
    profileSelectPlayer("Kim");
    std::vector<int> passedGames, passedPowerUps;
    for (int level = 1; level <= 39; ++level) {
        if (ProgressReadLevelInt(level, "PassHiddenPictureGames", 0) == 1) passedGames.push_back(level);
        if (ProgressReadLevelInt(level, "PassPowerUp", 0) == 1) passedPowerUps.push_back(level);
    }
    const int finalLevel = ProfileInt("CUR", "LEVEL");
    platReleaseSingleInstance();
    platShutdown();
    FreeMusicPlaylist();
    fs::current_path(game.parent_path());
    const sRun& r = s_run;
    const double virtualSeconds = r.turns * kTurnMs / 1000.0;
    RecordProperty("virtual_seconds", std::to_string((int)virtualSeconds));

    ASSERT_TRUE(r.stuck.empty()) << "gave up after " << virtualSeconds << " s on " << r.stuck << " with "
                                 << r.days.size() << " days played";
    EXPECT_TRUE(boxTexts.empty()) << boxTexts.front();
    const std::vector<std::string> log = LogComplaints(game / "gerr.log");
    EXPECT_TRUE(log.empty()) << log.size() << " log lines, the first: " << log.front();

    // The comics: the first (skipped), one at each later episode, the ending.
    EXPECT_EQ(r.comics, (std::vector<int>{1, 2, 3, COMICS_ENDING}));
    EXPECT_TRUE(r.menuAfterEnding);
    EXPECT_EQ(finalLevel, 40);

    // Every day once, in order, each the level the profile names; each
    // episode started on its first day.
    ASSERT_EQ(r.days.size(), 39u);
    for (int i = 0; i < 39; ++i) {
        const sDay& d = r.days[(size_t)i];
        SCOPED_TRACE("day " + std::to_string(i + 1));
        EXPECT_EQ(d.level, i + 1);
        EXPECT_EQ(d.curLevel, i + 1);
        EXPECT_EQ(d.episode, i < 13 ? 1 : i < 26 ? 2 : 3);
        EXPECT_EQ(d.episodeInit, 1);
        EXPECT_FALSE(d.missing) << d.missingName << " is no longer owned";
        EXPECT_EQ(d.notNew, "") << "loaded as not new";
        EXPECT_EQ(d.result, (i + 1) % 3 == 0 ? 2 : 1);
        // The running score: the day before's, the bonus game's, the day's cash.
        const int before = i == 0 ? 0 : r.days[(size_t)i - 1].total;
        EXPECT_EQ(d.total, before + d.bonusScore + d.earned);
    }

    // The nine bonus games, each played to its end with every object found,
    // and the power-up board after each.
    ASSERT_EQ(bonusLevels.size(), (size_t)kBonusGames);
    EXPECT_EQ(passedGames, bonusLevels);
    ASSERT_EQ(r.bonusGames.size(), (size_t)kBonusGames);
    for (size_t i = 0; i < r.bonusGames.size(); ++i) {
        const sBonusGame& b = r.bonusGames[i];
        SCOPED_TRACE("bonus game before day " + std::to_string(b.level));
        EXPECT_EQ(b.level, bonusLevels[i]);
        EXPECT_TRUE(b.won);
        EXPECT_GE(b.objects, 6);
        EXPECT_EQ(b.found, b.objects);
        EXPECT_GT(r.days[(size_t)b.level - 1].bonusScore, 100 * b.objects);
    }
    EXPECT_EQ(passedPowerUps, bonusLevels);
    EXPECT_EQ(r.owned.size(), (size_t)kBonusGames) << "one upgrade a board";

    // Purchases: the map's new animals and the market's items.
    EXPECT_GT(r.animalsBought, 0);
    EXPECT_GT(r.marketBuys, 0);
    std::string all;
    for (const std::string& b : r.bought) all += b + " ";
    RecordProperty("bought", all);
    std::printf("campaign: %.0f s of virtual time, %d turns; %d animals, %d market items, %zu upgrades\n",
                virtualSeconds, r.turns, r.animalsBought, r.marketBuys, r.owned.size());
}
