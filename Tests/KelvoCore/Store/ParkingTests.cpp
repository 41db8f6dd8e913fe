/*
 * Tests how the store parks windows of desktops that are not shown: it writes them to the
 * bottom-right corner of a display and brings them back on a switch, show desktop, reveal,
 * put-back or restore. Each test drives the store through the fixture's fake window bridge and
 * then checks the bridge's call and write logs, the store's state sets and the frames the fake
 * ends up with. Work the store defers runs only when `settle` drains the fake clock, so checks
 * made before `settle` see only what a call did at once. The fixtures add two helpers over those
 * logs, and a two-display fixture whose pointer picks the display each switch acts on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Support/KelvoCore/StoreFixture.h"

namespace kelvo {
namespace {

using Operation = FakeWindowBridge::Call::Operation;

// Park point on the 1000 by 800 screen: one point inside its bottom-right edge. The second display
// at (1000, 0, 800, 600) parks at (1799, 599) by the same rule: origin plus size, less one.
const CGPoint corner{999, 799};

// Adds log and state helpers to `StoreFixture`, for tests that check the order of calls and which
// windows end up parked.
class Parking : public StoreFixture {
  protected:
    // Index of the first log entry equal to `call`. A missing call gives the log's size, so it
    // sorts after every call that is present. The log is copied once for each lookup.
    std::size_t position(const std::string& call) const {
        const auto log = bridge->callLog();
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), call) - log.begin());
    }

    // `windowsWhere` yields the ids in ascending order, as the set comparisons elsewhere show.
    // Copying them into a vector lets a test list the expected parked ids in that order.
    std::vector<WindowID> parked() const {
        std::vector<WindowID> ids;
        for (WindowID w : store->state().windowsWhere(&WindowState::isParked))
            ids.push_back(w);
        return ids;
    }
};

// Desktops run from 1 to the count: both ends switch and take a thrown window, and one past
// either end (0 and the count plus one) does nothing.
TEST_F(Parking, SwitchesAndThrowsReachDesktopOneAndTheLastButNotOnePastEither) {
    // Set before `makeStore`, so the store is built with four desktops and 5 is the first one past
    // the end.
    config.desktopCount = 4;
    makeStore();
    // The first argument of `adoptOn` is the desktop, the second the window id.
    adoptOn(1, 1);
    adoptOn(1, 2);
    for (const int outside : {0, 5}) {
        store->switchTo(outside, std::nullopt);
        EXPECT_EQ(store->activeDesktop(), 1) << outside;
        // A throw to a desktop out of range must leave window 2 on desktop 1.
        store->throwFocused(WindowID(2), outside);
        EXPECT_EQ(store->desktop(WindowID(2)), 1) << outside;
    }
    store->throwFocused(WindowID(2), 4);
    EXPECT_EQ(store->desktop(WindowID(2)), 4);
    store->switchTo(4, std::nullopt);
    EXPECT_EQ(store->activeDesktop(), 4);
    store->throwFocused(WindowID(2), 1);
    EXPECT_EQ(store->desktop(WindowID(2)), 1);
    store->switchTo(1, std::nullopt);
    EXPECT_EQ(store->activeDesktop(), 1);
    // Window 2 ends on desktop 1, which is the shown desktop again, so nothing is left parked.
    EXPECT_TRUE(parked().empty());
}

TEST_F(Parking, ASwitchLaysOutTheIncomingBeforeItParksTheOutgoing) {
    makeStore();
    adoptOn(1, 1);
    adoptOn(2, 2);
    // Window 2 is adopted onto desktop 2, which is not shown, so it is parked as soon as it
    // arrives.
    ASSERT_EQ(parked(), std::vector<WindowID>{WindowID(2)});
    // Clears the log so that it holds only the switch's own calls.
    bridge->clearCalls();

    store->switchTo(2, std::nullopt);
    // Window 2 is alone on desktop 2, so it fills the whole screen. It is laid out before window 1
    // is parked, and both happen before the focus.
    EXPECT_EQ(bridge->writeLog(), (std::vector<std::string>{
                                      "setFrame({0, 0, 1000, 800}, win#2)",
                                      "setPosition({999, 799}, win#1)",
                                      "focus(win#2)",
                                  }));
    // The incoming window's minimized state is read before it is written.
    EXPECT_LT(position("isWindowMinimized(win#2)"), position("setFrame({0, 0, 1000, 800}, win#2)"));
    // Runs the coalesced layout pass that the switch scheduled. Its reads must add no writes to
    // the three above.
    settle();
    EXPECT_EQ(bridge->writeLog().size(), 3u) << "the coalesced pass finds everything in place";
    EXPECT_EQ(parked(), std::vector<WindowID>{WindowID(1)});
    // The full description pins every bookkeeping set after one plain switch: only window 1 is
    // parked, and nothing is refused, floating, in the Dock or unmanageable.
    EXPECT_EQ(store->stateDescription(),
              "desktops: 1=[1(com.example.app)] 2=[2(com.example.app)]\n"
              "active=2 parked=[1] parkRefused=[] parkMinimized=[] floating=[] inDock=[] "
              "zoomed=nil showingDesktop=[] unmanageable=[] "
              "expected=[com.example.app/- com.example.app/2] "
              "focus=com.example.app/2 switchParked=[]");
}

// Two windows on each desktop, so the switch brings two windows in and parks two out. Both windows
// on each side must cost exactly the same calls.
TEST_F(Parking, ASwitchCostsEachMovedWindowAFixedSetOfCalls) {
    makeStore();
    adoptOn(1, 1);
    adoptOn(1, 2);
    adoptOn(2, 3);
    adoptOn(2, 4);
    bridge->clearCalls();
    store->switchTo(2, std::nullopt);
    settle();

    // The operations made about one window, in order, without their arguments; the focus of
    // the new desktop is counted apart.
    EXPECT_EQ(bridge->count(Operation::focus), 1u);
    // Strips each call to its operation name by cutting at the first '('. For example,
    // "setFrame({0, 0, 1000, 800}, win#3)" becomes "setFrame". Focus calls are skipped because
    // they were counted above.
    const auto operationsOn = [this](std::uint32_t raw) {
        std::vector<std::string> operations;
        for (const auto& call : bridge->calls()) {
            if (call.id != WindowID(raw) || call.operation == Operation::focus) continue;
            const std::string text = call.description();
            operations.push_back(text.substr(0, text.find('(')));
        }
        return operations;
    };
    // An incoming window: the unpark's minimized read; the switch's pass (read, write,
    // read-back, minimized query); the coalesced pass, which finds it in place; the audit.
    // An outgoing one: the frame to remember, the park write and its read-back.
    const std::vector<std::string> incoming = {
        "isWindowMinimized", "frame", "setFrame", "frame", "isWindowMinimized", "frame", "canReach",
        "isWindowMinimized", "frame"};
    // The first read gives the frame the store remembers for the way back. The last read checks
    // that the corner write took.
    const std::vector<std::string> outgoing = {"frame", "setPosition", "frame"};
    EXPECT_EQ(operationsOn(3), incoming);
    EXPECT_EQ(operationsOn(4), incoming);
    EXPECT_EQ(operationsOn(1), outgoing);
    EXPECT_EQ(operationsOn(2), outgoing);
}

// Each window gets its own bundle, so the switch's set of parked applications can be checked by
// name.
TEST_F(Parking, AMinimizedIncomingWindowIsRestoredOnlyAfterThePark) {
    makeStore();
    adoptOn(1, 1, CGRect(100, 100, 300, 200), false, "com.one");
    adoptOn(2, 2, CGRect(100, 100, 300, 200), false, "com.two");
    // Marks window 2 as minimized in the fake before the switch reads it.
    bridge->window(WindowID(2)).minimized();
    bridge->clearCalls();

    store->switchTo(2, std::nullopt);
    EXPECT_EQ(bridge->count(Operation::isWindowMinimized), 1u)
        << "the pass does not ask again about a window the switch has just read";
    // The minimized window gets no frame write during the switch: it is unminimized only after
    // window 1 is parked, and then it is focused.
    EXPECT_EQ(bridge->writeLog(), (std::vector<std::string>{
                                      "setPosition({999, 799}, win#1)",
                                      "setMinimized(false, win#2)",
                                      "focus(win#2)",
                                  }));
    // The window brought back from minimized is exempt for the burst of layout writes that
    // follows.
    EXPECT_TRUE(store->state().windows.at(WindowID(2)).burstExempt());
    settle();
    // `frameOf` is compared as an optional frame. Here it shows that the coalesced pass, not the
    // switch, gives window 2 its full-screen slot.
    EXPECT_EQ(frameOf(2), CGRect(0, 0, 1000, 800)) << "placed by the coalesced pass";
    EXPECT_EQ(store->parkedByLastSwitch(), std::set<std::string>{"com.one"});
}

// Covers below the range, the desktop already shown, above the range, and a negative number. None
// of them may touch the bridge or schedule work.
TEST_F(Parking, SwitchesOutsideTheRangeOrToTheShownDesktopDoNothing) {
    makeStore();
    adopt(1);
    bridge->clearCalls();
    for (int d : {0, 1, 10, -3}) {
        store->switchTo(d, std::nullopt);
        EXPECT_EQ(store->activeDesktop(), 1) << d;
    }
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

// Display 2 sits to the right of display 1 and spans x from 1000 to 1800. The pointer decides
// which display each adopt and switch acts on.
TEST_F(Parking, ASwitchOnOneDisplayLeavesTheOtherDisplayAlone) {
    CGPoint pointer{500, 400};
    makeStore();
    // Captures `pointer` by reference, so each later assignment moves the pointer the store sees.
    store->queries.pointerLocation = [&pointer] { return std::optional<CGPoint>(pointer); };
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 800, 600))});
    adopt(1);
    pointer = CGPoint{1400, 300};
    // Adopted while the pointer is over display 2. The switch that follows moves display 2 to
    // desktop 2 and parks window 2.
    adopt(2, CGRect(1100, 100, 300, 200));
    store->switchTo(2, std::nullopt);
    adopt(3, CGRect(1100, 100, 300, 200));
    pointer = CGPoint{500, 400};
    bridge->clearCalls();

    // The pointer is back over display 1, so only display 1 switches. That parks window 1, and
    // window 3 stays shown on display 2.
    store->switchTo(2, std::nullopt);
    settle();
    // Window 2 stays parked because display 2 still shows desktop 2.
    EXPECT_EQ(parked(), (std::vector<WindowID>{WindowID(1), WindowID(2)}));
    for (const auto& call : bridge->writeLog()) {
        EXPECT_EQ(call.find("win#3"), std::string::npos) << call;
        EXPECT_EQ(call.find("win#2"), std::string::npos) << call;
    }
    // After this, both displays show desktop 2, each with its own windows.
    EXPECT_EQ(store->activeDesktop(2), 2);
    EXPECT_EQ(store->activeDesktop(1), 2);
}

TEST_F(Parking, TheRememberedFrameOfAnUnreadableWindow) {
    makeStore();
    adopt(1);
    adopt(2, CGRect(50, 60, 200, 100), /*floating=*/true);
    // The tiled slot is taken while window 1 can still be read, so it can be compared later with
    // what the park remembered.
    const CGRect slot = store->layout(1).at(WindowID(1));
    bridge->window(WindowID(1)).unreadable();
    bridge->window(WindowID(2)).unreadable();

    store->switchTo(2, std::nullopt);
    // The floating window has nothing to remember and stays; the tiled one keeps its slot.
    EXPECT_EQ(parked(), std::vector<WindowID>{WindowID(1)});
    EXPECT_EQ(store->state().windows.at(WindowID(1)).parked->frame, slot);
    EXPECT_TRUE(recorder.of("onParkFinding").empty()) << "an unreadable read-back reports nothing";
}

