// The whole game in this process, headless, on the sample game: once the
// main menu has faded in, the menu music plays and what the virtual audio
// device mixed is real sound, not silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/snd/snd_sound.h"
#include "frontend/main_menu.h"
#include "frontend/ui_menu_controller.h"
#include "game/music_playlist.h"
#include "platform/mixer.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr int kListenMs = 4000;
constexpr int kGiveUpMs = 120000;  // virtual time to reach the menu

struct sRun {
    int turns = 0;
    int dialogAtTurn = -1;  // the first run's player dialog came up
    bool typed = false;
    int menuAtTurn = -1;  // the turn the menu had faded in
    std::string music;    // the track playing then
    bool musicPlaying = false;
};
sRun s_run;

UIWnd* screen(const char* name) {
    UIWnd* controller = g_appRoot ? g_appRoot->FindChild("CONTROLLER") : nullptr;
    return controller ? controller->FindChild(name) : nullptr;
}

UIMenuMain* shownMenu() {
    UIMenuMain* menu = dynamic_cast<UIMenuMain*>(screen("MENU_MAIN"));
    return menu && menu->state == UIMenuMain::STATE_SHOWN ? menu : nullptr;
}

// Once per loop turn, before the frame: the clock moves one step; on the
// first run the player types a name into the creation dialog; the run
// ends a few seconds after the menu has shown.
void onTurn() {
    sRun& r = s_run;
    ++r.turns;
    if (r.dialogAtTurn < 0 && screen("MENU_PLAYER_CR")) r.dialogAtTurn = r.turns;
    if (!r.typed && r.dialogAtTurn >= 0 && r.turns - r.dialogAtTurn >= 80) {
        for (char16_t c : u"Kim\r")
            if (c) platHeadlessPushEvent(PlatEvent{PLATMSG_CHAR, (uintptr_t)c, 1});
        r.typed = true;
    }
    if (r.menuAtTurn < 0 && shownMenu()) {
        r.menuAtTurn = r.turns;
        r.musicPlaying = sndIsMusicPlaying() != 0;
        r.music = r.musicPlaying ? sndGetName(g_music) : "";
        mixHeadlessCapture((uint32_t)(kListenMs * (MIX_RATE / 1000)));
    }
    const bool heardEnough = r.menuAtTurn >= 0 && (r.turns - r.menuAtTurn) * FRAME_STEP_MS >= kListenMs;
    if (heardEnough || r.turns * FRAME_STEP_MS > kGiveUpMs) {
        appRequestQuit();
        return;
    }
    platHeadlessAdvance(FRAME_STEP_MS);
}

}  // namespace

TEST(AudioE2E, MainMenuMusicIsHeard) {
    const fs::path sample = PARKGAME_SAMPLE_OUT;
    if (!fs::exists(sample / "data/snd/music/menu.ogg"))
        GTEST_SKIP() << "the sample game has no music (built without a Vorbis encoder)";
    const fs::path game = fs::current_path() / "game";
    fs::create_directories(game);
    fs::copy_file(sample / "game.ini", game / "game.ini", fs::copy_options::overwrite_existing);
    std::error_code ec;
    fs::create_directory_symlink(sample / "data", game / "data", ec);
    ASSERT_TRUE(fs::exists(game / "data/snd/music.ini"));
    fs::current_path(game);

    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    mixHeadlessCapture(0);
    InitMusicPlaylist();
    appSetControllerFactory(uiCreateMenuController);
    appSetTurnHook(onTurn);
    EXPECT_EQ(appMain(), 0);
    appSetTurnHook(nullptr);
    appSetControllerFactory(nullptr);

    uint32_t frames = 0;
    const int16_t* pcm = mixHeadlessCaptured(&frames);
    const std::vector<int16_t> heard(pcm, pcm + 2 * (size_t)frames);
    mixHeadlessCapture(0);
    platReleaseSingleInstance();
    platShutdown();

    ASSERT_GE(s_run.menuAtTurn, 0) << "the main menu never faded in";
    EXPECT_TRUE(s_run.musicPlaying);
    EXPECT_EQ(s_run.music, "music_menu");
    EXPECT_STREQ(g_musicPlaylist.current, "music_menu");
    EXPECT_EQ(g_musicPlaylist.active, 1);
    EXPECT_EQ(g_musicPlaylist.playlistMode, 0);
    FreeMusicPlaylist();

    ASSERT_EQ(frames, (uint32_t)(kListenMs * (MIX_RATE / 1000)));
    // Every quarter second of both channels carries sound: the track plays
    // on, it does not just start and stop.
    const size_t window = MIX_RATE / 4;
    for (size_t start = 0; start + window <= frames; start += window) {
        double energy[2] = {0, 0};
        for (size_t i = start; i < start + window; ++i)
            for (int c = 0; c < 2; ++c) energy[c] += (double)heard[2 * i + c] * heard[2 * i + c];
        for (int c = 0; c < 2; ++c) {
            const double rms = std::sqrt(energy[c] / (double)window);
            EXPECT_GT(rms, 300.0) << "channel " << c << " near silent at " << start * 1000 / MIX_RATE << " ms";
        }
    }
}
