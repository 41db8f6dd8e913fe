#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "Support/KelvoCore/StoreFixture.h"

namespace kelvo {
namespace {

using Node = LayoutTree::Node;

class LayoutPass : public StoreFixture {
  protected:
    /// Puts the windows on the fake desktop and restores them into desktop 1's pane as `tree`.
    void restoreTree(const LayoutTree& tree) {
        SessionSnapshot snapshot;
        snapshot.panes.push_back({1, store->managedDisplayID(), tree});
        std::vector<AdoptionRecord> records;
        for (WindowID w : tree.windows()) {
            if (!bridge->contains(w)) window(w.raw, CGRect(10, 10, 100, 100));
            snapshot.bundleIDs[w] = FakeWindowBridge::defaultBundleID;
            records.push_back({w, FakeWindowBridge::defaultBundleID, false, false});
        }
        store->restore(snapshot, records);
    }
    /// Windows 1 and 2, which will not be narrower than 700 points, opened near x and laid out.
    void openTwoWindowsNoNarrowerThan700(double x) {
        window(1, CGRect(x + 10, 10, 100, 100)).clampsToMinimum(CGSize{700, 0});
        window(2, CGRect(x + 20, 20, 100, 100)).clampsToMinimum(CGSize{700, 0});
        store->add(WindowID(1), "a", std::nullopt, false, false);
        store->add(WindowID(2), "a", std::nullopt, false, false);
        settle();
    }
};

TEST_F(LayoutPass, GapsAreAppliedAndEveryEdgeRoundedOnce) {
    config.gaps = Gaps{10, 20};
    makeStore();
    adopt(1);
    adopt(2);
    EXPECT_EQ(frameOf(1), CGRect(20, 20, 475, 760));
    EXPECT_EQ(frameOf(2), CGRect(505, 20, 475, 760));

    // Half points round away from zero, on each edge separately.
    screen = CGRect(0, 0, 1001, 800);
    config.gaps = Gaps::none();
    makeStore();
    restoreTree(LayoutTree(
        Node::split(Axis::vertical, 0.5, Node::leaf(WindowID(1)), Node::leaf(WindowID(2)))));
    EXPECT_EQ(store->layout(1),
              (std::map<WindowID, CGRect>{{WindowID(1), CGRect(0, 0, 501, 800)},
                                          {WindowID(2), CGRect(501, 0, 500, 800)}}));
    screen = CGRect(-1001, 0, 1001, 800);
    makeStore();
    restoreTree(LayoutTree(
        Node::split(Axis::vertical, 0.5, Node::leaf(WindowID(1)), Node::leaf(WindowID(2)))));
    EXPECT_EQ(store->layout(1).at(WindowID(1)), CGRect(-1001, 0, 500, 800));
    EXPECT_EQ(store->layout(1).at(WindowID(2)), CGRect(-501, 0, 501, 800));
}

TEST_F(LayoutPass, RequestsInOneTurnRunOnePass) {
    makeStore();
    adopt(1);
    recorder.clear();
    store->applyLayout();
    store->applyLayout();
    store->applyLayout();
    EXPECT_TRUE(recorder.of("onLayoutPass").empty());
    settle();
    EXPECT_EQ(recorder.of("onLayoutPass"), std::vector<std::string>{"onLayoutPass(0, 0)"});
}

TEST_F(LayoutPass, WithoutASchedulerTheRequestRunsAtOnce) {
    makeStore(/*withSchedulers=*/false);
    window(1, CGRect(5, 5, 100, 100));
    store->add(WindowID(1), "a", std::nullopt, false, false);
    recorder.clear();
    store->applyLayout();
    EXPECT_EQ(recorder.of("onLayoutPass").size(), 1u);
}

TEST_F(LayoutPass, AQuietPassSaysWhyNothingWasWritten) {
    makeStore();
    adopt(1);
    adopt(2);
    bridge->window(WindowID(2)).unreadable();
    recorder.clear();
    store->applyLayoutNow();
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{
                                    "onLayoutPass(0, 1)",
                                    "onLayoutSkip(win#1, {0, 0, 500, 800}, {0, 0, 500, 800})",
                                    "onQuietPass(2, [2], [])",
                                }));
}

