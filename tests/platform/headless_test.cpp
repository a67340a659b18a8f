// Headless backend: virtual clock, event script, boxes, frames, joystick.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

// Every test gets its own headless run, started before it and shut down after it, so clock, queue
// and records do not carry over.
class Headless : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS)); }
    void TearDown() override { platShutdown(); }

    // Takes what is due at the current virtual time. Events scheduled for later stay behind for a
    // drain after the next advance.
    static std::vector<PlatEvent> drain() {
        std::vector<PlatEvent> out;
        PlatEvent ev;
        while (platPollEvent(&ev)) out.push_back(ev);
        return out;
    }
    // The tests tell events apart by wParam alone, often a letter, so the last field is left at
    // zero.
    static PlatEvent ev(uint32_t msg, uintptr_t w) { return PlatEvent{msg, w, 0}; }
};

TEST_F(Headless, ClockMovesOnlyWhenTold) {
    EXPECT_EQ(platMilliseconds(), 0u);
    EXPECT_EQ(platMilliseconds(), 0u);
    platHeadlessAdvance(25);
    EXPECT_EQ(platMilliseconds(), 25u);
    // A sleep does not wait; it moves the virtual clock by its length, here from 25 to 35.
    platSleep(10);
    EXPECT_EQ(platMilliseconds(), 35u);
    platSleep(-5);  // a negative sleep is no time at all
    EXPECT_EQ(platMilliseconds(), 35u);
    platWaitEvent(-1);  // never blocks here
    EXPECT_EQ(platMilliseconds(), 35u);
    // A new run starts from zero again.
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    // Starting again without a shutdown in between is allowed and sets the clock back.
    EXPECT_EQ(platMilliseconds(), 0u);
}

TEST_F(Headless, ScheduledEventsComeAtTheirTimeInOrder) {
    // Scheduled out of time order on purpose. B and C share time 20 and must come out in the order
    // they were scheduled.
    platHeadlessScheduleEvent(50, ev(PLATMSG_KEYDOWN, 'A'));
    platHeadlessScheduleEvent(20, ev(PLATMSG_KEYDOWN, 'B'));
    platHeadlessScheduleEvent(20, ev(PLATMSG_KEYDOWN, 'C'));
    platHeadlessScheduleEvent(0, ev(PLATMSG_KEYDOWN, 'D'));  // due already

    // The advances add up to the times 0, 19, 20, 49, 50 and 150. Each event must be absent one
    // millisecond early, present on time and gone afterwards.
    struct Step {
        uint32_t advance;
        const char* expect;
    } steps[] = {{0, "D"}, {19, ""}, {1, "BC"}, {29, ""}, {1, "A"}, {100, ""}};
    for (const Step& s : steps) {
        platHeadlessAdvance(s.advance);
        std::string got;
        for (const PlatEvent& e : drain()) got += (char)e.wParam;
        EXPECT_EQ(got, s.expect) << "at " << platMilliseconds();
    }
}

// The scripted-input call goes on the virtual clock headless; without a
// backend it schedules nothing a later run could see.
TEST_F(Headless, ScheduledEventsOfAScriptGoOnTheVirtualClock) {
    // One event goes in through the general call and one through the headless call, both for time
    // 30. Coming out as "SH" shows that they share one schedule and keep the order of the calls.
    platScheduleEvent(30, ev(PLATMSG_KEYDOWN, 'S'));
    platHeadlessScheduleEvent(30, ev(PLATMSG_KEYDOWN, 'H'));
    platHeadlessAdvance(29);
    EXPECT_TRUE(drain().empty());
    platHeadlessAdvance(1);
    std::string got;
    for (const PlatEvent& e : drain()) got += (char)e.wParam;
    EXPECT_EQ(got, "SH");

    platShutdown();
    // Time 0 is due at once, so if the event were kept while no backend runs, the advance in the
    // next run would deliver it.
    platScheduleEvent(0, ev(PLATMSG_KEYDOWN, 'X'));
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    platHeadlessAdvance(10);
    EXPECT_TRUE(drain().empty());
}

