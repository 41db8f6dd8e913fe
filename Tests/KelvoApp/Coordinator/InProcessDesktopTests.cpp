#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "KelvoAX/Bridge/AXWindowBridge.h"
#include "KelvoApp/Input/AppPresence.h"
#include "KelvoApp/Input/FocusBorder.h"
#include "KelvoApp/Input/HotkeyService.h"
#include "KelvoApp/System/AXWindowEvents.h"
#include "KelvoApp/System/FrameworkPlatform.h"
#include "KelvoApp/System/QuartzEventTaps.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/Quartz/CGEvent.h"
#include "Support/KelvoApp/CoordinatorHarness.h"
#include "Support/KelvoApp/EventStreamDrain.h"
#include "Support/Platform/DesktopFixture.h"

namespace kelvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The whole system in-process: the coordinator over the framework stand-ins, the real
/// bridge and event stream, against a simulated desktop on the manual clock.
class InProcessDesktopTest : public DesktopFixture, protected CoordinatorHarness {
  protected:
    ~InProcessDesktopTest() override { stopCoordinator(); }

    /// `beforeEvents` runs once start-up has looked at the windows and is about to make the
    /// event stream.
    bool startSystem(const std::function<void()>& beforeEvents = {}) {
        CoordinatorProcess process;
        process.platform = &platform;
        process.taps = &taps;
        process.makeBridge = [](const Config& config) {
            return std::make_shared<AXWindowBridge>(config);
        };
        process.makeEvents = [this, beforeEvents](AXWindowEvents::Handler handle) {
            if (beforeEvents) beforeEvents();
            handleEvent = handle;
            auto made = std::make_unique<AXWindowEvents>([this](const WindowEvent& event) {
                if (holdingFocusEvents && event.kind() == WindowEvent::Kind::focused) {
                    heldFocusEvents.push_back(event);
                } else {
                    handleEvent(event);
                }
            });
            events = made.get();
            return made;
        };
        return startCoordinator(std::move(process));
    }
    /// Lets the event stream's thread hand over everything the desktop told it, and runs it.
    void drain() { drainEventStream(clock, events ? events->runLoop() : nullptr); }
    /// Lets the event stream's thread hand over what it has and runs it, step by step.
    void pump(double seconds = 1.0) {
        for (int i = 0; i < 20; ++i) {
            drain();
            clock.waitForPending(1, 0.05);
            clock.advance(seconds / 20);
        }
        drain();
    }
    /// Hands over the focus events held since `holdingFocusEvents` was set, after what came
    /// behind them.
    void releaseFocusEvents() {
        holdingFocusEvents = false;
        for (const WindowEvent& event : heldFocusEvents)
            handleEvent(event);
        heldFocusEvents.clear();
    }
    CGRect frameOf(sim::WindowNumber number) { return desktop->window(number)->frame; }
    /// The person carries the window by its title bar `dx` points across in three moves and
    /// still holds the button; where the pointer ends.
    CGPoint carryByTitleBar(sim::WindowNumber number, double dx) {
        const CGRect from = frameOf(number);
        const CGPoint grip{from.minX() + 30, from.minY() + 5};
        desktop->mouseDown(grip);
        for (int step = 1; step <= 3; ++step) {
            desktop->movePointer(CGPoint{grip.x + dx * step / 3, grip.y});
            pump(0.05);
        }
        return CGPoint{grip.x + dx, grip.y};
    }
    std::uint64_t flagsOf(const Chord& chord) {
        return (chord.option ? kCGEventFlagMaskAlternate : 0) |
               (chord.control ? kCGEventFlagMaskControl : 0) |
               (chord.command ? kCGEventFlagMaskCommand : 0) |
               (chord.shift ? kCGEventFlagMaskShift : 0);
    }
    void press(const Command& command) {
        const Chord chord = chordFor(command);
        desktop->pressKey(chord.keyCode, flagsOf(chord));
        pump(0.5);
    }

    FrameworkPlatform platform;
    QuartzEventTaps taps;
    AXWindowEvents* events = nullptr;
    AXWindowEvents::Handler handleEvent;
    /// While set, focused events wait in `heldFocusEvents` (on the main queue, as handled).
    bool holdingFocusEvents = false;
    std::vector<WindowEvent> heldFocusEvents;
};