TEST_F(LayoutPass, ARefusingWindowIsStruckThreeTimesThenGivenUpAndCentred) {
    makeStore();
    adopt(1);
    window(2, CGRect(300, 200, 400, 300)).refuses();
    store->add(WindowID(2), "org.example.stubborn", std::nullopt, false, false);
    settle(2.0);
    EXPECT_EQ(recorder.of("onGaveUp"),
              std::vector<std::string>{"onGaveUp(win#2, org.example.stubborn, nil)"});
    EXPECT_TRUE(store->isFloating(WindowID(2)));
    EXPECT_EQ(store->state().trees.at(Pane{1, 0}).windows(), std::vector{WindowID(1)});
    // The pass that gave up lays the remaining window out alone.
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
    const auto writes = bridge->writeLog();
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "setFrame({500, 0, 500, 800}, win#2)"), 3);
    // Centred on the screen at its own size.
    EXPECT_EQ(std::count(writes.begin(), writes.end(), "setFrame({300, 250, 400, 300}, win#2)"), 1);
    EXPECT_NE(store->stateDescription().find("unmanageable=[2]"), std::string::npos);
}

// A window that takes sizes but not places, standing mostly left of the display: the smaller
// tile it is asked for would leave it on no display, so it keeps the frame it had, struck
// as any write that did not land, and is never lost out of sight.
TEST_F(LayoutPass, AWriteThatWouldLeaveAWindowOutOfReachGivesItsFrameBack) {
    makeStore();
    store->displaysChanged({Display(1, screen)});
    adopt(1);
    const CGRect mostlyLeft(-700, 100, 800, 300);
    window(2, mostlyLeft).refusesPosition();
    store->add(WindowID(2), "org.example.stubborn", std::nullopt, false, false);
    settle(2.0);
    EXPECT_EQ(frameOf(2), mostlyLeft);
    EXPECT_TRUE(store->isFloating(WindowID(2)));

    // Narrowed where it stands, it would keep 30 points on the display, too little to take hold
    // of: the same.
    const CGRect aSliverLeft(-470, 500, 700, 300);
    window(3, aSliverLeft).refusesPosition();
    store->add(WindowID(3), "org.example.stubborn", std::nullopt, false, false);
    settle(2.0);
    EXPECT_EQ(frameOf(3), aSliverLeft);
}

// The give-up is reported before the stash's own report, naming the desktop the window goes to;
// a stash desktop that is the window's own, or beyond the count, takes it nowhere.
TEST_F(LayoutPass, AWindowGivenUpIsReportedWithTheStashDesktopItGoesTo) {
    const auto giveUpWithStash = [this](std::optional<int> stash) {
        config.stashDesktop = stash;
        makeStore();
        adopt(1);
        adopt(2);
        recorder.clear();
        // A window stashed is manageable again on its new desktop: the reports tell the give-up.
        refuseUntilGivenUp(2);
        std::vector<std::string> reports;
        for (const std::string& line : recorder.lines()) {
            if (line.starts_with("onGaveUp") || line.starts_with("onStashed"))
                reports.push_back(line);
        }
        return reports;
    };
    EXPECT_EQ(giveUpWithStash(3), (std::vector<std::string>{"onGaveUp(win#2, com.example.app, 3)",
                                                            "onStashed(win#2, 3)"}));
    EXPECT_EQ(store->desktop(WindowID(2)), 3);
    EXPECT_EQ(giveUpWithStash(1),
              std::vector<std::string>{"onGaveUp(win#2, com.example.app, nil)"});
    EXPECT_EQ(store->desktop(WindowID(2)), 1);
    config.desktopCount = 4;
    EXPECT_EQ(giveUpWithStash(5),
              std::vector<std::string>{"onGaveUp(win#2, com.example.app, nil)"});
    EXPECT_EQ(giveUpWithStash(std::nullopt),
              std::vector<std::string>{"onGaveUp(win#2, com.example.app, nil)"});
}

