// The real program, headless, on the sample game: a first run types a
// name, reaches the main menu, turns the music down in the options and
// quits through the exit confirmation and the end-game screen; a second
// run finds the player and the volume.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The keys of one section of an ini file, enough for layout files.
std::map<std::string, std::string> Section(const fs::path& file, const std::string& name) {
    std::map<std::string, std::string> keys;
    std::istringstream in(ReadText(file));
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            const size_t end = line.find(']');
            inside = end != std::string::npos && line.substr(1, end - 1) == name;
            continue;
        }
        const size_t eq = line.find('=');
        if (inside && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// RGB bytes of a picture file, 3 per pixel; empty when it does not read.
std::vector<uint8_t> ReadPng(const fs::path& p, int* w, int* h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.c_str())) return {};
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
    *w = (int)img.width;
    *h = (int)img.height;
    return px;
}

std::vector<uint8_t> ReadJpeg(const fs::path& p, int* w, int* h) {
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return {};
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *w = (int)cinfo.output_width;
    *h = (int)cinfo.output_height;
    std::vector<uint8_t> px((size_t)*w * *h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = px.data() + (size_t)cinfo.output_scanline * *w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return px;
}

struct Point {
    int x, y;
};

// A point well inside a widget of a layout file.
Point Inside(const fs::path& file, const std::string& section) {
    auto k = Section(file, section);
    EXPECT_FALSE(k.empty()) << section << " in " << file;
    const int x = std::atoi(k["x"].c_str()), y = std::atoi(k["y"].c_str());
    const int xs = k.count("xs") ? std::atoi(k["xs"].c_str()) : 0;
    const int ys = k.count("ys") ? std::atoi(k["ys"].c_str()) : 0;
    return {xs > 0 ? x + xs / 2 : x + 8, ys > 0 ? y + ys / 2 : y + 8};
}

class FirstRun : public ::testing::Test {
protected:
    fs::path sample = fs::path(PARKGAME_SAMPLE_OUT);
    fs::path game = fs::current_path() / "game";
    fs::path user;

    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(sample / "data")) << "the sample game is not built";
        fs::create_directories(game);
        fs::create_symlink(sample / "data", game / "data");
        fs::copy_file(sample / "game.ini", game / "game.ini");
        user = fs::current_path() / "userdata";
        setenv("PARKGAME_USER_DATA", user.c_str(), 1);
    }

    // Runs the program; returns its exit status.
    int Run(const std::string& script, long frames, const std::string& screenshot = "") {
        const fs::path input = fs::current_path() / "input.txt";
        std::ofstream(input, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> args = {"--dir", game.string(), "--input", input.string(), "--frames",
                                         std::to_string(frames)};
        if (!screenshot.empty()) {
            args.push_back("--screenshot");
            args.push_back(screenshot);
        }
        return RunHeadlessGame(args);
    }

    // The last frame shown is the closing picture of the end-game screen.
    void ExpectClosingPicture(const fs::path& shot) {
        int w = 0, h = 0, jw = 0, jh = 0;
        const std::vector<uint8_t> frame = ReadPng(shot, &w, &h);
        const std::vector<uint8_t> closing = ReadJpeg(sample / "data/logo/endgame.jpg", &jw, &jh);
        ASSERT_FALSE(frame.empty());
        ASSERT_FALSE(closing.empty());
        ASSERT_EQ(w, 800);
        ASSERT_EQ(h, 600);
        ASSERT_GE(jw, 800);
        ASSERT_GE(jh, 600);
        // The 16-bit display rounds every channel: compare the mean distance.
        double diff = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 3; ++x)
                diff += std::abs((int)frame[(size_t)y * w * 3 + x] - (int)closing[(size_t)y * jw * 3 + x]);
        EXPECT_LT(diff / (w * h * 3), 8.0) << "the last frame is not the closing picture";
    }

    // The per-user folder the program made (one folder below the base).
    fs::path UserFolder() {
        for (const auto& e : fs::directory_iterator(user))
            if (e.is_directory()) return e.path();
        return {};
    }
};

