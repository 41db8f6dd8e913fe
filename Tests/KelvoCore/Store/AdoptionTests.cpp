/*
 * Tests how the workspace store takes windows in and lets them go: single adds, start-up adoption
 * with its launch fit, session restore and stashing, removal and successor focus, moves between
 * desktops, desktop-count changes, and application hide, unhide and quit. Each test builds a fresh
 * store through the fixture's makeStore and drives it through its public calls. It reads the
 * result back through the store's queries, the fake bridge's frames and call log, and the
 * recorder's event lines. settle runs the work the store has scheduled, so assertions after a
 * switch or removal see the finished layout. Many tests end by checking that the tree invariants
 * hold.
 */
#include <gtest/gtest.h>

#include "Support/KelvoCore/StoreFixture.h"
#include "Support/KelvoCore/TreeInvariant.h"
#include "Support/KelvoCore/WindowMentions.h"

namespace kelvo {
namespace {

using Operation = FakeWindowBridge::Call::Operation;

// The left display spans x 0 to 1000 and y 0 to 800. The right one sits flush against its right
// edge, from x 1000 to 1800 and y 0 to 600, so a point such as (1200, 100) or a frame at x 1100
// falls on the right display.
const Display leftDisplay(1, CGRect(0, 0, 1000, 800));
const Display rightDisplay(2, CGRect(1000, 0, 800, 600));

// Adds to the store fixture a two-display setup, a pointer the store can query, and a helper that
// lets a window go and reports what still names it.
class Adoption : public StoreFixture {
  protected:
    // Creates the bridge window first, so the record describes a window the bridge can read, then
    // builds the fixture's record for it with the same bundle ID.
    AdoptionRecord record(std::uint32_t raw, const CGRect& frame, bool floating = false,
                          const std::string& bundleID = FakeWindowBridge::defaultBundleID) {
        window(raw, frame, bundleID);
        return StoreFixture::record(raw, bundleID, floating);
    }
    // The pointer query is a lambda that reads the member below on every call. A test can
    // therefore change which display counts as the pointer's simply by assigning pointer between
    // calls; nullopt means no display holds it.
    void twoDisplays() {
        store->displaysChanged({leftDisplay, rightDisplay});
        store->queries.pointerLocation = [this] { return pointer; };
        settle();
    }
    // An empty list means the invariant checker found no violation in the store's current state.
    void expectSound() { EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{}); }
    /// Lets the window go as its close does. What still names it: every table at once, and the
    /// reconciler's reports of its last pass once the pass the removal asks for has run.
    std::vector<std::string> namesLeftAfterLettingGo(std::uint32_t raw) {
        const WindowID w(raw);
        store->remove(w);
        bridge->remove(w);
        // The tables are read before settle, so they must already be empty right after the
        // removal. The last-pass reports are read after settle because they change only when a
        // pass runs.
        std::vector<std::string> left = tablesNaming(*store, w);
        settle();
        for (const std::string& report : lastPassReportsNaming(*store, w))
            left.push_back(report);
        return left;
    }

    // Read by the pointer query installed in twoDisplays; empty until a test sets it.
    std::optional<CGPoint> pointer;
};

// ---- add ---------------------------------------------------------------------------------

TEST_F(Adoption, AddingAManagedWindowAgainChangesNothing) {
    makeStore();
    adopt(1);
    const std::string before = store->stateDescription();
    recorder.clear();
    bridge->clearCalls();
    // This second add names another bundle ID and different flags. Yet for a window it already
    // manages, the store keeps its state, records nothing and issues no bridge call.
    store->add(WindowID(1), "com.other", std::nullopt, true, true);
    EXPECT_EQ(store->stateDescription(), before);
    EXPECT_TRUE(recorder.lines().empty());
    EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(Adoption, AddingWhileTheDesktopIsShownBringsTheDesktopBack) {
    makeStore();
    adopt(1);
    // After the toggle and settle, desktop 1 shows the desktop. Adopting window 2 ends that mode,
    // unparks every window and tiles both side by side.
    store->toggleShowDesktop();
    settle();
    ASSERT_TRUE(store->isShowingDesktop(1));
    adopt(2);
    EXPECT_FALSE(store->isShowingDesktop(1));
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::isParked).empty());
    EXPECT_EQ(shape(*store, Pane{1, 0}), "(v0.5 1 2)");
}