// One row of the tolerance table. `dx` and `dy` are subtracted from the corner to give the
// read-back origin, and `parks` says whether that read-back counts as landed.
struct CornerCase {
    CGFloat dx;
    CGFloat dy;
    bool parks;
};

class ParkTolerance : public Parking, public ::testing::WithParamInterface<CornerCase> {};

// Example: dx = 100 gives a read-back x of 899 and is accepted. dx = 100.5 gives 898.5 and is
// refused with one finding. Negative offsets go past the corner and are accepted up to 100 too.
TEST_P(ParkTolerance, ReadBackWithinOneHundredPointsOnEachAxis) {
    makeStore();
    adopt(1);
    const CornerCase c = GetParam();
    const CGRect landed(corner.x - c.dx, corner.y - c.dy, 1000, 800);
    // The first scripted read is the frame to remember. The second is the read-back after the
    // corner write, as in the outgoing sequence above.
    bridge->scriptReads(WindowID(1), {CGRect(0, 0, 1000, 800), landed});
    store->park({WindowID(1)});
    // A refused park still counts as parked. Only the refusal flag and the finding tell the two
    // outcomes apart.
    EXPECT_TRUE(store->isParked(WindowID(1)));
    EXPECT_EQ(!store->state().windows.at(WindowID(1)).parkRefused(), c.parks);
    EXPECT_EQ(recorder.of("onParkFinding").size(), c.parks ? 0u : 1u);
}

