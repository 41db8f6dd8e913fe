/*
 * Tests how the store turns frame changes of tiled windows into drags: a live step coalesced while
 * the button is held, then a settle that resolves the drag once the button is up. The settle
 * either moves a divider, swaps windows as a carry, moves the window to another display, or
 * reports an unresolved drag and puts the window back. The fixture scripts the mouse through
 * `buttonDown`, which the store reads through its button query, and drives every timer with the
 * test clock. Later groups cover changes the applications make themselves, which windows may be
 * dragged, nonsensical frames and the rectangle text.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "Support/KelvoCore/StoreFixture.h"

namespace kelvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Two tiled windows side by side on a 1000 × 800 screen: win#1 (0, 0, 500, 800) on the left,
/// win#2 (500, 0, 500, 800) on the right, both settled; the mouse button is scripted.
class DraggingTest : public StoreFixture {
  protected:
    // Each test starts on the single 1000 × 800 screen; tests that need other displays or gaps
    // call setUpStore again, which builds a fresh store.
    void SetUp() override { setUpStore(); }

    /// Displays, when given, are attached before the windows are adopted.
    void setUpStore(const std::vector<Display>& displays = {}) {
        makeStore();
        // The lambda reads the member at every query, so a test changes what the store sees simply
        // by assigning `buttonDown` between events.
        store->queries.isMouseButtonDown = [this] { return buttonDown; };
        // Attaching displays before adoption lets the two windows be laid out against those
        // displays.
        if (!displays.empty()) store->displaysChanged(displays);
        adopt(1);
        adopt(2);
        // Clearing both logs after adoption means each test sees only the events and writes its
        // own steps cause.
        recorder.clear();
        bridge->clearCalls();
    }

    /// The screen's display and a smaller one at its right.
    static std::vector<Display> twoDisplays() {
        // Display 2 starts at x 1000 and shares the top edge; being 800 × 600, it is shorter than
        // the screen, so frames reaching below y 600 hang off it.
        return {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 800, 600))};
    }

    /// The user lets go of a drag that ended at this frame, and the settle has run.
    void drop(std::uint32_t raw, const CGRect& frame) {
        // Raising the button first makes the event count as a drag rather than an application's
        // own change; lowering it afterwards lets the settle run.
        buttonDown = true;
        frameEvent(raw, frame);
        buttonDown = false;
        // 0.3 s is past the 0.2 s settle delay checked in the timing tests, so the drag is fully
        // resolved when this returns.
        clock.advance(0.3);
    }

    /// The ratio of the root split of desktop 1's pane on the managed display.
    double rootRatio() const {
        // `at` throws if the pane has no tree; `value_or(-1)` makes a root with no ratio, a single
        // leaf, fail every EXPECT_NEAR instead of passing by accident.
        const auto& tree = store->state().trees.at(Pane{1, store->managedDisplayID()});
        return tree.root->ratio().value_or(-1);
    }

    std::vector<WindowID> leaves(int desktop = 1) const {
        auto it = store->state().trees.find(Pane{desktop, store->managedDisplayID()});
        // An empty list, rather than a throw, when the desktop has no pane on the managed display.
        return it == store->state().trees.end() ? std::vector<WindowID>{} : it->second.windows();
    }

    // True by default, so a test's first frame event is a drag unless the test lowers the button
    // first.
    bool buttonDown = true;
};

// ---- Timing ----------------------------------------------------------------------------------

TEST_F(DraggingTest, SettlesTwoTenthsOfASecondAfterTheLastMoveOnceTheButtonIsUp) {
    // Worked timing: the last move happens at t = 0.1; at t = 0.29 (0.19 s later) the drag is
    // still open, and at t = 0.301 it has settled.
    frameEvent(1, CGRect(0, 0, 540, 800));
    clock.advance(0.1);
    frameEvent(1, CGRect(0, 0, 560, 800));  // restarts the timer
    buttonDown = false;
    clock.advance(0.19);
    EXPECT_TRUE(store->isDragging());
    EXPECT_THAT(recorder.of("onDividerDragged"), IsEmpty());
    clock.advance(0.011);
    EXPECT_FALSE(store->isDragging());
    EXPECT_THAT(recorder.of("onDividerDragged"), ElementsAre("onDividerDragged(win#1)"));
}

TEST_F(DraggingTest, AHeldButtonKeepsTheDragOpenUntilItIsReleased) {
    frameEvent(1, CGRect(0, 0, 540, 800));
    // Over two seconds with the button held: the settle never fires while the button is down.
    clock.advance(2.05);
    EXPECT_TRUE(store->isDragging());
    EXPECT_THAT(recorder.of("onDividerDragged"), IsEmpty());
    buttonDown = false;
    clock.advance(0.2);
    EXPECT_FALSE(store->isDragging());
    EXPECT_THAT(recorder.of("onDividerDragged"), ElementsAre("onDividerDragged(win#1)"));
    // Once the settle has run with the button up, no timer is left behind on the clock.
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(DraggingTest, OnlyTheNewestTimerSettles) {
    // Five moves in a row, each arming its own timer before any can fire.
    for (int i = 0; i < 5; ++i)
        frameEvent(1, CGRect(0, 0, 540 + i, 800));
    buttonDown = false;
    clock.advance(1.0);
    EXPECT_THAT(recorder.of("onDividerDragged"), ElementsAre("onDividerDragged(win#1)"));
    // Each frame event bumps the generation, so five events leave it at 5; the single report shows
    // the older timers settle nothing.
    EXPECT_EQ(store->state().dragGeneration, 5);
}

TEST_F(DraggingTest, LaterEventsWithoutTheButtonStillBelongToTheDrag) {
    frameEvent(1, CGRect(0, 0, 540, 800));
    buttonDown = false;
    // The button is already up, yet the drag is still open, so this event joins the drag instead
    // of being judged an external change.
    frameEvent(1, CGRect(0, 0, 560, 800));
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::externalUnread).empty());
    clock.advance(0.3);
    EXPECT_THAT(recorder.of("onExternalFrameChange"), IsEmpty());
    // The ratio comes from the latest frame: 560 / 1000 = 0.56.
    EXPECT_NEAR(rootRatio(), 0.56, 1e-9);
}

TEST_F(DraggingTest, WithoutTheSettleSchedulerEveryEventSettlesAtOnce) {
    // With both the settle and the live-step schedulers removed, the store has nothing to wait on
    // and resolves each event synchronously.
    store->schedulers.scheduleDragSettle = nullptr;
    store->schedulers.coalesceDragStep = nullptr;
    frameEvent(1, CGRect(0, 0, 540, 800));
    EXPECT_FALSE(store->isDragging());
    EXPECT_THAT(recorder.of("onDividerDragged"), ElementsAre("onDividerDragged(win#1)"));
    // 540 / 1000 puts the divider at x 540, leaving win#2 a width of 460.
    EXPECT_EQ(frameOf(2), CGRect(540, 0, 460, 800));
}

TEST_F(DraggingTest, WithoutTheButtonQueryEveryChangeIsADrag) {
    // With no button query, the change still opens a drag, and the settle fires after 0.2 s
    // without waiting for a release.
    store->queries.isMouseButtonDown = nullptr;
    frameEvent(1, CGRect(0, 0, 540, 800));
    EXPECT_TRUE(store->isDragging());
    clock.advance(0.2);
    EXPECT_THAT(recorder.of("onDividerDragged"), ElementsAre("onDividerDragged(win#1)"));
}

TEST_F(DraggingTest, PendingWorkDoesNothingOnceTheStoreIsGone) {
    frameEvent(1, CGRect(0, 0, 540, 800));
    buttonDown = false;
    // The store is destroyed while its settle timer is still on the clock; when the timer fires
    // later, it must record nothing.
    store.reset();
    clock.advance(1.0);
    EXPECT_THAT(recorder.lines(), IsEmpty());
}

// ---- Divider moves ---------------------------------------------------------------------------

TEST_F(DraggingTest, PullingTheRightEdgeMovesTheDividerAndTheNeighbourFollows) {
    frameEvent(1, CGRect(0, 0, 540, 800));
    // The live step runs after the coalescing delay, while the button is still held.
    clock.advance(coalesceDelay);
    // Live: the neighbour follows while the button is held; the held window is not written.
    EXPECT_NEAR(rootRatio(), 0.54, 1e-9);
    // Only the neighbour is written; writing the held window would fight the user's own drag.
    EXPECT_THAT(bridge->writeLog(), ElementsAre("setFrame({540, 0, 460, 800}, win#2)"));
    EXPECT_THAT(recorder.of("onDragStep"), ElementsAre("onDragStep(win#1, {0, 0, 540, 800})"));
    buttonDown = false;
    // After release, the settle keeps the layout the live step produced and reports no unresolved
    // drag.
    clock.advance(0.2);
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 540, 800));
    EXPECT_EQ(frameOf(2), CGRect(540, 0, 460, 800));
    EXPECT_THAT(recorder.of("onDragUnresolved"), IsEmpty());
}

TEST_F(DraggingTest, PullingTheLeftEdgeOfTheRightWindowMovesTheSameDivider) {
    // Only the left edge of the right window moves, from 500 to 450, so the shared divider sits at
    // 450 / 1000 = 0.45.
    drop(2, CGRect(450, 0, 550, 800));
    EXPECT_NEAR(rootRatio(), 0.45, 1e-9);
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 450, 800));
    EXPECT_THAT(recorder.of("onDividerDragged"), ElementsAre("onDividerDragged(win#2)"));
}

TEST_F(DraggingTest, TheDividerLandsWhereTheEdgePlusItsGapPutsIt) {
    config.gaps = Gaps{10, 8};
    // A fresh store, so the windows are laid out with the new gaps.
    setUpStore();
    // Gapped slot of win#1: (8, 8, 487, 784); its raw slot ends at 500, 5 beyond the gap.
    ASSERT_EQ(frameOf(1), CGRect(8, 8, 487, 784));
    // Worked: the right edge goes to 8 + 527 = 535, and adding the 5 gives a divider at 540, which
    // is 540 / 1000 = 0.54.
    drop(1, CGRect(8, 8, 527, 784));
    EXPECT_NEAR(rootRatio(), 0.54, 1e-9);
    // win#2 then starts at 540 + 5 = 545 and ends 8 short of the edge, at 992, giving a width of
    // 447.
    EXPECT_EQ(frameOf(2), CGRect(545, 8, 447, 784));
}

TEST_F(DraggingTest, AStackedPairMovesItsHorizontalDividerByTheBottomEdge) {
    adopt(3);  // equal areas: the lower window number, win#1, is split into an upper and a lower
    recorder.clear();
    ASSERT_EQ(frameOf(1), CGRect(0, 0, 500, 400));
    // The bottom edge moves from 400 to 300; win#3 below grows to fill 300…800, and win#2's column
    // is untouched.
    drop(1, CGRect(0, 0, 500, 300));
    EXPECT_EQ(frameOf(3), CGRect(0, 300, 500, 500));
    EXPECT_EQ(frameOf(2), CGRect(500, 0, 500, 800));
}

TEST_F(DraggingTest, AMoveOfOneAndAHalfPointsIsNeitherCarryNorDivider) {
    // Both vertical edges moved 1.5 points: too little for a carry, and since both moved together,
    // not a divider move either.
    drop(1, CGRect(1.5, 0, 500, 800));
    EXPECT_THAT(recorder.of("onDragUnresolved"),
                ElementsAre("onDragUnresolved(win#1, no edge travelled far enough to move a "
                            "divider, and it did not travel far enough to be a carry: was (0,0 "
                            "500x800), now (1,0 500x800))"));
    // Nothing laid out: the window stays where it was dropped until the next pass.
    EXPECT_THAT(recorder.of("onLayoutPass"), IsEmpty());
    // The reported frame stays as it was dropped, 1.5 points off its slot.
    EXPECT_EQ(frameOf(1), CGRect(1.5, 0, 500, 800));
}

TEST_F(DraggingTest, FramesTheStoreWroteItselfAreNotDrags) {
    // A drop at exactly the slot the store laid out is recognised as the store's own frame: no
    // report and no write.
    drop(1, CGRect(0, 0, 500, 800));
    EXPECT_THAT(recorder.lines(), IsEmpty());
    EXPECT_THAT(bridge->writeLog(), IsEmpty());
}

// ---- Carries ---------------------------------------------------------------------------------

TEST_F(DraggingTest, CarryingAWindowOntoAnotherSwapsThem) {
    // The frame's centre, (700, 500), lies in win#2's slot, so the live step shows win#2 as the
    // drop target.
    frameEvent(1, CGRect(450, 100, 500, 800));
    clock.advance(coalesceDelay);
    EXPECT_THAT(recorder.of("onDragTarget"),
                ElementsAre("onDragTarget(win#2, {500, 0, 500, 800})"));
    EXPECT_NEAR(rootRatio(), 0.5, 1e-9);  // a carry is not a resize
    buttonDown = false;
    clock.advance(0.2);
    // At the settle the two leaves are swapped in the tree, each window takes the other's slot,
    // and the target highlight is hidden with a nil report.
    EXPECT_THAT(leaves(), ElementsAre(WindowID(2), WindowID(1)));
    EXPECT_THAT(recorder.of("onRearranged"), ElementsAre("onRearranged(win#1, win#2)"));
    EXPECT_THAT(recorder.of("onDragTarget"),
                ElementsAre("onDragTarget(win#2, {500, 0, 500, 800})", "onDragTarget(nil, nil)"));
    EXPECT_EQ(frameOf(1), CGRect(500, 0, 500, 800));
    EXPECT_EQ(frameOf(2), CGRect(0, 0, 500, 800));
}

// The write of a new size lands only after its read-back showed the old one; once the window is
// seen at the frame it was asked for, a carry is measured from that frame.
TEST_F(DraggingTest, ACarryAfterAWriteThatLandedLateIsStillACarry) {
    // win#1's next write lands late, so after the split its first read-back still shows the old
    // frame.
    bridge->window(WindowID(1)).landsLate(1);
    buttonDown = false;
    store->toggleSplit(WindowID(1));
    settle();
    bridge->landPendingWrites();
    // The late write is now seen through a frame event, so the store measures later carries from
    // 0…400.
    store->windowFrameChanged(WindowID(1));
    settle();
    ASSERT_EQ(frameOf(1), CGRect(0, 0, 1000, 400));
    ASSERT_EQ(frameOf(2), CGRect(0, 400, 1000, 400));
    recorder.clear();

    // A 50-point move up from y 400: the centre (500, 550) lies in win#2's slot below, so the drop
    // is a swap, not an unresolved move.
    drop(1, CGRect(0, 350, 1000, 400));
    EXPECT_THAT(recorder.of("onDragUnresolved"), IsEmpty());
    EXPECT_THAT(leaves(), ElementsAre(WindowID(2), WindowID(1)));
    // The swap's writes land only here, after which the frames show the exchanged slots.
    bridge->landPendingWrites();
    EXPECT_EQ(frameOf(1), CGRect(0, 400, 1000, 400));
    EXPECT_EQ(frameOf(2), CGRect(0, 0, 1000, 400));
}

TEST_F(DraggingTest, PullingBothEdgesTheSameWayIsACarry) {
    // Both vertical edges moved the same 40 points, so the drag is a carry and the ratio stays at
    // 0.5.
    drop(1, CGRect(40, 0, 500, 800));
    EXPECT_NEAR(rootRatio(), 0.5, 1e-9);
    // Its centre (290, 400) lies over its own slot only: a carry over nothing.
    EXPECT_THAT(recorder.of("onDragUnresolved"),
                ElementsAre("onDragUnresolved(win#1, carried to (40,0 500x800), which is over no "
                            "other tiled pane — put back)"));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800));
}

TEST_F(DraggingTest, ThePointerDecidesTheDropPoint) {
    // The lambda captures `pointer` by reference, so reassigning it later changes what the store
    // sees.
    std::optional<CGPoint> pointer = CGPoint{100, 100};
    store->queries.pointerLocation = [&] { return pointer; };
    // The frame's centre (550, 450) lies in win#2's own slot, while the pointer (100, 100) lies in
    // win#1's; the swap follows the pointer.
    frameEvent(2, CGRect(300, 50, 500, 800));  // its centre lies over win#1, the pointer not
    buttonDown = false;
    clock.advance(0.3);
    EXPECT_THAT(recorder.of("onRearranged"), ElementsAre("onRearranged(win#2, win#1)"));

    recorder.clear();
    // A pointer off every slot gives no target even though the window moved, so the drop is
    // reported unresolved once.
    pointer = CGPoint{5000, 5000};
    drop(2, CGRect(300, 50, 500, 800));
    EXPECT_THAT(recorder.of("onRearranged"), IsEmpty());
    EXPECT_EQ(recorder.of("onDragUnresolved").size(), 1u);
}

TEST_F(DraggingTest, OverlappingSlotsGiveTheLowerWindowNumber) {
    // Slots 20 points wider on each side: win#1 reaches x 520 and win#2 starts at x 480.
    config.gaps = Gaps{-40, 0};  // slots that reach 20 into each other's side
    setUpStore();
    adopt(3);
    store->queries.pointerLocation = [] { return std::optional(CGPoint{510, 200}); };
    // The point (510, 200) lies in both win#1's and win#2's slots; the rectangle passed in plays
    // no part once the pointer query answers.
    const auto target = store->dropTarget(WindowID(3), CGRect(0, 0, 10, 10));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->first, WindowID(1));
}

TEST_F(DraggingTest, LeavingEveryTargetHidesTheDropTargetOnce) {
    store->queries.pointerLocation = [] { return std::optional(CGPoint{700, 400}); };
    frameEvent(1, CGRect(450, 100, 500, 800));
    clock.advance(coalesceDelay);
    store->queries.pointerLocation = [] { return std::optional(CGPoint{200, 400}); };
    // The pointer moves over win#1, the dragged window's own slot, so there is no target; the
    // second move off a target must not report nil again.
    frameEvent(1, CGRect(100, 100, 500, 800));
    clock.advance(coalesceDelay);
    frameEvent(1, CGRect(110, 100, 500, 800));
    clock.advance(coalesceDelay);
    EXPECT_THAT(recorder.of("onDragTarget"),
                ElementsAre("onDragTarget(win#2, {500, 0, 500, 800})", "onDragTarget(nil, nil)"));
}

// ---- Displays --------------------------------------------------------------------------------

TEST_F(DraggingTest, AWindowDraggedMostlyOntoAnotherDisplayMovesThere) {
    setUpStore(twoDisplays());
    // A carry over win#2 as well, but the display rule comes first.
    store->queries.pointerLocation = [] { return std::optional(CGPoint{700, 400}); };
    // The frame spans 900…1400: 100 of its 500 width lies on display 1 and 400 on display 2, so
    // the display rule moves it, even though the pointer is over win#2.
    drop(1, CGRect(900, 0, 500, 800));
    EXPECT_THAT(recorder.of("onChangedDisplay"), ElementsAre("onChangedDisplay(win#1, 2)"));
    EXPECT_THAT(recorder.of("onRearranged"), IsEmpty());
    EXPECT_EQ(store->paneKey(WindowID(1)), (Pane{1, 2}));
    // win#1 is alone on display 2 and fills it, and win#2 is left to fill display 1.
    EXPECT_EQ(frameOf(1), CGRect(1000, 0, 800, 600));
    EXPECT_EQ(frameOf(2), CGRect(0, 0, 1000, 800));
}

TEST_F(DraggingTest, DividersOfAPaneOnAnotherDisplayAreMeasuredInThatDisplay) {
    setUpStore(twoDisplays());
    // With the pointer on display 2, the next two adoptions go to display 2's pane.
    store->queries.pointerLocation = [] { return std::optional(CGPoint{1200, 300}); };
    adopt(3, CGRect(1100, 100, 300, 200));
    adopt(4, CGRect(1100, 100, 300, 200));
    ASSERT_EQ(frameOf(3), CGRect(1000, 0, 400, 600));
    recorder.clear();
    // Worked: 480 of display 2's 800 width gives a ratio of 0.6 and a divider at 1000 + 480 =
    // 1480, so win#4 has 1800 − 1480 = 320.
    drop(3, CGRect(1000, 0, 480, 600));
    EXPECT_EQ(frameOf(4), CGRect(1480, 0, 320, 600));
}

TEST_F(DraggingTest, TheLiveStepIgnoresFramesAboveOrTallerThanTheirDisplay) {
    // One frame starts 20 above the 800-high display, the other is 20 taller than it; neither must
    // move a divider live.
    const std::vector<CGRect> frames = {CGRect(0, -20, 540, 800), CGRect(0, 0, 540, 820)};
    for (const CGRect& frame : frames) {
        SCOPED_TRACE(WorkspaceStore::brief(frame));
        recorder.clear();
        bridge->clearCalls();
        frameEvent(1, frame);
        clock.advance(coalesceDelay);
        EXPECT_THAT(recorder.of("onDragStep"), IsEmpty());
        EXPECT_THAT(bridge->writeLog(), IsEmpty());
        EXPECT_NEAR(rootRatio(), 0.5, 1e-9);
    }
}

// ---- External changes ------------------------------------------------------------------------

TEST_F(DraggingTest, AnApplicationsOwnChangeIsReportedAndUndoneInOnePass) {
    buttonDown = false;
    // With the button up, these are the application's own changes; the later frame of win#1
    // replaces its earlier one in the report.
    frameEvent(1, CGRect(20, 30, 400, 700));
    frameEvent(2, CGRect(520, 0, 480, 800));
    frameEvent(1, CGRect(20, 40, 400, 700));
    EXPECT_FALSE(store->isDragging());
    clock.advance(1.0);
    EXPECT_THAT(recorder.of("onExternalFrameChange"),
                ElementsAre("onExternalFrameChange(win#1, {20, 40, 400, 700})",
                            "onExternalFrameChange(win#2, {520, 0, 480, 800})"));
    // Both windows are reported, then restored together in one layout pass.
    EXPECT_EQ(recorder.of("onLayoutPass").size(), 1u);
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800));
    EXPECT_EQ(frameOf(2), CGRect(500, 0, 500, 800));
}

TEST_F(DraggingTest, ChangesThatPutTheWindowInItsSlotAreNotReported) {
    buttonDown = false;
    // A change that lands the window exactly in its slot is not an external change.
    frameEvent(1, CGRect(0, 0, 500, 800));
    clock.advance(1.0);
    EXPECT_THAT(recorder.lines(), IsEmpty());
}

TEST_F(DraggingTest, TheExternalCheckWaitsForTheDragStepTurn) {
    // Even without the general coalesce scheduler, the external check runs only after the
    // drag-step delay, not at the event itself.
    store->schedulers.coalesce = nullptr;
    buttonDown = false;
    frameEvent(1, CGRect(20, 30, 400, 700));
    EXPECT_THAT(recorder.of("onExternalFrameChange"), IsEmpty());
    clock.advance(coalesceDelay);
    EXPECT_THAT(recorder.of("onExternalFrameChange"),
                ElementsAre("onExternalFrameChange(win#1, {20, 30, 400, 700})"));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800));
}

// ---- Which windows can be dragged --------------------------------------------------------------

TEST_F(DraggingTest, OnlyTiledWindowsOfTheActiveDesktopCanBeDragged) {
    adopt(3, CGRect(10, 10, 200, 200), /*floating=*/true);
    // Window 9 exists on the bridge but is never adopted, so the store does not manage it.
    window(9, CGRect(0, 0, 100, 100));
    EXPECT_TRUE(store->canDrag(WindowID(1)));
    EXPECT_FALSE(store->canDrag(WindowID(3))) << "floating";
    EXPECT_FALSE(store->canDrag(WindowID(9))) << "unmanaged";
    store->park({WindowID(2)});
    EXPECT_FALSE(store->canDrag(WindowID(2))) << "parked";
    // After switching, win#1 is on a desktop that is no longer active.
    store->switchTo(2, std::nullopt);
    EXPECT_FALSE(store->canDrag(WindowID(1))) << "another desktop";
}

