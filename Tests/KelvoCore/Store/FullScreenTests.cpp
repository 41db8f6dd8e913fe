/*
 * Tests how the store handles a tiled window that goes into and comes out of full screen. While
 * full screen, the window leaves its pane's tree. On the way out it gets back its old slot and
 * divider ratio if the pane did not change meanwhile; otherwise it is inserted as new, or kept
 * wherever it was moved. Frame events ask the bridge about full screen only when the frame could
 * be full screen or the window already is. Full-screen windows are never written, parked or
 * dragged. `SettlingTest` adds a full-screen round trip after which frame events are ignored while
 * the window settles.
 */
#include <gmock/gmock.h>

#include "Support/KelvoCore/StoreFixture.h"

namespace kelvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Operation = FakeWindowBridge::Call::Operation;

/// Two tiled windows on a 1000 × 800 screen whose divider was dragged to 0.6, so that the old
/// tree can be told from a fresh insertion.
class FullScreenTest : public StoreFixture {
  protected:
    // The divider is dragged so window 1 is 600 of the 1000 points wide, a ratio of 0.6. The
    // recorder and the bridge's calls are cleared so each test sees only its own reports and
    // calls.
    void SetUp() override {
        makeStore();
        // The store reads the button through this lambda, so a test can flip `buttonDown` in the
        // middle of its steps.
        store->queries.isMouseButtonDown = [this] { return buttonDown; };
        adopt(1);
        adopt(2);
        ASSERT_TRUE(store->moveDividers(WindowID(1), CGRect(0, 0, 600, 800)));
        store->applyLayoutNow();
        ASSERT_EQ(frameOf(2), CGRect(600, 0, 400, 800));
        recorder.clear();
        bridge->clearCalls();
    }

    /// The application takes the window into or out of full screen and reports its new frame;
    /// a window that is not full screen yet is recognised by the coalesced external check.
    void goFullScreen(std::uint32_t raw, bool on, const CGRect& frame) {
        // The bridge's flag is set before the frame event so that the coalesced check reads the
        // new state. Advancing by `coalesceDelay` lets that check run before the helper returns.
        bridge->window(WindowID(raw)).fullScreen = on;
        frameEvent(raw, frame);
        clock.advance(coalesceDelay);
    }

    const LayoutTree& tree(int desktop = 1) const {
        // `at` throws if the pane has no tree, so a test asking for an unknown desktop fails
        // loudly.
        return store->state().trees.at(Pane{desktop, store->managedDisplayID()});
    }

    /// Every leaf of every tree, so that a window held twice shows.
    std::vector<WindowID> everyLeaf() const {
        std::vector<WindowID> all;
        for (const auto& [pane, t] : store->state().trees) {
            for (WindowID w : t.windows())
                all.push_back(w);
        }
        return all;
    }

    // Starts 25 points above the screen and is 850 tall against its 800, both of which make a
    // frame count as possibly full screen.
    const CGRect whole = CGRect(0, -25, 1000, 850);
    bool buttonDown = false;
};

TEST_F(FullScreenTest, AWindowThatEntersAndLeavesReturnsToItsOwnPlace) {
    // Copied so the whole tree, leaves and ratio alike, can be compared after the round trip.
    const LayoutTree before = tree();
    goFullScreen(1, true, whole);
    EXPECT_TRUE(store->isFullScreen(WindowID(1)));
    EXPECT_THAT(tree().windows(), ElementsAre(WindowID(2)));
    // A later layout pass gives window 2 the whole screen once window 1 has left the tree.
    clock.advance(1.0);
    EXPECT_EQ(frameOf(2), CGRect(0, 0, 1000, 800));

    goFullScreen(1, false, CGRect(0, 0, 600, 800));
    EXPECT_EQ(tree(), before);  // the old slot and ratio
    EXPECT_FALSE(store->isFullScreen(WindowID(1)));
    clock.advance(1.0);
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 600, 800));
    EXPECT_EQ(frameOf(2), CGRect(600, 0, 400, 800));
    EXPECT_THAT(
        recorder.of("onFullScreenChanged"),
        ElementsAre("onFullScreenChanged(win#1, true)", "onFullScreenChanged(win#1, false)"));
    // The return record is consumed once the window is back in its slot.
    EXPECT_FALSE(store->state().windows.at(WindowID(1)).fullScreenReturn);
}

