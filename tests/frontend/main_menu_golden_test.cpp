// The main menu of the sample game after a fixed number of headless steps,
// compared pixel for pixel with tests/frontend/golden/main_menu.png (see
// golden_png.h for writing a new one).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "main_menu_test_util.h"
#include "tests/frontend/golden_png.h"

namespace {

using namespace mmtest;
using namespace goldentest;

constexpr int kSteps = 60;  // the fade from black (1000 ms) and half a second shown

class MainMenuGolden : public MenuTest {
protected:
    void SetUp() override {
        if (!fronttest::LinkSampleData()) GTEST_SKIP() << "the sample game is not built";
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

    const std::vector<uint16_t> frame = BackBuffer();
    root.RemoveChild(menu);

    bool updated = false;
    EXPECT_TRUE(MatchesGolden(PARKGAME_GOLDEN_DIR, "main_menu", frame, &updated));
    if (updated) GTEST_SKIP() << "golden frame written";
}

}  // namespace