TEST_F(Adoption, AStrandedFloatingWindowIsCentredAtItsOwnSize) {
    // Each row gives a floating window's frame and the frame it should end at, or nullopt when it
    // must stay put. Centring keeps the size: 200 × 100 goes to ((1000 − 200) / 2, (800 − 100) /
    // 2) = (400, 350), and 300 × 200 goes to (350, 300). The rows at x 899 and 898.5 bracket the
    // edge near the corner: an origin at (899, 699) is centred, half a point further left is not.
    // Frames off either side are centred, while one on screen keeps its frame.
    struct Row {
        CGRect frame;
        std::optional<CGRect> centred;
    };
    // The parking corner of the 1000 × 800 screen is (999, 799).
    const Row rows[] = {
        {CGRect(950, 750, 200, 100), CGRect(400, 350, 200, 100)},
        {CGRect(899, 699, 200, 100), CGRect(400, 350, 200, 100)},
        {CGRect(898.5, 699, 200, 100), std::nullopt},
        {CGRect(-500, 100, 300, 200), CGRect(350, 300, 300, 200)},
        {CGRect(1000, 100, 300, 200), CGRect(350, 300, 300, 200)},
        {CGRect(100, 100, 300, 200), std::nullopt},
    };
    for (const Row& row : rows) {
        makeStore();
        bridge->clearCalls();
        adopt(1, row.frame, /*floating=*/true);
        // value_or makes a nullopt row expect the original frame, and the window stays the only
        // floating one in every case.
        EXPECT_EQ(frameOf(1), row.centred.value_or(row.frame)) << describe(row.frame);
        EXPECT_EQ(store->state().windowsWhere(&WindowState::floating),
                  std::set<WindowID>{WindowID(1)});
    }
}

TEST_F(Adoption, AMinimizedNewWindowIsBroughtOutOfTheDock) {
    makeStore();
    // The fake window starts minimized. After the add and settle it is no longer minimized, it
    // fills the 1000 × 800 screen, and exactly one onAdopted line is recorded.
    window(1, CGRect(100, 100, 300, 200)).minimized();
    store->add(WindowID(1), FakeWindowBridge::defaultBundleID, std::nullopt, false, true);
    settle();
    EXPECT_FALSE(bridge->isWindowMinimized(WindowID(1)));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
    EXPECT_EQ(recorder.of("onAdopted"), std::vector<std::string>{"onAdopted(win#1)"});
}

TEST_F(Adoption, ANewWindowLivesOnThePointersDisplayElseOnTheDisplayHoldingIt) {
    makeStore();
    twoDisplays();
    // Window 1's frame lies on the left display, but the pointer at (1200, 100) is on the right,
    // so it joins Pane{1, 2}. With no pointer, window 2 follows its frame at x 1100 to the right
    // display. Window 3 follows its frame at x 100 to the left one, Pane{1, 1}.
    pointer = CGPoint{1200, 100};
    adopt(1, CGRect(100, 100, 300, 200));
    pointer = std::nullopt;
    adopt(2, CGRect(1100, 100, 300, 200));
    adopt(3, CGRect(100, 100, 300, 200));
    EXPECT_EQ(store->paneKey(WindowID(1)), (Pane{1, 2}));
    EXPECT_EQ(store->paneKey(WindowID(2)), (Pane{1, 2}));
    EXPECT_EQ(store->paneKey(WindowID(3)), (Pane{1, 1}));
    EXPECT_EQ(shape(*store, Pane{1, 2}), "(v0.5 1 2)");
    expectSound();
}

// With the pointer off every display (in the menu bar), a window opened on the other display
// joins the desktop that display shows: tiled there in sight, and parked by its next switch.
TEST_F(Adoption, ANewWindowWithoutThePointerJoinsTheDesktopItsOwnDisplayShows) {
    makeStore();
    twoDisplays();
    // The switch is made with the pointer on the right display. Only that display moves to desktop
    // 3, so once the pointer is cleared the active desktop is still 1.
    pointer = CGPoint{1200, 100};
    store->switchTo(3, std::nullopt);
    settle();
    pointer = std::nullopt;
    ASSERT_EQ(store->activeDesktop(), 1);
    adopt(1, CGRect(1100, 100, 300, 200));
    EXPECT_EQ(store->desktop(WindowID(1)), 3);
    EXPECT_EQ(store->paneKey(WindowID(1)), (Pane{3, 2}));
    EXPECT_TRUE(store->isOnShownDesktop(WindowID(1)));
    // Switching the right display to desktop 4 takes desktop 3 off screen, so its window is
    // parked.
    pointer = CGPoint{1200, 100};
    store->switchTo(4, std::nullopt);
    settle();
    EXPECT_TRUE(store->isParked(WindowID(1)));
    expectSound();
}

// ---- adopt and the launch fit --------------------------------------------------------------

TEST_F(Adoption, StartUpTilesTheWindowsInOneGrid) {
    makeStore();
    // Record 2 is floating, so only 3 and 1 enter the tree, in enumeration order. Only those two
    // tiled windows are burst-exempt, yet all three are reported adopted in the order given.
    store->adopt({record(3, CGRect(10, 10, 300, 200)), record(1, CGRect(10, 10, 300, 200)),
                  record(2, CGRect(10, 10, 300, 200), /*floating=*/true)},
                 std::nullopt);
    EXPECT_EQ(shape(*store, Pane{1, 0}), "(v0.5 3 1)") << "in the enumeration's order";
    EXPECT_EQ(store->state().windowsWhere(&WindowState::burstExempt),
              (std::set<WindowID>{WindowID(1), WindowID(3)}))
        << "exempt from strikes during the first passes";
    EXPECT_EQ(
        recorder.of("onAdopted"),
        (std::vector<std::string>{"onAdopted(win#3)", "onAdopted(win#1)", "onAdopted(win#2)"}));
}