// Adopted at start-up, a window is exempt from strikes for the launch burst: refusing then costs it
// nothing, and its exemption is spent. The next burst strikes it three times and gives it up.
TEST_F(LayoutPass, AWindowRefusingAtLaunchIsSparedItsLaunchBurstAndGivenUpInTheNext) {
    makeStore();
    window(1, CGRect(10, 10, 300, 200));
    window(2, CGRect(300, 200, 400, 300)).refusesPosition();
    store->adopt({record(1), record(2, "org.example.stubborn")}, std::nullopt);
    settle(2.0);
    EXPECT_EQ(recorder.of("onLayoutPass"),
              (std::vector<std::string>{"onLayoutPass(2, 1)", "onLayoutPass(1, 1)",
                                        "onLayoutPass(1, 1)", "onLayoutPass(1, 1)"}));
    EXPECT_TRUE(recorder.of("onGaveUp").empty());
    EXPECT_EQ(store->state().windowsWhere(&WindowState::spentExemption), std::set{WindowID(2)});
    EXPECT_NE(store->stateDescription().find("unmanageable=[]"), std::string::npos);

    recorder.clear();
    store->applyLayout();
    settle(2.0);
    EXPECT_EQ(recorder.of("onLayoutPass"),
              (std::vector<std::string>{"onLayoutPass(1, 1)", "onLayoutPass(1, 1)",
                                        "onLayoutPass(1, 0)", "onLayoutPass(1, 0)"}));
    EXPECT_EQ(recorder.of("onGaveUp"),
              std::vector<std::string>{"onGaveUp(win#2, org.example.stubborn, nil)"});
    EXPECT_TRUE(store->isFloating(WindowID(2)));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
}

TEST_F(LayoutPass, UnsettledExemptWindowsGetExactlyThreeRetries) {
    makeStore();
    adopt(1);
    bridge->window(WindowID(1)).refuses();
    bridge->window(WindowID(1)).record.frame = CGRect(50, 50, 100, 100);
    recorder.clear();
    store->applyLayoutForCommand(std::nullopt, /*now=*/true);
    settle(5.0);
    EXPECT_EQ(recorder.of("onLayoutPass"),
              (std::vector<std::string>{"onLayoutPass(1, 1)", "onLayoutPass(1, 1)",
                                        "onLayoutPass(1, 1)", "onLayoutPass(1, 1)"}));
    EXPECT_TRUE(recorder.of("onGaveUp").empty());
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::burstExempt).empty());
    EXPECT_EQ(store->state().windowsWhere(&WindowState::spentExemption), std::set{WindowID(1)});
    EXPECT_EQ(clock.pendingCount(), 0u);

    // A spent exemption is not granted again by the next command.
    store->applyLayoutForCommand(std::nullopt, true);
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::burstExempt).empty());
}

TEST_F(LayoutPass, ALateWindowIsRetriedUntilItLands) {
    makeStore();
    window(1, CGRect(10, 10, 100, 100)).landsLate(1);
    store->add(WindowID(1), "a", std::nullopt, false, false);
    settle();
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
    EXPECT_TRUE(recorder.of("onGaveUp").empty());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(LayoutPass, DividersGiveWayToALearnedMinimum) {
    makeStore();
    adopt(1);
    window(2, CGRect(10, 10, 100, 100)).clampsToMinimum(CGSize{700, 0});
    store->add(WindowID(2), "a", std::nullopt, false, false);
    settle();
    EXPECT_EQ(frameOf(2), CGRect(300, 0, 700, 800));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 300, 800));
    EXPECT_TRUE(recorder.of("onFloatedForMinimum").empty());
    // The stored ratio stays: only the handed-out rectangles moved.
    EXPECT_EQ(store->state().trees.at(Pane{1, 0}).root->ratio(), 0.5);
}

