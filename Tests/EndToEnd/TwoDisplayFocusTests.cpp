#include "Support/EndToEnd/EndToEndTest.h"

namespace kelvo::testing {
namespace {

// Two displays of different sizes, side by side, each showing its own desktop: a throw keeps
// the keyboard on the display the person was on, and a switch never hands it to a window that
// stays parked because the other display still shows that window's desktop.
class TwoDisplayFocusTest : public EndToEndTest {
  protected:
    TwoDisplayFocusTest() : EndToEndTest({"--display", "1440x900", "--display", "1920x1200"}) {}

    void clickOn(std::uint32_t number) { ASSERT_TRUE(clickToFocus(number)); }
    /// The index of the display whose frame holds the window's centre; none in no display.
    std::optional<std::size_t> displayOf(std::uint32_t number) {
        const CGRect frame = window(number)->frame;
        const auto all = displays();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].frame.contains(CGPoint{frame.midX(), frame.midY()})) return i;
        return std::nullopt;
    }
};

TEST_F(TwoDisplayFocusTest, TheFocusStaysOnTheDisplayYouAreOnAndNeverOnAParkedWindow) {
    const std::vector<std::uint32_t> first = {open(notes, CGRect(100, 100, 600, 400)),
                                              open(notes, CGRect(300, 200, 600, 400))};
    const std::vector<std::uint32_t> second = {open(browser, CGRect(1600, 100, 800, 600)),
                                               open(browser, CGRect(1900, 300, 800, 600))};
    auto& k = startKelvo();
    const std::vector<std::uint32_t> all = {first[0], first[1], second[0], second[1]};
    ASSERT_TRUE(settled(all));
    for (const auto w : first)
        ASSERT_EQ(displayOf(w), 0u) << w;
    for (const auto w : second)
        ASSERT_EQ(displayOf(w), 1u) << w;

    // A throw from the second display: its other window takes the keyboard.
    clickOn(second[0]);
    ASSERT_TRUE(k.command(Command::throwTo(3)).ok);
    EXPECT_TRUE(eventuallyState({second[0]}, [&](const auto& r) {
        return r.windows->at(0).desktop == 3 && r.focused == second[1];
    })) << "the keyboard left the display the throw was made on";
    EXPECT_TRUE(eventually([&] { return frontApplication() == browser; }));
    ASSERT_TRUE(settled(all));

    // A switch of the first display to desktop 3, whose only window stays parked: the second
    // display still shows desktop 1.
    clickOn(first[0]);
    ASSERT_TRUE(k.command(Command::switchTo(3)).ok);
    ASSERT_TRUE(settled({first[0], first[1], second[1]}));
    EXPECT_FALSE(displayOf(second[0])) << "the thrown window should still be parked";
    const auto focused = k.state().focused;
    EXPECT_NE(focused, second[0]) << "the keyboard went to a parked window";
    if (focused) {
        EXPECT_TRUE(displayOf(*focused)) << "window " << *focused << " is not shown";
    }
}

}  // namespace
}  // namespace kelvo::testing