TEST_F(Headless, PushedAndReleasedEventsKeepArrivalOrder) {
    // Scheduled first, but it joins the queue only when the clock reaches 10. By then '1' is
    // already waiting, and '3' is pushed after it.
    platHeadlessScheduleEvent(10, ev(PLATMSG_KEYDOWN, '2'));
    platHeadlessPushEvent(ev(PLATMSG_KEYDOWN, '1'));
    platHeadlessAdvance(10);
    platHeadlessPushEvent(ev(PLATMSG_KEYDOWN, '3'));
    std::string got;
    for (const PlatEvent& e : drain()) got += (char)e.wParam;
    EXPECT_EQ(got, "123");
}

TEST_F(Headless, EventsAreDroppedByANewRun) {
    platHeadlessPushEvent(ev(PLATMSG_CLOSE, 0));
    // One event is waiting in the queue and one is still on the schedule, and the new start has to
    // drop both. The advance to 10 goes past the scheduled time.
    platHeadlessScheduleEvent(5, ev(PLATMSG_CLOSE, 0));
    ASSERT_TRUE(platInit(PLAT_BACKEND_HEADLESS));
    platHeadlessAdvance(10);
    EXPECT_TRUE(drain().empty());
}

TEST(PackXY, SignedSixteenBitPositions) {
    // The low 16 bits hold x and the high 16 bits hold y: 800 is 0x0320 and 600 is 0x0258, which
    // gives 0x02580320. A negative x must not spill into the upper half, so (-1, 2) is 0x0002FFFF.
    struct Case {
        int x, y;
        uint32_t packed;
    } cases[] = {
        {0, 0, 0x00000000u},       {800, 600, 0x02580320u},     {-1, 2, 0x0002FFFFu},
        {3, -1, 0xFFFF0003u},      {-1, -1, 0xFFFFFFFFu},       {-32768, 32767, 0x7FFF8000u},
    };
    for (const Case& c : cases) {
        // With a 64-bit intptr_t the value must not be sign-extended: 0xFFFF0003 has its top bit
        // set and still has to be positive.
        const intptr_t l = platPackXY(c.x, c.y);
        EXPECT_EQ((uint32_t)l, c.packed) << c.x << "," << c.y;
        EXPECT_GE(l, 0) << "packed value is the unsigned 32-bit pattern";
        // Unpacking restores the sign of each half, so 0xFFFF comes back as -1 and not as 65535.
        EXPECT_EQ(platUnpackX(l), c.x);
        EXPECT_EQ(platUnpackY(l), c.y);
    }
}

TEST_F(Headless, MessageBoxesAreRecordedEveryTime) {
    int hookCalls = 0;
    // The hook is a lambda without captures, so it reaches the local counter through this static
    // pointer.
    static int* s_calls;
    s_calls = &hookCalls;
    platSetMessageBoxRepeatHook([](const char*, const char*) { ++*s_calls; });
    EXPECT_EQ(platMessageBox("Window did't create!", "You should put GAME.INI into the projects directory", 0), PLATMB_OK);
    EXPECT_EQ(platMessageBox("Window did't create!", "You should put GAME.INI into the projects directory", 0), PLATMB_OK);
    EXPECT_EQ(platMessageBox(nullptr, "cap", 0), PLATMB_OK);
    // Taken out before the test ends, since the hook would otherwise count through a pointer to a
    // local that is gone.
    platSetMessageBoxRepeatHook(nullptr);

    ASSERT_EQ(platHeadlessMessageBoxCount(), 3);
    EXPECT_EQ(hookCalls, 0) << "headless records repeats instead of hiding them";
    const char *t = nullptr, *c = nullptr;
    ASSERT_TRUE(platHeadlessMessageBox(1, &t, &c));
    EXPECT_STREQ(t, "Window did't create!");
    EXPECT_STREQ(c, "You should put GAME.INI into the projects directory");
    ASSERT_TRUE(platHeadlessMessageBox(2, &t, &c));
    // The box with a null text was recorded like the others, with an empty string in place of the
    // null.
    EXPECT_STREQ(t, "");
    // Three boxes have the indexes 0 to 2, so 3 and -1 are both refused.
    EXPECT_FALSE(platHeadlessMessageBox(3, &t, &c));
    EXPECT_FALSE(platHeadlessMessageBox(-1, &t, &c));
    platHeadlessClearMessageBoxes();
    EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
}