// The boundary rows sit at exactly 100 and just past it, in both signs and on each axis.
INSTANTIATE_TEST_SUITE_P(Rows, ParkTolerance,
                         ::testing::Values(CornerCase{0, 0, true}, CornerCase{100, 100, true},
                                           CornerCase{-100, -100, true},
                                           CornerCase{100.5, 0, false},
                                           CornerCase{0, -100.5, false}));

TEST_F(Parking, ARefusedParkIsAskedAgainByTheNextPark) {
    makeStore();
    adopt(1);
    adopt(2);
    // Window 2 ignores writes and stays at its tiled spot, (500, 0), which is what the finding
    // reports as read back.
    bridge->window(WindowID(2)).refuses();
    store->switchTo(2, std::nullopt);
    EXPECT_EQ(store->state().windowsWhere(&WindowState::parkRefused),
              std::set<WindowID>{WindowID(2)});
    EXPECT_EQ(recorder.of("onParkFinding"),
              std::vector<std::string>{
                  "onParkFinding(park of window 2 (com.example.app) of desktop 1: the corner "
                  "write did not take; left on screen, asked again on the next park — read back "
                  "at (500, 0))"});
    // Window 3 lands on desktop 2. Leaving desktop 2 parks it, and window 2 is asked again and
    // still refuses.
    adopt(3);
    store->switchTo(3, std::nullopt);
    // From here window 2 accepts writes. The switches to 1 and then 4 park desktop 1's windows
    // again.
    bridge->window(WindowID(2)).response = FakeWindowBridge::Response::accept;
    bridge->clearCalls();

    store->switchTo(1, std::nullopt);
    store->switchTo(4, std::nullopt);
    EXPECT_EQ(store->state().windowsWhere(&WindowState::parkRefused), std::set<WindowID>{});
    EXPECT_EQ(frameOf(2)->origin, corner);
    // `position` puts a missing call last, so this also fails if window 2 got no corner write.
    EXPECT_LT(position("setPosition({999, 799}, win#1)"),
              position("setPosition({999, 799}, win#2)"))
        << "the window parked now goes first, the refused one is retried after";
}