TEST_F(Adoption, StartUpWithMainAndStackBuildsTheMainWindowFirst) {
    // With main-and-stack, the first enumerated window, 3, takes the main slot, and 1 and 2 stack
    // beside it.
    config.defaultLayoutMode = LayoutMode::masterStack;
    makeStore();
    store->adopt({record(3, CGRect(10, 10, 300, 200)), record(1, CGRect(10, 10, 300, 200)),
                  record(2, CGRect(10, 10, 300, 200))},
                 std::nullopt);
    EXPECT_EQ(shape(*store, Pane{1, 0}), "(v0.5 3 (h0.5 1 2))");
}

TEST_F(Adoption, TheLaunchFitFloatsTheMostOversizedFirstAndJudgesTheRestAgain) {
    makeStore();
    // Two columns of 500 × 800: both qualify, the larger goes first, and the one left alone
    // is never judged against a slot of its own.
    window(1, CGRect(0, 0, 760, 1250));
    window(2, CGRect(0, 0, 760, 1300));
    // Half of the 1000 × 800 screen is 500 × 800, and 760 / 500 ≈ 1.52, against 1250 and 1300 on
    // 800. Window 2, the taller, is the one floated. Its finding carries its current size and the
    // 500 × 800 slot it was judged against.
    const auto findings = store->oversizedAtLaunch({WindowID(1), WindowID(2)}, {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0], (LaunchFit::Finding{WindowID(2), CGSize{760, 1300}, CGSize{500, 800}}));

    // With one candidate, or with both candidates passed in the second set, no finding comes back.
    EXPECT_TRUE(store->oversizedAtLaunch({WindowID(2)}, {}).empty()) << "one candidate";
    EXPECT_TRUE(
        store->oversizedAtLaunch({WindowID(1), WindowID(2)}, {WindowID(1), WindowID(2)}).empty())
        << "minimized windows are not judged";
}

TEST_F(Adoption, TheLaunchFitReadsEachFrameOnceForAllItsRounds) {
    makeStore();
    // Four windows too large for a quarter of the screen: the first round floats one, the second
    // judges the other three in larger slots and floats none.
    for (std::uint32_t raw = 1; raw <= 4; ++raw)
        window(raw, CGRect(0, 0, 900 + raw, 700 + raw));
    // Sizes from 901 × 701 to 904 × 704 each exceed one and a half times the 500 × 400 quarter
    // slot in both directions, since 750 < 901 and 600 < 701.
    const std::vector<WindowID> all = {WindowID(1), WindowID(2), WindowID(3), WindowID(4)};
    bridge->clearCalls();
    EXPECT_EQ(store->oversizedAtLaunch(all, {}).size(), 1u);
    // Four frame reads for four windows across both rounds: each frame is read once and reused.
    EXPECT_EQ(bridge->count(Operation::frame), 4u);

    // Frames the scan read are not read again; the others once.
    bridge->clearCalls();
    // The map supplies the frames of windows 1 and 2 as the scan saw them, so only windows 3 and 4
    // are read from the bridge.
    const std::map<WindowID, CGRect> scanned = {{WindowID(1), CGRect(0, 0, 901, 701)},
                                                {WindowID(2), CGRect(0, 0, 902, 702)}};
    EXPECT_EQ(store->oversizedAtLaunch(all, {}, scanned).size(), 1u);
    EXPECT_EQ(bridge->count(Operation::frame), 2u);
}

TEST_F(Adoption, StartUpTakesTheScansFramesForDisplaysAndTheLaunchFit) {
    makeStore();
    twoDisplays();
    pointer.reset();
    std::vector<AdoptionRecord> records;
    for (std::uint32_t raw = 1; raw <= 3; ++raw) {
        // Setting the record's frame hands the scanned frame to adopt. At x 1100 it lies on the
        // right display, so window 2's display home becomes 2 without a single frame read.
        records.push_back(record(raw, CGRect(1100, 50, 300, 200)));
        records.back().frame = CGRect(1100, 50, 300, 200);
    }
    bridge->clearCalls();
    store->adopt(records, std::nullopt);
    EXPECT_EQ(bridge->count(Operation::frame), 0u) << "before the layout pass";
    EXPECT_EQ(store->state().windows.at(WindowID(2)).displayHome, 2u);
}

TEST_F(Adoption, TheLaunchFitRuleInItsOwnTerms) {
    struct Row {
        CGSize current, slot;
        bool floats;
    };
    const CGSize screenSize{1000, 800};
    // 751 × 601 against a 500 × 400 slot floats, because both sides exceed 1.5 times the slot (750
    // and 600); at exactly 750 wide or 600 high it does not. 900 × 720, nine tenths of the 1000 ×
    // 800 screen in both directions, stays tiled even in a 100 × 100 slot. Yet 899 × 720 floats,
    // and so does 900 × 700. A slot of zero width floats nothing.
    const Row rows[] = {
        {{751, 601}, {500, 400}, true},  {{750, 601}, {500, 400}, false},
        {{751, 600}, {500, 400}, false}, {{900, 720}, {100, 100}, false},
        {{899, 720}, {100, 100}, true},  {{751, 601}, {0, 400}, false},
        {{900, 700}, {500, 400}, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LaunchFit::shouldFloat(row.current, row.slot, screenSize), row.floats)
            << describe(row.current) << " in " << describe(row.slot);
    }
}

