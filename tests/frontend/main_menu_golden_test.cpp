// The main menu of the sample game after a fixed number of headless steps,
// compared pixel for pixel with tests/frontend/golden/main_menu.png.
//
// To write a new golden picture after an intended change of the menu or
// its data, point PARKGAME_UPDATE_GOLDEN at the folder to write it to:
//   PARKGAME_UPDATE_GOLDEN=$PWD/tests/frontend/golden ctest -R test_main_menu_golden
// A mismatch leaves the frame as main_menu_actual.png in the test's folder.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "main_menu_test_util.h"

namespace {

using namespace mmtest;

constexpr int kW = 800, kH = 600;
constexpr int kSteps = 60;  // the fade from black (1000 ms) and half a second shown

std::vector<uint8_t> ToRgb(const std::vector<uint16_t>& px) {
    std::vector<uint8_t> rgb(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) {
        const uint16_t v = px[i];
        const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        rgb[i * 3] = (uint8_t)((r << 3) | (r >> 2));
        rgb[i * 3 + 1] = (uint8_t)((g << 2) | (g >> 4));
        rgb[i * 3 + 2] = (uint8_t)((b << 3) | (b >> 2));
    }
    return rgb;
}

bool WritePng(const std::string& path, const std::vector<uint16_t>& px) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = kW;
    img.height = kH;
    img.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> rgb = ToRgb(px);
    return png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), kW * 3, nullptr) != 0;
}

// The golden picture back in RGB565 (its 8-bit channels are widened
// 5- and 6-bit values, so this is exact).
bool ReadPng(const std::string& path, std::vector<uint16_t>* px) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    if (img.width != (png_uint_32)kW || img.height != (png_uint_32)kH) {
        png_image_free(&img);
        return false;
    }
    std::vector<uint8_t> rgb((size_t)kW * kH * 3);
    if (!png_image_finish_read(&img, nullptr, rgb.data(), kW * 3, nullptr)) return false;
    px->resize((size_t)kW * kH);
    for (size_t i = 0; i < px->size(); ++i)
        (*px)[i] = (uint16_t)(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
    return true;
}

class MainMenuGolden : public MenuTest {
protected:
    void SetUp() override {
        const fs::path sample = fs::path(PARKGAME_SAMPLE_OUT) / "data";
        if (!fs::is_directory(sample)) GTEST_SKIP() << "the sample game is not built: " << sample;
        std::error_code ec;
        fs::remove_all("data", ec);
        fs::create_directories("data");
        for (const auto& e : fs::directory_iterator(sample))
            fs::create_symlink(e.path(), fs::path("data") / e.path().filename(), ec);
        MenuTest::SetUp();
    }
};

TEST_F(MainMenuGolden, FadedInMenuMatchesTheGoldenFrame) {
    MakePlayer("Anna");
    CommandSink root;
    UIMenuMain* menu = new UIMenuMain();
    root.AddChild(menu);
    menu->state = UIMenuMain::STATE_FADE_IN;
    menu->timerMs = 0;
    for (int i = 0; i < kSteps; ++i) {
        root.children[0]->Update(25);
        root.children[0]->Draw();
    }
    ASSERT_EQ(menu->state, UIMenuMain::STATE_SHOWN);
    EXPECT_EQ(std::u16string(menu->FindChild("welcome_str")->text), u"Welcome back, Anna");
    for (int i = 0; i < platHeadlessMessageBoxCount(); ++i) {
        const char* text = nullptr;
        const char* caption = nullptr;
        platHeadlessMessageBox(i, &text, &caption);
        ADD_FAILURE() << "message box: " << (caption ? caption : "") << ": " << (text ? text : "");
    }

    std::vector<uint16_t> frame((size_t)kW * kH);
    const int pitch = g_backBuffer->pitch / 2;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) frame[(size_t)y * kW + x] = g_backBuffer->pixels[y * pitch + x];
    root.RemoveChild(menu);

    if (const char* dir = std::getenv("PARKGAME_UPDATE_GOLDEN"); dir && dir[0]) {
        ASSERT_TRUE(WritePng(std::string(dir) + "/main_menu.png", frame));
        GTEST_SKIP() << "golden frame written to " << dir;
    }
    std::vector<uint16_t> golden;
    const std::string goldenPath = std::string(PARKGAME_GOLDEN_DIR) + "/main_menu.png";
    const bool haveGolden = ReadPng(goldenPath, &golden);
    int differing = 0, firstX = -1, firstY = -1;
    if (haveGolden)
        for (size_t i = 0; i < frame.size(); ++i)
            if (frame[i] != golden[i] && differing++ == 0) firstX = (int)(i % kW), firstY = (int)(i / kW);
    if (!haveGolden || differing) WritePng("main_menu_actual.png", frame);
    ASSERT_TRUE(haveGolden) << "no golden frame at " << goldenPath << "; see the top of this file";
    EXPECT_EQ(differing, 0) << "first difference at (" << firstX << ", " << firstY << "); the frame is in "
                            << (fs::current_path() / "main_menu_actual.png").string();
}

}  // namespace