TEST_F(Headless, EachDistinctBoxIsPrintedOnceOnStandardError) {
    // Nobody looks at a headless run's boxes: broken data must still say so.
    testing::internal::CaptureStderr();
    // The second call repeats the first and prints nothing. The third has the same caption but
    // another text, so it counts as a different box.
    platMessageBox("headless-echo: Font not found!", "menu.tga", 0);
    platMessageBox("headless-echo: Font not found!", "menu.tga", 0);
    platMessageBox("headless-echo: file not found", "menu.tga", 0);
    platMessageBox("headless-echo: \xe9t\xe9", "caption", 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // Each line is the caption, a colon and the text. The Latin-1 byte E9 comes out as the two
    // UTF-8 bytes C3 A9.
    EXPECT_EQ(err,
              "menu.tga: headless-echo: Font not found!\n"
              "menu.tga: headless-echo: file not found\n"
              "caption: headless-echo: \xc3\xa9t\xc3\xa9\n");
    EXPECT_EQ(platHeadlessMessageBoxCount(), 4) << "the record still keeps every box";
    platHeadlessClearMessageBoxes();
}

TEST(MessageBoxOutsideHeadless, SameBoxShownOnceRepeatsGoToTheHook) {
    // Without a started backend the box goes to stderr, but the once-per-run
    // rule is the same as with a real window.
    platShutdown();
    // Static so that the lambda without captures can reach it. It outlives the test, hence the
    // clear before use.
    static std::vector<std::string> s_repeats;
    s_repeats.clear();
    platSetMessageBoxRepeatHook([](const char* t, const char* c) { s_repeats.push_back(std::string(c) + "|" + t); });
    platMessageBox("plat-once-text", "plat-once-caption", 0);
    platMessageBox("plat-once-text", "plat-once-caption", 0);
    platMessageBox("plat-once-text", "other caption", 0);
    platMessageBox("plat-once-text", "plat-once-caption", 0);
    platSetMessageBoxRepeatHook(nullptr);
    // Of the four calls only the second and the fourth repeat an earlier box. The third differs in
    // its caption, and caption and text together make up a box.
    EXPECT_EQ(s_repeats, (std::vector<std::string>{"plat-once-caption|plat-once-text", "plat-once-caption|plat-once-text"}));
}

TEST(BoxText, Latin1BytesBecomeTheirCharacters) {
    // Plain ASCII passes unchanged, while a byte from 0x80 up becomes two bytes of UTF-8. Nothing
    // is detected as UTF-8 already, so C3 A9 turns into four bytes.
    EXPECT_EQ(platBoxText("plain"), "plain");
    EXPECT_EQ(platBoxText("caf\xe9"), "caf\xc3\xa9");  // Latin-1 e acute
    // Bytes that look like UTF-8 are still one character each.
    EXPECT_EQ(platBoxText("\xc3\xa9"), "\xc3\x83\xc2\xa9");
    EXPECT_EQ(platBoxText(nullptr), "");
}

TEST_F(Headless, LastFrameIsACopyWithoutPitchPadding) {
    int w = -1, h = -1;
    // Before the first frame there is nothing to show, and the result is null.
    EXPECT_EQ(platHeadlessFrame(&w, &h), nullptr);
    // 3x2 pixels in rows of 4 (the last one padding).
    uint16_t src[8] = {1, 2, 3, 0xDEAD, 4, 5, 6, 0xBEEF};
    // The pitch is in bytes: 8 bytes are four 16-bit pixels, of which three are the picture.
    platPresent(src, 3, 2, 8);
    // Changed after the call, so the 1 expected below can only come from a copy.
    src[0] = 99;
    const uint16_t* f = platHeadlessFrame(&w, &h);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The rows follow each other directly, so six values are the whole frame and neither padding
    // value is among them.
    EXPECT_EQ(std::vector<uint16_t>(f, f + 6), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    // A frame that cannot be read whole is ignored.
    platPresent(src, 3, 2, 4);
    platPresent(nullptr, 3, 2, 8);
    f = platHeadlessFrame(&w, &h);
    // The first source pixel is 99 by now, so reading 1 shows that the earlier frame is still
    // there. A pitch of 4 bytes holds two pixels where three are needed.
    EXPECT_EQ(f[0], 1);
}

TEST_F(Headless, ScreenWindowAndActivation) {
    int w = 0, h = 0;
    // A new headless run reports 1024 by 768 until a test sets another size.
    platGetScreenSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    platHeadlessSetScreenSize(1920, 1080);
    platGetScreenSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);

    EXPECT_FALSE(platWindowExists());
    ASSERT_TRUE(platCreateWindow(u"Park", 10, 20, 800, 600, false));
    EXPECT_TRUE(platWindowExists());
    EXPECT_TRUE(platIsWindowActive());
    int x = 0, y = 0;
    platGetWindowPos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_TRUE(platSetWindowMode(800, 600, true));
    EXPECT_TRUE(platIsFullScreen());

    platMinimizeWindow();
    platMinimizeWindow();  // once minimised, nothing more happens
    // Two calls must give one pair of events: the size change first, then the loss of activation
    // with wParam 0.
    auto evs = drain();
    ASSERT_EQ(evs.size(), 2u);
    EXPECT_EQ(evs[0].message, PLATMSG_SIZE);
    EXPECT_EQ(evs[0].wParam, PLATSIZE_MINIMIZED);
    EXPECT_EQ(evs[1].message, PLATMSG_ACTIVATEAPP);
    EXPECT_EQ(evs[1].wParam, 0u);
    EXPECT_FALSE(platIsWindowActive());
    // Raising mirrors minimising: the restored size comes first, then activation with wParam 1.
    platRaiseWindow();
    evs = drain();
    ASSERT_EQ(evs.size(), 2u);
    EXPECT_EQ(evs[0].wParam, PLATSIZE_RESTORED);
    EXPECT_EQ(evs[1].message, PLATMSG_ACTIVATEAPP);
    EXPECT_EQ(evs[1].wParam, 1u);
    platDestroyWindow();
    EXPECT_FALSE(platWindowExists());
}

TEST_F(Headless, FakeJoystick) {
    PlatJoyState js{};
    PlatJoyCaps caps{};
    EXPECT_EQ(platJoystickCount(), 0);
    EXPECT_FALSE(platJoystickRead(0, &js));
    // Connects one joystick with the range 0 to 65535 on both axes. The state set next is what a
    // read returns, button bits included.
    platHeadlessSetJoystick(true, PlatJoyCaps{0, 65535, 0, 65535});
    platHeadlessSetJoystickState(PlatJoyState{100, 65535, 7, 0x9});
    EXPECT_EQ(platJoystickCount(), 1);
    ASSERT_TRUE(platJoystickRead(0, &js));
    EXPECT_EQ(js.x, 100u);
    EXPECT_EQ(js.y, 65535u);
    EXPECT_EQ(js.buttons, 0x9u);
    ASSERT_TRUE(platJoystickCaps(0, &caps));
    EXPECT_EQ(caps.xMax, 65535u);
    // One joystick means that only index 0 is valid. A null result pointer is refused as well,
    // even for the joystick that is there.
    EXPECT_FALSE(platJoystickRead(1, &js));
    EXPECT_FALSE(platJoystickRead(0, nullptr));
}

TEST(SdlBackend, NoDisplayFailsCleanly) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL can be told by this variable to use a driver that needs no display, which would let the
    // start succeed.
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(platInit(PLAT_BACKEND_SDL));
    // A failed start leaves no half-started backend, so the window call below must refuse as it
    // would before any start.
    EXPECT_FALSE(platIsInited());
    EXPECT_NE(std::strstr(platLastError(), "no display available (use --headless)"), nullptr) << platLastError();
    EXPECT_FALSE(platCreateWindow(u"x", 0, 0, 10, 10, false));
}

}  // namespace