TEST_F(Adoption, AWindowFloatedAtLaunchIsStashedOntoTheStashDesktop) {
    // Window 2 at 760 × 1300 is floated by the launch fit against a 500 × 800 half. With a stash
    // desktop configured, it moves to desktop 9 instead, stops floating, and is tiled alone there
    // and parked. Window 1 fills desktop 1 alone.
    config.stashDesktop = 9;
    makeStore();
    store->adopt({record(1, CGRect(0, 0, 300, 200)), record(2, CGRect(0, 0, 760, 1300))},
                 std::nullopt);
    settle();
    EXPECT_EQ(recorder.of("onFloatedAtLaunch"),
              std::vector<std::string>{"onFloatedAtLaunch(win#2, {760, 1300}, {500, 800})"});
    EXPECT_EQ(recorder.of("onStashed"), std::vector<std::string>{"onStashed(win#2, 9)"});
    EXPECT_EQ(store->desktop(WindowID(2)), 9);
    EXPECT_FALSE(store->isFloating(WindowID(2)));
    EXPECT_TRUE(store->isParked(WindowID(2)));
    EXPECT_EQ(shape(*store, Pane{9, 0}), "2");
    EXPECT_EQ(shape(*store, Pane{1, 0}), "1");
    expectSound();
}

// The stash desktop counts from 1 to the desktop count: the last desktop and desktop 2 take the
// window, one past the count and 0 leave it floating where it came.
TEST_F(Adoption, TheStashDesktopWorksAtTheCountAndNotOnePastIt) {
    struct Row {
        std::int64_t stash;
        bool stashed;
    };
    // With four desktops, stashes of 4 and 2 move window 2 to that desktop and end its floating.
    // Stashes of 5 and 0 leave it floating on desktop 1.
    for (const Row row : {Row{4, true}, Row{2, true}, Row{5, false}, Row{0, false}}) {
        config.desktopCount = 4;
        config.stashDesktop = row.stash;
        makeStore();
        recorder.clear();
        store->adopt({record(1, CGRect(0, 0, 300, 200)), record(2, CGRect(0, 0, 760, 1300))},
                     std::nullopt);
        settle();
        EXPECT_EQ(store->desktop(WindowID(2)), row.stashed ? row.stash : 1) << row.stash;
        EXPECT_EQ(store->isFloating(WindowID(2)), !row.stashed) << row.stash;
    }
}

TEST_F(Adoption, OnTheStashDesktopItselfAWindowFloatedAtLaunchStaysFloating) {
    config.stashDesktop = 9;
    makeStore();
    // Desktop 9 is already shown, so the floated window is not stashed. It stays floating on 9,
    // and only window 1 is tiled there.
    store->switchTo(9, std::nullopt);
    store->adopt({record(1, CGRect(0, 0, 300, 200)), record(2, CGRect(0, 0, 760, 1300))},
                 std::nullopt);
    EXPECT_TRUE(recorder.of("onStashed").empty());
    EXPECT_EQ(store->desktop(WindowID(2)), 9);
    EXPECT_TRUE(store->isFloating(WindowID(2)));
    EXPECT_EQ(shape(*store, Pane{9, 0}), "1");
}

TEST_F(Adoption, StartUpOnTwoDisplaysBuildsEachPaneFromItsOwnWindows) {
    makeStore();
    twoDisplays();
    // Windows at x 10 go to the left display and those at x 1100 to the right, so each pane holds
    // its own pair. Window 2 takes half of the 800 × 600 right display, (1000, 0, 400, 600).
    store->adopt({record(1, CGRect(10, 10, 300, 200)), record(2, CGRect(1100, 10, 300, 200)),
                  record(3, CGRect(10, 10, 300, 200)), record(4, CGRect(1100, 10, 300, 200))},
                 std::nullopt);
    settle();
    EXPECT_EQ(shape(*store, Pane{1, 1}), "(v0.5 1 3)");
    EXPECT_EQ(shape(*store, Pane{1, 2}), "(v0.5 2 4)");
    EXPECT_EQ(frameOf(2), CGRect(1000, 0, 400, 600));
    expectSound();
}

TEST_F(Adoption, StartUpRestoresTheSessionAndParksWhatLivesElsewhere) {
    makeStore();
    SessionSnapshot snapshot;
    // The snapshot places window 5 alone in a pane of desktop 2, and window 6, which the snapshot
    // does not name, is tiled on desktop 1. Desktop 2 is not shown, so window 5 is parked, and the
    // restore is reported in one line.
    snapshot.panes.push_back({2, 0, LayoutTree(LayoutTree::Node::leaf(WindowID(5)))});
    snapshot.bundleIDs[WindowID(5)] = "com.example.app";
    store->adopt({record(5, CGRect(10, 10, 300, 200)), record(6, CGRect(10, 10, 300, 200))},
                 snapshot);
    settle();
    EXPECT_EQ(store->desktop(WindowID(5)), 2);
    EXPECT_EQ(store->desktop(WindowID(6)), 1);
    EXPECT_TRUE(store->isParked(WindowID(5)));
    EXPECT_EQ(shape(*store, Pane{1, 0}), "6");
    EXPECT_EQ(shape(*store, Pane{2, 0}), "5");
    EXPECT_EQ(recorder.of("onRestoredSession"), std::vector<std::string>{"onRestoredSession(1)"});
    EXPECT_EQ(recorder.of("onAdopted").size(), 2u);
    expectSound();
}