TEST_F(LayoutPass, AWindowWhoseMinimumCannotFitFloats) {
    makeStore();
    openTwoWindowsNoNarrowerThan700(0);
    EXPECT_EQ(recorder.of("onFloatedForMinimum"),
              std::vector<std::string>{"onFloatedForMinimum(win#1, {700, 0})"});
    EXPECT_TRUE(store->isFloating(WindowID(1)));
    EXPECT_EQ(frameOf(2), CGRect(0, 0, 1000, 800));
}

// Minimums that cannot fit the pane of a display beside the managed one squeeze its tiles onto
// each other just the same: there too a window floats, centred on that display.
TEST_F(LayoutPass, AWindowWhoseMinimumCannotFitAnotherDisplaysPaneFloatsThere) {
    makeStore();
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 800, 600))});
    store->queries.pointerLocation = [] { return std::optional<CGPoint>(CGPoint{1400, 300}); };
    openTwoWindowsNoNarrowerThan700(1000);
    EXPECT_EQ(recorder.of("onFloatedForMinimum"),
              std::vector<std::string>{"onFloatedForMinimum(win#1, {700, 0})"});
    EXPECT_TRUE(store->isFloating(WindowID(1)));
    EXPECT_EQ(frameOf(1)->midX(), 1400) << "centred on its own display";
    EXPECT_EQ(frameOf(2), CGRect(1000, 0, 800, 600));
}

TEST_F(LayoutPass, AnEvenGridThatSatisfiesEveryMinimumReplacesTheTree) {
    screen = CGRect(0, 0, 1800, 800);
    makeStore();
    window(1, CGRect(10, 10, 100, 100)).clampsToMinimum(CGSize{0, 500});
    window(2, CGRect(20, 20, 100, 100)).clampsToMinimum(CGSize{0, 500});
    restoreTree(LayoutTree(
        Node::split(Axis::horizontal, 0.5, Node::leaf(WindowID(1)), Node::leaf(WindowID(2)))));
    store->applyLayoutNow();
    settle();
    EXPECT_EQ(recorder.of("onRearrangedForMinimum"),
              std::vector<std::string>{"onRearrangedForMinimum(1)"});
    EXPECT_TRUE(recorder.of("onFloatedForMinimum").empty());
    EXPECT_EQ(store->state().trees.at(Pane{1, 0}),
              LayoutTree::grid({WindowID(1), WindowID(2)}, screen));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 900, 800));
    EXPECT_EQ(frameOf(2), CGRect(900, 0, 900, 800));
}

TEST_F(LayoutPass, OneWindowAloneIsNeverFloatedForSize) {
    makeStore();
    window(1, CGRect(10, 10, 100, 100)).clampsToMinimum(CGSize{1500, 900});
    store->add(WindowID(1), "a", std::nullopt, false, false);
    settle();
    EXPECT_FALSE(store->isFloating(WindowID(1)));
    EXPECT_TRUE(recorder.of("onFloatedForMinimum").empty());
}

TEST_F(LayoutPass, PaneMinimumsArePaddedByTheGaps) {
    config.gaps = Gaps{10, 8};
    makeStore();
    window(1, CGRect(10, 10, 100, 100)).clampsToMinimum(CGSize{700, 0});
    store->add(WindowID(1), "a", std::nullopt, false, false);
    adopt(2);
    EXPECT_EQ(store->reconciler().clampedSizes().at(WindowID(1)).width, 700 - 0);
    // 2 × max(10 × 0.5, 8) = 16 in each positive dimension; a zero one stays zero.
    EXPECT_EQ(store->paneMinimums().at(WindowID(1)), (CGSize{716, 0}));
    config.gaps = Gaps::none();
    store->apply(config);
    EXPECT_EQ(store->paneMinimums(), store->reconciler().clampedSizes());
}