TEST_F(FullScreenTest, AWindowReturningToAChangedPaneIsInsertedAsNew) {
    goFullScreen(1, true, whole);
    clock.advance(1.0);
    adopt(3);
    // Window 3 joined the pane while window 1 was away, so the old tree no longer fits. Window 1
    // is inserted once and the 0.6 ratio is not restored.
    goFullScreen(1, false, CGRect(0, 0, 600, 800));
    const auto leaves = tree().windows();
    EXPECT_EQ(leaves.size(), 3u);
    EXPECT_EQ(std::count(leaves.begin(), leaves.end(), WindowID(1)), 1);
    EXPECT_NE(tree().root->ratio(), std::optional(0.6));
}

TEST_F(FullScreenTest, AWindowThatLeftItsPaneMeanwhileIsNotPutBackThere) {
    goFullScreen(1, true, whole);
    clock.advance(1.0);
    // Moved to desktop 2 by a command while still full screen, so on return it belongs to desktop
    // 2 and not to the pane it left.
    store->move(WindowID(1), 2, /*asCommand=*/true);
    goFullScreen(1, false, CGRect(0, 0, 600, 800));
    EXPECT_THAT(tree(1).windows(), ElementsAre(WindowID(2)));
    EXPECT_THAT(everyLeaf(), ::testing::UnorderedElementsAre(WindowID(1), WindowID(2)));
    EXPECT_EQ(store->paneKey(WindowID(1)), (Pane{2, store->managedDisplayID()}));
}

TEST_F(FullScreenTest, AFloatingWindowLeavingFullScreenStaysOutOfEveryTree) {
    adopt(3, CGRect(10, 10, 300, 300), /*floating=*/true);
    bridge->window(WindowID(3)).fullScreen = true;
    store->enterFullScreen(WindowID(3), 1);
    bridge->window(WindowID(3)).fullScreen = false;
    // Returns true because the window's status flips. Being floating, it goes into no tree and the
    // two tiled windows stay the only leaves.
    EXPECT_TRUE(store->fullScreenChanged(WindowID(3), CGRect(10, 10, 300, 300)));
    EXPECT_THAT(everyLeaf(), ::testing::UnorderedElementsAre(WindowID(1), WindowID(2)));
}

TEST_F(FullScreenTest, OnlyPlausibleFramesCostAQuery) {
    const struct {
        CGRect frame;
        bool asks;
    } rows[] = {
        {CGRect(0, 0, 600, 800), false},   // inside the screen
        {CGRect(20, 0, 580, 790), false},  // smaller
        {CGRect(0, -1, 600, 800), true},   // its top above the screen's
        {CGRect(0, 0, 600, 801), true},    // taller than the screen
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(WorkspaceStore::brief(row.frame));
        bridge->clearCalls();
        // The bridge still reports window 1 as not full screen, so even a row that asks reports no
        // change.
        EXPECT_FALSE(store->fullScreenChanged(WindowID(1), row.frame));
        EXPECT_EQ(bridge->count(Operation::isWindowFullScreen), row.asks ? 1u : 0u);
    }
    bridge->clearCalls();
    // Neither a missing frame nor an unmanaged window costs a query, even with the
    // full-screen-like `whole` frame.
    EXPECT_FALSE(store->fullScreenChanged(WindowID(1), std::nullopt));
    EXPECT_FALSE(store->fullScreenChanged(WindowID(9), whole)) << "unmanaged";
    EXPECT_EQ(bridge->count(Operation::isWindowFullScreen), 0u);
}

TEST_F(FullScreenTest, AFullScreenWindowIsAskedEveryTime) {
    goFullScreen(1, true, whole);
    bridge->clearCalls();
    // This frame lies inside the screen and would cost no query for a tiled window. A full-screen
    // window is asked anyway.
    frameEvent(1, CGRect(0, 0, 600, 800));
    EXPECT_EQ(bridge->count(Operation::isWindowFullScreen), 1u);
    EXPECT_TRUE(store->isFullScreen(WindowID(1)));
}

TEST_F(FullScreenTest, TheReferenceIsTheDisplayHoldingTheFrameWithSeveralDisplays) {
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, -200, 800, 1200))});
    // Display 2 spans y -200 to 1000. This frame's top is -100 and its height 1000, so it ends at
    // 900: inside, so false. A top of -300 rises above the display, and a height of 1300 exceeds
    // its 1200, so both give true.
    EXPECT_FALSE(store->couldBeFullScreen(CGRect(1100, -100, 600, 1000)));
    EXPECT_TRUE(store->couldBeFullScreen(CGRect(1100, -300, 600, 1000)));
    EXPECT_TRUE(store->couldBeFullScreen(CGRect(1100, 0, 600, 1300)));
    // On no display: measured against the screen.
    EXPECT_TRUE(store->couldBeFullScreen(CGRect(5000, -10, 10, 10)));
}