TEST_F(Adoption, ARecordRepeatedInTheEnumerationIsTiledOnce) {
    makeStore();
    const AdoptionRecord one = record(1, CGRect(10, 10, 300, 200));
    // Record one appears twice, yet the tree holds windows 1 and 2 once each.
    store->adopt({one, record(2, CGRect(10, 10, 300, 200)), one}, std::nullopt);
    EXPECT_EQ(shape(*store, Pane{1, 0}), "(v0.5 1 2)");
    expectSound();
}

// ---- remove ------------------------------------------------------------------------------

TEST_F(Adoption, RemovingTheFocusedWindowChoosesItsSuccessor) {
    struct Row {
        const char* successorApp;
        WorkspaceStore::SuccessorFocus::Kind kind;
    };
    // A successor from another application is claimed, and native focus keeps com.same with no
    // window. A successor from the same application is recorded, and native focus names it.
    for (const Row& row : {Row{"com.other", WorkspaceStore::SuccessorFocus::Kind::claim},
                           Row{"com.same", WorkspaceStore::SuccessorFocus::Kind::record}}) {
        makeStore();
        adopt(1, CGRect(100, 100, 300, 200), false, row.successorApp);
        adopt(2, CGRect(100, 100, 300, 200), false, "com.same");
        store->focusWindow(WindowID(2), false);
        const auto successor = store->remove(WindowID(2));
        EXPECT_EQ(successor.kind(), row.kind) << row.successorApp;
        EXPECT_EQ(successor.window(), WindowID(1));
        if (row.kind == WorkspaceStore::SuccessorFocus::Kind::record) {
            EXPECT_EQ(store->nativeFocus(), (ExpectedFocus{"com.same", WindowID(1)}));
        } else {
            EXPECT_EQ(store->nativeFocus(), (ExpectedFocus{"com.same", std::nullopt}));
        }
    }
}

TEST_F(Adoption, RemovingTheFocusedWindowOfABackgroundDesktopClaimsNothing) {
    makeStore();
    adopt(1);
    adopt(2);
    store->focusWindow(WindowID(2), false);
    // Window 2 is moved to desktop 3 and focused there, then desktop 1 is shown again. Removing it
    // then finds it on a background desktop and yields none, and native focus keeps the bundle
    // with no window. The unmanaged number 42 also yields none.
    store->move(WindowID(2), 3, false);
    adopt(3);
    store->switchTo(3, std::nullopt);
    store->focusWindow(WindowID(2), false);
    store->switchTo(1, std::nullopt);
    store->focusWindow(WindowID(2), false);
    EXPECT_EQ(store->remove(WindowID(2)), WorkspaceStore::SuccessorFocus::none());
    EXPECT_EQ(store->nativeFocus(), (ExpectedFocus{"com.example.app", std::nullopt}));
    EXPECT_EQ(store->remove(WindowID(42)), WorkspaceStore::SuccessorFocus::none());
}

TEST_F(Adoption, ARemovedWindowNumberStartsCleanWhenItComesBack) {
    makeStore();
    twoDisplays();
    pointer = CGPoint{1200, 100};
    adopt(7, CGRect(1100, 100, 300, 200));
    // Number 7 enters full screen before its removal, so the re-add below checks that none of that
    // state carries over.
    bridge->window(WindowID(7)).fullScreen = true;
    ASSERT_TRUE(store->fullScreenChanged(WindowID(7), CGRect(1000, -30, 800, 700)));
    ASSERT_TRUE(store->isFullScreen(WindowID(7)));
    store->remove(WindowID(7));
    EXPECT_FALSE(store->state().windows.count(WindowID(7)));

    // The window server hands the number to a new window that cannot be read yet.
    bridge->remove(WindowID(7));
    window(7, CGRect(100, 100, 300, 200)).unreadable();
    pointer = std::nullopt;
    // With the pointer cleared and the new frame at x 100, the reused number lands alone in the
    // left display's pane and is not full screen, although its frame cannot be read.
    store->add(WindowID(7), "com.new", std::nullopt, false, false);
    EXPECT_EQ(store->paneKey(WindowID(7)), (Pane{1, 1}));
    EXPECT_FALSE(store->isFullScreen(WindowID(7)));
    EXPECT_EQ(shape(*store, Pane{1, 1}), "7");
    expectSound();
}

TEST_F(Adoption, RemovingTheZoomedWindowEndsTheZoomAndBringsTheOthersBack) {
    makeStore();
    adopt(1);
    adopt(2);
    // Zooming window 2 parks window 1. Removing window 2 clears desktop 1's zoom, and window 1
    // comes back filling the screen.
    store->toggleZoom(WindowID(2));
    settle();
    ASSERT_TRUE(store->isParked(WindowID(1)));
    store->remove(WindowID(2));
    settle();
    EXPECT_EQ(store->zoomed(1), std::nullopt);
    EXPECT_FALSE(store->isParked(WindowID(1)));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
}

// ---- letting a window go ------------------------------------------------------------------