TEST_F(Parking, ARefusedWindowThatLandsLaterIsNoLongerAskedAgain) {
    makeStore();
    adopt(1);
    adopt(2);
    bridge->window(WindowID(2)).refuses();
    store->switchTo(2, std::nullopt);
    ASSERT_TRUE(store->state().windows.at(WindowID(2)).parkRefused());
    bridge->window(WindowID(2)).response = FakeWindowBridge::Response::accept;
    // The park of window 3 on leaving desktop 2 retries window 2, which now lands in the corner
    // and loses its refusal flag.
    adopt(3);
    store->switchTo(3, std::nullopt);
    EXPECT_EQ(frameOf(2)->origin, corner) << "asked again by the park of window 3";
    EXPECT_FALSE(store->state().windows.at(WindowID(2)).parkRefused());

    adopt(4);
    bridge->clearCalls();
    // With window 2 seen in the corner, a later park must write only the newly parked window.
    store->switchTo(4, std::nullopt);
    EXPECT_EQ(bridge->writeLog(), std::vector<std::string>{"setPosition({999, 799}, win#4)"})
        << "window 2 sits in the corner: nothing more is asked of it";
}

TEST_F(Parking, AnUnmanageableWindowThatWillNotParkIsMinimized) {
    makeStore();
    adopt(1);
    adopt(2);
    // Aborts the test if the helper reports that window 2 was not given up. The rest relies on the
    // switch choosing a minimize instead of a corner write.
    ASSERT_TRUE(refuseUntilGivenUp(2));
    // Drops the findings from the refusals leading up, so only the switch's finding is counted.
    recorder.clear();

    store->switchTo(2, std::nullopt);
    EXPECT_EQ(store->state().windowsWhere(&WindowState::minimizedToPark),
              std::set<WindowID>{WindowID(2)});
    // The window stays readable and is now minimized in the fake.
    EXPECT_TRUE(bridge->actualFrame(WindowID(2)) && bridge->isWindowMinimized(WindowID(2)));
    ASSERT_EQ(recorder.of("onParkFinding").size(), 1u);
    EXPECT_NE(recorder.of("onParkFinding")[0].find("minimized as a last resort"),
              std::string::npos);

    // The store's own minimize is not the user's.
    store->windowMinimized(WindowID(2));
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::inTheDock).empty());

    // Showing desktop 1 again undoes the minimize that the park made and clears its flag.
    store->switchTo(1, std::nullopt);
    EXPECT_FALSE(bridge->window(WindowID(2)).record.minimized);
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::minimizedToPark).empty());
}

TEST_F(Parking, ShowDesktopParksEveryWindowAndBringsThemBack) {
    makeStore();
    adopt(1);
    adopt(2, CGRect(50, 60, 200, 100), /*floating=*/true);
    // Show desktop parks the floating window as well as the tiled one.
    store->toggleShowDesktop();
    EXPECT_EQ(parked(), (std::vector<WindowID>{WindowID(1), WindowID(2)}));
    EXPECT_TRUE(store->isShowingDesktop(1));
    settle();
    EXPECT_EQ(frameOf(1)->origin, corner);

    store->toggleShowDesktop();
    settle();
    EXPECT_TRUE(parked().empty());
    EXPECT_FALSE(store->isShowingDesktop(1));
    // On the way back, the tiled window gets its layout slot and the floating window its
    // remembered frame.
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
    EXPECT_EQ(frameOf(2), CGRect(50, 60, 200, 100));
}

TEST_F(Parking, ShowDesktopOnAnEmptyDesktopDoesNothing) {
    makeStore();
    store->toggleShowDesktop();
    EXPECT_FALSE(store->isShowingDesktop(1));
    // With no window to park, the toggle must not even schedule a pass.
    EXPECT_EQ(clock.pendingCount(), 0u);
    EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(Parking, RevealAndEmptyingEndShowDesktop) {
    makeStore();
    adopt(1);
    store->toggleShowDesktop();
    settle();
    // Revealing window 1 ends show desktop and lays the window out without waiting for `settle`.
    store->reveal(1);
    EXPECT_FALSE(store->isShowingDesktop(1));
    EXPECT_TRUE(parked().empty());
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800)) << "the reveal lays out at once";

    store->toggleShowDesktop();
    // Desktop 1 still has a window, so show desktop stays on. Desktop 3 is a desktop that was
    // never showing.
    store->endShowDesktopIfEmpty(1);
    EXPECT_TRUE(store->isShowingDesktop(1)) << "desktop 1 still has a window";
    store->endShowDesktopIfEmpty(3);
    EXPECT_FALSE(store->isShowingDesktop(3));
}