TEST_F(FullScreenTest, AFullScreenWindowIsNeverWrittenOrParked) {
    goFullScreen(1, true, whole);
    bridge->clearCalls();
    store->applyLayoutNow();
    // Parking and unparking are asked for explicitly and must still leave the full-screen window
    // untouched.
    store->park({WindowID(1)});
    store->unpark({WindowID(1)}, /*deferringMinimized=*/false);
    clock.advance(1.0);
    EXPECT_FALSE(store->isParked(WindowID(1)));
    // Every call that writes is checked, so any write aimed at window 1, of whatever kind, fails
    // the test.
    for (const auto& call : bridge->calls()) {
        if (call.isWrite()) {
            EXPECT_NE(call.id, std::optional(WindowID(1))) << call.description();
        }
    }
    EXPECT_THAT(store->visibleLayout(),
                ::testing::Not(::testing::Contains(::testing::Key(WindowID(1)))));
}

TEST_F(FullScreenTest, FrameEventsWhileFullScreenAreNeverDrags) {
    goFullScreen(1, true, whole);
    buttonDown = true;
    // A frame change with the button down would otherwise begin a drag, as
    // `AHeldButtonEndsTheSettlingAndTheEventIsADrag` shows.
    frameEvent(1, CGRect(0, 0, 700, 800));
    clock.advance(1.0);
    EXPECT_FALSE(store->isDragging());
    EXPECT_THAT(recorder.of("onDragStep"), IsEmpty());
}

TEST_F(FullScreenTest, TheLayoutPassHandsAnAbandonedFullScreenWindowOver) {
    bridge->window(WindowID(1)).fullScreen = true;
    // Giving up a window that turns out to be full screen takes it out of the tree as full screen
    // rather than floating it. No give-up is reported, and a return record is kept.
    store->giveUp({WindowID(1)});
    EXPECT_TRUE(store->isFullScreen(WindowID(1)));
    EXPECT_FALSE(store->isFloating(WindowID(1)));
    EXPECT_THAT(tree().windows(), ElementsAre(WindowID(2)));
    EXPECT_THAT(recorder.of("onGaveUp"), IsEmpty());
    EXPECT_TRUE(store->state().windows.at(WindowID(1)).fullScreenReturn);
}

// Struck out while full screen, where nothing can move it: back out of full screen it starts
// with no strikes and is written into its slot again.
TEST_F(FullScreenTest, AWindowStruckOutInFullScreenTilesAgainWhenItLeaves) {
    bridge->window(WindowID(1)).fullScreen = true;
    bridge->window(WindowID(1)).record.frame = whole;
    bridge->window(WindowID(1)).refuses();
    // Each pass writes window 1, which refuses and gets struck. The loop stops once the store has
    // noticed full screen, and at most four passes run.
    for (int pass = 0; pass < 4 && !store->isFullScreen(WindowID(1)); ++pass) {
        store->applyLayoutForCommand(WindowID(2), /*now=*/true);
        clock.advance(1.0);
    }
    ASSERT_TRUE(store->isFullScreen(WindowID(1)));
    ASSERT_TRUE(store->reconciler().unmanageable().count(WindowID(1)));

    // From here writes land, so leaving full screen must clear the strikes for the slot's 600 ×
    // 800 frame to be written.
    bridge->window(WindowID(1)).response = FakeWindowBridge::Response::accept;
    goFullScreen(1, false, whole);
    clock.advance(1.0);
    EXPECT_FALSE(store->reconciler().unmanageable().count(WindowID(1)));
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 600, 800));
}