TEST_F(FirstRun, NameOptionsExitAndASecondRunFindsThePlayer) {
    const fs::path menu = sample / "data/menu";
    fs::path mainIni = menu / "main.ini";
    if (!fs::exists(mainIni)) mainIni = menu / "mainmenu.ini";
    ASSERT_TRUE(fs::exists(mainIni)) << "the main menu's layout is missing";

    const Point create = Inside(menu / "player_create.ini", "mpc_create");
    const Point options = Inside(mainIni, "mm_options");
    const Point music = Inside(menu / "options.ini", "mo_music");
    const Point ok = Inside(menu / "options.ini", "mo_ok");
    const Point exitButton = Inside(mainIni, "mm_exit");
    const Point exitOk = Inside(menu / "exitconfirm.ini", "mec_ok");

    // Splash pictures and the preloading screen (which leaves by itself 7 s
    // after its bar is full) are over well before 40 s.
    std::ostringstream s;
    auto click = [&](long at, Point p) {
        s << "at " << at << " move " << p.x << " " << p.y << "\n";
        s << "at " << at + 50 << " click " << p.x << " " << p.y << "\n";
    };
    long t = 40000;
    s << "at " << t << " char Kim\n";
    click(t += 500, create);
    click(t += 3000, options);
    // Two steps to the left on the music slider: 1.0 -> 0.8.
    s << "at " << (t += 2000) << " move " << music.x << " " << music.y << "\n";
    for (int i = 0; i < 2; ++i) {
        s << "at " << (t += 300) << " key 37\n";
        s << "at " << (t += 50) << " keyup 37\n";
    }
    click(t += 1000, ok);
    click(t += 3000, exitButton);
    click(t += 1500, exitOk);
    s << "at " << (t += 1500) << " key 32\n";  // any key ends the end-game screen
    const long lastMs = t;
    // The cap is only a guard: the end-game screen quits the program, so
    // the last frame shown is the closing picture.
    const fs::path shot = fs::current_path() / "last.png";
    ASSERT_EQ(Run(s.str(), lastMs / 25 + 2000, shot.string()), 0);
    ExpectClosingPicture(shot);

    const fs::path folder = UserFolder();
    ASSERT_FALSE(folder.empty()) << "no per-user folder was made";
    const std::string profile = ReadText(folder / "profile.ini");
    EXPECT_NE(profile.find("[Kim]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Kim_MusicVolume=0.8"), std::string::npos) << profile;
    EXPECT_NE(profile.find("Kim_SoundVolume=1.0"), std::string::npos) << profile;
    EXPECT_NE(ReadText(folder / "game.ini").find("cur_player=Kim"), std::string::npos);
    EXPECT_NE(ReadText(folder / "scores.ini").find("name_10="), std::string::npos);  // default table

    // Second run: no input at all.  Had it not found the player, the
    // creation dialog would have cleared the current player.
    ASSERT_EQ(Run("", 40000 / 25), 0);
    const std::string again = ReadText(folder / "profile.ini");
    EXPECT_NE(again.find("Kim_MusicVolume=0.8"), std::string::npos) << again;
    EXPECT_NE(ReadText(folder / "game.ini").find("cur_player=Kim"), std::string::npos);
}

// A scripted click points where it clicks, as a real one does: no move
// is needed before it.
TEST_F(FirstRun, AClickWithoutAMoveLandsWhereItPoints) {
    const fs::path menu = sample / "data/menu";
    fs::path mainIni = menu / "main.ini";
    if (!fs::exists(mainIni)) mainIni = menu / "mainmenu.ini";
    const Point exitButton = Inside(mainIni, "mm_exit");
    const Point exitOk = Inside(menu / "exitconfirm.ini", "mec_ok");
    std::ostringstream s;
    long t = 40000;
    s << "at " << t << " char Kim\n";
    t += 500;
    s << "at " << t << " key 13\nat " << t + 50 << " keyup 13\n";
    s << "at " << (t += 3000) << " click " << exitButton.x << " " << exitButton.y << "\n";
    s << "at " << (t += 1500) << " click " << exitOk.x << " " << exitOk.y << "\n";
    s << "at " << (t += 1500) << " key 32\n";
    const fs::path shot = fs::current_path() / "clicked.png";
    ASSERT_EQ(Run(s.str(), t / 25 + 2000, shot.string()), 0);
    ExpectClosingPicture(shot);
}

}  // namespace
