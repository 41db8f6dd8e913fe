#include "Support/EndToEnd/EndToEndTest.h"

namespace kelvo::testing {
namespace {

// Applications open, move, minimize and close their own windows while Kelvo runs; the log and
// the desktop follow.
class WindowLifeTest : public EndToEndTest {
  protected:
    double screenWidth() { return displays().at(0).visibleFrame.size.width; }
    /// Waits for the launch burst, the pass and its three retries, in each of which `refusing`
    /// windows did not land (the burst does not count their refusals); the log position after
    /// it, none when a pass never came.
    std::optional<std::size_t> afterLaunchBurst(int refusing) {
        std::size_t from = 0;
        for (int pass = 0; pass < 4; ++pass) {
            const auto line =
                kelvo().waitForLog(" " + std::to_string(refusing) + " did not land", from);
            if (!line) return std::nullopt;
            from = *line + 1;
        }
        return from;
    }
};

TEST_F(WindowLifeTest, ANewWindowIsAdoptedAndTheTilesMakeRoomForIt) {
    const auto first = open(notes, CGRect(100, 100, 700, 500));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({first}));
    EXPECT_GT(tile(first).size.width, screenWidth() * 0.9);

    const auto second = open(browser, CGRect(500, 200, 800, 600));
    // Before its adoption the window's application is not known yet, so the line reads "?".
    const auto created = k.waitForLog("event created win#" + std::to_string(second) + " ?");
    ASSERT_TRUE(created);
    EXPECT_TRUE(
        k.waitForLog("adopt win#" + std::to_string(second) + " com.example.browser", *created));
    ASSERT_TRUE(settled({first, second}));
    const auto placed = records({first, second});
    EXPECT_EQ(placed[1].desktop, 1);
    EXPECT_LT(tile(first).size.width, screenWidth() * 0.6);
    EXPECT_TRUE(tile(first).intersection(tile(second)).isEmpty());
    EXPECT_TRUE(near(window(second)->frame, tile(second)));
}

TEST_F(WindowLifeTest, AWindowOpenedOnAnotherDesktopStaysThere) {
    const auto first = open(notes, CGRect(100, 100, 700, 500));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({first}));
    ASSERT_TRUE(k.command(Command::switchTo(3)).ok);
    ASSERT_TRUE(eventuallyState({}, [](const auto& r) { return r.activeDesktop == 3; }));

    const auto second = open(browser, CGRect(500, 200, 800, 600));
    ASSERT_TRUE(k.waitForLog("adopt win#" + std::to_string(second)));
    ASSERT_TRUE(settled({first, second}));
    EXPECT_EQ(records({second})[0].desktop, 3);
    EXPECT_GT(tile(second).size.width, screenWidth() * 0.9);
    EXPECT_TRUE(near(window(second)->frame, tile(second)));
}

TEST_F(WindowLifeTest, ClosingAWindowGivesItsTileBack) {
    const auto first = open(notes, CGRect(100, 100, 700, 500));
    const auto second = open(browser, CGRect(500, 200, 800, 600));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({first, second}));

    tell(browser, about("close", second));
    EXPECT_TRUE(
        k.waitForLog("event destroyed win#" + std::to_string(second) + " com.example.browser"));
    EXPECT_TRUE(eventuallyState({second}, [](const auto& r) { return !r.windows->at(0).desktop; }));
    ASSERT_TRUE(settled({first}));
    EXPECT_GT(tile(first).size.width, screenWidth() * 0.9);
    EXPECT_TRUE(near(window(first)->frame, tile(first)));
    EXPECT_FALSE(window(second));
}

TEST_F(WindowLifeTest, AMinimizedWindowKeepsItsPaneAndIsLeftInTheDock) {
    const auto first = open(notes, CGRect(100, 100, 700, 500));
    const auto second = open(browser, CGRect(500, 200, 800, 600));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({first, second}));

    tell(notes, about("minimize", first));
    EXPECT_TRUE(k.waitForLog("event minimized win#" + std::to_string(first) +
                             " com.example.notes - left in the Dock, pane kept, not written to"));
    EXPECT_TRUE(eventuallyState({first}, [&](const auto& r) {
        return r.description->find("inDock=[" + std::to_string(first) + "]") != std::string::npos;
    }));
    EXPECT_EQ(records({first})[0].desktop, 1);
    ASSERT_TRUE(settled({second}));
    EXPECT_TRUE(window(first)->minimized);
}