// The store lays out the menu-bar display, wherever the keyboard is: a window that has it on
// the second display, when Kelvo starts and when the screens change, does not take the store's
// screen there, though the platform's main screen is that display.
TEST_F(InProcessDesktopTest, TheStoresScreenIsTheMenuBarDisplayWhereverTheKeyboardIs) {
    const sim::DisplayID second = desktop->plugInDisplay(CGSize{1280, 800});
    const sim::Pid editor = launch("com.example.editor", true);
    open(editor, CGRect(1540, 125, 600, 400));
    ASSERT_EQ(desktop->keyWindowDisplay(), second);
    ASSERT_TRUE(startSystem());
    pump();
    const CGRect belowTheMenuBar(0, 25, 1440, 875);
    EXPECT_EQ(coordinator->storeWiring.store().screen(), belowTheMenuBar);
    desktop->arrangeDisplay(second, CGPoint{1440, 100});
    pump();
    ASSERT_EQ(desktop->keyWindowDisplay(), second);
    EXPECT_EQ(coordinator->storeWiring.store().screen(), belowTheMenuBar);
    EXPECT_EQ(coordinator->storeWiring.store().managedDisplayID(), 1u);
}

TEST_F(InProcessDesktopTest, StartUpTilesTheWindowsItFinds) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    const sim::WindowNumber b = open(editor, CGRect(300, 200, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(a)), 1);
    EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(b)), 1);
    // Side by side, filling the screen below the menu bar.
    EXPECT_NE(frameOf(a), CGRect(10, 40, 500, 400));
    EXPECT_EQ(frameOf(a).minY(), frameOf(b).minY());
    EXPECT_THAT(logLines(), Contains("adopted 2 existing window(s) at launch (0 restored from "
                                     "minimized), 0 re-read before adoption"));
}

TEST_F(InProcessDesktopTest, ANewWindowIsAdoptedFromItsCreatedEvent) {
    const sim::Pid editor = launch("com.example.editor", true);
    open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    markLog();
    const sim::WindowNumber b = open(editor, CGRect(300, 200, 600, 500));
    pump();
    EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(b)), 1);
    EXPECT_THAT(decisions(), Contains("adopt win#" + std::to_string(b) + " com.example.editor"));
}

TEST_F(InProcessDesktopTest, AWindowOpenedWhileKelvoStartsIsAdopted) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    // Opened after the launch scan and before the event stream observes the editor: the
    // stream finds it there and tells of nothing.
    sim::WindowNumber b = 0;
    ASSERT_TRUE(startSystem([&] { b = open(editor, CGRect(300, 200, 500, 400)); }));
    pump();
    const WorkspaceStore& store = coordinator->storeWiring.store();
    EXPECT_EQ(store.desktop(WindowID(a)), 1);
    EXPECT_EQ(store.desktop(WindowID(b)), 1);
    EXPECT_EQ(frameOf(a).minY(), frameOf(b).minY()) << "tiled side by side";
    EXPECT_THAT(logLines(),
                Contains("win#" + std::to_string(b) +
                         " com.example.editor opened while Kelvo started - adopting it"));
}

TEST_F(InProcessDesktopTest, AnApplicationBroughtForwardWithItsWindowInTheDockHasNoFocusHere) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::Pid notes = launch("com.example.notes", false);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    const sim::WindowNumber n = open(notes, CGRect(300, 200, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    desktop->setMinimized(n, true);
    // Notes still names the window in the Dock its focused one, as after a focus asked of it.
    desktop->focusWindow(n);
    pump();
    desktop->activate(editor);
    pump();
    ASSERT_EQ(coordinator->focus.focused(), WindowID(a));
    markLog();
    // Notes comes forward, its one window still in the Dock: the keys reach nothing on screen.
    desktop->activate(notes);
    pump();
    EXPECT_EQ(coordinator->focus.focused(), std::nullopt) << ::testing::PrintToString(decisions());
    EXPECT_THAT(decisions(), Contains("  win#" + std::to_string(n) +
                                      " com.example.notes is in the Dock - no window of the shown "
                                      "desktop takes the keyboard"));
}

TEST_F(InProcessDesktopTest, ShortcutsSwitchAndThrowThroughTheKeyTap) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    press(Command::switchTo(2));
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 2);
    EXPECT_TRUE(coordinator->storeWiring.store().isParked(WindowID(a)));
    EXPECT_GT(frameOf(a).minX(), 1000);
    press(Command::switchTo(1));
    EXPECT_FALSE(coordinator->storeWiring.store().isParked(WindowID(a)));
    EXPECT_LT(frameOf(a).minX(), 1000);
}