TEST_F(DraggingTest, FrameEventsOfWindowsThatCannotBeDraggedChangeNothing) {
    adopt(3, CGRect(10, 10, 200, 200), /*floating=*/true);
    window(9, CGRect(0, 0, 100, 100));
    recorder.clear();
    // Neither the floating win#3 nor the unmanaged win#9 opens a drag, so nothing is recorded even
    // after a full second.
    frameEvent(3, CGRect(50, 50, 200, 200));
    frameEvent(9, CGRect(50, 50, 200, 200));
    clock.advance(1.0);
    EXPECT_FALSE(store->isDragging());
    EXPECT_THAT(recorder.lines(), IsEmpty());
}

TEST_F(DraggingTest, AWindowParkedDuringTheDragIsSkippedAtTheSettle) {
    frameEvent(1, CGRect(0, 0, 540, 800));
    // Parked between the move and the settle: the settle drops win#1 and the ratio keeps its old
    // 0.5.
    store->park({WindowID(1)});
    buttonDown = false;
    clock.advance(0.3);
    EXPECT_NEAR(rootRatio(), 0.5, 1e-9);
    EXPECT_THAT(recorder.lines(), IsEmpty());
    EXPECT_FALSE(store->isDragging());
}

// ---- Frames that make no sense ---------------------------------------------------------------