TEST_F(WindowLifeTest, AWindowItsApplicationMovesIsPutBackInItsPane) {
    const auto first = open(notes, CGRect(100, 100, 700, 500));
    const auto second = open(browser, CGRect(500, 200, 800, 600));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({first, second}));
    const CGRect home = tile(first);

    auto move = about("move", first);
    move.x = 40;
    move.y = 400;
    tell(notes, move);
    EXPECT_TRUE(k.waitForLog("win#" + std::to_string(first) + " com.example.notes moved to "));
    EXPECT_TRUE(k.waitForLog("with no hand on the mouse - put back in its pane"));
    EXPECT_TRUE(eventually([&] { return near(window(first)->frame, home); }));
}

TEST_F(WindowLifeTest, AnApplicationHiddenByItsUserIsLeftHiddenWithItsPanes) {
    const auto first = open(notes, CGRect(100, 100, 700, 500));
    const auto second = open(browser, CGRect(500, 200, 800, 600));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({first, second}));
    const CGRect home = tile(first);

    FixtureRequest hide;
    hide.op = "hide";
    tell(notes, hide);
    EXPECT_TRUE(k.waitForLog("com.example.notes hidden by the user - left hidden, its panes kept"));
    EXPECT_TRUE(eventually([&] { return !window(first)->onScreen; }));
    EXPECT_EQ(records({first})[0].desktop, 1);
    EXPECT_TRUE(near(tile(first), home));
}

// A window that refuses every move is struck once per pass; the third refusal in a
// row gives it up: it floats, out of the layout, and its neighbour takes the whole
// screen. The configuration names no stash desktop (the defaults name 9), so it stays on its
// desktop. It opens while Kelvo runs: a window adopted at launch is spared its first burst.
TEST_F(WindowLifeTest, AWindowThatRefusesToMoveIsFloatedOutOfTheLayout) {
    writeConfig("{}");
    const auto plain = open(notes, CGRect(100, 100, 700, 500));
    auto& k = startKelvo();
    ASSERT_TRUE(settled({plain}));

    const auto stubborn = open(browser, CGRect(900, 300, 700, 500), FixtureQuirk::refusesPosition);
    const std::string name = "win#" + std::to_string(stubborn) + " com.example.browser";
    const auto created = k.waitForLog("event created win#" + std::to_string(stubborn));
    ASSERT_TRUE(created);
    const auto gaveUp = k.waitForLog("gave up on " + name, *created);
    ASSERT_TRUE(gaveUp);
    const auto messages = k.logMessages();
    EXPECT_EQ(messages.at(*gaveUp),
              "gave up on " + name + " after repeated refusals - floating it, out of the layout");
    // Three passes wrote to it and read it back where it was: the adoption's own pass (which
    // also makes room for it), then two retries; the third refusal is not retried.
    std::vector<std::string> passes;
    for (std::size_t i = *created; i < *gaveUp; ++i)
        if (messages[i].starts_with("  layout: ")) passes.push_back(messages[i]);
    EXPECT_EQ(passes, (std::vector<std::string>{"  layout: wrote 2, 1 did not land",
                                                "  layout: wrote 1, 1 did not land",
                                                "  layout: wrote 1, 0 did not land"}));

    EXPECT_TRUE(eventuallyState({stubborn}, [&](const auto& r) {
        const std::string floating = "floating=[" + std::to_string(stubborn) + "]";
        const std::string given = "unmanageable=[" + std::to_string(stubborn) + "]";
        return r.windows->at(0).floating && r.windows->at(0).desktop == 1 &&
               !r.windows->at(0).frame && r.description->find(floating) != std::string::npos &&
               r.description->find(given) != std::string::npos;
    }));
    ASSERT_TRUE(settled({plain, stubborn}));
    EXPECT_TRUE(tilesFillTheScreen({plain}));
}

