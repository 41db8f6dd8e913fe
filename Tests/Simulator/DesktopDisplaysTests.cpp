/*
 * Exercises the desktop's display arrangement: adding, plugging in, removing and moving displays,
 * and where their windows end up. A window goes with the display that holds most of it. When that
 * display is removed, the window keeps its offset on the remaining menu-bar display as far as that
 * display lets, and is pushed inside where it would stick out. Display origins stay relative to
 * the menu-bar display, or to the next display once that one is gone. Attached clients are told of
 * each display change with a ScreenParametersChanged event.
 */
#include <gtest/gtest.h>

#include "Support/Platform/DesktopFixture.h"

namespace sim {
namespace {

using DesktopDisplaysTest = kelvo::DesktopFixture;

TEST_F(DesktopDisplaysTest, AWindowMostlyOnAnUnpluggedDisplayComesOverThoughItReachesTheOther) {
    const DisplayID left = desktop->addDisplay(CGRect(-2560, 0, 2560, 1440));
    const Pid pid = launch("com.example.wide");
    // Most of it on the left display, its right edge 111 points into the menu-bar display.
    const WindowNumber wide = open(pid, CGRect(-2449, 661, 2560, 600));
    const WindowNumber stays = open(pid, CGRect(200, 100, 400, 300));

    // The window's old y of 661 would put its bottom at 1261, below the 900-point display, so it
    // rises to 900 − 600 = 300; it is wider than the display, so x becomes 0.
    desktop->removeDisplay(left);

    // Its size kept; wider than the display, it comes to its left edge, as low as it fits.
    EXPECT_EQ(desktop->window(wide)->frame, CGRect(0, 300, 2560, 600));
    EXPECT_EQ(desktop->window(stays)->frame, CGRect(200, 100, 400, 300));
}

TEST_F(DesktopDisplaysTest, AWindowMostlyOnTheDisplayThatStaysKeepsItsPlace) {
    const DisplayID right = desktop->addDisplay(CGRect(1440, 0, 1920, 1200));
    const Pid pid = launch("com.example.wide");
    // 440 of its 600 points of width are on the menu-bar display and 160 on the right one, so it
    // stays put.
    const WindowNumber straddling = open(pid, CGRect(1000, 100, 600, 400));

    desktop->removeDisplay(right);

    EXPECT_EQ(desktop->window(straddling)->frame, CGRect(1000, 100, 600, 400));
}

TEST_F(DesktopDisplaysTest,
       AnUnpluggedDisplaysWindowsKeepTheirPlaceOnItAsFarAsTheMenuBarDisplayLets) {
    // Plugged in with no position, the display goes to the right of the menu-bar display at x
    // 1440, with the tops aligned.
    const DisplayID right = desktop->plugInDisplay(CGSize{1920, 1200});
    EXPECT_EQ(desktop->displays().back().frame, CGRect(1440, 0, 1920, 1200)) << "right of it";
    const Pid pid = launch("com.example.notes");
    const WindowNumber near = open(pid, CGRect(1540, 125, 600, 400));
    // In the corner, where a window is parked: it comes into the corner of the one left.
    const WindowNumber corner = open(pid, CGRect(3359, 1199, 800, 600));

    desktop->removeDisplay(right);

    // 1540 − 1440 = 100 from the right display's left edge, kept on the menu-bar display with y
    // 125.
    EXPECT_EQ(desktop->window(near)->frame, CGRect(100, 125, 600, 400));
    // The corner window is pushed fully inside the remaining display: 1440 − 800 = 640 and 900 −
    // 600 = 300.
    EXPECT_EQ(desktop->window(corner)->frame, CGRect(640, 300, 800, 600));
}

TEST_F(DesktopDisplaysTest, UnpluggingTheMenuBarDisplayMakesTheNextOneTheOrigin) {
    const DisplayID second = desktop->plugInDisplay(CGSize{1920, 1200}, CGPoint{1440, -300});
    const Pid pid = launch("com.example.notes");
    const WindowNumber there = open(pid, CGRect(1640, -100, 600, 400));

    desktop->removeDisplay(desktop->displays().front().id);

    ASSERT_EQ(desktop->displays().size(), 1u);
    EXPECT_EQ(desktop->displays().front().id, second);
    // The remaining display is moved to the origin, so its frame starts at (0,0).
    EXPECT_EQ(desktop->displays().front().frame, CGRect(0, 0, 1920, 1200));
    // Its offset on that display, (1640 − 1440, −100 − (−300)) = (200,200), becomes its new
    // origin.
    EXPECT_EQ(desktop->window(there)->frame, CGRect(200, 200, 600, 400)) << "where it was on it";
}

// One ScreenParametersChanged arrives for each display change: the plug-in and the two
// arrangements below make three.
TEST_F(DesktopDisplaysTest, AnArrangedDisplayTakesItsWindowsAlongAndEveryClientHearsOfIt) {
    int told = 0;
    const ClientID client = desktop->attach([&](const DesktopEvent& event) {
        if (std::holds_alternative<ScreenParametersChanged>(event)) ++told;
    });
    const DisplayID second = desktop->plugInDisplay(CGSize{1280, 800});
    const Pid pid = launch("com.example.notes");
    const WindowNumber onSecond = open(pid, CGRect(1540, 100, 600, 400));
    const WindowNumber onFirst = open(pid, CGRect(100, 100, 600, 400));

    desktop->arrangeDisplay(second, CGPoint{-1280, 100});
    // The window was at (100,100) from the second display's origin (1440,0), so it follows the
    // display to (−1280 + 100, 100 + 100).
    EXPECT_EQ(desktop->window(onSecond)->frame, CGRect(-1180, 200, 600, 400));
    EXPECT_EQ(desktop->window(onFirst)->frame, CGRect(100, 100, 600, 400));

    // The menu-bar display stays the origin: arranged right of the other, the other moves left.
    desktop->arrangeDisplay(desktop->displays().front().id, CGPoint{0, 100});
    EXPECT_EQ(desktop->displays().front().frame, CGRect(0, 0, 1440, 900));
    EXPECT_EQ(desktop->displays().back().frame, CGRect(-1280, 0, 1280, 800));
    EXPECT_EQ(desktop->window(onFirst)->frame, CGRect(100, 100, 600, 400));
    // The other display moves 100 points up so the menu-bar display can stay at the origin, and
    // its window goes from y 200 to y 100.
    EXPECT_EQ(desktop->window(onSecond)->frame, CGRect(-1180, 100, 600, 400));
    EXPECT_EQ(told, 3);
    // The callback refers to the local `told`, so it is detached before the test returns.
    desktop->detach(client);
}

}  // namespace
}  // namespace sim
