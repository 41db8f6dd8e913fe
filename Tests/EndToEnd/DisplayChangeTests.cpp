#include <signal.h>

#include "Base/JSON/JSONDecoder.h"
#include "Support/EndToEnd/EndToEndTest.h"

namespace kelvo::testing {
namespace {

// Displays that come and go under Kelvo, and a window taken into full screen by its
// application: whatever the platform does, every window stays within reach of the desktops
// shown on the displays left, and none shows over a desktop it does not belong to.
class DisplayChangeTest : public EndToEndTest {
  protected:
    DisplayChangeTest() : EndToEndTest({"--display", "1920x1080", "--display", "1440x900"}) {}

    /// The application brings the window forward and the pointer rests on it, so that Kelvo's
    /// commands act on its display; waits until Kelvo has it focused.
    void focusOn(const std::string& bundleID, std::uint32_t number) {
        tell(bundleID, about("activate", number));
        const CGRect frame = window(number)->frame;
        ASSERT_EQ(desktop()
                      .run({"pointer", std::to_string(static_cast<int>(frame.midX())),
                            std::to_string(static_cast<int>(frame.midY()))})
                      .status,
                  0);
        ASSERT_TRUE(eventuallyState({}, [&](const auto& r) { return r.focused == number; }));
    }
    /// The id of the display whose frame holds most of the window; none when no display holds
    /// its centre.
    std::optional<std::uint32_t> displayOf(std::uint32_t number) {
        const CGRect frame = window(number)->frame;
        for (const auto& d : displays())
            if (d.frame.contains(CGPoint{frame.midX(), frame.midY()})) return d.id;
        return std::nullopt;
    }
    /// The window stands in the parking corner: one point inside the bottom-right corner of
    /// the right-most display.
    bool parkedInTheCorner(std::uint32_t number) {
        CGRect parking = displays().at(0).frame;
        for (const auto& d : displays())
            if (d.frame.maxX() > parking.maxX()) parking = d.frame;
        const CGRect frame = window(number)->frame;
        return std::abs(frame.minX() - (parking.maxX() - 1)) <= 1 &&
               std::abs(frame.minY() - (parking.maxY() - 1)) <= 1;
    }
    /// Kelvo's item in the menu bar reads the label.
    bool statusItemReads(const std::string& label) {
        return eventually([&] {
            for (const auto& line : desktop().lines({"statusitems"})) {
                const JSONValue item = JSONNode::parse(line);
                if (item["pid"] == kelvo().pid() && item["label"] == label) return true;
            }
            return false;
        });
    }
    /// Shows the desktop on the display the pointer is on and waits until the windows it
    /// shows are on a display and the rest of `all` are parked in the corner.
    void showDesktop(int number, const std::vector<std::uint32_t>& all,
                     const std::vector<std::uint32_t>& shown) {
        ASSERT_TRUE(key("alt+" + std::to_string(number)));
        ASSERT_TRUE(eventuallyState({}, [&](const auto& r) { return r.activeDesktop == number; }));
        ASSERT_TRUE(settled(all));
        for (const auto w : all) {
            const bool expected = std::find(shown.begin(), shown.end(), w) != shown.end();
            EXPECT_TRUE(eventually([&] { return displayOf(w).has_value() == expected; }))
                << "desktop " << number << ": window " << w
                << (expected ? " is not on a display" : " shows over it");
            if (!expected) {
                EXPECT_TRUE(parkedInTheCorner(w)) << "window " << w;
            }
        }
    }
};

// Display 1 shows desktop 1 (A0, A1); display 2 shows desktop 2 (B0, thrown there), with B1
// and a floating F of desktop 1 parked in its corner, and B2 thrown to desktop 3. Display 2 is
// unplugged: each window joins its own desktop on display 1, which shows desktop 1, and every
// one of them is reached by switching there.
TEST_F(DisplayChangeTest, UnpluggingADisplayLeavesEveryWindowOnItsDesktopOnTheDisplayLeft) {
    const auto a0 = open(notes, CGRect(100, 100, 600, 400));
    const auto a1 = open(notes, CGRect(300, 200, 600, 400));
    const auto b0 = open(browser, CGRect(2000, 100, 600, 400));
    const auto b1 = open(browser, CGRect(2100, 200, 600, 400));
    const auto b2 = open(browser, CGRect(2200, 300, 600, 400));
    const auto f = open(terminal, CGRect(2300, 150, 500, 300));
    const std::vector<std::uint32_t> all = {a0, a1, b0, b1, b2, f};
    auto& k = startKelvo();
    ASSERT_TRUE(settled(all));
    focusOn(terminal, f);
    ASSERT_TRUE(k.command(Command::toggleFloat()).ok);
    focusOn(browser, b2);
    ASSERT_TRUE(k.command(Command::throwTo(3)).ok);
    focusOn(browser, b0);
    ASSERT_TRUE(k.command(Command::throwTo(2)).ok);
    focusOn(browser, b1);
    showDesktop(2, all, {a0, a1, b0});
    ASSERT_TRUE(statusItemReads("Kelvo - desktop 2 of 9"));

    const std::uint32_t second = displays().at(1).id;
    ASSERT_EQ(desktop().run({"display", "remove", std::to_string(second)}).status, 0);
    ASSERT_TRUE(k.waitForLog("displays: #" + std::to_string(displays().at(0).id)));
    // Display 1 still shows desktop 1, now with B1 and F beside A0 and A1.
    EXPECT_TRUE(statusItemReads("Kelvo - desktop 1 of 9"));
    ASSERT_TRUE(settled(all));
    for (const auto w : {a0, a1, b1, f})
        EXPECT_TRUE(eventually([&] { return displayOf(w).has_value(); })) << "window " << w;
    EXPECT_TRUE(parkedInTheCorner(b0)) << "desktop 2's window shows over desktop 1";
    EXPECT_TRUE(parkedInTheCorner(b2)) << "desktop 3's window shows over desktop 1";
    EXPECT_TRUE(tilesFillTheScreen({a0, a1, b1}));

    showDesktop(2, all, {b0});
    EXPECT_TRUE(eventuallyState({}, [&](const auto& r) { return r.focused == b0; }));
    showDesktop(3, all, {b2});
    EXPECT_TRUE(eventuallyState({}, [&](const auto& r) { return r.focused == b2; }));
    showDesktop(1, all, {a0, a1, b1, f});
}

// Kelvo killed while display 2 showed desktop 2 (B0) with B1 of desktop 1 parked in its
// corner; display 2 unplugged while Kelvo is down; Kelvo started again. The windows keep their
// desktops, and the display left shows one with windows on it.
TEST_F(DisplayChangeTest, AfterADisplayWentWhileKelvoWasDownEveryWindowKeepsItsDesktop) {
    const auto a0 = open(notes, CGRect(100, 100, 600, 400));
    const auto b0 = open(browser, CGRect(2000, 100, 600, 400));
    const auto b1 = open(browser, CGRect(2100, 200, 600, 400));
    const std::vector<std::uint32_t> all = {a0, b0, b1};
    auto& first = startKelvo();
    ASSERT_TRUE(settled(all));
    focusOn(browser, b0);
    ASSERT_TRUE(first.command(Command::throwTo(2)).ok);
    focusOn(browser, b1);
    showDesktop(2, all, {a0, b0});
    first.process().signal(SIGKILL);
    EXPECT_EQ(first.process().waitForExit(), 128 + SIGKILL);

    ASSERT_EQ(desktop().run({"display", "remove", std::to_string(displays().at(1).id)}).status, 0);
    auto& second = startKelvo();
    ASSERT_TRUE(second.waitForLog("restored 3 window(s)"));
    const auto kept = records(all);
    EXPECT_EQ(kept.at(0).desktop, 1);
    EXPECT_EQ(kept.at(1).desktop, 2) << "B0 left its desktop";
    EXPECT_EQ(kept.at(2).desktop, 1);
    const int shown = *second.state().activeDesktop;
    ASSERT_TRUE(settled(all));
    const std::vector<std::uint32_t> ofShown =
        shown == 2 ? std::vector<std::uint32_t>{b0} : std::vector<std::uint32_t>{a0, b1};
    for (const auto w : ofShown)
        EXPECT_TRUE(eventually([&] { return displayOf(w).has_value(); })) << "window " << w;
    showDesktop(shown == 2 ? 1 : 2, all, shown == 2 ? std::vector{a0, b1} : std::vector{b0});
}

// The application takes its window into full screen: the zoom passes it over and parks
// nothing, and once the window is back it tiles again beside the other.
TEST_F(DisplayChangeTest, AWindowInFullScreenIsNotZoomedAndTilesAgainWhenItLeaves) {
    const auto a = open(notes, CGRect(100, 100, 600, 400));
    const auto b = open(notes, CGRect(300, 200, 600, 400));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({a, b}));
    focusOn(notes, b);
    ASSERT_TRUE(app(notes).fullScreen(b, true).ok);
    ASSERT_TRUE(k.waitForLog(named(b, notes) + " went full screen"));
    ASSERT_TRUE(key("alt+f"));
    ASSERT_TRUE(k.waitForLog("cmd toggleZoom"));
    EXPECT_NE(description().find("zoomed=nil"), std::string::npos) << description();
    EXPECT_TRUE(displayOf(a)) << "the zoom of a window in full screen parked the other";

    ASSERT_TRUE(app(notes).fullScreen(b, false).ok);
    ASSERT_TRUE(k.waitForLog(named(b, notes) + " left full screen"));
    EXPECT_TRUE(settled({a, b}));
    EXPECT_TRUE(tilesFillTheScreen({a, b}));
    EXPECT_NE(description().find("unmanageable=[]"), std::string::npos) << description();
}

}  // namespace
}  // namespace kelvo::testing