TEST_F(Parking, AFloatingWindowComesBackInsideTheScreenAtItsSize) {
    makeStore();
    // This frame lies partly off the screen: its right edge is at 1200 and its top at -50.
    adopt(1, CGRect(900, -50, 300, 200), /*floating=*/true);
    store->switchTo(2, std::nullopt);
    // The park remembers the frame exactly as it was read, before any clamping.
    EXPECT_EQ(store->state().windows.at(WindowID(1)).parked->frame, CGRect(900, -50, 300, 200));
    store->switchTo(1, std::nullopt);
    // It comes back clamped: x = 1000 - 300 = 700, y = -50 raised to 0, and the size is kept.
    EXPECT_EQ(frameOf(1), CGRect(700, 0, 300, 200));
    // A window 2000 wide cannot fit, so x goes to the left edge, 0. Its y of 700 fits, because 700
    // + 50 is at most 800.
    EXPECT_EQ(store->onScreen(CGRect(-20, 700, 2000, 50)), (CGPoint{0, 700}))
        << "wider than the screen: its left edge";
}

// Both windows on desktop 2 are floating, and nothing on desktop 1 needs parking.
TEST_F(Parking, OnlyFloatingWindowsAreUnparkedAndRaisedWithoutFocus) {
    makeStore();
    adoptOn(2, 1, CGRect(10, 10, 100, 100), true);
    adoptOn(2, 2, CGRect(20, 20, 100, 100), true);
    bridge->clearCalls();
    store->switchTo(2, std::nullopt);
    EXPECT_EQ(bridge->count(Operation::focus), 0u);
    // The positions are restored first, then both windows are raised in the same order. No window
    // is focused.
    EXPECT_EQ(bridge->writeLog(), (std::vector<std::string>{"setPosition({10, 10}, win#1)",
                                                            "setPosition({20, 20}, win#2)",
                                                            "raise(win#1)", "raise(win#2)"}));
    EXPECT_TRUE(store->parkedByLastSwitch().empty());
}

TEST_F(Parking, TheFocusOfASwitchMustLiveOnTheNewDesktopAndDisplay) {
    makeStore();
    adoptOn(1, 1);
    adoptOn(2, 2);
    adoptOn(2, 3);
    adoptOn(3, 4);
    bridge->clearCalls();
    // Window 4 lives on desktop 3, so the store falls back to the left-most window of desktop 2.
    store->switchTo(2, WindowID(4));
    EXPECT_EQ(bridge->focusedWindow(), WindowID(2)) << "the left-most window of desktop 2";
    store->switchTo(1, std::nullopt);
    // Window 3 is on desktop 2, so the requested focus is honored.
    store->switchTo(2, WindowID(3));
    EXPECT_EQ(bridge->focusedWindow(), WindowID(3));
}

TEST_F(Parking, TheSwitchRemembersWhichApplicationsItParked) {
    makeStore();
    adoptOn(1, 1, CGRect(100, 100, 300, 200), false, "com.a");
    adoptOn(1, 2, CGRect(100, 100, 300, 200), false, "com.b");
    adoptOn(2, 3, CGRect(100, 100, 300, 200), false, "com.b");
    store->switchTo(2, std::nullopt);
    // Window 2 of com.b is parked too, but com.b is left out because the new focus, window 3,
    // belongs to it.
    EXPECT_EQ(store->parkedByLastSwitch(), std::set<std::string>{"com.a"})
        << "the focused window's own application is left out";
    EXPECT_EQ(store->state().switchFocusBundle, "com.b");
    EXPECT_TRUE(store->state().auditPending);
}

TEST_F(Parking, AParkIsHealedOncePerEscape) {
    makeStore();
    adopt(1);
    store->switchTo(2, std::nullopt);
    // `w` is a reference, so changing its recorded frame moves the fake window behind the store's
    // back.
    auto& w = bridge->window(WindowID(1));
    w.record.frame.origin = CGPoint{300, 300};
    // The first escape from the corner is written back once and reported in one finding.
    store->healPark(WindowID(1));
    EXPECT_EQ(frameOf(1)->origin, corner);
    EXPECT_EQ(recorder.of("onParkFinding").size(), 1u);
    EXPECT_NE(recorder.of("onParkFinding")[0].find("written back once"), std::string::npos);

    w.record.frame.origin = CGPoint{300, 300};
    store->healPark(WindowID(1));
    EXPECT_EQ(frameOf(1)->origin, (CGPoint{300, 300})) << "a second escape is tolerated";

    // Seen in the corner again, the next escape is healed again.
    w.record.frame.origin = corner;
    // Seen back in the corner, the window has its once-healed mark cleared, so the next escape
    // counts as a first one again.
    store->healPark(WindowID(1));
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::reparkedOnce).empty());
    w.record.frame.origin = CGPoint{300, 300};
    store->healPark(WindowID(1));
    EXPECT_EQ(frameOf(1)->origin, corner);
}