TEST_F(LayoutPass, AWindowMinimizedWithoutAnEventLeavesTheLayout) {
    makeStore();
    adopt(1);
    adopt(2);
    bridge->window(WindowID(2)).minimized();
    bridge->window(WindowID(2)).record.frame = CGRect(0, 0, 10, 10);
    store->applyLayoutNow();
    EXPECT_EQ(store->state().windowsWhere(&WindowState::inTheDock), std::set{WindowID(2)});
    bridge->clearCalls();
    store->applyLayoutNow();
    EXPECT_EQ(bridge->count(FakeWindowBridge::Call::Operation::setFrame), 0u);

    // Restored without an event: written again and exempt for that burst.
    bridge->window(WindowID(2)).record.minimized = false;
    bridge->window(WindowID(2)).record.frame = CGRect(0, 0, 10, 10);
    store->applyLayoutNow();
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::inTheDock).empty());
    EXPECT_EQ(frameOf(2), CGRect(500, 0, 500, 800));
}

TEST_F(LayoutPass, AZoomedWindowGetsItsDisplayExactlyAndTheOthersNothing) {
    screen = CGRect(0, 0, 1000.5, 800);
    config.gaps = Gaps{10, 20};
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3, CGRect(50, 50, 200, 200), /*floating=*/true);
    store->toggleZoom(WindowID(2));
    settle();
    EXPECT_EQ(store->layout(1), (std::map<WindowID, CGRect>{{WindowID(2), screen}}));
    EXPECT_EQ(store->visibleLayout(), store->layout(1));
    EXPECT_EQ(frameOf(2), screen);
    EXPECT_TRUE(store->isParked(WindowID(1)));
    EXPECT_TRUE(store->isParked(WindowID(3)));
    store->toggleZoom(WindowID(2));
    settle();
    EXPECT_EQ(store->layout(1).size(), 2u);
    EXPECT_FALSE(store->isParked(WindowID(1)));
}

TEST_F(LayoutPass, EndingAZoomLeavesAnotherDisplaysParkedWindowsParked) {
    makeStore();
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 800, 600))});
    CGPoint pointer{1500, 100};
    store->queries.pointerLocation = [&] { return pointer; };
    adopt(3, CGRect(1100, 100, 300, 200));  // desktop 1 of display 2
    store->switchTo(2, std::nullopt);       // display 2 now shows desktop 2
    settle();
    ASSERT_TRUE(store->isParked(WindowID(3)));
    pointer = {100, 100};
    adopt(1);
    adopt(2);
    store->toggleZoom(WindowID(1));
    settle();
    store->toggleZoom(WindowID(1));
    settle();
    EXPECT_FALSE(store->isParked(WindowID(2)));
    EXPECT_TRUE(store->isParked(WindowID(3)));
    store->restoreAll();
    EXPECT_TRUE(CGRect(1000, 0, 800, 600).intersects(*frameOf(3)));
}

TEST_F(LayoutPass, ASettledPassWritesNothing) {
    makeStore();
    for (std::uint32_t w = 1; w <= 5; ++w)
        adopt(w);
    bridge->clearCalls();
    store->applyLayoutNow();
    EXPECT_TRUE(bridge->writeLog().empty());
}

TEST_F(LayoutPass, AStoreThatIsGoneRunsNoScheduledPass) {
    makeStore();
    adopt(1);
    store->applyLayout();
    EXPECT_EQ(clock.pendingCount(), 1u);
    store.reset();
    settle();  // must not touch the destroyed store
    EXPECT_EQ(clock.pendingCount(), 0u);
}

// ---- Windows that open within one coalescing interval ------------------------------------------

/// The windows whose frame the bridge was asked to set since its calls were last cleared.
std::set<WindowID> writtenWindows(const FakeWindowBridge& bridge) {
    std::set<WindowID> written;
    for (const auto& call : bridge.calls()) {
        if (call.operation == FakeWindowBridge::Call::Operation::setFrame) written.insert(*call.id);
    }
    return written;
}

