/*
 * Tests the store's focus bookkeeping. A capped, deduplicated list of expected focuses is consumed
 * by activation reports, which are judged either the store's own or the user's doing. Focus events
 * on parked windows get a response of accept, reassert or leave parked. Other tests cover
 * following an activation to another desktop, the launcher's actions, raising floating windows,
 * and picking the fallback, target and neighbour windows. The parametrised suites run row tables,
 * named by row index, against a store that FocusRules builds empty and ThreeApps fills.
 */
#include <gtest/gtest.h>

#include "Support/KelvoCore/StoreFixture.h"

namespace kelvo {
namespace {

using Verdict = WorkspaceStore::ActivationVerdict;
using Response = WorkspaceStore::FocusResponse;

// An expectation for the application alone, with no particular window.
ExpectedFocus app(const std::string& b) {
    return ExpectedFocus{b, std::nullopt};
}
// An expectation naming both the application and the window.
ExpectedFocus win(const std::string& b, std::uint32_t w) {
    return ExpectedFocus{b, WindowID(w)};
}

class FocusRules : public StoreFixture {
  protected:
    // A bare store with no windows; each test adopts what it needs.
    void SetUp() override { makeStore(); }

    /// Forgets what the set-up taught the store about focus.
    void forgetFocus() { store->activationVerdict(std::nullopt, std::nullopt); }
};

TEST_F(FocusRules, ExpectationsAreCappedAndDeduplicated) {
    // Seventeen expectations against the cap checked below, so exactly one is pushed out.
    for (std::uint32_t i = 1; i <= 17; ++i)
        store->expect(win("com.a", i));
    ASSERT_EQ(store->expectedFocus().size(), WorkspaceStore::expectationCap);
    EXPECT_EQ(store->expectedFocus().front(), win("com.a", 2)) << "the oldest was pushed out";

    // Re-expecting window 5 moves it to the back rather than adding a copy, so the size stays 16.
    store->expect(win("com.a", 5));
    EXPECT_EQ(store->expectedFocus().size(), 16u);
    EXPECT_EQ(store->expectedFocus().back(), win("com.a", 5));
    // Worked: the list was 2…17; removing 5 and appending it gives 2, 3, 4, 6, …, so index 3 holds
    // 6.
    EXPECT_EQ(store->expectedFocus()[3], win("com.a", 6));
}

TEST_F(FocusRules, ForgettingAWindowKeepsItsApplicationAndCollapsesDuplicates) {
    store->expect(app("com.a"));
    store->expect(win("com.b", 2));
    store->expect(win("com.a", 1));
    store->expect(win("com.c", 3));
    // An unknown window changes nothing.
    store->forgetExpectedWindow(WindowID(9));
    EXPECT_EQ(store->expectedFocus().size(), 4u);

    // win("com.a", 1) becomes app("com.a"), which duplicates the oldest entry; the copy is kept at
    // the later position, giving b2, a, c3.
    store->forgetExpectedWindow(WindowID(1));
    EXPECT_EQ(store->expectedFocus(),
              (std::vector<ExpectedFocus>{win("com.b", 2), app("com.a"), win("com.c", 3)}));
}

// A row of the verdict table: the native application is set up first, then the expectations, and
// `left` is the list after the verdict.
struct VerdictRow {
    const char* name;
    std::vector<ExpectedFocus> expectations;
    std::optional<std::string> nativeApp;
    std::optional<std::string> asked;
    Verdict verdict;
    std::vector<ExpectedFocus> left;
};

class ActivationVerdicts : public FocusRules, public ::testing::WithParamInterface<VerdictRow> {};

TEST_P(ActivationVerdicts, Row) {
    const VerdictRow& row = GetParam();
    store->setOwnBundleID("com.own");
    // Expecting and then consuming the activation sets the native focus without leaving an entry
    // in the list.
    if (row.nativeApp) {
        // Consumed at once: the native focus stays, its expectation goes.
        store->expectActivation(*row.nativeApp);
        store->activationVerdict(*row.nativeApp, std::nullopt);
    }
    for (const auto& e : row.expectations)
        store->expect(e);

    // Window 77 is unmanaged; it matters only as part of the native focus a change records.
    EXPECT_EQ(store->activationVerdict(row.asked, WindowID(77)), row.verdict) << row.name;
    EXPECT_EQ(store->expectedFocus(), row.left) << row.name;
    // Only a change replaces the native focus with what was asked.
    if (row.verdict == Verdict::change) {
        EXPECT_EQ(store->nativeFocus(), (ExpectedFocus{row.asked, WindowID(77)})) << row.name;
    }
}

// In the second row, com.a's newest entry, a3, removes itself and every older entry, leaving only
// b4; an own or native-matching application leaves the list untouched.
INSTANTIATE_TEST_SUITE_P(Rows, ActivationVerdicts,
                         ::testing::Values(VerdictRow{"own application",
                                                      {win("com.a", 1)},
                                                      {},
                                                      "com.own",
                                                      Verdict::expected,
                                                      {win("com.a", 1)}},
                                           VerdictRow{
                                               "the newest match consumes every older entry",
                                               {win("com.b", 1), win("com.a", 2), app("com.c"),
                                                win("com.a", 3), win("com.b", 4)},
                                               {},
                                               "com.a",
                                               Verdict::expected,
                                               {win("com.b", 4)}},
                                           VerdictRow{"no bundle identifier is always a change",
                                                      {app("com.a")},
                                                      "com.a",
                                                      {},
                                                      Verdict::change,
                                                      {}},
                                           VerdictRow{"judged by the native focus",
                                                      {win("com.b", 1)},
                                                      "com.a",
                                                      "com.a",
                                                      Verdict::expected,
                                                      {win("com.b", 1)}},
                                           VerdictRow{"an unexpected application clears the list",
                                                      {win("com.b", 1)},
                                                      "com.a",
                                                      "com.z",
                                                      Verdict::change,
                                                      {}}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(FocusRules, ALaterActivationWithoutExpectationFallsBackToNativeFocus) {
    store->expect(app("com.a"));
    store->expect(win("com.a", 1));
    store->expectActivation("com.b");
    // The newest com.a entry, win("com.a", 1), consumes itself and the older app("com.a"), leaving
    // only the com.b activation.
    EXPECT_EQ(store->activationVerdict("com.a", std::nullopt), Verdict::expected);
    EXPECT_EQ(store->expectedFocus(), std::vector<ExpectedFocus>{app("com.b")});
    // Nothing for com.a is left, and the native focus names com.b.
    EXPECT_EQ(store->activationVerdict("com.a", std::nullopt), Verdict::change);
}

// The desktop answers requests in the order they were carried out, also one whose expectation
// a newer answer took away: it is still Kelvo's own, once, and what stands in front after it.
// Taken for the person's, it would be followed to its desktop with another request, and Kelvo
// would chase its own answers for ever.
TEST_F(FocusRules, AnAnswerToAnOvertakenRequestIsStillExpectedOnce) {
    store->expect(win("com.b", 1));
    store->expect(win("com.c", 2));
    store->expect(win("com.b", 3));
    // Each answer carries its window, matching the entry for that window.
    EXPECT_EQ(store->activationVerdict("com.b", WindowID(1)), Verdict::expected);
    EXPECT_EQ(store->activationVerdict("com.c", WindowID(2)), Verdict::expected);
    // The native focus is the latest expected answer.
    EXPECT_EQ(store->nativeFocus(), win("com.c", 2));
    EXPECT_EQ(store->activationVerdict("com.b", WindowID(3)), Verdict::change);
    EXPECT_EQ(store->activationVerdict("com.c", WindowID(2)), Verdict::change);
}

TEST_F(FocusRules, ApplicationsParkedByTheLastSwitchAreExpectedUntilItsFocusLands) {
    // Window 1 of com.a on desktop 1 and window 2 of com.b on desktop 2.
    adoptOn(1, 1, "com.a");
    adoptOn(2, 2, "com.b");
    store->switchTo(2, std::nullopt);
    // Switching parks com.a's window and remembers com.b, whose window the switch focuses.
    ASSERT_EQ(store->parkedByLastSwitch(), std::set<std::string>{"com.a"});
    ASSERT_EQ(store->state().switchFocusBundle, "com.b");

    // Parking com.a's window makes it active for a moment: not the user's doing.
    EXPECT_EQ(store->activationVerdict("com.a", std::nullopt), Verdict::expected);
    // The switch's own focus arriving consumes its expectation; then com.a counts again.
    EXPECT_EQ(store->activationVerdict("com.b", WindowID(2)), Verdict::expected);
    // Once the switch's focus lands, the parked set is emptied.
    EXPECT_TRUE(store->parkedByLastSwitch().empty());
    EXPECT_EQ(store->activationVerdict("com.a", std::nullopt), Verdict::change);
}

TEST_F(FocusRules, AnotherApplicationsExpectationKeepsTheSwitchsParkedApplications) {
    adoptOn(1, 1, "com.a");
    adoptOn(2, 2, "com.b");
    store->switchTo(2, std::nullopt);
    // An expected activation of an unrelated application, plus the switch's pending window
    // expectation.
    store->expectActivation("com.c");
    store->expect(win("com.b", 2));
    EXPECT_EQ(store->activationVerdict("com.c", std::nullopt), Verdict::expected);
    // Consuming com.c's entry leaves com.b's pending, so the parked set stays.
    EXPECT_EQ(store->parkedByLastSwitch(), std::set<std::string>{"com.a"})
        << "com.b's expectation is still pending";
}

// `believed` is the window the store thinks has focus; a missing response means the focus event is
// ignored.
struct ResponseRow {
    const char* name;
    std::uint32_t focusedNow;
    std::optional<std::uint32_t> believed;
    std::optional<Response> response;
};

/// Desktop 1: windows 1 and 2 of com.a, 3 of com.b. Desktop 2 (parked): 4 of com.a, 5 of com.c.
class ThreeApps : public FocusRules {
  protected:
    void SetUp() override {
        FocusRules::SetUp();
        adoptOn(1, 1, "com.a");
        adoptOn(1, 2, "com.a");
        adoptOn(1, 3, "com.b");
        adoptOn(2, 4, "com.a");
        adoptOn(2, 5, "com.c");
        // Adoption taught the store a focus; clearing it lets each test start with no native focus
        // and no expectations.
        forgetFocus();
    }
};

class FocusResponses : public ThreeApps, public ::testing::WithParamInterface<ResponseRow> {};

TEST_P(FocusResponses, Row) {
    const ResponseRow& row = GetParam();
    const auto believed =
        row.believed ? std::optional<WindowID>(WindowID(*row.believed)) : std::nullopt;
    EXPECT_EQ(store->focusResponse(WindowID(row.focusedNow), believed), row.response) << row.name;
    // Both leaveParked and reassert must remember the parked window that took focus.
    if (row.response == Response::leaveParked() ||
        (row.response && row.response->kind() == Response::Kind::reassert)) {
        EXPECT_EQ(store->state().parkedKeyWindow, WindowID(row.focusedNow)) << row.name;
    }
}

// Window 4 is parked, so its focus is reasserted onto the believed window only when that window
// belongs to com.a and is not parked itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, FocusResponses,
    ::testing::Values(
        ResponseRow{"unmanaged", 99, 1, std::nullopt},
        ResponseRow{"a window on the active desktop", 2, 1, Response::accept()},
        ResponseRow{"parked, the believed window is of its application", 4, 1,
                    Response::reassert(WindowID(1))},
        ResponseRow{"parked, the believed window is of another application", 4, 3,
                    Response::leaveParked()},
        ResponseRow{"parked, nothing believed", 4, std::nullopt, Response::leaveParked()},
        ResponseRow{"parked, the believed window is itself", 4, 4, Response::leaveParked()},
        ResponseRow{"parked, the believed window is parked too", 5, 4, Response::leaveParked()}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(ThreeApps, ExpectedFocusAndAcceptedFocus) {
    // Issuing focus adds an expectation for window 3.
    store->issueFocus(WindowID(3));
    EXPECT_EQ(store->focusResponse(WindowID(3), WindowID(1)), Response::expected());
    EXPECT_FALSE(store->expectedFocus().empty()) << "the expectation stays";
    store->expect(win("com.a", 4));
    // Window 4 is parked, yet an expectation makes it expected, and no parked key window is
    // recorded.
    EXPECT_EQ(store->focusResponse(WindowID(4), std::nullopt), Response::expected())
        << "an expectation names it, parked or not";
    EXPECT_EQ(store->state().parkedKeyWindow, std::nullopt);

    // Window 1 was not expected: it is accepted, the list is cleared and the native focus follows
    // it.
    EXPECT_EQ(store->focusResponse(WindowID(1), WindowID(3)), Response::accept());
    EXPECT_TRUE(store->expectedFocus().empty());
    EXPECT_EQ(store->nativeFocus(), win("com.a", 1));
}

// The desktop reports an application's activation and its window's focus in either order: a
// window kept out of sight that comes forward with its application is judged the same either
// way, never as a focus the activation confirmed.
TEST_F(ThreeApps, AnActivationWithAParkedWindowLeavesItsFocusEventAParkedOne) {
    // The activation names a parked window, so the store records it as the parked key window and
    // judges the activation a change.
    EXPECT_EQ(store->activationVerdict("com.a", WindowID(4)), Verdict::change);
    EXPECT_EQ(store->nativeFocus(), app("com.a"));
    EXPECT_EQ(store->state().parkedKeyWindow, WindowID(4));
    EXPECT_EQ(store->focusResponse(WindowID(4), std::nullopt), Response::leaveParked());
}

// Clearing first so the log shows only the issue's own write.
TEST_F(ThreeApps, IssuingFocusExpectsItAndAsksTheBridge) {
    bridge->clearCalls();
    store->issueFocus(WindowID(2));
    EXPECT_EQ(bridge->writeLog(), std::vector<std::string>{"focus(win#2)"});
    EXPECT_EQ(store->expectedFocus(), std::vector<ExpectedFocus>{win("com.a", 2)});
    EXPECT_EQ(store->nativeFocus(), win("com.a", 2));
}

TEST_F(ThreeApps, FollowingAnActivation) {
    EXPECT_EQ(store->windowToFollow("com.a", WindowID(4)), std::nullopt)
        << "com.a has windows on the active desktop";
    // com.c has a window only on parked desktop 2, so that window is the one to follow.
    EXPECT_EQ(store->windowToFollow("com.c", std::nullopt), WindowID(5));
    EXPECT_EQ(store->windowToFollow("com.c", WindowID(99)), std::nullopt) << "unmanaged focus";
    EXPECT_EQ(store->windowToFollow("com.none", std::nullopt), std::nullopt);

    // Window 1 is already on the active desktop, so there is no desktop to switch to.
    EXPECT_EQ(store->followActivation(WindowID(1)), std::nullopt) << "already shown";
    // Following switches to desktop 2, returns it, and focuses window 5 through the bridge.
    EXPECT_EQ(store->followActivation(WindowID(5)), 2);
    EXPECT_EQ(store->activeDesktop(), 2);
    EXPECT_EQ(bridge->focusedWindow(), WindowID(5));

    Config off = store->config();
    off.followActivationToDesktop = false;
    // With following turned off in the config, even a window that could be followed is not.
    store->apply(off);
    EXPECT_EQ(store->windowToFollow("com.b", std::nullopt), std::nullopt);
}

TEST_F(FocusRules, FollowingPicksTheFocusedWindowElseTheLowestDesktopsLowestWindow) {
    // com.a has no window on the active desktop 1; its windows sit on desktops 3 and 2.
    adoptOn(1, 1, "com.x");
    adoptOn(3, 7, "com.a");
    adoptOn(2, 9, "com.a");
    adoptOn(2, 8, "com.a");
    store->setOwnBundleID("com.own");
    // The lowest desktop is 2, and on it the lowest window is 8, although window 9 was adopted
    // first.
    EXPECT_EQ(store->windowToFollow("com.a", std::nullopt), WindowID(8));
    // A focused window of the application wins over the lowest-desktop rule.
    EXPECT_EQ(store->windowToFollow("com.a", WindowID(7)), WindowID(7));
    // The store's own bundle is never followed.
    EXPECT_EQ(store->windowToFollow("com.own", std::nullopt), std::nullopt);
}

struct LauncherRow {
    const char* bundle;
    bool running;
    LauncherRequest request;
    LauncherAction action;
};

class LauncherActions : public ThreeApps, public ::testing::WithParamInterface<LauncherRow> {};

// Each row is run on ThreeApps: com.a and com.b have windows on the active desktop, and com.c only
// on parked desktop 2.
TEST_P(LauncherActions, Row) {
    const LauncherRow& row = GetParam();
    EXPECT_EQ(store->launcherAction(row.bundle, row.running, row.request), row.action)
        << row.bundle;
}

// Windows on the active desktop are focused whatever was asked; com.c's are gone to or brought
// here; an unknown bundle is activated if running and launched if not.
INSTANTIATE_TEST_SUITE_P(
    Rows, LauncherActions,
    ::testing::Values(
        LauncherRow{"com.a", true, LauncherRequest::goTo, LauncherAction::focus(WindowID(1))},
        LauncherRow{"com.b", true, LauncherRequest::bringHere, LauncherAction::focus(WindowID(3))},
        LauncherRow{"com.c", true, LauncherRequest::goTo, LauncherAction::goTo(2, WindowID(5))},
        LauncherRow{"com.c", true, LauncherRequest::bringHere,
                    LauncherAction::bringHere(WindowID(5))},
        LauncherRow{"com.none", true, LauncherRequest::goTo, LauncherAction::activate()},
        LauncherRow{"com.none", false, LauncherRequest::bringHere, LauncherAction::launch()}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(FocusRules, TheLeftmostWindowAndTheCommandTarget) {
    // A floating window of com.a is the only window so far.
    adopt(1, CGRect(10, 10, 100, 100), /*floating=*/true, "com.a");
    EXPECT_EQ(store->leftmostWindow(1), std::nullopt) << "only floating windows";
    EXPECT_EQ(store->targetWindow(std::nullopt), std::nullopt);
    adopt(2);
    adopt(3);
    adopt(4);
    // 2 | 3 over 4: the left column wins, then the top.
    EXPECT_EQ(store->leftmostWindow(1), WindowID(2));
    // Window 1 is managed, so it is kept even though it floats.
    EXPECT_EQ(store->targetWindow(WindowID(1)), WindowID(1)) << "a managed window is kept";
    // The unmanaged 99 falls back to the leftmost tiled window.
    EXPECT_EQ(store->targetWindow(WindowID(99)), WindowID(2));
    // Showing the desktop leaves neither a target nor a leftmost window.
    store->toggleShowDesktop();
    EXPECT_EQ(store->targetWindow(WindowID(1)), std::nullopt);
    EXPECT_EQ(store->leftmostWindow(1), std::nullopt);
}

TEST_F(FocusRules, FloatingWindowsAreRaisedWithTheTopmostLast) {
    adopt(1);
    adopt(2, CGRect(10, 10, 100, 100), /*floating=*/true);
    adopt(3, CGRect(20, 20, 100, 100), /*floating=*/true);
    adopt(4, CGRect(30, 30, 100, 100), /*floating=*/true);
    store->switchTo(2, std::nullopt);
    // Window 5 floats on desktop 2, so raising on desktop 1 never touches it.
    adopt(5, CGRect(30, 30, 100, 100), /*floating=*/true);
    store->switchTo(1, std::nullopt);
    bridge->clearCalls();
    // The other floating windows of the active desktop are raised first, in number order, and the
    // one asked for last.
    store->raiseFloating(WindowID(2));
    EXPECT_EQ(bridge->writeLog(),
              (std::vector<std::string>{"raise(win#3)", "raise(win#4)", "raise(win#2)"}));
    bridge->clearCalls();
    // Focus is written before the raises, and the focused floating window ends on top.
    store->focusWindow(WindowID(3), /*raising=*/true);
    EXPECT_EQ(bridge->writeLog(), (std::vector<std::string>{"focus(win#3)", "raise(win#2)",
                                                            "raise(win#4)", "raise(win#3)"}));
    bridge->clearCalls();
    // Focusing tiled window 1 raises every floating window in number order; focusing the unmanaged
    // 99 adds nothing to the log.
    store->focusWindow(WindowID(1), /*raising=*/true);
    store->focusWindow(WindowID(99), /*raising=*/true);
    EXPECT_EQ(bridge->writeLog(), (std::vector<std::string>{"focus(win#1)", "raise(win#2)",
                                                            "raise(win#3)", "raise(win#4)"}));
}

TEST_F(FocusRules, WithoutFloatingWindowsTheNeighbourIsTheTreesOwn) {
    adopt(1);
    adopt(2);
    adopt(3);
    adopt(4);
    // A copy of the only tree, to compare against its own neighbour search.
    const auto tree = store->state().trees.begin()->second;
    for (Direction d : {Direction::left, Direction::right, Direction::up, Direction::down}) {
        // With no floating windows, each direction gives exactly the tree's neighbour.
        EXPECT_EQ(store->focusNeighbour(WindowID(3), d), tree.neighbour(WindowID(3), screen, d))
            << toString(d);
    }
    EXPECT_EQ(store->focusNeighbour(WindowID(99), Direction::left), std::nullopt);
}

TEST_F(FocusRules, AFloatingWindowNearerThanTheTreesNeighbourWins) {
    adopt(1);
    adopt(2);
    // A small floating window between the two halves, left of win#2's edge at 500.
    adopt(3, CGRect(420, 300, 60, 60), /*floating=*/true);
    // From 2 (the right half) leftwards: the floating window sits between it and window 1.
    EXPECT_EQ(store->focusNeighbour(WindowID(2), Direction::left), WindowID(3));
    EXPECT_EQ(store->focusNeighbour(WindowID(3), Direction::left), WindowID(1))
        << "a floating window has no tree neighbour: the geometric one";
    EXPECT_EQ(store->focusNeighbour(WindowID(1), Direction::right), WindowID(3));
}

TEST_F(FocusRules, AWindowInTheDockIsNeitherTheFallbackNorANeighbour) {
    adopt(1);
    adopt(2);
    adopt(3);
    adopt(4, CGRect(100, 300, 60, 60), /*floating=*/true);
    // 1 over 3 | 2, the floating 4 over 1; 1 and 4 sent to the Dock.
    store->windowMinimized(WindowID(1));
    store->windowMinimized(WindowID(4));
    EXPECT_EQ(store->leftmostWindow(1), WindowID(3));
    EXPECT_EQ(store->targetWindow(std::nullopt), WindowID(3));
    EXPECT_EQ(store->focusNeighbour(WindowID(3), Direction::up), WindowID(2))
        << "the nearest window that shows above, the tree's own being in the Dock";
    EXPECT_EQ(store->focusNeighbour(WindowID(2), Direction::left), WindowID(3));
    // Unminimised, window 1 is again leftmost and the upward neighbour of window 3.
    store->windowUnminimized(WindowID(1));
    EXPECT_EQ(store->leftmostWindow(1), WindowID(1));
    EXPECT_EQ(store->focusNeighbour(WindowID(3), Direction::up), WindowID(1));
}

TEST_F(FocusRules, RevealingForAnActivationEndsShowDesktop) {
    adopt(1);
    // Not showing the desktop, so there is nothing to reveal.
    EXPECT_FALSE(store->revealForActivation(WindowID(1)));
    store->toggleShowDesktop();
    settle();
    // The unmanaged 99 cannot be revealed.
    EXPECT_FALSE(store->revealForActivation(WindowID(99)));
    // Revealing ends show desktop, unparks window 1 and lays it out again over the whole screen,
    // as the only window.
    EXPECT_TRUE(store->revealForActivation(WindowID(1)));
    EXPECT_FALSE(store->isShowingDesktop(1));
    EXPECT_FALSE(store->isParked(WindowID(1)));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
}

}  // namespace
}  // namespace kelvo