TEST_F(Parking, RestoreAllPutsParkedWindowsBackAndKeepsTheDock) {
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3, CGRect(800, 650, 300, 200), /*floating=*/true);
    bridge->window(WindowID(2)).minimized();
    // The user minimizes window 2, which books it into the Dock before show desktop parks the
    // others.
    store->windowMinimized(WindowID(2));
    store->toggleShowDesktop();
    settle();
    store->restoreAll();
    EXPECT_TRUE(parked().empty());
    EXPECT_TRUE(store->state().showingDesktop.empty());
    // Window 1 takes only half the width, (0, 0, 500, 800), because window 2 still holds its slot
    // while in the Dock.
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800)) << "window 2 keeps its slot in the Dock";
    // Clamped like any floating window: 1000 - 300 = 700 and 800 - 200 = 600.
    EXPECT_EQ(frameOf(3), CGRect(700, 600, 300, 200)) << "kept inside the screen";
    EXPECT_TRUE(bridge->window(WindowID(2)).record.minimized) << "the user's minimize stays";
    EXPECT_EQ(store->state().windowsWhere(&WindowState::inTheDock),
              std::set<WindowID>{WindowID(2)});
    // The restore writes frames directly and schedules no layout pass.
    EXPECT_EQ(clock.pendingCount(), 0u) << "no layout pass";
}

TEST_F(Parking, PutBackBringsOneWindowOutOfTheCornerOrTheDock) {
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3, CGRect(900, -50, 300, 200), /*floating=*/true);
    // Window 2 was given up, so the switch minimizes it rather than writing it to the corner.
    ASSERT_TRUE(refuseUntilGivenUp(2));
    store->switchTo(2, std::nullopt);
    ASSERT_TRUE(store->state().windows.at(WindowID(2)).minimizedToPark());
    bridge->clearCalls();

    store->putBack(WindowID(2));
    store->putBack(WindowID(3));
    // Window 2 is unminimized before it is positioned. Window 3's remembered frame is clamped, as
    // in the floating test above.
    EXPECT_EQ(bridge->writeLog(), (std::vector<std::string>{
                                      "setMinimized(false, win#2)",
                                      "setPosition({3, 3}, win#2)",
                                      "setPosition({700, 0}, win#3)",
                                  }));
    EXPECT_FALSE(bridge->window(WindowID(2)).record.minimized);
    EXPECT_EQ(frameOf(3), CGRect(700, 0, 300, 200)) << "kept inside the screen";
    EXPECT_EQ(parked(), std::vector<WindowID>{WindowID(1)}) << "only the windows named";
    // Put back only leaves the window on screen. The window stays managed on desktop 1 while
    // desktop 2 is shown.
    EXPECT_EQ(store->desktop(WindowID(2)), 1) << "still managed until it is removed";

    bridge->clearCalls();
    store->putBack(WindowID(3));
    // Window 3 is no longer parked and window 42 was never adopted, so both calls must write
    // nothing.
    store->putBack(WindowID(42));
    EXPECT_TRUE(bridge->writeLog().empty()) << "not parked, or not managed: nothing to do";
}

TEST_F(Parking, TheDockBookkeeping) {
    makeStore();
    adopt(1);
    adopt(2);
    bridge->window(WindowID(2)).minimized();
    store->windowMinimized(WindowID(2));
    EXPECT_EQ(store->state().windowsWhere(&WindowState::inTheDock),
              std::set<WindowID>{WindowID(2)});
    // Booking a window into the Dock schedules nothing.
    EXPECT_EQ(clock.pendingCount(), 0u);
    store->windowMinimized(WindowID(9));
    EXPECT_EQ(store->state().windowsWhere(&WindowState::inTheDock).size(), 1u)
        << "unmanaged windows are ignored";

    store->windowUnminimized(WindowID(1));
    EXPECT_EQ(clock.pendingCount(), 0u) << "not in the Dock: nothing";
    // The fake is unminimized first, the way the user would do it, before the store is told.
    bridge->window(WindowID(2)).record.minimized = false;
    store->windowUnminimized(WindowID(2));
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::inTheDock).empty());
    EXPECT_TRUE(store->state().windows.at(WindowID(2)).burstExempt());
    // A window coming out of the Dock is exempt and gets exactly one scheduled pass to lay it out
    // again.
    EXPECT_EQ(clock.pendingCount(), 1u);
}