TEST_F(DraggingTest, FramesThatAreGarbageOrOffEveryDisplayNeverReachTheLayout) {
    // Non-finite values, magnitudes far beyond any display, and frames wholly off the screen.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<CGRect> frames = {
        CGRect(nan, 0, 540, 800),    CGRect(0, 0, nan, 800),       CGRect(inf, 0, 540, 800),
        CGRect(0, 0, 540, inf),      CGRect(-inf, -inf, inf, inf), CGRect(0, 0, 1e300, 800),
        CGRect(-1e300, 0, 540, 800), CGRect(5000, 5000, 540, 800), CGRect(-3000, 0, 540, 800),
        CGRect(0, 0, 9.3e18, 1e19),
    };
    for (const CGRect& frame : frames) {
        SCOPED_TRACE(WorkspaceStore::brief(frame));
        // Each frame is tried both as a held drag and as an external change, on a fresh store each
        // time.
        for (bool held : {true, false}) {
            setUpStore();
            buttonDown = held;
            frameEvent(1, frame);
            clock.advance(coalesceDelay);
            buttonDown = false;
            // The button goes up so the settle can run for the held case, then both cases are
            // checked alike.
            clock.advance(0.3);
            EXPECT_NEAR(rootRatio(), 0.5, 1e-9);
            EXPECT_THAT(leaves(), ElementsAre(WindowID(1), WindowID(2)));
            EXPECT_THAT(recorder.of("onDragStep"), IsEmpty());
            EXPECT_THAT(recorder.of("onChangedDisplay"), IsEmpty());
            // Put back into its slot, whatever it reported.
            EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800));
            EXPECT_EQ(frameOf(2), CGRect(500, 0, 500, 800));
        }
    }
}

