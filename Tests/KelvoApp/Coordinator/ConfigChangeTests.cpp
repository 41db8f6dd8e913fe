/*
 * Tests how the coordinator reacts when the configuration is edited while it runs. Each test
 * changes one setting through the configuration store, lets deferred work settle, then checks only
 * what that setting should move: tiles, floating, the key map, event taps, the border panel, the
 * launcher, pointer focus or the status item. The fixture opens three windows, two of them from
 * "com.example.other", and marks the log after start-up. Later assertions therefore read only the
 * lines written by the change under test. Several tests make the next tap creation fail, to check
 * that the failure is logged and retried on a later change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "KelvoApp/Input/FocusBorder.h"
#include "KelvoApp/Input/FocusFollowsCursorService.h"
#include "KelvoApp/Input/HotkeyService.h"
#include "Support/KelvoApp/CoordinatorFixture.h"
#include "Support/KelvoApp/DecisionLog.h"

namespace kelvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts with window 1 at (0,25) sized 800x600, and windows 2 and 3 from a second bundle. Windows
// 2 and 3 overlap window 1 until the layout tiles them.
class ConfigChangeTest : public CoordinatorFixture {
  protected:
    void SetUp() override {
        window(1, CGRect(0, 25, 800, 600));
        window(2, CGRect(100, 100, 700, 500), "com.example.other");
        window(3, CGRect(200, 200, 700, 500), "com.example.other");
        // The start must succeed before anything else is meaningful, so it is asserted rather than
        // expected.
        ASSERT_TRUE(start());
        settle();
        // Setting the mark here means newLogLines() and decisions() skip everything logged during
        // start-up and see only what a change writes.
        markLog();
    }
    // Every edit goes through the configuration store, the same path a settings change takes. The
    // settle afterwards lets the coordinator's queued reactions run before the test looks.
    void change(const std::function<void(Config&)>& edit) {
        coordinator->configuration.store().update(edit);
        settle();
    }
};

TEST_F(ConfigChangeTest, OnlyTheRecentsChangingGoesNoFurther) {
    // The status item's image is compared as the same reference, so an unneeded redraw would fail
    // the check even if it drew the same picture.
    const NSImageRef drawn = coordinator->ownWindows.statusItem().item()->button()->image();
    change([](Config& c) { c.launcherRecents = {"com.example.a"}; });
    EXPECT_EQ(coordinator->ownWindows.statusItem().item()->button()->image(), drawn);
    EXPECT_EQ(coordinator->configuration.config().launcherRecents,
              std::vector<std::string>{"com.example.a"});
}

// Both the ignore rule and the float rule name the same bundle, so this test checks that ignoring
// takes precedence. Both of its windows leave the store, and no "rule now floats" line is logged
// for either.
TEST_F(ConfigChangeTest, AnIgnoredApplicationIsReleasedAndNotFloated) {
    coordinator->focus.acceptFocus(WindowID(2));
    change([](Config& c) {
        c.ignoreBundleIDs.insert("com.example.other");
        c.floatBundleIDs.insert("com.example.other");
    });
    EXPECT_FALSE(coordinator->storeWiring.store().desktop(WindowID(2)).has_value());
    EXPECT_FALSE(coordinator->storeWiring.store().desktop(WindowID(3)).has_value());
    const auto lines = decisionLines(newLogLines());
    EXPECT_THAT(lines, Contains("rule now ignores win#2 com.example.other; releasing it"));
    EXPECT_THAT(lines, Contains("rule now ignores win#3 com.example.other; releasing it"));
    for (const std::string& line : lines)
        EXPECT_FALSE(line.starts_with("rule now floats"));
    // The focused window was released, so focus must have moved off it.
    EXPECT_NE(coordinator->focus.focused(), WindowID(2));
}

TEST_F(ConfigChangeTest, AnIgnoredApplicationsParkedWindowsArePutBackFirst) {
    coordinator->focus.acceptFocus(WindowID(2));
    // Throwing the focused window to desktop 3, which is not shown, parks it, as the next
    // assertion requires.
    coordinator->commands.dispatch(Command::throwTo(3));
    settle();
    ASSERT_TRUE(coordinator->storeWiring.store().isParked(WindowID(2)));
    change([](Config& c) { c.ignoreBundleIDs.insert("com.example.other"); });
    EXPECT_FALSE(coordinator->storeWiring.store().desktop(WindowID(2)).has_value());
    // The released window must leave the store and its frame must also have moved, with the origin
    // under 1500 and 900. Leaving it where it was parked would fail these checks.
    const CGRect frame = *bridge->fake.actualFrame(WindowID(2));
    EXPECT_LT(frame.minX(), 1500);
    EXPECT_LT(frame.minY(), 900);
}

TEST_F(ConfigChangeTest, AFloatRuleFloatsTheApplicationsWindowsWhereTheyAreTiledInOnePass) {
    coordinator->focus.acceptFocus(WindowID(3));
    const CGRect two = *bridge->fake.actualFrame(WindowID(2));
    const CGRect three = *bridge->fake.actualFrame(WindowID(3));
    // Calls are cleared here so that writeLog() below holds only the writes made for this change.
    bridge->fake.clearCalls();
    change([](Config& c) { c.floatBundleIDs.insert("com.example.other"); });
    EXPECT_TRUE(coordinator->storeWiring.store().isFloating(WindowID(2)));
    EXPECT_TRUE(coordinator->storeWiring.store().isFloating(WindowID(3)));
    EXPECT_FALSE(coordinator->storeWiring.store().isFloating(WindowID(1)));
    const auto lines = newLogLines();
    EXPECT_THAT(decisionLines(lines),
                Contains("rule now floats win#2 com.example.other; taking it out of the layout"));
    // Floating keeps each window's current tiled frame. Both frames must equal what they were
    // before the rule.
    EXPECT_EQ(bridge->fake.actualFrame(WindowID(2)), two);
    EXPECT_EQ(bridge->fake.actualFrame(WindowID(3)), three);
    // The one window left tiled is written by one pass; the focused one is neither focused
    // nor raised, which would bring its application forward.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("layout: wrote") != std::string::npos;
                            }),
              1);
    // Each frame write names window 1, so neither floated window is moved or brought forward.
    for (const std::string& write : bridge->fake.writeLog())
        EXPECT_TRUE(write.ends_with("win#1)")) << write;
}

TEST_F(ConfigChangeTest, AModifierChangeWithAFailingThenAWorkingTap) {
    // Only the next tap creation fails, so the re-arm for this change fails and the one after it
    // succeeds.
    taps.failures = {true};
    change([](Config& c) { c.primaryModifier = Modifier::control; });
    EXPECT_THAT(decisionLines(newLogLines()),
                Contains("could not re-arm the key tap for control (tapCreationFailed); keys "
                         "still use option"));
    // After the failure the key map must still use option. The chord bound to switching to desktop
    // 2 is found by scanning the table.
    Chord optionTwo;
    for (const auto& [chord, command] : coordinator->commands.hotkeys().keymap.table()) {
        if (command == Command::switchTo(2)) optionTwo = chord;
    }
    EXPECT_TRUE(optionTwo.option);
    // The next change tries again, and this time the tap is made.
    change([](Config& c) { c.showSwitchHUD = !c.showSwitchHUD; });
    for (const auto& [chord, command] : coordinator->commands.hotkeys().keymap.table()) {
        if (command == Command::switchTo(2)) {
            EXPECT_TRUE(chord.control);
        }
    }
    // Two taps are installed after the retry, the same count the working modifier change below
    // expects for the key tap and the modifier-click's.
    EXPECT_EQ(taps.installedCount(), 2u);
}

TEST_F(ConfigChangeTest, TheLauncherSwitchedOffWhileShownIsDismissed) {
    // Application 600 is the active one when the launcher opens, so it is the one to hand the
    // keyboard back to.
    RunningApplication previous;
    previous.pid = 600;
    previous.bundleID = "com.example.editor";
    previous.active = true;
    platform.running = {previous};
    coordinator->commands.dispatch(Command::launcher());
    ASSERT_TRUE(coordinator->launcher.controller()->isShown());
    // It is marked inactive first, so the activate(600) request must come from the dismissal
    // itself.
    platform.running[0].active = false;
    change([](Config& c) { c.showLauncher = false; });
    // Switching the launcher off destroys its controller rather than hiding it; switching it back
    // on creates a new one.
    EXPECT_FALSE(coordinator->launcher.controller());
    EXPECT_THAT(platform.requests, Contains("activate(600)"));
    change([](Config& c) { c.showLauncher = true; });
    EXPECT_TRUE(coordinator->launcher.controller());
}

/// What a person sees of the border's panel: its colour, opacity and corner.
struct BorderLook {
    CGColorValue colour;
    float opacity;
    double radius;
    bool operator==(const BorderLook&) const = default;
};

// Each of the border's three looks changed alone takes effect, and the other two stay.
TEST_F(ConfigChangeTest, EachOfTheBordersLooksChangedAloneTakesEffect) {
    // The border's layer is read directly, so the check sees what the panel would draw and not
    // just what the config holds.
    const CALayer& layer = *coordinator->border.panel()->borderLayer;
    const auto seen = [&] {
        return BorderLook{*layer.borderColor(), layer.opacity(), layer.cornerRadius()};
    };
    const BorderLook before = seen();
    const Config start = coordinator->configuration.config();
    // The panel's corner follows the window's a point outside it.
    const std::pair<std::function<void(Config&)>, BorderLook> rows[] = {
        {[](Config& c) { c.focusBorderColor = "#00FF00"; },
         {CGColorValue{0, 1, 0, 1}, before.opacity, before.radius}},
        {[](Config& c) { c.focusBorderOpacity = 0.5; }, {before.colour, 0.5, before.radius}},
        {[](Config& c) { c.focusBorderCornerRadius = 8; }, {before.colour, before.opacity, 9}},
    };
    // Each row first restores all three looks to their starting values and asserts the starting
    // look. Then only one setting changes, so the expected row shows that one field moved and the
    // other two did not. For example, opacity 0.5 keeps the starting colour and radius.
    for (const auto& [edit, look] : rows) {
        change([&](Config& c) {
            c.focusBorderColor = start.focusBorderColor;
            c.focusBorderOpacity = start.focusBorderOpacity;
            c.focusBorderCornerRadius = start.focusBorderCornerRadius;
        });
        ASSERT_EQ(seen(), before);
        change(edit);
        EXPECT_EQ(seen(), look);
    }
    // The desktop draws the panel with the new look.
    change([](Config& c) { c.focusBorderColor = "#00FF00"; });
    // The simulated desktop is looked up by the panel's window number, to check that the
    // recoloured panel actually reached the screen as components 0, 1, 0, 1.
    const auto drawn = simulated.desktop->ownWindow(
        static_cast<sim::WindowNumber>(coordinator->border.windowNumber()));
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->borderColour, (sim::Colour{0, 1, 0, 1}));
}

TEST_F(ConfigChangeTest, TheBorderSwitchedOffAloneGoes) {
    coordinator->focus.acceptFocus(WindowID(1));
    ASSERT_TRUE(coordinator->border.isShown());
    change([](Config& c) { c.showFocusBorder = false; });
    EXPECT_FALSE(coordinator->border.isShown());
    change([](Config& c) { c.showFocusBorder = true; });
    // Turning the border back on does not show it by itself; it reappears once focus is accepted
    // again.
    coordinator->focus.acceptFocus(WindowID(1));
    EXPECT_TRUE(coordinator->border.isShown());
}

/// The smallest rectangle around every frame.
CGRect outline(const std::map<WindowID, CGRect>& frames) {
    // Starts from opposite infinities so the first frame sets all four edges. An empty map would
    // return a rectangle at +infinity with width and height of -infinity.
    CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& [id, frame] : frames) {
        minX = std::min(minX, frame.minX());
        minY = std::min(minY, frame.minY());
        maxX = std::max(maxX, frame.maxX());
        maxY = std::max(maxY, frame.maxY());
    }
    return CGRect(minX, minY, maxX - minX, maxY - minY);
}

TEST_F(ConfigChangeTest, EachGapChangedAloneMovesTheTiles) {
    const WorkspaceStore& store = coordinator->storeWiring.store();
    const std::map<WindowID, CGRect> before = store.layout(1);
    // Three tiles are required so that there are inner edges for the inner gap to move.
    ASSERT_EQ(before.size(), 3U);
    // The inner gap moves the edges between windows apart and leaves the outer edges alone.
    change([](Config& c) { c.gaps.inner = 10; });
    EXPECT_NE(store.layout(1), before);
    EXPECT_EQ(outline(store.layout(1)), outline(before));
    // Returning the inner gap to 0 must give back exactly the original frames, so the gap is not
    // applied cumulatively.
    change([](Config& c) { c.gaps.inner = 0; });
    EXPECT_EQ(store.layout(1), before);
    change([](Config& c) { c.gaps.outer = 20; });
    // An outer gap of 20 pulls each outer edge in by 20, so the outline's width and height each
    // shrink by 40.
    EXPECT_EQ(outline(store.layout(1)), outline(before).insetBy(20, 20));
}

TEST_F(ConfigChangeTest, TheDefaultLayoutModeChangedAloneReshapesTheDesktops) {
    const WorkspaceStore& store = coordinator->storeWiring.store();
    // The default mode starts as bsp, and changing it re-shapes every desktop without a hand-set
    // mode, here desktops 1 and 2.
    ASSERT_EQ(store.layoutMode(1), LayoutMode::bsp);
    change([](Config& c) { c.defaultLayoutMode = LayoutMode::masterStack; });
    EXPECT_EQ(store.layoutMode(1), LayoutMode::masterStack);
    EXPECT_EQ(store.layoutMode(2), LayoutMode::masterStack);
}

TEST_F(ConfigChangeTest, OneDesktopsHandSetModeChangedAloneReshapesThatDesktopOnly) {
    const WorkspaceStore& store = coordinator->storeWiring.store();
    // A mode set for desktop 2 alone leaves desktops 1 and 3 on the default bsp.
    change([](Config& c) { c.layoutModes.set(2, LayoutMode::masterStack); });
    EXPECT_EQ(store.layoutMode(2), LayoutMode::masterStack);
    EXPECT_EQ(store.layoutMode(1), LayoutMode::bsp);
    EXPECT_EQ(store.layoutMode(3), LayoutMode::bsp);
}

TEST_F(ConfigChangeTest, TheDwellChangedAloneHoldsTheFocusBackThatLong) {
    change([](Config& c) { c.focusFollowsCursor = true; });
    coordinator->focus.acceptFocus(WindowID(1));
    settle();
    // The delay is set after following is on, so this checks a delay change while following is
    // already running.
    change([](Config& c) { c.focusFollowsCursorDelay = 500; });
    const CGRect other = coordinator->storeWiring.store().layout(1).at(WindowID(3));
    TapEvent moved;
    moved.location = CGPoint{other.midX(), other.midY()};
    taps.deliver(EventTaps::mouseMoved, moved);
    // After 0.4 seconds the pointer has rested over window 3 for less than the 500 delay and focus
    // stays on 1. After 0.3 more, 0.7 in all, it has moved to 3.
    settle(0.4);
    EXPECT_EQ(coordinator->focus.focused(), WindowID(1));
    settle(0.3);
    EXPECT_EQ(coordinator->focus.focused(), WindowID(3));
}

TEST_F(ConfigChangeTest, ThePointerFocusesNothingWhileTheSettingsWindowHasTheKeyboard) {
    change([](Config& c) { c.focusFollowsCursor = true; });
    coordinator->focus.acceptFocus(WindowID(1));
    coordinator->ownWindows.showSettings();
    // While the settings window has the keyboard, moving the pointer over window 3 must not take
    // focus from window 1.
    ASSERT_TRUE(coordinator->ownWindows.ownWindowHasKeyboard());
    settle();
    const CGRect other = coordinator->storeWiring.store().layout(1).at(WindowID(3));
    TapEvent moved;
    moved.location = CGPoint{other.midX(), other.midY()};
    taps.deliver(EventTaps::mouseMoved, moved);
    settle();
    EXPECT_EQ(coordinator->focus.focused(), WindowID(1));
}

// Restoring the defaults marks the guide unseen; it shows at the next start, not now.
TEST_F(ConfigChangeTest, TheGuideMarkedUnseenWaitsForTheNextStart) {
    // The flag is set to true first, so the switch back to false is a real change that the
    // coordinator sees.
    change([](Config& c) { c.guideSeen = true; });
    change([](Config& c) { c.guideSeen = false; });
    EXPECT_FALSE(coordinator->ownWindows.guideWindow().isOpen());
    EXPECT_THAT(newLogLines(), ::testing::Not(Contains("first run - showing the guide")));
}

TEST_F(ConfigChangeTest, APrimaryModifierChangedAloneMovesTheKeysWithoutAFailure) {
    // A press is built from the chord's modifiers as tap flags. A delivery that returns a value is
    // an event the key tap passed on.
    const auto press = [&](Chord chord) {
        TapEvent event;
        event.keyCode = chord.keyCode;
        event.flags = (chord.option ? HotkeyService::alternateFlag : 0) |
                      (chord.control ? HotkeyService::controlFlag : 0);
        return taps.deliver(EventTaps::keyDown, event);
    };
    constexpr std::uint16_t two = 19;
    change([](Config& c) { c.primaryModifier = Modifier::control; });
    // After the change, the option press is passed on and the control press is kept by the tap.
    // The settled control press switches to desktop 2.
    EXPECT_TRUE(press(Chord{.keyCode = two, .option = true}).has_value());
    EXPECT_FALSE(press(Chord{.keyCode = two, .control = true}).has_value());
    settle();
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 2);
    EXPECT_EQ(taps.installedCount(), 2U) << "the key tap and the modifier-click's";
}

TEST_F(ConfigChangeTest, AShortcutChangedAloneIsInTheKeyMapWithoutANewTap) {
    // Only the key map changes for a new shortcut, so the count of created taps must not move.
    const int made = taps.created;
    const Chord x{.keyCode = 7, .option = true};
    change([&](Config& c) { c.shortcuts.set(x, Shortcut::zoom); });
    EXPECT_EQ(coordinator->commands.hotkeys().keymap.command(x), Command::toggleZoom());
    // The chord with key code 3 and option must have no command after this change.
    EXPECT_EQ(coordinator->commands.hotkeys().keymap.command(Chord{.keyCode = 3, .option = true}),
              std::nullopt);
    EXPECT_EQ(taps.created, made);
}

TEST_F(ConfigChangeTest, ADesktopCountChangedAloneBindsTheDigitsUpToIt) {
    const Keymap& keys = coordinator->commands.hotkeys().keymap;
    const auto digit = [](std::uint16_t code) { return Chord{.keyCode = code, .option = true}; };
    constexpr std::uint16_t four = 21, five = 23;
    // With 4 desktops, the digit for four is bound and the digit for five is not. The store's
    // desktop count follows the config too.
    change([](Config& c) { c.desktopCount = 4; });
    EXPECT_EQ(keys.command(digit(four)), Command::switchTo(4));
    EXPECT_EQ(keys.command(digit(five)), std::nullopt);
    EXPECT_EQ(coordinator->storeWiring.store().desktopCount(), 4);
}

TEST_F(ConfigChangeTest, VimModeChangedAloneOpensTheNextLauncherInNormalMode) {
    change([](Config& c) { c.launcherVimMode = true; });
    coordinator->commands.dispatch(Command::launcher());
    settle();
    ASSERT_TRUE(coordinator->launcher.controller()->isShown());
    EXPECT_EQ(coordinator->launcher.controller()->model().mode.get(), LauncherModel::Mode::normal);
}

TEST_F(ConfigChangeTest, FollowingActivationSwitchedOffAloneStaysOnTheDesktop) {
    // Windows 2 and 3 are thrown to desktop 2 in turn, so their application lives only on desktop
    // 2 and desktop 1 stays active.
    for (const std::uint32_t raw : {2, 3}) {
        coordinator->focus.acceptFocus(WindowID(raw));
        coordinator->commands.dispatch(Command::throwTo(2));
        settle();
    }
    const WorkspaceStore& store = coordinator->storeWiring.store();
    ASSERT_EQ(store.activeDesktop(), 1);
    // With following on, the application's activation switches to its desktop. After following is
    // switched off, the same activation leaves desktop 1 active.
    coordinator->focus.eventActivated(std::nullopt, std::string("com.example.other"));
    settle();
    EXPECT_EQ(store.activeDesktop(), 2);
    coordinator->commands.dispatch(Command::switchTo(1));
    settle();
    change([](Config& c) { c.followActivationToDesktop = false; });
    coordinator->focus.eventActivated(std::nullopt, std::string("com.example.other"));
    settle();
    EXPECT_EQ(store.activeDesktop(), 1);
}

TEST_F(ConfigChangeTest, DesktopCountNineFourNineEndsWithNineTiles) {
    const NSStatusItemRef& item = coordinator->ownWindows.statusItem().item();
    // Going 9 to 4 to 9 must restore the full count. The status item's length is resized for 4 and
    // again for 9, and its label names the new total.
    change([](Config& c) { c.desktopCount = 4; });
    EXPECT_EQ(coordinator->ownWindows.desktopModel().count, 4);
    EXPECT_EQ(item->length(), 93);
    change([](Config& c) { c.desktopCount = 9; });
    EXPECT_EQ(coordinator->ownWindows.desktopModel().count, 9);
    EXPECT_EQ(item->length(), 183);
    EXPECT_EQ(item->button()->accessibilityLabel(), "Kelvo - desktop 1 of 9");
}

TEST_F(ConfigChangeTest, DesktopCountNineFourNineWithAFailedReArmBetween) {
    // Each change here fails its tap creation. The desktop model must still reach 9, so a failed
    // re-arm does not stop the rest of a change from applying.
    taps.failures = {true};
    change([](Config& c) {
        c.primaryModifier = Modifier::control;
        c.desktopCount = 4;
    });
    taps.failures = {true};
    change([](Config& c) { c.desktopCount = 9; });
    EXPECT_EQ(coordinator->ownWindows.desktopModel().count, 9);
}

TEST_F(ConfigChangeTest, FocusFollowsThePointerStartsAndStops) {
    change([](Config& c) { c.focusFollowsCursor = true; });
    ASSERT_TRUE(coordinator->pointerFocus.isFollowing());
    // The mouse-moved tap exists only while following is on, and switching the feature off removes
    // it.
    EXPECT_TRUE(taps.tapFor(EventTaps::mouseMoved).has_value());
    change([](Config& c) { c.focusFollowsCursor = false; });
    EXPECT_FALSE(coordinator->pointerFocus.isFollowing());
    EXPECT_FALSE(taps.tapFor(EventTaps::mouseMoved).has_value());
}

TEST_F(ConfigChangeTest, AFailedPointerTapIsLoggedAndLeavesTheFeatureOff) {
    // If the mouse tap cannot be made, the feature stays off and the reason is logged.
    taps.failures = {true};
    change([](Config& c) { c.focusFollowsCursor = true; });
    EXPECT_FALSE(coordinator->pointerFocus.isFollowing());
    EXPECT_THAT(decisionLines(newLogLines()),
                Contains("focus-follows-cursor: could not start its mouse tap "
                         "(tapCreationFailed)"));
}

TEST_F(ConfigChangeTest, TheClickBindingFollowsItsSetting) {
    change([](Config& c) { c.clickToFloat = false; });
    EXPECT_FALSE(taps.tapFor(EventTaps::leftMouseDown).has_value());
    // The failing creation leaves the click binding off and logged. The next unrelated change
    // tries again and installs the left-mouse-down tap.
    taps.failures = {true};
    change([](Config& c) { c.clickToFloat = true; });
    EXPECT_THAT(decisionLines(newLogLines()),
                Contains("⌥⇧click: could not start its mouse tap (tapCreationFailed); the "
                         "binding is off"));
    change([](Config& c) { c.showSwitchHUD = !c.showSwitchHUD; });
    EXPECT_TRUE(taps.tapFor(EventTaps::leftMouseDown).has_value());
}

}  // namespace
}  // namespace kelvo