TEST_F(FullScreenTest, EnteringFromAZoomEndsTheZoomFirst) {
    const LayoutTree before = tree();
    // Zooming window 1 parks window 2. Entering full screen must undo that before the tree loses
    // window 1.
    store->toggleZoom(WindowID(1));
    clock.advance(1.0);
    ASSERT_EQ(store->zoomed(1), std::optional(WindowID(1)));
    ASSERT_TRUE(store->isParked(WindowID(2)));
    bridge->window(WindowID(1)).fullScreen = true;
    store->enterFullScreen(WindowID(1), 1);
    EXPECT_EQ(store->zoomed(1), std::nullopt);
    EXPECT_FALSE(store->isParked(WindowID(2)));
    EXPECT_THAT(tree().windows(), ElementsAre(WindowID(2)));
    bridge->window(WindowID(1)).fullScreen = false;
    // With no frame given, the flipped status is still reported as a change, and the pre-zoom tree
    // with its 0.6 ratio comes back.
    EXPECT_TRUE(store->fullScreenChanged(WindowID(1), std::nullopt));
    EXPECT_EQ(tree(), before);
}

// ---- Settling back
// -------------------------------------------------------------------------------

class SettlingTest : public FullScreenTest {
  protected:
    void SetUp() override {
        FullScreenTest::SetUp();
        goFullScreen(1, true, whole);
        clock.advance(1.0);
        // The reported 900-point width is far from the 600-point slot, so the window starts
        // settling rather than counting as settled.
        goFullScreen(1, false, CGRect(0, 0, 900, 800));
        ASSERT_TRUE(store->state().windows.at(WindowID(1)).settlingFromFullScreen());
        clock.advance(1.0);  // the layout pass has put it back into its slot by now
        recorder.clear();
    }

    bool settling() const {
        return store->state().windows.at(WindowID(1)).settlingFromFullScreen();
    }
};

TEST_F(SettlingTest, FrameEventsWhileSettlingAreIgnored) {
    bridge->window(WindowID(1)).record.frame = CGRect(0, 0, 900, 800);  // still animating
    for (int i = 0; i < 10; ++i)
        store->windowFrameChanged(WindowID(1));
    clock.advance(1.0);
    EXPECT_TRUE(settling());
    // Each ignored event raises the counter: ten events give ten, with nothing reported.
    EXPECT_EQ(store->state().windows.at(WindowID(1)).fullScreenSettleFrames, 10);
    EXPECT_THAT(recorder.lines(), IsEmpty());
}

TEST_F(SettlingTest, TheSixtiethEventEndsTheSettlingEvenWithoutAFit) {
    bridge->window(WindowID(1)).record.frame = CGRect(0, 0, 900, 800);
    for (int i = 0; i < 59; ++i)
        store->windowFrameChanged(WindowID(1));
    EXPECT_TRUE(settling());
    store->windowFrameChanged(WindowID(1));
    EXPECT_FALSE(settling());
    // Ending the settling also clears the counter.
    EXPECT_FALSE(store->state().windows.at(WindowID(1)).fullScreenSettleFrames);
    clock.advance(1.0);
    EXPECT_THAT(recorder.lines(), IsEmpty()) << "the sixtieth event is ignored too";
    // From now on frame changes count again.
    store->windowFrameChanged(WindowID(1));
    clock.advance(1.0);
    EXPECT_THAT(recorder.of("onExternalFrameChange"),
                ElementsAre("onExternalFrameChange(win#1, {0, 0, 900, 800})"));
}

// The slot is 600 × 800. 603.9 × 796.1 is less than four points off in each dimension and ends
// settling. A difference of exactly four in either dimension does not.
TEST_F(SettlingTest, ASizeWithinFourPointsOfTheSlotEndsIt) {
    const struct {
        CGSize size;
        bool ends;
    } rows[] = {
        {CGSize{603.9, 796.1}, true},
        {CGSize{604, 800}, false},
        {CGSize{600, 804}, false},
    };
    for (const auto& row : rows) {
        // Runs the fixture again so every row starts from a fresh round trip.
        SetUp();
        bridge->window(WindowID(1)).record.frame = CGRect(CGPoint{0, 0}, row.size);
        store->windowFrameChanged(WindowID(1));
        EXPECT_EQ(settling(), !row.ends) << row.size.width << "x" << row.size.height;
    }
}

TEST_F(SettlingTest, AHeldButtonEndsTheSettlingAndTheEventIsADrag) {
    buttonDown = true;
    frameEvent(1, CGRect(0, 0, 650, 800));
    EXPECT_FALSE(settling());
    EXPECT_TRUE(store->isDragging());
    buttonDown = false;
    clock.advance(1.0);
    // The drag to a 650-point width over the 1000-point screen becomes a ratio of 0.65 once the
    // button is released.
    EXPECT_NEAR(*tree().root->ratio(), 0.65, 1e-9);
}

}  // namespace
}  // namespace kelvo