TEST_F(DraggingTest, ASettleOnNoDisplayLeavesTheWindowInItsPlace) {
    setUpStore(twoDisplays());
    // The frame lies below display 2 and on neither display, so the display rule does not apply
    // and the drop falls to the carry test.
    frameEvent(1, CGRect(1200, 2000, 500, 800));  // below display 2, on neither
    buttonDown = false;
    clock.advance(0.3);
    EXPECT_THAT(recorder.of("onChangedDisplay"), IsEmpty());
    // The window keeps its pane on display 1 and is put back into its slot.
    EXPECT_EQ(store->paneKey(WindowID(1)), (Pane{1, 1}));
    EXPECT_THAT(recorder.of("onDragUnresolved"),
                ElementsAre("onDragUnresolved(win#1, carried to (1200,2000 500x800), which is over "
                            "no other tiled pane — put back)"));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800));
}

TEST_F(DraggingTest, MoveDividersRefusesGarbageOutright) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN width and a width of 1e300 are refused before any layout is touched.
    EXPECT_FALSE(store->moveDividers(WindowID(1), CGRect(0, 0, nan, 800)));
    EXPECT_FALSE(store->moveDividers(WindowID(1), CGRect(0, 0, 1e300, 800)));
    EXPECT_FALSE(store->moveDividers(WindowID(9), CGRect(0, 0, 540, 800))) << "unmanaged";
    // A plain frame for a managed window moves the divider and reports success.
    EXPECT_TRUE(store->moveDividers(WindowID(1), CGRect(0, 0, 540, 800)));
}