TEST_F(Parking, ScreenChanges) {
    makeStore();
    adopt(1);
    // A screen equal to the current one returns false and schedules nothing.
    EXPECT_FALSE(store->screenChanged(screen));
    EXPECT_EQ(clock.pendingCount(), 0u);
    // A smaller screen starting 25 points down returns true. Its pass lays window 1 out to the new
    // area.
    EXPECT_TRUE(store->screenChanged(CGRect(0, 25, 1000, 775)));
    settle();
    EXPECT_EQ(frameOf(1), CGRect(0, 25, 1000, 775));
}

TEST_F(Parking, ACommandLayoutExemptsTheActiveDesktopsTiledWindowsOncePerBurst) {
    // Without schedulers, passes run only through the explicit layout calls below.
    makeStore(/*withSchedulers=*/false);
    adopt(1);
    adopt(2);
    adopt(3, CGRect(10, 10, 100, 100), /*floating=*/true);
    // Window 2 refuses its writes and stays at (3, 3, 100, 100), so the first pass gives it one
    // strike.
    bridge->window(WindowID(2)).refuses().record.frame = CGRect(3, 3, 100, 100);
    store->applyLayoutNow();
    ASSERT_EQ(store->reconciler().attempts().at(WindowID(2)), 1);

    // An immediate command on window 2 clears its strikes, and the exempt write adds none.
    store->applyLayoutForCommand(WindowID(2), /*now=*/true);
    EXPECT_EQ(store->reconciler().attempts().at(WindowID(2)), 0)
        << "its strikes were reset and the exempt write did not strike";
    // The burst settled with window 2 still refusing: its exemption is spent.
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::burstExempt).empty());
    EXPECT_EQ(store->state().windowsWhere(&WindowState::spentExemption),
              std::set<WindowID>{WindowID(2)});

    // Installs a coalescing scheduler on the fake clock, so a command with `now` false leaves one
    // pass pending.
    store->schedulers.coalesce = clock.scheduler(coalesceDelay);
    store->applyLayoutForCommand(std::nullopt, /*now=*/false);
    // Only tiled windows of the active desktop that still have an exemption left are marked.
    // Window 3 floats and window 2 has spent its exemption.
    EXPECT_EQ(store->state().windowsWhere(&WindowState::burstExempt),
              std::set<WindowID>{WindowID(1)})
        << "floating windows and spent exemptions are left out";
    EXPECT_EQ(clock.pendingCount(), 1u) << "coalesced";
}

// Two displays side by side; the pointer picks the display a switch acts on.
class TwoDisplays : public Parking {
  protected:
    // Display 2 lies to the right of display 1, spanning x from 1000 to 1800 and y from 0 to 600.
    // The lambda reads `pointer` through `this`, so tests move it by assigning to it.
    void SetUp() override {
        makeStore();
        store->queries.pointerLocation = [this] { return std::optional<CGPoint>(pointer); };
        store->displaysChanged({Display(1, screen), Display(2, CGRect(1000, 0, 800, 600))});
    }
    // Starts over display 1.
    CGPoint pointer{500, 400};
};

TEST_F(TwoDisplays, ShowDesktopKeepsTheOtherDisplaysHiddenWindowsParked) {
    pointer = CGPoint{1400, 300};
    adopt(1, CGRect(1100, 100, 300, 200));
    store->switchTo(2, std::nullopt);
    ASSERT_TRUE(store->isParked(WindowID(1)));
    pointer = CGPoint{500, 400};
    adopt(2);

    // Show desktop on display 1 is toggled on and off and must not unpark window 1, which display
    // 2 hides.
    store->toggleShowDesktop();
    store->toggleShowDesktop();
    settle();
    EXPECT_TRUE(store->isParked(WindowID(1))) << "display 2 shows desktop 2";
    EXPECT_FALSE(store->isParked(WindowID(2)));
    // Window 1 is parked at display 2's own corner, not at display 1's corner.
    EXPECT_EQ(frameOf(1)->origin, (CGPoint{1799, 599}));
}

// Show desktop ends on a desktop that the pointer's display does not show but the other one
// does: that display's windows come back.
TEST_F(TwoDisplays, EndingShowDesktopBringsBackTheDisplayThatShowsIt) {
    pointer = CGPoint{1400, 300};
    adopt(1, CGRect(1100, 100, 300, 200));
    // Show desktop starts on desktop 1 while the pointer is over display 2, which parks window 1.
    store->toggleShowDesktop();
    pointer = CGPoint{500, 400};
    store->switchTo(2, std::nullopt);
    adopt(2);
    store->throwFocused(WindowID(2), 1);
    settle();
    EXPECT_FALSE(store->isShowingDesktop(1));
    // Still parked, the pass would place it and the next heal of its park take it away again.
    EXPECT_FALSE(store->isParked(WindowID(1))) << "display 2 shows desktop 1";
    // `layout(1)` places window 1 on display 2, where it came from.
    EXPECT_EQ(frameOf(1), store->layout(1).at(WindowID(1)));
}

