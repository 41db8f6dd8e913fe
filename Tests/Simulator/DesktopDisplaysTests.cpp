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

    desktop->removeDisplay(left);

    const CGRect home = desktop->displays().front().visibleFrame;
    EXPECT_EQ(desktop->window(wide)->frame, CGRect(home.origin, CGSize{2560, 600}));
    EXPECT_EQ(desktop->window(stays)->frame, CGRect(200, 100, 400, 300));
}

TEST_F(DesktopDisplaysTest, AWindowMostlyOnTheDisplayThatStaysKeepsItsPlace) {
    const DisplayID right = desktop->addDisplay(CGRect(1440, 0, 1920, 1200));
    const Pid pid = launch("com.example.wide");
    const WindowNumber straddling = open(pid, CGRect(1000, 100, 600, 400));

    desktop->removeDisplay(right);

    EXPECT_EQ(desktop->window(straddling)->frame, CGRect(1000, 100, 600, 400));
}

}  // namespace
}  // namespace sim