// ---- The rectangle text
// --------------------------------------------------------------------------

TEST(DragBrief, CutsEveryValueToAnIntegerAndSpellsOutTheRest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row pairs a rectangle with its text: 1.9 → 1, −2.7 → −2 and −0.4 → 0 show cutting
    // toward zero; a width of −40 is normalised to x 60, width 40; non-finite values are spelled
    // out.
    const struct {
        CGRect rect;
        const char* text;
    } rows[] = {
        {CGRect(0, 0, 500, 800), "(0,0 500x800)"},
        {CGRect(1.9, -2.7, 300.99, 0.5), "(1,-2 300x0)"},
        {CGRect(-0.4, 0, 10, 10), "(0,0 10x10)"},
        {CGRect(100, 50, -40, 20), "(60,50 40x20)"},  // read normalised
        {CGRect(nan, 0, 10, 10), "(nan,0 10x10)"},
        {CGRect(0, inf, 10, 10), "(0,inf 10x10)"},
        {CGRect(-inf, 0, 10, 10), "(-inf,0 10x10)"},
        {CGRect(1e300, 0, 10, 10), "(1e+300,0 10x10)"},
        {CGRect(-9.3e18, 0, 10, 10), "(-9.3e+18,0 10x10)"},
        {CGRect(4611686018427387904.0, 0, 10, 10), "(4611686018427387904,0 10x10)"},
    };
    // The rows show −9.3e18 in exponent form, while 4611686018427387904, which fits in a signed
    // 64-bit integer, prints in full.
    for (const auto& row : rows)
        EXPECT_EQ(WorkspaceStore::brief(row.rect), row.text);
}

}  // namespace
}  // namespace kelvo