TEST_F(TwoDisplays, TheFocusOfASwitchMustLiveOnTheSwitchedDisplay) {
    adopt(1);
    store->switchTo(2, std::nullopt);
    adopt(2);
    pointer = CGPoint{1400, 300};
    adopt(3, CGRect(1100, 100, 300, 200));
    // Display 2 moves to desktop 2, then window 4 lands there, then display 2 goes back to desktop
    // 1. That leaves window 4 parked.
    store->switchTo(2, std::nullopt);
    adopt(4, CGRect(1100, 100, 300, 200));
    store->switchTo(1, std::nullopt);
    pointer = CGPoint{500, 400};
    store->switchTo(1, std::nullopt);
    bridge->clearCalls();

    store->switchTo(2, WindowID(4));
    // Window 4 is on desktop 2, but on display 2. The focus falls to window 2, the window of
    // desktop 2 on display 1.
    EXPECT_EQ(bridge->focusedWindow(), WindowID(2)) << "window 4 is on the other display";
    EXPECT_TRUE(store->isParked(WindowID(4)));
}

// A window thrown stays on its own display: that display's desktop, not the one of the display
// the pointer is over, decides whether it is shown or parked.
TEST_F(TwoDisplays, AWindowThrownToTheDesktopItsOwnDisplayShowsIsShown) {
    adopt(1);
    pointer = CGPoint{1400, 300};
    // Only display 2 moves to desktop 3. Display 1 keeps showing desktop 1.
    store->switchTo(3, std::nullopt);
    adopt(2, CGRect(1100, 100, 300, 200));
    pointer = CGPoint{500, 400};
    store->throwFocused(WindowID(2), 1);
    settle();
    // Thrown to desktop 1, window 2 stays on display 2, which shows desktop 3, so it is parked.
    ASSERT_TRUE(store->isParked(WindowID(2))) << "display 2 shows desktop 3";

    store->throwFocused(WindowID(2), 3);
    settle();
    EXPECT_FALSE(store->isParked(WindowID(2)));
    // The window comes back at its desktop-3 slot on display 2.
    EXPECT_EQ(frameOf(2), store->layout(3).at(WindowID(2)));

    store->throwFocused(WindowID(1), 3);
    settle();
    // Window 1 is thrown to desktop 3 but stays on display 1, which shows desktop 1, so it is
    // parked.
    EXPECT_TRUE(store->isParked(WindowID(1))) << "display 1 shows desktop 1";
}

TEST_F(TwoDisplays, AFloatingWindowReturnsToItsOwnDisplay) {
    pointer = CGPoint{1400, 300};
    adopt(1, CGRect(1500, 100, 200, 200), /*floating=*/true);
    // Wherever adoption put it: on display 2.
    bridge->window(WindowID(1)).record.frame = CGRect(1500, 100, 200, 200);
    store->switchTo(2, std::nullopt);
    // The parked window goes to the corner of the right-most display, at (1799, 599), rather than
    // to its own display's corner.
    EXPECT_EQ(frameOf(1)->origin, (CGPoint{1799, 599})) << "the right-most display parks";
    store->switchTo(1, std::nullopt);
    EXPECT_EQ(frameOf(1), CGRect(1500, 100, 200, 200));
    store->switchTo(2, std::nullopt);
    // `restoreAll` also returns the window to its remembered frame on display 2.
    store->restoreAll();
    EXPECT_EQ(frameOf(1), CGRect(1500, 100, 200, 200));
}

// Display 2 goes while windows are parked in its corner and before any of them is seen to
// move: each is written to the corner of the display left, the shown one of them included.
TEST_F(TwoDisplays, WindowsParkedInTheCornerOfADisplayThatGoesFollowTheCorner) {
    adopt(1);
    pointer = CGPoint{1400, 300};
    adopt(2, CGRect(1100, 100, 300, 200));
    // Window 2 is on display 2 and moves to desktop 3. Display 2 then switches to desktop 2 and
    // parks it.
    store->throwFocused(WindowID(2), 3);
    store->switchTo(2, std::nullopt);
    ASSERT_EQ(parked(), (std::vector{WindowID(2)}));
    pointer = CGPoint{500, 400};
    // Display 1 switches to desktop 3 and parks window 1. Both windows now sit at the right-most
    // display's corner.
    store->switchTo(3, std::nullopt);
    ASSERT_EQ(parked(), (std::vector{WindowID(1), WindowID(2)}));
    ASSERT_EQ(frameOf(1)->origin, (CGPoint{1799, 599}));

    // Only display 1 remains. Settling moves still-parked window 1 to display 1's corner and lays
    // out window 2, whose desktop 3 display 1 now shows.
    store->displaysChanged({Display(1, screen)});
    settle();
    EXPECT_EQ(parked(), std::vector{WindowID(1)}) << "display 1 shows desktop 3";
    EXPECT_EQ(frameOf(1)->origin, corner);
    EXPECT_EQ(frameOf(2), store->layout(3).at(WindowID(2)));
}

}  // namespace
}  // namespace kelvo