/// The windows whose wanted frame differs between two layouts, or that only the second has.
std::set<WindowID> changedFrames(const std::map<WindowID, CGRect>& before,
                                 const std::map<WindowID, CGRect>& after) {
    std::set<WindowID> changed;
    for (const auto& [w, frame] : after) {
        const auto old = before.find(w);
        if (old == before.end() || old->second != frame) changed.insert(w);
    }
    return changed;
}

/// Ten windows adopted in one turn, in each layout, are laid out by one pass once the coalescing
/// interval has passed, and it writes only the windows whose frames changed.
class WindowsOpenedTogether : public LayoutPass,
                              public ::testing::WithParamInterface<LayoutMode> {};

TEST_P(WindowsOpenedTogether, AreLaidOutByOnePassWritingOnlyChangedFrames) {
    config.defaultLayoutMode = GetParam();
    makeStore();
    adopt(1);
    adopt(2);
    const std::map<WindowID, CGRect> before = store->layout(1);
    recorder.clear();
    bridge->clearCalls();
    for (std::uint32_t raw = 3; raw <= 12; ++raw) {
        window(raw, CGRect(100, 100, 300, 200));
        store->add(WindowID(raw), FakeWindowBridge::defaultBundleID, WindowID(raw - 1), false,
                   false);
    }
    EXPECT_TRUE(recorder.of("onLayoutPass").empty()) << "nothing before the interval ends";
    clock.advance(coalesceDelay);
    EXPECT_EQ(recorder.of("onLayoutPass").size(), 1u);
    EXPECT_EQ(writtenWindows(*bridge), changedFrames(before, store->layout(1)));
    settle();
    EXPECT_EQ(recorder.of("onLayoutPass").size(), 1u);

    // One more window: its own frame and those it changes are written, no other.
    const std::map<WindowID, CGRect> ten = store->layout(1);
    bridge->clearCalls();
    adopt(13);
    const std::set<WindowID> changed = changedFrames(ten, store->layout(1));
    EXPECT_LT(changed.size(), 13u);
    EXPECT_EQ(writtenWindows(*bridge), changed);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowsOpenedTogether,
                         ::testing::Values(LayoutMode::bsp, LayoutMode::masterStack));

// ---- Windows stacked beside a main window ----------------------------------------------------

/// A count of windows and the gaps they are laid out with.
struct StackCase {
    int windows;
    Gaps gaps;
};

void PrintTo(const StackCase& stack, std::ostream* out) {
    *out << stack.windows << " windows, gaps " << stack.gaps.inner << " inner and "
         << stack.gaps.outer << " outer";
}

/// Windows opened one after another into a main window and a stack, on a 1920 × 1080 display
/// whose visible area is the part below a 25-point menu bar, each window laid out before the next
/// opens: the stack's frames, as the windows have them, are whole points, follow each other with
/// exactly the inner gap between them, and fill the visible area's height less the outer gaps.
class StackedWindows : public StoreFixture, public ::testing::WithParamInterface<StackCase> {
  protected:
    /// A 1920 × 1080 display below a 25-point menu bar, laid out as a main window and a stack.
    void makeMainAndStackStore(const Gaps& gaps) {
        screen = CGRect(0, 25, 1920, 1055);
        config.defaultLayoutMode = LayoutMode::masterStack;
        config.gaps = gaps;
        makeStore();
    }
    /// Window `raw` opened and laid out; `minimumHeight` is the least height it will take.
    void open(std::uint32_t raw, double minimumHeight = 0) {
        window(raw, CGRect(40, 60, 160, 90)).clampsToMinimum({0, minimumHeight});
        store->add(WindowID(raw), FakeWindowBridge::defaultBundleID, std::nullopt, false, false);
        settle();
    }
    /// The number of pairs of the first `count` windows that overlap on the desktop.
    int overlappingPairs(int count) {
        int pairs = 0;
        for (int a = 1; a <= count; ++a) {
            for (int b = a + 1; b <= count; ++b) {
                const CGRect p = *frameOf(static_cast<std::uint32_t>(a));
                const CGRect q = *frameOf(static_cast<std::uint32_t>(b));
                if (p.minX() < q.maxX() && q.minX() < p.maxX() && p.minY() < q.maxY() &&
                    q.minY() < p.maxY())
                    ++pairs;
            }
        }
        return pairs;
    }
    /// The stack's frames on the desktop, top to bottom.
    std::vector<CGRect> stackFrames(int count) {
        std::vector<CGRect> frames;
        for (int raw = 2; raw <= count; ++raw)
            frames.push_back(*frameOf(static_cast<std::uint32_t>(raw)));
        std::sort(frames.begin(), frames.end(),
                  [](const CGRect& a, const CGRect& b) { return a.minY() < b.minY(); });
        return frames;
    }
};