using Tables = std::vector<std::string>;

TEST_F(Adoption, AWindowLetGoLeavesNoStrikeOrExpectationOfItBehind) {
    makeStore();
    adopt(1);
    adopt(2);
    // Before the letting go, window 2 is named by the window table, both focus tables, the strike
    // and unmanageable tables and the ledger. The helper must find every one emptied.
    ASSERT_TRUE(refuseUntilGivenUp(2));
    store->issueFocus(WindowID(2));
    ASSERT_EQ(tablesNaming(*store, WindowID(2)), (Tables{"windows", "expectedFocus", "nativeFocus",
                                                         "strikes", "unmanageable", "ledger"}));
    EXPECT_EQ(namesLeftAfterLettingGo(2), Tables{});
}

TEST_F(Adoption, AWindowLetGoLeavesNoFloorOrOvershootOfItBehind) {
    makeStore();
    adopt(1);
    // The fake clamps window 2 to at least 700 wide, so the layout records a clamped size for it.
    window(2, CGRect(10, 10, 100, 100)).clampsToMinimum(CGSize{700, 0});
    store->add(WindowID(2), FakeWindowBridge::defaultBundleID, std::nullopt, false, false);
    settle();
    ASSERT_EQ(tablesNaming(*store, WindowID(2)),
              (Tables{"windows", "trees", "clampedSizes", "ledger"}));
    EXPECT_EQ(namesLeftAfterLettingGo(2), Tables{});

    // Kept its size while it moved: an overshoot, until a second sighting makes it a floor.
    adopt(3);
    // Window 3 refuses to resize and reports a 900 × 700 frame after the pass. On this first
    // sighting the pass records an unmoved overshoot, not a floor.
    bridge->window(WindowID(3)).refusesSize().record.frame = CGRect(7, 7, 900, 700);
    store->applyLayoutNow();
    ASSERT_EQ(tablesNaming(*store, WindowID(3)),
              (Tables{"windows", "trees", "unmovedOvershoot", "ledger"}));
    EXPECT_EQ(namesLeftAfterLettingGo(3), Tables{});
}

TEST_F(Adoption, TheZoomedWindowAndTheParkedKeyWindowLetGoLeaveNothingOfThemBehind) {
    makeStore();
    adopt(1);
    adopt(2);
    // The zoom puts window 2 in the per-desktop zoom table and makes it the expected and the
    // native focus.
    store->toggleZoom(WindowID(2));
    ASSERT_EQ(
        tablesNaming(*store, WindowID(2)),
        (Tables{"windows", "trees", "zoomedByDesktop", "expectedFocus", "nativeFocus", "ledger"}));
    EXPECT_EQ(namesLeftAfterLettingGo(2), Tables{});

    adoptOn(2, 3, "com.example.other");
    // A leaveParked response records window 3 as the parked key window, an entry that must also
    // vanish once it is let go.
    ASSERT_EQ(store->focusResponse(WindowID(3), std::nullopt),
              WorkspaceStore::FocusResponse::leaveParked());
    ASSERT_EQ(tablesNaming(*store, WindowID(3)),
              (Tables{"windows", "trees", "parkedKeyWindow", "ledger"}));
    EXPECT_EQ(namesLeftAfterLettingGo(3), Tables{});
}

// The reports of a pass tell what that pass did, so they name a window let go after it until
// the next pass, the one the removal asks for.
TEST_F(Adoption, TheLastPassReportsNameAWindowLetGoOnlyUntilTheNextPass) {
    makeStore();
    adopt(1);
    adopt(2);
    store->applyLayoutNow();
    // The pass run by applyLayoutNow lists window 2 as skipped. That report survives the removal
    // and clears only when settle runs the next pass.
    ASSERT_EQ(lastPassReportsNaming(*store, WindowID(2)), Tables{"skippedInLastPass"});
    store->remove(WindowID(2));
    bridge->remove(WindowID(2));
    EXPECT_EQ(lastPassReportsNaming(*store, WindowID(2)), Tables{"skippedInLastPass"});
    settle();
    EXPECT_EQ(lastPassReportsNaming(*store, WindowID(2)), Tables{});
}

// ---- moves between desktops ----------------------------------------------------------------

TEST_F(Adoption, MovingAWindowAwayParksItAndBringingItBackFocusesIt) {
    makeStore();
    adopt(1);
    adopt(2);
    // Moving window 2 to desktop 4 parks it there and leaves window 1 filling desktop 1.
    store->move(WindowID(2), 4, false);
    settle();
    EXPECT_TRUE(store->isParked(WindowID(2)));
    EXPECT_EQ(shape(*store, Pane{4, 0}), "2");
    EXPECT_EQ(shape(*store, Pane{1, 0}), "1");
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));

    bridge->clearCalls();
    // Bringing it back succeeds once and focuses it; a second call, or a call for an unmanaged
    // window, returns false.
    EXPECT_TRUE(store->bringToActiveDesktop(WindowID(2)));
    EXPECT_FALSE(store->isParked(WindowID(2)));
    EXPECT_EQ(bridge->focusedWindow(), WindowID(2));
    EXPECT_FALSE(store->bringToActiveDesktop(WindowID(2))) << "already here";
    EXPECT_FALSE(store->bringToActiveDesktop(WindowID(9))) << "unmanaged";
    expectSound();
}