// At launch the adopted windows are exempt from strikes for the launch burst: a window that refuses
// then is written four times (the pass and its three retries) and kept. The exemption is spent, so
// the next burst, here the one a new window brings, strikes it three times and gives it up; with
// the default stash desktop it is tiled on desktop 9.
TEST_F(WindowLifeTest, AWindowThatRefusesToMoveAtLaunchIsGivenUpInTheNextBurst) {
    const auto plain = open(notes, CGRect(100, 100, 700, 500));
    const auto stubborn = open(browser, CGRect(900, 300, 700, 500), FixtureQuirk::refusesPosition);
    auto& k = startKelvo();
    const auto burst = afterLaunchBurst(1);
    ASSERT_TRUE(burst);
    const std::size_t from = *burst;
    EXPECT_TRUE(eventuallyState({stubborn}, [](const auto& r) {
        return r.windows->at(0).desktop == 1 && !r.windows->at(0).floating &&
               r.description->find("unmanageable=[]") != std::string::npos;
    }));
    for (const auto& message : k.logMessages())
        EXPECT_EQ(message.find("gave up on"), std::string::npos) << message;

    const auto newcomer = open(notes, CGRect(300, 200, 600, 400));
    const std::string name = "win#" + std::to_string(stubborn) + " com.example.browser";
    const auto gaveUp = k.waitForLog("gave up on " + name, from);
    ASSERT_TRUE(gaveUp);
    EXPECT_EQ(k.logMessages().at(*gaveUp),
              "gave up on " + name +
                  " after repeated refusals - out of desktop 1's layout and onto desktop 9");
    EXPECT_TRUE(k.waitForLog("stashed " + name + " on desktop 9", *gaveUp));
    EXPECT_TRUE(eventuallyState({plain, stubborn, newcomer}, [](const auto& r) {
        return r.windows->at(0).desktop == 1 && r.windows->at(1).desktop == 9 &&
               r.windows->at(2).desktop == 1;
    }));
    ASSERT_TRUE(settled({plain, newcomer}));
    EXPECT_TRUE(tilesFillTheScreen({plain, newcomer}));
}

// Two windows that refuse to move, given up on when a switch brings them back, end on the stash
// desktop, minimized there as a last resort. The keyboard was on one of them: it goes to a window
// of the shown desktop, whose application comes to the front, and the log tells one story of
// each: out of desktop 1 and onto the stash desktop, tiled there, never floating.
TEST_F(WindowLifeTest, TheFocusOfAWindowGivenUpOnGoesToAWindowOfTheShownDesktop) {
    const std::vector<std::uint32_t> stubborn = {
        open(browser, CGRect(100, 100, 700, 500), FixtureQuirk::refusesPosition),
        open(browser, CGRect(200, 150, 700, 500), FixtureQuirk::refusesPosition)};
    const std::vector<std::uint32_t> plain = {open(notes, CGRect(900, 300, 700, 500)),
                                              open(notes, CGRect(1000, 350, 700, 500))};
    auto& k = startKelvo();
    const auto burst = afterLaunchBurst(2);
    ASSERT_TRUE(burst);
    const std::size_t from = *burst;
    ASSERT_TRUE(k.command(Command::switchTo(2)).ok);
    ASSERT_TRUE(k.command(Command::switchTo(1)).ok);
    for (const auto w : stubborn)
        ASSERT_TRUE(k.waitForLog("stashed " + named(w, browser) + " on desktop 9", from));

    const auto onDesktopOne = [&](std::optional<std::uint32_t> w) {
        return w == plain[0] || w == plain[1];
    };
    EXPECT_TRUE(eventuallyState(stubborn, [&](const auto& r) {
        return r.activeDesktop == 1 && onDesktopOne(r.focused) && r.windows->at(0).desktop == 9 &&
               r.windows->at(1).desktop == 9;
    })) << "the keyboard stayed on a window of desktop 9";
    EXPECT_TRUE(eventually([&] { return frontApplication() == notes; }))
        << frontApplication() << " is in front with nothing of it on screen";
    ASSERT_TRUE(settled(plain));
    EXPECT_TRUE(tilesFillTheScreen(plain));

    for (const auto w : stubborn) {
        const std::string name = named(w, browser);
        int gaveUp = 0;
        for (const auto& message : k.logMessages()) {
            if (message.find("gave up on " + name) == std::string::npos) continue;
            ++gaveUp;
            EXPECT_EQ(message, "gave up on " + name +
                                   " after repeated refusals - out of desktop 1's layout and onto "
                                   "desktop 9");
        }
        EXPECT_EQ(gaveUp, 1) << name;
    }
}

}  // namespace
}  // namespace kelvo::testing
