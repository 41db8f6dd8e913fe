/*
 * Tests the input services over fake event taps and a manual clock. The focus-follows-cursor
 * service collapses bursts of mouse moves into one resolution after 0.03 s and runs another
 * callback while suppressed. The hotkey service swallows or passes key and click events, deferring
 * commands to the main queue; chord tests match key codes and modifier flags against the default
 * keymap and a control-primary one. Application presence and screen geometry are checked for
 * activation-policy requests and for converting screens into display frames below the menu bar.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "Base/Foundation/ManualClock.h"
#include "KelvoApp/Coordinator/ScreenGeometry.h"
#include "KelvoApp/Input/AppPresence.h"
#include "KelvoApp/Input/FocusFollowsCursorService.h"
#include "KelvoApp/Input/HotkeyService.h"
#include "KelvoCore/Bindings/Keymap.h"
#include "KelvoCore/Config/Config.h"
#include "Support/KelvoApp/FakeAppPlatform.h"
#include "Support/KelvoApp/FakeEventTaps.h"

namespace kelvo {
namespace {

using ::testing::ElementsAre;

// Fixture wiring the service to fake taps with a 0.03 s delay; resolved points collect in `moves`,
// and `suppressed` decides whether `suppressedRuns` is bumped instead.
class FocusFollowsCursorServiceTest : public ::testing::Test {
  protected:
    ManualClock clock;
    FakeEventTaps taps;
    std::vector<CGPoint> moves;
    int suppressedRuns = 0;
    bool suppressed = false;
    FocusFollowsCursorService service{taps, 0.03, [this](CGPoint p) { moves.push_back(p); },
                                      [this] { return suppressed; }, [this] { ++suppressedRuns; }};
    // Only x varies; y is fixed at 10 so resolved points compare by x alone.
    TapEvent at(double x) {
        TapEvent e;
        e.location = CGPoint{x, 10};
        return e;
    }
};

// Moves every 0.002 s keep the delay from elapsing; each event is passed on unchanged, and 0.03 s
// after the tenth a single resolution carries x = 10. A later move starts a new resolution.
TEST_F(FocusFollowsCursorServiceTest, TenMovesInABurstGiveOneResolutionWithTheLast) {
    service.start();
    for (int i = 1; i <= 10; ++i) {
        const auto passed = taps.deliver(EventTaps::mouseMoved, at(i));
        EXPECT_EQ(passed, at(i));
        clock.advance(0.002);
    }
    clock.advance(0.03);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 10);
    taps.deliver(EventTaps::mouseMoved, at(11));
    clock.advance(0.03);
    EXPECT_EQ(moves.size(), 2u);
}

// While suppressed, the delayed run calls the suppression callback once and resolves no point.
TEST_F(FocusFollowsCursorServiceTest, WhileSuppressedTheOtherCallbackRuns) {
    service.start();
    suppressed = true;
    taps.deliver(EventTaps::mouseMoved, at(1));
    clock.advance(0.05);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(suppressedRuns, 1);
}

// Stopping before a start and stopping twice must not fail, and afterwards neither the service nor
// the fake holds a tap.
TEST_F(FocusFollowsCursorServiceTest, StopTwiceOrBeforeStartLeavesNoTap) {
    service.stop();
    service.start();
    service.stop();
    service.stop();
    EXPECT_FALSE(service.tap.has_value());
    EXPECT_EQ(taps.installedCount(), 0u);
}

// The fake reports the tap enabled right after `disable`, so the service re-enables a tap that the
// system turns off.
TEST_F(FocusFollowsCursorServiceTest, ADisabledTapIsEnabledAgain) {
    service.start();
    taps.disable(*service.tap);
    EXPECT_TRUE(taps.taps[*service.tap].enabled);
}

// A stop before any start is harmless, and a second start creates no second tap. With tap creation
// set to fail, starting throws `HotkeyError` and leaves no mouse tap.
TEST(HotkeyServiceTest, StartingTheClickBindingTwiceMakesOneTap) {
    ManualClock clock;
    FakeEventTaps taps;
    HotkeyService service(taps, Keymap(), nullptr);
    service.stopClickBinding();
    service.startClickBinding();
    service.startClickBinding();
    EXPECT_EQ(taps.created, 1);
    taps.failures = {true};
    service.stopClickBinding();
    EXPECT_THROW(service.startClickBinding(), HotkeyError);
    EXPECT_FALSE(service.mouseTap.has_value());
}

// `deliver` returns the event when it is passed on and nothing when it is swallowed. Escape passes
// until `escapePutsAway` is true; then it is swallowed and `onEscape` runs only once the clock's
// queue is drained.
TEST(HotkeyServiceTest, EscapeIsTakenWhileSomethingIsPutAwayByItAndItsWorkRunsOnTheMainQueue) {
    ManualClock clock;
    FakeEventTaps taps;
    HotkeyService service(taps, Keymap(), nullptr);
    const EventTaps::Tap tap = service.makeTap();
    service.install(tap, tap);
    bool shown = false;
    int putAway = 0;
    service.escapePutsAway = [&] { return shown; };
    service.onEscape = [&] { ++putAway; };
    TapEvent escape;
    escape.keyCode = 53;
    EXPECT_TRUE(taps.deliver(EventTaps::keyDown, escape).has_value());

    shown = true;
    EXPECT_FALSE(taps.deliver(EventTaps::keyDown, escape).has_value());
    EXPECT_EQ(putAway, 0) << "inside the tap";
    clock.runUntilIdle();
    EXPECT_EQ(putAway, 1);
    // A shortcut being recorded gets Escape itself.
    service.suspended = true;
    EXPECT_TRUE(taps.deliver(EventTaps::keyDown, escape).has_value());
    clock.runUntilIdle();
    EXPECT_EQ(putAway, 1);
}

// Option with shift matches the click binding, but the handler answering false lets the click
// pass; adding control makes another chord, so the handler is not asked again.
TEST(HotkeyServiceTest, AClickAnsweredFalsePassesAndControlDoesNotMatch) {
    ManualClock clock;
    FakeEventTaps taps;
    HotkeyService service(taps, Keymap(), nullptr);
    int asked = 0;
    service.onModifierClick = [&](CGPoint) {
        ++asked;
        return false;
    };
    service.startClickBinding();
    TapEvent click;
    click.flags = HotkeyService::alternateFlag | HotkeyService::shiftFlag;
    EXPECT_TRUE(taps.deliver(EventTaps::leftMouseDown, click).has_value());
    click.flags |= HotkeyService::controlFlag;
    EXPECT_TRUE(taps.deliver(EventTaps::leftMouseDown, click).has_value());
    EXPECT_EQ(asked, 1);
}

/// The four modifiers of a chord written as its caps, "⌃⌥⇧⌘" in any order, as tap flags.
std::uint64_t tapFlags(std::string_view caps) {
    std::uint64_t flags = 0;
    if (caps.find("⌃") != std::string_view::npos) flags |= HotkeyService::controlFlag;
    if (caps.find("⌥") != std::string_view::npos) flags |= HotkeyService::alternateFlag;
    if (caps.find("⇧") != std::string_view::npos) flags |= HotkeyService::shiftFlag;
    if (caps.find("⌘") != std::string_view::npos) flags |= HotkeyService::commandFlag;
    return flags;
}

// Fixture with one tap installed for both roles over the default keymap; each command run is
// captured in `ran`.
class HotkeyChordTest : public ::testing::Test {
  protected:
    HotkeyChordTest() {
        const EventTaps::Tap made = service.makeTap();
        service.install(made, made);
    }
    /// The command the key ran, if the tap swallowed it; a key passed on runs nothing.
    std::optional<Command> press(std::uint16_t keyCode, std::uint64_t flags) {
        TapEvent event;
        event.keyCode = keyCode;
        event.flags = flags;
        // Resetting first keeps a command from an earlier press from being taken as this one's
        // result.
        ran.reset();
        const bool swallowed = !taps.deliver(EventTaps::keyDown, event).has_value();
        clock.runUntilIdle();
        // A swallowed key must run a command and a passed key must run none.
        EXPECT_EQ(swallowed, ran.has_value()) << keyCode << " with " << flags;
        return ran;
    }

    ManualClock clock;
    FakeEventTaps taps;
    std::optional<Command> ran;
    HotkeyService service{taps, Keymap(Config::defaults()),
                          [this](const Command& command) { ran = command; }};
};

// Each bound chord with one modifier more and one fewer: an extra or a missing modifier is
// another chord, bound to another command or to none.
TEST_F(HotkeyChordTest, AChordRunsItsCommandAndOneModifierMoreOrFewerDoesNot) {
    // Named key codes used in the table; each row lists the caps of a chord and the command it
    // should run, or none.
    constexpr std::uint16_t h = 4, e = 14, m = 46, one = 18, nine = 25, ret = 36, space = 49,
                            slash = 44, left = 123;
    const std::optional<Command> none;
    struct Row {
        std::uint16_t key;
        const char* caps;
        std::optional<Command> runs;
    };
    const Row rows[] = {
        {h, "⌥", Command::focus(Direction::left)},
        {h, "⌥⇧", Command::moveWindow(Direction::left)},
        {h, "⌃⌥", Command::resize(Direction::left)},
        {h, "⌥⌘", none},
        {h, "", none},
        {h, "⌃⌥⇧", none},
        {h, "⌥⇧⌘", none},
        {h, "⇧", none},
        {h, "⌃⌥⌘", none},
        {h, "⌃", none},
        {left, "⌥", Command::focus(Direction::left)},
        {left, "⌥⇧", Command::moveWindow(Direction::left)},
        {left, "⌃⌥", Command::resize(Direction::left)},
        {left, "⌥⌘", none},
        {left, "", none},
        {one, "⌥", Command::switchTo(1)},
        {one, "⌥⇧", Command::throwTo(1)},
        {one, "⌃⌥", none},
        {one, "⌥⌘", none},
        {one, "", none},
        {one, "⌃⌥⇧", none},
        {one, "⌥⇧⌘", none},
        {one, "⇧", none},
        {nine, "⌥", Command::switchTo(9)},
        {nine, "⌥⇧", Command::throwTo(9)},
        {e, "⌥", Command::toggleSplit()},
        {e, "⌥⇧", Command::rotate()},
        {e, "⌃⌥⇧", none},
        {e, "⌥⇧⌘", none},
        {e, "⇧", none},
        {m, "⌥", Command::promoteToMaster()},
        {m, "⌥⇧", Command::toggleLayoutMode()},
        {m, "⌃⌥", none},
        {m, "⌥⇧⌘", none},
        {ret, "⌥", Command::newTerminal()},
        {ret, "⌥⇧", none},
        {ret, "⌃⌥", none},
        {ret, "⌥⌘", none},
        {ret, "", none},
        {space, "⌥", Command::launcher()},
        {space, "⌥⇧", none},
        {space, "⌃⌥", none},
        {space, "⌥⌘", none},
        {space, "", none},
        {slash, "⌥", Command::cheatsheet()},
        {slash, "⌥⇧", none},
        {slash, "⌃⌥", none},
        {slash, "⌥⌘", none},
        {slash, "", none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(press(row.key, tapFlags(row.caps)), row.runs) << row.key << " " << row.caps;
    }
}

// Caps Lock, the keypad and function flags that arrows and function keys carry, and the device
// bits are no modifiers of a chord; the keypad's keys are keys of their own.
TEST_F(HotkeyChordTest, OnlyTheFourModifiersCountAndTheKeypadsKeysAreOtherKeys) {
    // Every extra flag is added on top of a bound chord, which must still run its command; the
    // keypad's one and enter keys, bound to nothing, run nothing even with the keypad flag.
    constexpr std::uint16_t h = 4, one = 18, ret = 36, left = 123, padOne = 83, padEnter = 76;
    constexpr std::uint64_t capsLock = 0x10000, numericPad = 0x200000, help = 0x400000,
                            function = 0x800000, deviceBits = 0x20 | 0x100;
    for (const std::uint64_t extra : {capsLock, numericPad, help, function, deviceBits}) {
        EXPECT_EQ(press(h, tapFlags("⌥") | extra), Command::focus(Direction::left)) << extra;
    }
    EXPECT_EQ(press(left, tapFlags("⌥⇧") | numericPad | function),
              Command::moveWindow(Direction::left));
    EXPECT_EQ(press(one, tapFlags("⌥") | capsLock), Command::switchTo(1));
    EXPECT_EQ(press(padOne, tapFlags("⌥") | numericPad), std::nullopt);
    EXPECT_EQ(press(padOne, tapFlags("⌥⇧") | numericPad), std::nullopt);
    EXPECT_EQ(press(padEnter, tapFlags("⌥") | numericPad), std::nullopt);
    EXPECT_EQ(press(ret, tapFlags("⌥") | numericPad), Command::newTerminal());
}

// With control primary the same keys move to ⌃; the resize family holds both either way.
TEST_F(HotkeyChordTest, ControlPrimaryTakesTheChordsAndOptionAloneRunsNothing) {
    // Replacing the keymap moves the primary chords to control, so option alone runs nothing;
    // control with option still resizes, and key code 23 with control runs switchTo(5).
    Config config = Config::defaults();
    config.primaryModifier = Modifier::control;
    service.keymap = Keymap(config);
    EXPECT_EQ(press(4, tapFlags("⌃")), Command::focus(Direction::left));
    EXPECT_EQ(press(4, tapFlags("⌥")), std::nullopt);
    EXPECT_EQ(press(4, tapFlags("⌃⇧")), Command::moveWindow(Direction::left));
    EXPECT_EQ(press(4, tapFlags("⌥⇧")), std::nullopt);
    EXPECT_EQ(press(4, tapFlags("⌃⌥")), Command::resize(Direction::left));
    EXPECT_EQ(press(23, tapFlags("⌃")), Command::switchTo(5));
    EXPECT_EQ(press(23, tapFlags("⌥")), std::nullopt);
    EXPECT_EQ(press(23, tapFlags("⌃⌘")), std::nullopt);
}

// The first open requests the regular policy, sets the menu and activates; each close at zero
// requests the accessory policy, and the extra close leaves the count at 0. Reopening does not set
// the menu a second time.
TEST(AppPresenceTest, TheFirstWindowMakesARegularApplicationAndTheLastAnAccessory) {
    FakeAppPlatform platform;
    AppPresence presence(platform);
    presence.windowOpened();
    presence.windowOpened();
    presence.windowClosed();
    presence.windowClosed();
    presence.windowClosed();
    EXPECT_EQ(presence.openWindows(), 0);
    EXPECT_THAT(platform.requests, ElementsAre("policy(regular)", "setMainMenu", "activateSelf",
                                               "policy(accessory)", "policy(accessory)"));
    presence.windowOpened();
    EXPECT_EQ(platform.menusSet.size(), 1u);
    const auto menus = AppPresence::mainMenu();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].submenu.back().title, "Quit Kelvo");
    EXPECT_EQ(menus[1].submenu[1].title, "Redo");
    EXPECT_TRUE(menus[1].submenu[1].shiftCommand);
}

// Worked numbers: the first screen is 1000 high, so the second, 800 high with its bottom at 0, has
// its top at 1000 − 800 = 200 in top-down coordinates. Each display starts 25 below its top for
// the menu bar, giving y 25 and 225 and heights 975 and 775.
TEST(ScreenGeometryTest, ScreensAreMeasuredAgainstTheFirstScreen) {
    // A 1000-high first screen and a 800-high screen to its right, bottoms aligned.
    const std::vector<ScreenDescription> screens = {FakeAppPlatform::screen(1600, 1000, 1),
                                                    FakeAppPlatform::screen(1280, 800, 2, 1600, 0)};
    EXPECT_EQ(ScreenGeometry::attachedDisplays(screens),
              (std::vector<Display>{Display(1, CGRect(0, 25, 1600, 975)),
                                    Display(2, CGRect(1600, 225, 1280, 775))}));
    EXPECT_EQ(ScreenGeometry::menuBarStrips(screens),
              (std::vector<CGRect>{CGRect(0, 0, 1600, 25), CGRect(1600, 200, 1280, 25)}));
    EXPECT_EQ(ScreenGeometry::axScreenFrame(screens[0], screens), CGRect(0, 25, 1600, 975));
    // A screen that is not the first lands where its display does.
    EXPECT_EQ(ScreenGeometry::axScreenFrame(screens[1], screens), CGRect(1600, 225, 1280, 775));
    EXPECT_EQ(ScreenGeometry::axScreenFrame(std::nullopt, screens), std::nullopt);
    // A screen without a number yields no display, so only the first remains.
    ScreenDescription unnumbered = screens[1];
    unnumbered.number.reset();
    EXPECT_EQ(ScreenGeometry::attachedDisplays({screens[0], unnumbered}).size(), 1u);
}

}  // namespace
}  // namespace kelvo