TEST_F(Adoption, MovesOutsideTheDesktopRangeAreRefused) {
    makeStore();
    adopt(1);
    const std::string before = store->stateDescription();
    // 0, -1 and 10 lie outside the desktop range, and 1 is the window's own desktop. None of the
    // four changes the state or schedules work on the clock.
    for (int d : {0, -1, 10, 1}) {
        store->move(WindowID(1), d, true);
        EXPECT_EQ(store->stateDescription(), before) << d;
    }
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(Adoption, AnActivationBringsTheWindowOnlyWhenActivationsAreNotFollowed) {
    for (bool follow : {true, false}) {
        config.followActivationToDesktop = follow;
        makeStore();
        adopt(1);
        store->move(WindowID(1), 2, false);
        // When activations are followed, the window stays on desktop 2 and false comes back.
        // Otherwise the window is brought to desktop 1 and true comes back.
        EXPECT_EQ(store->adoptOnActivation(WindowID(1)), !follow);
        EXPECT_EQ(store->desktop(WindowID(1)), follow ? 2 : 1);
    }
}

TEST_F(Adoption, LoweringTheDesktopCountFocusesWhatLandsOnTheShownDesktop) {
    makeStore();
    store->switchTo(7, std::nullopt);
    adopt(7);
    store->switchTo(5, std::nullopt);
    adopt(5);
    store->switchTo(4, std::nullopt);
    adopt(4);
    settle();
    Config fewer = config;
    fewer.desktopCount = 4;
    bridge->clearCalls();
    // Dropping the count to 4 gathers the windows of desktops 7 and 5 onto desktop 4. That desktop
    // is shown, so no window is parked.
    store->apply(fewer);
    settle();
    EXPECT_EQ(store->windows(4), (std::vector<WindowID>{WindowID(4), WindowID(5), WindowID(7)}));
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::isParked).empty());
    // Desktop 7's window moves first, then desktop 5's: the last one keeps the focus.
    EXPECT_EQ(bridge->focusedWindow(), WindowID(5));
    EXPECT_EQ(store->nativeFocus(), (ExpectedFocus{"com.example.app", WindowID(5)}));
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
}

// A zoom on the shown desktop hides its other windows: one that lands there stays parked with
// them, and the keys stay on the zoom rather than going to a window in the corner.
TEST_F(Adoption, LoweringTheDesktopCountOntoAZoomKeepsWhatLandsParked) {
    makeStore();
    store->switchTo(7, std::nullopt);
    adopt(7);
    store->switchTo(4, std::nullopt);
    adopt(4);
    adopt(5);
    store->toggleZoom(WindowID(4));
    settle();
    Config fewer = config;
    fewer.desktopCount = 4;
    store->apply(fewer);
    settle();
    // Window 4 stays zoomed and focused after the count drops, and window 7, landing on desktop 4,
    // joins the parked windows.
    EXPECT_EQ(store->zoomed(4), WindowID(4));
    EXPECT_TRUE(store->isParked(WindowID(7)));
    EXPECT_EQ(bridge->focusedWindow(), WindowID(4));
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
}

TEST_F(Adoption, LoweringTheDesktopCountBringsEveryDisplayBackWithinTheCount) {
    makeStore();
    twoDisplays();
    pointer = CGPoint{1200, 100};
    store->switchTo(4, std::nullopt);
    // With the pointer on the right display, the switch puts that display and window 2 on desktop
    // 4. The left display stays on desktop 1 for window 1.
    adopt(2, CGRect(1100, 100, 300, 200));
    pointer = CGPoint{500, 400};
    adopt(1);
    Config fewer = config;
    fewer.desktopCount = 3;
    store->apply(fewer);
    settle();
    // Lowering the count to 3 moves the right display to desktop 3 along with its window, which
    // fills the 800 × 600 display unparked.
    EXPECT_EQ(store->activeDesktop(2), 3);
    EXPECT_EQ(store->desktop(WindowID(2)), 3);
    EXPECT_FALSE(store->isParked(WindowID(2))) << "its display now shows its desktop";
    EXPECT_EQ(frameOf(2), CGRect(1000, 0, 800, 600));

    pointer = CGPoint{1200, 100};
    adopt(3, CGRect(1100, 100, 300, 200));
    EXPECT_EQ(store->desktop(WindowID(3)), 3) << "no window joins a desktop beyond the count";
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
}

// ---- applications --------------------------------------------------------------------------

TEST_F(Adoption, HidingAndUnhidingAnApplication) {
    makeStore();
    adopt(1);
    settle();
    recorder.clear();
    // Unhiding an application that was never hidden records nothing and schedules nothing. After a
    // real hide, unhiding records both events and schedules one layout.
    store->applicationUnhidden("com.example.app");
    EXPECT_TRUE(recorder.lines().empty());
    EXPECT_EQ(clock.pendingCount(), 0u) << "an application the user never hid is not laid out";

    store->applicationHidden("com.example.app");
    store->applicationUnhidden("com.example.app");
    EXPECT_EQ(recorder.of("onApplicationHidden"),
              (std::vector<std::string>{"onApplicationHidden(com.example.app, true)",
                                        "onApplicationHidden(com.example.app, false)"}));
    EXPECT_EQ(clock.pendingCount(), 1u);
}