TEST_P(StackedWindows, TileTheStackExactly) {
    const auto [count, gaps] = GetParam();
    makeMainAndStackStore(gaps);
    for (int raw = 1; raw <= count; ++raw)
        open(static_cast<std::uint32_t>(raw));

    const std::map<WindowID, CGRect> wanted = store->layout(1);
    for (const auto& [w, frame] : wanted)
        EXPECT_EQ(frameOf(w.raw), frame) << "the windows have the layout's frames";
    const double half = gaps.inner / 2;
    EXPECT_EQ(frameOf(1),
              CGRect(gaps.outer, 25 + gaps.outer, 960 - half - gaps.outer, 1055 - 2 * gaps.outer));
    const std::vector<CGRect> stack = stackFrames(count);
    ASSERT_EQ(stack.size(), static_cast<std::size_t>(count - 1));
    EXPECT_EQ(stack.front().minY(), 25 + gaps.outer);
    EXPECT_EQ(stack.back().maxY(), 1080 - gaps.outer);
    std::vector<double> slots;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const CGRect& frame = stack[i];
        EXPECT_EQ(frame.minX(), 960 + half) << i;
        EXPECT_EQ(frame.maxX(), 1920 - gaps.outer) << i;
        EXPECT_EQ(frame.minY(), std::round(frame.minY())) << i;
        EXPECT_EQ(frame.height(), std::round(frame.height())) << i;
        if (i > 0) {
            EXPECT_EQ(frame.minY(), stack[i - 1].maxY() + gaps.inner) << i;
        }
        // The window's share of the stack: its height and the gaps around it, the outer gap at
        // the stack's ends and half the inner gap between windows.
        const double above = i == 0 ? gaps.outer : half;
        const double below = i + 1 == stack.size() ? gaps.outer : half;
        slots.push_back(above + frame.height() + below);
    }
    const auto [shortest, tallest] = std::minmax_element(slots.begin(), slots.end());
    EXPECT_LE(*tallest - *shortest, 1) << "the remainder is shared a point at a time";
}

TEST_F(StackedWindows, EveryCountOfWindowsIsLaidOutEdgeToEdge) {
    for (std::uint32_t count = 2; count <= 150; ++count) {
        makeMainAndStackStore(Gaps::none());
        std::vector<AdoptionRecord> records;
        for (std::uint32_t raw = 1; raw <= count; ++raw) {
            window(raw, CGRect(40, 60, 160, 90));
            records.push_back(record(raw));
        }
        store->adopt(records, std::nullopt);
        std::vector<CGRect> stack;
        for (const auto& [w, frame] : store->layout(1)) {
            if (w != WindowID(1)) stack.push_back(frame);
        }
        std::sort(stack.begin(), stack.end(),
                  [](const CGRect& a, const CGRect& b) { return a.minY() < b.minY(); });
        ASSERT_EQ(stack.size(), count - 1);
        EXPECT_EQ(stack.front().minY(), 25) << count;
        EXPECT_EQ(stack.back().maxY(), 1080) << count;
        for (std::size_t i = 1; i < stack.size(); ++i)
            ASSERT_EQ(stack[i].minY(), stack[i - 1].maxY()) << count << " windows, " << i;
    }
}