TEST_F(InProcessDesktopTest, ASignalPutsEveryParkedWindowBack) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    press(Command::switchTo(3));
    ASSERT_GT(frameOf(a).minX(), 1000);
    coordinator->startup.signalReceived(SIGTERM);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_LT(frameOf(a).minX(), 1000);
}

TEST_F(InProcessDesktopTest, AnUntrustedDesktopEndsWithStatusOne) {
    desktop->setTrusted(false);
    EXPECT_FALSE(startSystem());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(standardOutput(), "Accessibility permission denied; quitting.\n");
}

TEST_F(InProcessDesktopTest, TheBorderIsAPanelOfTheDesktopAroundTheFocusedWindow) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    ASSERT_EQ(coordinator->focus.focused(), WindowID(a));
    const auto border = static_cast<sim::WindowNumber>(coordinator->border.windowNumber());
    const auto rows = desktop->windowList(sim::windowListOnScreenOnly, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().number, border);
    EXPECT_EQ(rows.front().ownerPID, ownPid);
    EXPECT_EQ(rows.front().layer, 3);
    EXPECT_EQ(rows.front().bounds, frameOf(a).insetBy(-1, -1));
    const auto look = desktop->ownWindow(border);
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->borderColour, (sim::Colour{1, 0x7A / 255.0, 0x60 / 255.0, 1}));
    EXPECT_EQ(look->borderWidth, 2);
    // Another desktop shows nothing to frame: the panel is ordered out.
    press(Command::switchTo(2));
    EXPECT_FALSE(desktop->window(border)->onScreen);
}

TEST_F(InProcessDesktopTest, AModifierClickLooksThroughTheBorderToTheWindowBelow) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    const CGPoint inside{frameOf(a).midX(), frameOf(a).midY()};
    ASSERT_TRUE(desktop->window(static_cast<sim::WindowNumber>(coordinator->border.windowNumber()))
                    ->frame.contains(inside));
    desktop->mouseDown(inside, kCGEventFlagMaskAlternate | kCGEventFlagMaskShift);
    desktop->mouseUp(inside, kCGEventFlagMaskAlternate | kCGEventFlagMaskShift);
    pump(0.5);
    EXPECT_TRUE(coordinator->storeWiring.store().isFloating(WindowID(a)));
}