// A switch away parks every window of the desktop left, and the switch back leaves the hidden
// application's windows out of what it brings back. Shown again on the desktop that is shown,
// they belong to what must be visible: out of the corner, into their panes.
TEST_F(Adoption, AnApplicationShownAgainOnTheShownDesktopComesOutOfTheCorner) {
    makeStore();
    adopt(1, CGRect(100, 100, 300, 200), false, "com.one");
    adopt(2, CGRect(100, 100, 300, 200), false, "com.two");
    // The tile is taken before the hide, so window 2's frame after the unhide can be checked
    // against what the layout gave it.
    const auto tile = store->layout(1).at(WindowID(2));
    store->applicationHidden("com.two");
    store->switchTo(2, std::nullopt);
    settle();
    store->switchTo(1, std::nullopt);
    settle();
    ASSERT_TRUE(store->isParked(WindowID(2))) << "hidden, it is not brought back";
    EXPECT_FALSE(store->isParked(WindowID(1)));

    // Unhidden while desktop 1 is shown, window 2 comes out of the corner and back into that tile.
    store->applicationUnhidden("com.two");
    settle();
    EXPECT_FALSE(store->isParked(WindowID(2)));
    EXPECT_EQ(frameOf(2), tile);
    expectSound();
}

TEST_F(Adoption, AnApplicationShownAgainWhileItsDesktopIsNotShownStaysParked) {
    makeStore();
    adopt(1, CGRect(100, 100, 300, 200), false, "com.one");
    adopt(2, CGRect(100, 100, 300, 200), false, "com.two");
    store->applicationHidden("com.two");
    store->switchTo(2, std::nullopt);
    settle();
    // Desktop 2 is shown when com.two is unhidden, so window 2 stays parked until desktop 1 is
    // shown again.
    store->applicationUnhidden("com.two");
    settle();
    EXPECT_TRUE(store->isParked(WindowID(2)));
    store->switchTo(1, std::nullopt);
    settle();
    EXPECT_FALSE(store->isParked(WindowID(2)));
}

TEST_F(Adoption, AnApplicationHiddenFromOutsideIsShownAgainButOneTheUserHidIsNot) {
    makeStore();
    adopt(1, CGRect(100, 100, 300, 200), false, "com.one");
    adopt(2, CGRect(100, 100, 300, 200), false, "com.one");
    adopt(3, CGRect(100, 100, 300, 200), false, "com.two");
    // Both applications are hidden at the bridge, but only com.two was hidden through the store.
    // unhideExternallyHiddenApps writes a single setHidden(false) for com.one and reports it,
    // leaving com.two hidden.
    bridge->setApplicationHidden("com.one", true);
    bridge->setApplicationHidden("com.two", true);
    store->applicationHidden("com.two");
    recorder.clear();
    bridge->clearCalls();
    store->unhideExternallyHiddenApps();
    EXPECT_EQ(recorder.of("onExternalUnhide"),
              std::vector<std::string>{"onExternalUnhide(com.one, 1)"});
    EXPECT_EQ(bridge->writeLog(), std::vector<std::string>{"setHidden(false, com.one)"});
}

// The person hid the application and then quit it; launched again it is shown, and the switch
// back to its desktop brings its new window out of the corner.
TEST_F(Adoption, AnApplicationHiddenBeforeItQuitIsShownWhenItIsLaunchedAgain) {
    makeStore();
    adopt(1, CGRect(100, 100, 300, 200), false, "com.one");
    adopt(2, CGRect(100, 100, 300, 200), false, "com.two");
    store->applicationHidden("com.two");
    store->remove(WindowID(2));
    // com.two was hidden through the store before it quit, and termination clears that. Its new
    // window 3 is parked on the switch away and brought back into its tile on the switch back.
    store->applicationTerminated("com.two");
    adopt(3, CGRect(100, 100, 300, 200), false, "com.two");
    store->switchTo(2, std::nullopt);
    settle();
    ASSERT_TRUE(store->isParked(WindowID(3)));

    store->switchTo(1, std::nullopt);
    settle();
    EXPECT_FALSE(store->isParked(WindowID(3)));
    EXPECT_EQ(frameOf(3), store->layout(1).at(WindowID(3)));
}

TEST_F(Adoption, ATerminatedApplicationLeavesNoExpectationBehind) {
    makeStore();
    adopt(1, CGRect(100, 100, 300, 200), false, "com.one");
    adopt(2, CGRect(100, 100, 300, 200), false, "com.two");
    store->focusWindow(WindowID(2), false);
    store->focusWindow(WindowID(1), false);
    // Terminating com.one drops its focus expectation, leaving only com.two's, and clears native
    // focus.
    store->applicationTerminated("com.one");
    EXPECT_EQ(store->expectedFocus(),
              std::vector<ExpectedFocus>{(ExpectedFocus{"com.two", WindowID(2)})});
    EXPECT_EQ(store->nativeFocus(), std::nullopt);
}

}  // namespace
}  // namespace kelvo