TEST_F(StackedWindows, AWindowThatWillNotBeSmallerKeepsItsHeightAndTheOthersShareTheRest) {
    makeMainAndStackStore(Gaps::none());
    for (std::uint32_t raw = 1; raw <= 37; ++raw)
        open(raw, raw == 5 ? 100 : 0);
    const std::vector<CGRect> stack = stackFrames(37);
    EXPECT_EQ(stack.front().minY(), 25);
    EXPECT_EQ(stack.back().maxY(), 1080);
    for (std::size_t i = 1; i < stack.size(); ++i)
        EXPECT_EQ(stack[i].minY(), stack[i - 1].maxY()) << i;
    EXPECT_GE(frameOf(5)->height(), 100);
    EXPECT_EQ(overlappingPairs(37), 0);
}

TEST_F(StackedWindows, MinimumsNoStackCanHoldMakeAGridWithoutOverlaps) {
    makeMainAndStackStore(Gaps::none());
    // 36 stacked windows of at least 40 points need 1440 of the 1055 the stack has.
    for (std::uint32_t raw = 1; raw <= 37; ++raw)
        open(raw, 40);
    EXPECT_EQ(recorder.of("onRearrangedForMinimum").size(), 1u);
    for (std::uint32_t raw = 1; raw <= 37; ++raw)
        EXPECT_GE(frameOf(raw)->height(), 40) << raw;
    EXPECT_EQ(overlappingPairs(37), 0);
}

// Rebuilt as a main window beside a stack, a pane gridded for the floors its windows showed
// cannot hold them again; no write comes back clamped, as each window sits at its known floor,
// and the pane is gridded again all the same.
TEST_F(StackedWindows, AShapeRebuiltThatKnownMinimumsCannotHoldIsGriddedAgain) {
    makeMainAndStackStore(Gaps::none());
    for (std::uint32_t raw = 1; raw <= 4; ++raw)
        open(raw, 380);
    // The first promotion teaches the main window's floor as well.
    store->promoteToMaster(WindowID(2));
    settle();
    ASSERT_EQ(recorder.of("onRearrangedForMinimum").size(), 2u);
    store->promoteToMaster(WindowID(3));
    settle();
    EXPECT_EQ(recorder.of("onRearrangedForMinimum").size(), 3u);
    EXPECT_EQ(overlappingPairs(4), 0);
    for (std::uint32_t raw = 1; raw <= 4; ++raw)
        EXPECT_LE(frameOf(raw)->maxY(), 1080) << raw;
}

// A window standing a point above the least it can be, asked for none of the stack where it
// stands, shrinks by that point only; asked again, it keeps its size, and the others give way.
// With a floor of its own the new window makes the pass lay the stack out again for it: the
// window that only kept its size is tried again all the same.
TEST_F(StackedWindows, AWindowAtTheLeastItCanBeAskedForLessWhereItStandsGetsItsRoomBack) {
    for (const double newWindowsLeast : {0.0, 28.0}) {
        makeMainAndStackStore(Gaps::none());
        open(1);
        open(2, 28);
        open(3, 1026);
        ASSERT_EQ(frameOf(2)->height(), 29) << "what the other leaves of the stack's 1055";
        open(4, newWindowsLeast);
        EXPECT_EQ(frameOf(2)->height(), 28) << newWindowsLeast;
        for (std::uint32_t raw = 1; raw <= 4; ++raw)
            EXPECT_LE(frameOf(raw)->maxY(), 1080) << newWindowsLeast << ": win " << raw;
        EXPECT_EQ(overlappingPairs(4), 0) << newWindowsLeast;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, StackedWindows,
                         ::testing::Values(StackCase{7, Gaps::none()}, StackCase{13, Gaps::none()},
                                           StackCase{37, Gaps::none()},
                                           StackCase{100, Gaps::none()}, StackCase{7, Gaps{10, 8}},
                                           StackCase{13, Gaps{10, 8}}, StackCase{37, Gaps{10, 8}}));

}  // namespace
}  // namespace kelvo