// A window carried by its title bar and let go over its own slot swaps with nothing: it goes
// back into its slot rather than staying across its neighbour.
TEST_F(InProcessDesktopTest, AWindowCarriedOverNoOtherTileGoesBackIntoItsSlot) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    const sim::WindowNumber b = open(editor, CGRect(300, 200, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    const sim::WindowNumber left = frameOf(a).minX() < frameOf(b).minX() ? a : b;
    const sim::WindowNumber right = left == a ? b : a;
    const CGRect slot = frameOf(left);
    // The pointer still over its own slot.
    const CGPoint pointer = carryByTitleBar(left, 210);
    ASSERT_TRUE(frameOf(left).intersects(frameOf(right)));
    desktop->mouseUp(pointer);
    pump();
    EXPECT_EQ(frameOf(left), slot);
    EXPECT_FALSE(frameOf(left).intersects(frameOf(right)));
}

// Carried onto a display that shows another desktop, the window has no pane there to go to:
// it goes back into its slot on its own display, although the pointer is now over the other.
TEST_F(InProcessDesktopTest, AWindowCarriedOntoADisplayShowingAnotherDesktopGoesBack) {
    const CGRect second(1440, 0, 1280, 800);
    const sim::DisplayID other = desktop->addDisplay(second);
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    open(editor, CGRect(300, 200, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    desktop->movePointer(CGPoint{second.midX(), second.midY()});
    press(Command::switchTo(2));
    ASSERT_EQ(coordinator->storeWiring.store().activeDesktop(other), 2);
    const CGRect slot = frameOf(a);
    ASSERT_LT(slot.maxX(), second.minX() + 1);
    desktop->mouseUp(carryByTitleBar(a, second.midX() - slot.minX()));
    pump();
    EXPECT_EQ(frameOf(a), slot);
    EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(a)), 1);
}

// The desktop hands the click to the tap only once the key before it was answered, and the
// click floats the window before the pass the key asked for has had its turn: the window still
// floats at the width the edge move gives it, half the display and a twentieth more.
TEST_F(InProcessDesktopTest, AWindowFloatedRightAfterAnEdgeMoveFloatsAtTheWidthTheMoveGaveIt) {
    const sim::Pid editor = launch("com.example.editor", true);
    open(editor, CGRect(10, 40, 500, 400));
    open(editor, CGRect(300, 200, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    const auto focused = coordinator->focus.focused();
    ASSERT_TRUE(focused.has_value());
    const auto w = static_cast<sim::WindowNumber>(focused->raw);
    const CGRect before = frameOf(w);
    ASSERT_NEAR(before.width(), mainDisplay.width() / 2, 1);
    // Towards the other window, so that the focused one grows.
    const bool onTheLeft = before.midX() < mainDisplay.midX();
    const Chord chord = chordFor(Command::resize(onTheLeft ? Direction::right : Direction::left));
    const CGPoint inside{before.midX(), before.midY()};
    const std::uint64_t clickFlags = kCGEventFlagMaskAlternate | kCGEventFlagMaskShift;
    desktop->pressKey(chord.keyCode, flagsOf(chord));
    desktop->mouseDown(inside, clickFlags);
    desktop->mouseUp(inside, clickFlags);
    settle();
    pump(0.5);
    EXPECT_TRUE(coordinator->storeWiring.store().isFloating(*focused));
    EXPECT_NEAR(frameOf(w).width(), mainDisplay.width() * 0.55, 1);
}

// The keyboard is on the second display and the pointer rests on the first: the window thrown
// away hands the keys to what the second display still shows, where the person is looking: its
// neighbour there, or that neighbour in full screen, never the first display's window.
class ThrowFromTheKeyboardsDisplayTest : public InProcessDesktopTest {
  protected:
    void throwBesideANeighbour(bool neighbourInFullScreen) {
        const CGRect second(1440, 0, 1280, 800);
        desktop->addDisplay(second);
        const sim::Pid editor = launch("com.example.editor", true);
        const sim::WindowNumber here = open(editor, CGRect(10, 40, 500, 400));
        const sim::WindowNumber thrown = open(editor, CGRect(1460, 40, 500, 400));
        const sim::WindowNumber beside = open(editor, CGRect(1900, 200, 500, 400));
        desktop->movePointer(CGPoint{mainDisplay.midX(), mainDisplay.midY()});
        ASSERT_TRUE(startSystem());
        pump();
        if (neighbourInFullScreen) {
            desktop->setFullScreen(beside, true);
            pump(0.5);
            ASSERT_TRUE(coordinator->storeWiring.store().isFullScreen(WindowID(beside)));
        }
        coordinator->focus.claimFocus(WindowID(thrown), true);
        pump(0.5);
        ASSERT_EQ(coordinator->focus.focused(), WindowID(thrown));
        press(Command::throwTo(2));
        EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(thrown)), 2);
        EXPECT_EQ(coordinator->focus.focused(), WindowID(beside));
        EXPECT_NE(coordinator->focus.focused(), WindowID(here));
    }
};

TEST_F(ThrowFromTheKeyboardsDisplayTest, AThrowHandsTheKeysToAWindowOfTheDisplayItWasThrownFrom) {
    throwBesideANeighbour(false);
}

TEST_F(ThrowFromTheKeyboardsDisplayTest, AThrowHandsTheKeysToAWindowInFullScreenLeftOnTheDisplay) {
    throwBesideANeighbour(true);
}

// The first display shows desktop 2, and the second holds a window of desktop 2 parked while it
// shows desktop 1: a command with nothing focused finds no window to fall back to, rather than
// sending the keys to the parked one.
TEST_F(InProcessDesktopTest, ACommandNeverFallsBackToAWindowAnotherDisplayHoldsParked) {
    const CGRect second(1440, 0, 1280, 800);
    desktop->addDisplay(second);
    const sim::Pid editor = launch("com.example.editor", true);
    open(editor, CGRect(10, 40, 500, 400));
    const sim::WindowNumber away = open(editor, CGRect(1460, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    desktop->movePointer(CGPoint{second.midX(), second.midY()});
    coordinator->focus.claimFocus(WindowID(away), true);
    pump(0.5);
    press(Command::throwTo(2));
    desktop->movePointer(CGPoint{mainDisplay.midX(), mainDisplay.midY()});
    press(Command::switchTo(2));
    WorkspaceStore& store = coordinator->storeWiring.store();
    ASSERT_EQ(store.activeDesktop(), 2);
    ASSERT_EQ(store.desktop(WindowID(away)), 2);
    ASSERT_TRUE(store.isParked(WindowID(away)));
    ASSERT_EQ(coordinator->focus.focused(), std::nullopt);
    markLog();
    press(Command::focus(Direction::left));
    EXPECT_THAT(decisions(),
                Not(Contains(HasSubstr("falling back to win#" + std::to_string(away)))));
    EXPECT_EQ(coordinator->focus.focused(), std::nullopt);
    EXPECT_TRUE(store.isParked(WindowID(away)));
}

// Under show desktop a window that refuses to be moved stays in sight; a modifier-click on it
// brings its desktop back, as clicking it plainly would, so the window taking the keys is on a
// shown desktop.
TEST_F(InProcessDesktopTest, AModifierClickOnAWindowLeftInSightByShowDesktopBringsTheDesktopBack) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    sim::WindowSpec stubborn;
    stubborn.answer.refusesPosition = true;
    const sim::WindowNumber b = open(editor, CGRect(700, 200, 500, 400), stubborn);
    ASSERT_TRUE(startSystem());
    pump();
    WorkspaceStore& store = coordinator->storeWiring.store();
    press(Command::showDesktop());
    ASSERT_TRUE(store.isShowingDesktop(1));
    ASSERT_TRUE(store.isParked(WindowID(a)));
    const CGPoint inside{frameOf(b).midX(), frameOf(b).minY() + 10};
    ASSERT_TRUE(mainDisplay.contains(inside));
    const std::uint64_t clickFlags = kCGEventFlagMaskAlternate | kCGEventFlagMaskShift;
    desktop->mouseDown(inside, clickFlags);
    desktop->mouseUp(inside, clickFlags);
    pump(0.5);
    EXPECT_FALSE(store.isShowingDesktop(1));
    EXPECT_FALSE(store.isParked(WindowID(a)));
    EXPECT_EQ(coordinator->focus.focused(), WindowID(b));
    EXPECT_TRUE(store.isOnShownDesktop(WindowID(b)));
}

// A click is carried out before what reaches the system after it: the application hidden and
// shown again right after the click is logged after the float.
TEST_F(InProcessDesktopTest, AModifierClickIsCarriedOutBeforeAHidingThatCameAfterIt) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    open(editor, CGRect(300, 200, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    markLog();
    const CGPoint inside{frameOf(a).midX(), frameOf(a).midY()};
    const std::uint64_t clickFlags = kCGEventFlagMaskAlternate | kCGEventFlagMaskShift;
    desktop->mouseDown(inside, clickFlags);
    desktop->mouseUp(inside, clickFlags);
    desktop->hide(editor);
    desktop->unhide(editor);
    pump(0.5);
    const auto lines = decisions();
    const auto floated =
        std::find(lines.begin(), lines.end(),
                  "⌥⇧click win#" + std::to_string(a) + " com.example.editor: floated");
    const auto hidden =
        std::find(lines.begin(), lines.end(),
                  "com.example.editor hidden by the user - left hidden, its panes kept");
    ASSERT_NE(floated, lines.end());
    ASSERT_NE(hidden, lines.end());
    EXPECT_LT(floated, hidden);
}

// The desktop brings the next application to the front, one with no window here: nothing the
// person can see has the keyboard.
TEST_F(InProcessDesktopTest, HidingTheFocusedApplicationTakesTheKeyboardOffItsWindows) {
    const sim::Pid notes = launch("com.example.notes", true);
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    ASSERT_EQ(coordinator->focus.focused(), WindowID(a));
    markLog();
    desktop->hide(editor);
    pump(0.5);
    ASSERT_EQ(desktop->frontmost(), notes);
    EXPECT_EQ(coordinator->focus.focused(), std::nullopt);
    EXPECT_THAT(decisions(), Contains("  win#" + std::to_string(a) +
                                      " com.example.editor is hidden with its application - no "
                                      "window of the shown desktop takes the keyboard"));
}

// The application stays in front with no window focused; another application's window is not
// taken from behind it.
TEST_F(InProcessDesktopTest, AFocusedWindowSentToTheDockGivesUpTheKeyboard) {
    const sim::Pid notes = launch("com.example.notes", true);
    open(notes, CGRect(600, 40, 500, 400));
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    ASSERT_EQ(coordinator->focus.focused(), WindowID(a));
    desktop->setMinimized(a, true);
    pump(0.5);
    ASSERT_EQ(desktop->frontmost(), editor);
    EXPECT_EQ(coordinator->focus.focused(), std::nullopt);
}

// An application with no window of the desktop is in front when the system starts: it keeps
// the keyboard, and the first command brings the window it acts on forward.
TEST_F(InProcessDesktopTest, AtLaunchAnApplicationInFrontWithNoWindowHereKeepsTheKeyboard) {
    const sim::Pid editor = launch("com.example.editor", true);
    const sim::WindowNumber a = open(editor, CGRect(10, 40, 500, 400));
    const sim::Pid notes = launch("com.example.notes", true);
    ASSERT_TRUE(startSystem());
    pump();
    ASSERT_EQ(desktop->frontmost(), notes);
    EXPECT_EQ(coordinator->focus.focused(), std::nullopt);
    press(Command::toggleZoom());
    EXPECT_EQ(coordinator->focus.focused(), WindowID(a));
    EXPECT_EQ(desktop->frontmost(), editor);
}

// The application is brought forward with its key window on another desktop while it also has
// a window here: it is not followed there, and the window of another application no longer has
// the keyboard. The platform reports the activation and the application's new key window apart,
// in no fixed order, and the keyboard ends the same way whichever comes first.
class KeyWindowKeptOffThisDesktopTest : public InProcessDesktopTest {
  protected:
    void bringNotesForwardWithItsParkedWindow(bool keyWindowReportedFirst) {
        const sim::Pid notes = launch("com.example.notes", true);
        const sim::WindowNumber b = open(notes, CGRect(10, 40, 500, 400));
        ASSERT_TRUE(startSystem());
        pump();
        press(Command::switchTo(2));
        ASSERT_TRUE(coordinator->storeWiring.store().isParked(WindowID(b)));
        open(notes, CGRect(600, 40, 500, 400));
        const sim::Pid mail = launch("com.example.mail", true);
        const sim::WindowNumber c = open(mail, CGRect(300, 300, 500, 400));
        desktop->focusWindow(c);
        pump();
        ASSERT_EQ(coordinator->focus.focused(), WindowID(c));
        markLog();
        holdingFocusEvents = !keyWindowReportedFirst;
        desktop->focusWindow(b);
        if (keyWindowReportedFirst) drain();
        desktop->activate(notes);
        drain();
        releaseFocusEvents();
        pump();
        ASSERT_EQ(desktop->frontmost(), notes);
        EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 2);
        EXPECT_EQ(coordinator->focus.focused(), std::nullopt);
        EXPECT_THAT(decisions(),
                    Contains("  win#" + std::to_string(b) +
                             " com.example.notes took the keyboard from win#" + std::to_string(c) +
                             " com.example.mail - the border stands down until a "
                             "command or a window of the shown desktop takes it back"));
    }
};

TEST_F(KeyWindowKeptOffThisDesktopTest,
       AnActivationOfAWindowKeptOffThisDesktopTakesTheKeyboardOffTheFocus) {
    bringNotesForwardWithItsParkedWindow(true);
}

TEST_F(KeyWindowKeptOffThisDesktopTest, TheSameHoldsWhenTheActivationIsReportedBeforeItsKeyWindow) {
    bringNotesForwardWithItsParkedWindow(false);
}

// The first display shows desktop 2 and the pointer rests on the second, showing desktop 1: an
// application Kelvo expects comes forward with its window on the first display, which takes the
// keyboard there, as it would on the desktop under the pointer.
TEST_F(InProcessDesktopTest, AnExpectedActivationOfAWindowShownOnAnotherDisplayTakesTheKeyboard) {
    const CGRect second(1440, 0, 1280, 800);
    desktop->addDisplay(second);
    const sim::Pid notes = launch("com.example.notes", true);
    const sim::WindowNumber n = open(notes, CGRect(1460, 40, 500, 400));
    ASSERT_TRUE(startSystem());
    pump();
    desktop->movePointer(CGPoint{mainDisplay.midX(), mainDisplay.midY()});
    press(Command::switchTo(2));
    const sim::Pid editor = launch("com.example.editor", false);
    const sim::WindowNumber e = open(editor, CGRect(10, 40, 500, 400));
    pump();
    desktop->movePointer(CGPoint{second.midX(), second.midY()});
    coordinator->focus.claimFocus(WindowID(n), true);
    pump(0.5);
    ASSERT_EQ(coordinator->focus.focused(), WindowID(n));
    WorkspaceStore& store = coordinator->storeWiring.store();
    ASSERT_TRUE(store.isOnShownDesktop(WindowID(e)));
    store.expectActivation("com.example.editor");
    desktop->activate(editor);
    pump();
    ASSERT_EQ(desktop->frontmost(), editor);
    EXPECT_EQ(coordinator->focus.focused(), WindowID(e));
}

// ---- The permission gate and the activation policy, through the application framework ----

class PermissionGateTest : public InProcessDesktopTest {
  protected:
    PermissionGateTest() {
        testMode = false;
        desktop->setTrusted(false);
        // The policy start-up finds; it makes the process an accessory before anything else.
        desktop->setActivationPolicy(ownPid, sim::ActivationPolicy::regular);
    }
    static sim::AlertSpec introduction() {
        return {"Kelvo needs Accessibility access",
                "Kelvo moves and arranges your windows, which macOS only allows with "
                "Accessibility access.\n\nClick Continue and macOS will ask you to allow it, "
                "and open System Settings → Privacy & Security → Accessibility. Switch Kelvo on "
                "there, then come back.",
                {"Continue", "Quit"}};
    }
    static sim::AlertSpec waiting() {
        return {"Waiting for Accessibility access",
                "Switch Kelvo on in System Settings → Privacy & Security → Accessibility, then "
                "click Done.",
                {"Done", "Quit"}};
    }
    sim::AlertRecord shown(const sim::AlertSpec& alert, sim::AlertAnswer answer) const {
        return sim::AlertRecord{ownPid, alert, answer};
    }
    void expectRefused() {
        EXPECT_EQ(exitStatus, 1);
        EXPECT_EQ(standardOutput(), "Accessibility permission denied; quitting.\n");
        EXPECT_EQ(desktop->application(ownPid)->activationPolicy, sim::ActivationPolicy::accessory);
    }
};

TEST_F(PermissionGateTest, ContinueAndDoneAfterSwitchingItOnStartsUp) {
    desktop->setGrantsTrustOnPrompt(true);
    desktop->answerAlerts({"Continue", "Done"});
    EXPECT_TRUE(startSystem());
    EXPECT_THAT(desktop->alerts(),
                ElementsAre(shown(introduction(), 1000), shown(waiting(), 1000)));
    EXPECT_EQ(desktop->trustPromptCount(), 1);
    EXPECT_EQ(desktop->application(ownPid)->activationPolicy, sim::ActivationPolicy::accessory);
}

TEST_F(PermissionGateTest, DoneBeforeSwitchingItOnQuits) {
    desktop->answerAlerts({"Continue", "Done"});
    EXPECT_FALSE(startSystem());
    EXPECT_THAT(desktop->alerts(),
                ElementsAre(shown(introduction(), 1000), shown(waiting(), 1000)));
    EXPECT_EQ(desktop->trustPromptCount(), 1);
    expectRefused();
}

TEST_F(PermissionGateTest, QuitInTheFirstAlertQuitsWithoutThePrompt) {
    desktop->answerAlerts({"Quit"});
    EXPECT_FALSE(startSystem());
    EXPECT_THAT(desktop->alerts(), ElementsAre(shown(introduction(), 1001)));
    EXPECT_EQ(desktop->trustPromptCount(), 0);
    expectRefused();
}

TEST_F(PermissionGateTest, QuitInTheSecondAlertQuitsEvenWhenTrustWasGranted) {
    desktop->setGrantsTrustOnPrompt(true);
    desktop->answerAlerts({"Continue", "Quit"});
    EXPECT_FALSE(startSystem());
    EXPECT_THAT(desktop->alerts(),
                ElementsAre(shown(introduction(), 1000), shown(waiting(), 1001)));
    EXPECT_EQ(desktop->trustPromptCount(), 1);
    expectRefused();
}

TEST_F(PermissionGateTest, InTestModeNoAlertIsShownAndNoPrompt) {
    testMode = true;
    desktop->answerAlerts({"Continue", "Done"});
    desktop->setGrantsTrustOnPrompt(true);
    EXPECT_FALSE(startSystem());
    EXPECT_THAT(desktop->alerts(), IsEmpty());
    EXPECT_EQ(desktop->trustPromptCount(), 0);
    expectRefused();
}

TEST_F(PermissionGateTest, TrustedStartsWithoutAlertsAsAnAccessory) {
    desktop->setTrusted(true);
    EXPECT_TRUE(startSystem());
    EXPECT_THAT(desktop->alerts(), IsEmpty());
    EXPECT_EQ(desktop->application(ownPid)->activationPolicy, sim::ActivationPolicy::accessory);
}

TEST_F(PermissionGateTest, AnOwnWindowMakesARegularApplicationWithItsMenu) {
    desktop->setTrusted(true);
    ASSERT_TRUE(startSystem());
    auto& app = NSApplication::sharedApplication();
    ASSERT_FALSE(app.mainMenu());
    coordinator->ownWindows.presence().windowOpened();
    EXPECT_EQ(desktop->application(ownPid)->activationPolicy, sim::ActivationPolicy::regular);
    EXPECT_EQ(desktop->frontmost(), ownPid);
    ASSERT_TRUE(app.mainMenu());
    const auto& menus = app.mainMenu()->itemArray();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]->title(), "");
    ASSERT_TRUE(menus[0]->submenu());
    const auto& appItems = menus[0]->submenu()->itemArray();
    ASSERT_EQ(appItems.size(), 6u);
    EXPECT_EQ(appItems[5]->title(), "Quit Kelvo");
    EXPECT_EQ(appItems[5]->action(), "terminate:");
    EXPECT_EQ(appItems[5]->keyEquivalent(), "q");
    EXPECT_TRUE(appItems[1]->isSeparatorItem());
    EXPECT_EQ(menus[1]->title(), "Edit");
    const auto& redo = menus[1]->submenu()->itemArray()[1];
    EXPECT_EQ(redo->title(), "Redo");
    EXPECT_EQ(redo->keyEquivalentModifierMask(),
              NSEventModifierFlagShift | NSEventModifierFlagCommand);
    coordinator->ownWindows.presence().windowClosed();
    EXPECT_EQ(desktop->application(ownPid)->activationPolicy, sim::ActivationPolicy::accessory);
    EXPECT_TRUE(app.mainMenu());
}

}  // namespace
}  // namespace kelvo
