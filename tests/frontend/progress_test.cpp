// What the menus read of the player's progress: the name, the difficulty,
// the level and the tips.
#include <cstring>
#include <string>

#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "game/game_progress.h"
#include "tests/frontend/front_fixture.h"

using namespace fronttest;

namespace {

class Progress : public FrontTest {};

TEST_F(Progress, StartSelectsTheCurrentPlayerThenClearsLevelAndName) {
    MakePlayer("Ann");
    profileSetInt("CUR", "LEVEL", 12);
    StartProgram();
    g_progress.level = 5;
    g_progress.mode = 1;
    InitGameProgress();
    EXPECT_STREQ(g_currentPlayer, "Ann");  // the profile layer keeps the selection
    EXPECT_EQ(g_progress.level, 0);
    EXPECT_EQ(g_progress.mode, 0);
    EXPECT_STREQ(g_progress.playerName, "");
    g_progress.level = 9;
    g_progress.Reset();  // keeps the level, rereads the name
    EXPECT_EQ(g_progress.level, 9);
    EXPECT_STREQ(g_progress.playerName, "Ann");
}

TEST_F(Progress, TipsAreThePlayersOwnAndToggle) {
    MakePlayer("Bob");
    MakePlayer("Ann");
    EXPECT_EQ(g_progress.TipsEnabled(), 0);  // missing: off
    g_progress.SetTipsEnabled(1);
    EXPECT_EQ(g_progress.TipsEnabled(), 1);
    profileGameIniWriteString("main", "cur_player", "Bob");
    EXPECT_EQ(g_progress.TipsEnabled(), 0);
    EXPECT_STREQ(g_progress.playerName, "Bob");
}

TEST_F(Progress, MoreLevelsFollowTheStoredLevelAndItsResult) {
    struct Case {
        int level, stageWin, more;
    };
    const Case cases[] = {{1, 0, 1}, {38, 2, 1}, {39, 4, 1}, {39, 1, 0}, {39, 2, 0}, {40, 0, 0}};
    MakePlayer("Ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 10 + c.stageWin);
        profileSetInt("CUR", "LEVEL", c.level);
        g_progress.level = 0;
        g_progress.stageWin = c.stageWin;
        EXPECT_EQ(g_progress.HasMoreLevels(), c.more);
        EXPECT_EQ(g_progress.level, c.level);
    }
}

TEST_F(Progress, OverlongNameInGameIniNamesNoPlayer) {
    // game.ini is the user's to edit: a name that does not fit the field
    // would, cut, make a "ghost" player of its own.
    for (size_t n : {sizeof(g_progress.playerName), (size_t)1000, (size_t)20000}) {
        SCOPED_TRACE(n);
        const std::string huge(n, 'n');
        profileGameIniWriteString("main", "cur_player", huge.c_str());
        g_progress.Reset();
        EXPECT_STREQ(g_progress.playerName, "");
        char names[4096];
        iniGetSectionNames(profileIniPath(), names, sizeof(names));
        for (const char* p = names; *p; p += std::strlen(p) + 1) EXPECT_NE(p[0], 'n') << p;
    }
    const std::string longest(sizeof(g_progress.playerName) - 1, 'm');
    profileGameIniWriteString("main", "cur_player", longest.c_str());
    g_progress.Reset();
    EXPECT_EQ(std::string(g_progress.playerName), longest) << "a name that fits is kept whole";
}

}  // namespace
