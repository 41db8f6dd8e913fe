/*
 * Tests the window commands of WorkspaceStore through a fixture that builds a store, adopts
 * windows and settles pending layout passes. Helpers turn the store's state text into a short
 * summary of desktop 1's tree and its parked, floating and zoomed lists, so most checks are string
 * comparisons. EveryCommand runs each of ten commands against each of four prepared situations on
 * a fresh store. Each run is checked against a table of expected summaries, against the tree
 * invariants, and for every unparked window's frame meeting the screen. The remaining tests cover
 * moves, resizes, rotation, zoom, float and tile, layout modes, rebalancing, and commands on two
 * displays, where each pane keeps and rebuilds from its own windows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Support/KelvoCore/StoreFixture.h"
#include "Support/KelvoCore/TreeInvariant.h"

namespace kelvo {
namespace {

// A frame well inside the screen, for adopted windows whose position does not matter; floating
// windows keep it, so the screen-intersection check in EveryCommand holds for them.
const CGRect someFrame(100, 100, 300, 200);

class WindowCommands : public StoreFixture {
  protected:
    // Pane display 0 is the pane windows use while no display has been reported, which is the case
    // for every test of this fixture except CommandsOnTwoDisplays.
    std::string tree(int desktop = 1) { return shape(*store, Pane{desktop, 0}); }
    /// The second line of the state text, which names parked, floating and zoomed windows.
    std::string status() {
        const std::string text = store->stateDescription();
        // Drops everything up to and including the first newline; with no newline, find returns
        // npos and npos + 1 wraps to 0, so the whole text comes back.
        return text.substr(text.find('\n') + 1);
    }
    // Builds the fragment in the state text's own format, for example tail("2", "1", "nil") gives
    // "parked=[2] floating=[1] zoomed=nil".
    std::string tail(const std::string& parked, const std::string& floating,
                     const std::string& zoomed) {
        return "parked=[" + parked + "] floating=[" + floating + "] zoomed=" + zoomed;
    }
    /// The parts of the state text a command may change.
    std::string summary() {
        const std::string s = status();
        // Cuts out one field's value: for ']' the closing bracket is kept, for ' ' the cut stops
        // before the space. From "parked=[2] ... zoomed=[1:1] showingDesktop=[]", field("parked",
        // ']') gives "[2]" and field("zoomed", ' ') gives "[1:1]".
        const auto field = [&s](const std::string& name, char end) {
            const auto from = s.find(name + "=") + name.size() + 1;
            return s.substr(from, s.find(end, from) - from + (end == ']' ? 1 : 0));
        };
        // The tree part always comes from desktop 1 on display 0, whatever the active desktop is.
        return "tree=" + tree() + " parked=" + field("parked", ']') +
               " floating=" + field("floating", ']') + " zoomed=" + field("zoomed", ' ');
    }
};

// ---- Every command in the four situations --------------------------------------------------

struct Situation {
    const char* name;
    std::function<void()> build;
};

// Commands that act on the whole active desktop take the window argument but ignore it.
struct CommandCase {
    const char* name;
    std::function<void(WorkspaceStore&, WindowID)> run;
};

class EveryCommand : public WindowCommands {
  protected:
    // Each build runs on a freshly made store, so it starts from no windows.
    std::vector<Situation> situations() {
        return {
            {"empty", [] {}},
            {"one", [this] { adoptWindow(1, false); }},
            {"floating",
             [this] {
                 // Window 1 is adopted floating, so in this situation the targeted window is not
                 // in the tree.
                 adoptWindow(1, true);
                 adoptWindow(2, false);
             }},
            {"zoomed",
             [this] {
                 adoptWindow(1, false);
                 adoptWindow(2, false);
                 store->toggleZoom(WindowID(1));
                 // Runs the zoom's layout pass so the other window is already parked before the
                 // command under test runs.
                 settle();
             }},
        };
    }
    static std::vector<CommandCase> commands() {
        return {
            {"moveWindow",
             [](WorkspaceStore& s, WindowID w) { s.moveWindow(w, Direction::right); }},
            {"resizeWindow",
             [](WorkspaceStore& s, WindowID w) { s.resizeWindow(w, Direction::right); }},
            {"toggleSplit", [](WorkspaceStore& s, WindowID w) { s.toggleSplit(w); }},
            {"rotate", [](WorkspaceStore& s, WindowID) { s.rotate(); }},
            {"toggleZoom", [](WorkspaceStore& s, WindowID w) { s.toggleZoom(w); }},
            {"toggleFloat", [](WorkspaceStore& s, WindowID w) { s.toggleFloat(w, w); }},
            {"toggleFloatByClick", [](WorkspaceStore& s, WindowID w) { s.toggleFloatByClick(w); }},
            {"toggleLayoutMode", [](WorkspaceStore& s, WindowID) { s.toggleLayoutMode(); }},
            {"promoteToMaster", [](WorkspaceStore& s, WindowID w) { s.promoteToMaster(w); }},
            {"rebalance", [](WorkspaceStore& s, WindowID) { s.rebalance(); }},
        };
    }

    void adoptWindow(std::uint32_t raw, bool floating) { adopt(raw, someFrame, floating); }
};

// Reading the table: "tree=-" is an empty tree, "(v0.5 2 1)" a vertical split at ratio 0.5 with
// children in order, "zoomed=[1:1]" the zoom entry for window 1 on desktop 1. While zoomed, moves,
// resizes and splits still edit the tree and the zoom stays, but rebalance clears it.
TEST_F(EveryCommand, DoesWhatItSaysInEachSituation) {
    // What each command leaves, acting on window 1 (unmanaged on the empty desktop).
    const std::map<std::pair<std::string, std::string>, std::string> expected = {
        {{"empty", "moveWindow"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "resizeWindow"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "toggleSplit"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "rotate"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "toggleZoom"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "toggleFloat"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "toggleFloatByClick"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "toggleLayoutMode"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "promoteToMaster"}, "tree=- parked=[] floating=[] zoomed=nil"},
        {{"empty", "rebalance"}, "tree=- parked=[] floating=[] zoomed=nil"},

        {{"one", "moveWindow"}, "tree=1 parked=[] floating=[] zoomed=nil"},
        {{"one", "resizeWindow"}, "tree=1 parked=[] floating=[] zoomed=nil"},
        {{"one", "toggleSplit"}, "tree=1 parked=[] floating=[] zoomed=nil"},
        {{"one", "rotate"}, "tree=1 parked=[] floating=[] zoomed=nil"},
        {{"one", "toggleZoom"}, "tree=1 parked=[] floating=[] zoomed=[1:1]"},
        {{"one", "toggleFloat"}, "tree=- parked=[] floating=[1] zoomed=nil"},
        {{"one", "toggleFloatByClick"}, "tree=- parked=[] floating=[1] zoomed=nil"},
        {{"one", "toggleLayoutMode"}, "tree=1 parked=[] floating=[] zoomed=nil"},
        {{"one", "promoteToMaster"}, "tree=1 parked=[] floating=[] zoomed=nil"},
        {{"one", "rebalance"}, "tree=1 parked=[] floating=[] zoomed=nil"},

        {{"floating", "moveWindow"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "resizeWindow"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "toggleSplit"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "rotate"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "toggleZoom"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "toggleFloat"}, "tree=(v0.5 2 1) parked=[] floating=[] zoomed=nil"},
        {{"floating", "toggleFloatByClick"}, "tree=(v0.5 2 1) parked=[] floating=[] zoomed=nil"},
        {{"floating", "toggleLayoutMode"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "promoteToMaster"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"floating", "rebalance"}, "tree=2 parked=[] floating=[1] zoomed=nil"},

        {{"zoomed", "moveWindow"}, "tree=(v0.5 2 1) parked=[2] floating=[] zoomed=[1:1]"},
        {{"zoomed", "resizeWindow"}, "tree=(v0.55 1 2) parked=[2] floating=[] zoomed=[1:1]"},
        {{"zoomed", "toggleSplit"}, "tree=(h0.5 1 2) parked=[2] floating=[] zoomed=[1:1]"},
        {{"zoomed", "rotate"}, "tree=(h0.5 1 2) parked=[2] floating=[] zoomed=[1:1]"},
        {{"zoomed", "toggleZoom"}, "tree=(v0.5 1 2) parked=[] floating=[] zoomed=nil"},
        {{"zoomed", "toggleFloat"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"zoomed", "toggleFloatByClick"}, "tree=2 parked=[] floating=[1] zoomed=nil"},
        {{"zoomed", "toggleLayoutMode"}, "tree=(v0.5 1 2) parked=[2] floating=[] zoomed=[1:1]"},
        {{"zoomed", "promoteToMaster"}, "tree=(v0.5 1 2) parked=[2] floating=[] zoomed=[1:1]"},
        {{"zoomed", "rebalance"}, "tree=(v0.5 1 2) parked=[] floating=[] zoomed=nil"},
    };
    for (const Situation& situation : situations()) {
        for (const CommandCase& command : commands()) {
            // A fresh store for every pair keeps one command's effects from leaking into the next
            // case.
            makeStore();
            situation.build();
            // Window 1 is the target even in the empty situation, where it is not managed; every
            // command must then leave the empty state as it was.
            command.run(*store, WindowID(1));
            settle();
            const std::string where = std::string(situation.name) + " / " + command.name;
            // std::map::at throws for a pair missing from the table, which fails the test instead
            // of comparing against nothing.
            EXPECT_EQ(summary(), expected.at({situation.name, command.name})) << where;
            EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{}) << where;
            for (WindowID w : store->windows(1)) {
                // Parked windows are skipped because parking moves them to the parking corner,
                // where their frames need not meet the screen.
                if (!store->isParked(w)) {
                    EXPECT_TRUE(frameOf(w.raw)->intersects(screen))
                        << where << " " << w.description();
                }
            }
        }
    }
}

TEST_F(EveryCommand, OnAnUnmanagedWindowDoesNothingAtAll) {
    for (const CommandCase& command : commands()) {
        const std::string name = command.name;
        // These three commands take no window, so an unmanaged target says nothing about them.
        if (name == "rotate" || name == "rebalance" || name == "toggleLayoutMode") continue;
        makeStore();
        adoptWindow(1, false);
        const std::string before = store->stateDescription();
        // Clearing the bridge's calls and the recorder leaves only what the command itself does
        // for the checks below.
        bridge->clearCalls();
        recorder.clear();
        command.run(*store, WindowID(9));
        EXPECT_EQ(store->stateDescription(), before) << name;
        EXPECT_TRUE(bridge->calls().empty()) << name;
        // No layout is scheduled, unlike a command on a managed window, which always asks for one
        // even when nothing moves.
        EXPECT_EQ(clock.pendingCount(), 0u) << name;
    }
}

// ---- Moves, resizes and shapes -------------------------------------------------------------

TEST_F(WindowCommands, AMoveSwapsWithTheNeighbourAndAtTheEdgeStillLaysOut) {
    makeStore();
    adopt(1);
    adopt(2);
    store->moveWindow(WindowID(1), Direction::right);
    EXPECT_EQ(tree(), "(v0.5 2 1)");
    settle();
    // After the swap window 1 holds the right half: x 500, width 500 of the 1000-wide layout.
    EXPECT_EQ(frameOf(1), CGRect(500, 0, 500, 800));

    recorder.clear();
    // Window 1 is already at the right edge, so the tree stays the same, but the command still
    // schedules exactly one layout pass.
    store->moveWindow(WindowID(1), Direction::right);
    EXPECT_EQ(tree(), "(v0.5 2 1)");
    EXPECT_EQ(clock.pendingCount(), 1u) << "a command always asks for a layout";
    settle();
    EXPECT_EQ(recorder.of("onLayoutPass").size(), 1u);
}

TEST_F(WindowCommands, AResizeFallsBackToTheNearestAncestorThatCanMove) {
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3);
    // 1 and 3 share a split that cannot move sideways; the root can.
    ASSERT_EQ(tree(), "(v0.5 (h0.5 1 3) 2)");
    store->resizeWindow(WindowID(3), Direction::right);
    // Growing right grows the root's first side by one step: 0.5 becomes 0.55.
    EXPECT_EQ(tree(), "(v0.55 (h0.5 1 3) 2)");
    store->resizeWindow(WindowID(3), Direction::up);
    // Window 3 is the second child of the horizontal split, so growing it upward lowers that
    // split's ratio from 0.5 to 0.45.
    EXPECT_EQ(tree(), "(v0.55 (h0.45 1 3) 2)");

    makeStore();
    adopt(1);
    store->resizeWindow(WindowID(1), Direction::left);
    EXPECT_EQ(tree(), "1") << "nothing can move";
}

TEST_F(WindowCommands, RotateTurnsTheActiveDesktopsTreeOnly) {
    makeStore();
    adopt(1);
    adopt(2);
    // Window 2 goes to desktop 2 without following it, so the next window, 3, is adopted on
    // desktop 1 beside window 1.
    store->move(WindowID(2), 2, false);
    adopt(3);
    store->rotate();
    EXPECT_EQ(tree(), "(h0.5 1 3)");
    EXPECT_EQ(tree(2), "2");
}

// ---- Zoom ----------------------------------------------------------------------------------

TEST_F(WindowCommands, ZoomParksTheRestFloatingOnesTooAndUnzoomBringsThemBack) {
    makeStore();
    adopt(1);
    adopt(2);
    // A floating window is not in the tree, yet a zoom still parks it.
    adopt(3, someFrame, /*floating=*/true);
    store->toggleZoom(WindowID(1));
    settle();
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 1000, 800));
    // The two parked windows are 2 and the floating 3.
    EXPECT_EQ(store->state().windowsWhere(&WindowState::isParked).size(), 2u);
    EXPECT_EQ(bridge->focusedWindow(), WindowID(1));

    store->toggleZoom(WindowID(2));
    settle();
    // Zooming another window while one is zoomed hands the zoom over and parks the previously
    // zoomed window.
    EXPECT_EQ(store->zoomed(1), WindowID(2)) << "the zoom moves to the other window";
    EXPECT_TRUE(store->isParked(WindowID(1)));

    store->toggleZoom(WindowID(2));
    settle();
    EXPECT_EQ(store->zoomed(1), std::nullopt);
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::isParked).empty());
    EXPECT_EQ(frameOf(1), CGRect(0, 0, 500, 800));
    // Unzooming restores both the tiled half-width frame of window 1 and floating window 3's own
    // frame.
    EXPECT_EQ(frameOf(3), someFrame);
}

// ---- Float and tile ------------------------------------------------------------------------

TEST_F(WindowCommands, TilingAFloatingWindowPutsItNextToTheFocusedOneAndRemembersTheHand) {
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3, someFrame, /*floating=*/true);
    // The second argument names the focused window; window 3 is tiled into window 1's tile,
    // splitting it horizontally.
    store->toggleFloat(WindowID(3), WindowID(1));
    EXPECT_EQ(tree(), "(v0.5 (h0.5 1 3) 2)");
    EXPECT_TRUE(store->state().windows.at(WindowID(3)).tiledByHand);
    EXPECT_FALSE(store->isFloating(WindowID(3)));
    EXPECT_NE(bridge->focusedWindow(), WindowID(3)) << "focus moves only when it was focused";

    // Passing window 3 as both arguments floats it again, and because it was the focused window,
    // focus moves to it.
    store->toggleFloat(WindowID(3), WindowID(3));
    EXPECT_TRUE(store->isFloating(WindowID(3)));
    EXPECT_EQ(tree(), "(v0.5 1 2)");
    EXPECT_EQ(bridge->focusedWindow(), WindowID(3));
}

TEST_F(WindowCommands, FloatingByClickOnlyOnTheActiveDesktop) {
    makeStore();
    adopt(1);
    adopt(2);
    store->move(WindowID(2), 2, false);
    // Allowed only for a managed window on the active desktop: window 2 now lives on desktop 2,
    // and window 9 is not managed.
    EXPECT_TRUE(store->canToggleFloatByClick(WindowID(1)));
    EXPECT_FALSE(store->canToggleFloatByClick(WindowID(2)));
    EXPECT_FALSE(store->canToggleFloatByClick(WindowID(9)));
    // The return value tells whether the toggle happened; when it is refused the window stays
    // tiled.
    EXPECT_FALSE(store->toggleFloatByClick(WindowID(2)));
    EXPECT_FALSE(store->isFloating(WindowID(2)));
    EXPECT_TRUE(store->toggleFloatByClick(WindowID(1)));
    EXPECT_TRUE(store->isFloating(WindowID(1)));
}

// ---- Layout modes, the main window and rebalance ---------------------------------------------

TEST_F(WindowCommands, ALayoutModeOutsideTheDesktopsChangesNothing) {
    makeStore();
    adopt(1);
    // Desktop numbers 0, -1 and 10 lie outside the store's desktops; none of them may record a
    // mode or emit a change.
    for (int d : {0, -1, 10}) {
        store->setLayoutMode(LayoutMode::masterStack, d);
    }
    EXPECT_TRUE(recorder.of("onLayoutModeChanged").empty());
    // No per-desktop layout mode was stored by the rejected calls.
    EXPECT_TRUE(store->config().layoutModes.isEmpty());
    store->setLayoutMode(LayoutMode::bsp, 1);
    EXPECT_TRUE(recorder.of("onLayoutModeChanged").empty()) << "already in that mode";
}

TEST_F(WindowCommands, SwitchingToMainAndStackKeepsTheReadingOrder) {
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3);
    ASSERT_EQ(tree(), "(v0.5 (h0.5 1 3) 2)");
    // Tree reading order is 1, 3, 2, so those come first; 7 is not in the tree and follows in the
    // given list's order.
    EXPECT_EQ(store->masterStackOrder(1, {WindowID(7), WindowID(2), WindowID(3), WindowID(1)}),
              (std::vector<WindowID>{WindowID(1), WindowID(3), WindowID(2), WindowID(7)}))
        << "the leaves in tree order, then the rest in the list's order";
    store->setLayoutMode(LayoutMode::masterStack, 1);
    EXPECT_EQ(recorder.of("onLayoutModeChanged"),
              std::vector<std::string>{"onLayoutModeChanged(1, masterStack)"});
    EXPECT_EQ(store->config().layoutModes[1], LayoutMode::masterStack);
    // The master is window 1, and the stack holds 3 then 2, the rest of the reading order.
    EXPECT_EQ(tree(), "(v0.5 1 (h0.5 3 2))");

    store->toggleLayoutMode();
    EXPECT_EQ(store->layoutMode(1), LayoutMode::bsp);
    // Switching back to bsp only changes the mode entry and leaves the main-and-stack tree as it
    // is.
    EXPECT_EQ(tree(), "(v0.5 1 (h0.5 3 2))") << "going back keeps the tree";
}

TEST_F(WindowCommands, PromotingMakesTheMainWindowAndTheOldOneTopsTheStack) {
    config.defaultLayoutMode = LayoutMode::masterStack;
    makeStore();
    adopt(1);
    adopt(2);
    adopt(3);
    ASSERT_EQ(tree(), "(v0.5 1 (h0.5 2 3))");
    store->promoteToMaster(WindowID(3));
    // The promoted window takes the master side, and the old master, 1, is put at the top of the
    // stack ahead of 2.
    EXPECT_EQ(tree(), "(v0.5 3 (h0.5 1 2))");
}

TEST_F(WindowCommands, RebalanceGridsByWindowNumberAndForgetsWhatWasLearnt) {
    makeStore();
    adopt(3);
    adopt(1);
    adopt(2);
    // This resize makes the root ratio 0.55; rebalance must drop it along with the zoom.
    store->resizeWindow(WindowID(1), Direction::right);
    store->toggleZoom(WindowID(2));
    settle();
    store->rebalance();
    EXPECT_EQ(store->zoomed(1), std::nullopt);
    // Two rows of equal cells: the upper row takes the extra window.
    EXPECT_EQ(tree(), "(h0.666667 (v0.5 1 2) 3)");
    settle();
    EXPECT_TRUE(store->state().windowsWhere(&WindowState::isParked).empty());
}

// ---- Several displays ----------------------------------------------------------------------

class CommandsOnTwoDisplays : public WindowCommands {
  protected:
    // Windows are adopted onto the display under the pointer: 1 and 3 on display 1, 2 and 4 on
    // display 2, which spans x 1000 to 1800. The pointer ends over display 1.
    void SetUp() override {
        makeStore();
        store->displaysChanged({Display(1, screen), Display(2, CGRect(1000, 0, 800, 600))});
        store->queries.pointerLocation = [this] { return pointer; };
        pointer = CGPoint{500, 400};
        adopt(1, someFrame);
        adopt(3, someFrame);
        pointer = CGPoint{1200, 300};
        adopt(2, CGRect(1100, 100, 300, 200));
        adopt(4, CGRect(1100, 100, 300, 200));
        pointer = CGPoint{500, 400};
    }
    std::optional<CGPoint> pointer;
};

TEST_F(CommandsOnTwoDisplays, RebalanceRebuildsEachPaneFromItsOwnWindows) {
    store->rebalance();
    EXPECT_EQ(shape(*store, Pane{1, 1}), "(v0.5 1 3)");
    EXPECT_EQ(shape(*store, Pane{1, 2}), "(v0.5 2 4)");
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
    settle();
    // Window 4 is the right half of display 2: x 1000 + 800 / 2 = 1400, width 400, full height
    // 600.
    EXPECT_EQ(frameOf(4), CGRect(1400, 0, 400, 600));
}

// A zoom fills its own display alone: the desktop's windows on the other display keep their
// pane, dragged out of it they go back, and when the zoomed window goes, its display's windows
// come back even with the pointer over a display that shows another desktop.
TEST_F(CommandsOnTwoDisplays, AZoomFillsOnlyItsOwnDisplay) {
    store->toggleZoom(WindowID(1));
    settle();
    // Only window 3 shares display 1 with the zoomed window, so it alone is parked; windows 2 and
    // 4 keep their pane on display 2.
    EXPECT_EQ(store->state().windowsWhere(&WindowState::isParked), std::set{WindowID(3)});
    EXPECT_EQ(frameOf(2), store->visibleLayout().at(WindowID(2)));
    EXPECT_TRUE(store->canDrag(WindowID(2)));
    EXPECT_FALSE(store->canDrag(WindowID(1)));
    pointer = CGPoint{1200, 300};
    // With the pointer over display 2, the switch shows desktop 2 there while display 1 keeps
    // desktop 1.
    store->switchTo(2, std::nullopt);
    store->remove(WindowID(1));
    settle();
    EXPECT_FALSE(store->isParked(WindowID(3))) << "display 1 still shows desktop 1";
}

// Beside a zoom on the other display, windows that cannot all have their least size in their
// pane are floated or gridded there as anywhere.
TEST_F(CommandsOnTwoDisplays, ThePaneBesideAZoomFloatsWhatCannotHaveItsLeastSize) {
    store->toggleZoom(WindowID(1));
    settle();
    // Both windows on display 2 now refuse to be narrower than 700.
    bridge->window(WindowID(2)).clampsToMinimum({700, 0});
    bridge->window(WindowID(4)).clampsToMinimum({700, 0});
    // New gaps have every tile written again.
    Config gapped = config;
    gapped.gaps.inner = 10;
    gapped.gaps.outer = 10;
    // Applying a changed gap config makes every tile be written again, which is when the minimum
    // sizes are met.
    store->apply(gapped);
    settle();
    EXPECT_TRUE(store->isFloating(WindowID(2)) || store->isFloating(WindowID(4)))
        << "700 and 700 cannot share 800, nor can a grid of them hold them";
}

// Over display 2, which shows desktop 1, a window of desktop 1 that lives on display 1 (now
// showing desktop 2) can only be one that would not leave the screen when parked.
TEST_F(CommandsOnTwoDisplays, FloatingByClickNeedsTheWindowsOwnDisplayToShowItsDesktop) {
    // The pointer is still over display 1 from SetUp, so display 1 now shows desktop 2 and display
    // 2 still shows desktop 1.
    store->switchTo(2, std::nullopt);
    pointer = CGPoint{1200, 300};
    EXPECT_TRUE(store->canToggleFloatByClick(WindowID(2)));
    // Window 2 lives on display 2, which shows its desktop; window 1 lives on display 1, which no
    // longer does.
    EXPECT_FALSE(store->canToggleFloatByClick(WindowID(1)));
}

TEST_F(CommandsOnTwoDisplays, MainAndStackRebuildsEachPaneFromItsOwnWindows) {
    store->setLayoutMode(LayoutMode::masterStack, 1);
    // Each display's pane keeps its own two windows: master 1 with 3 on display 1, master 2 with 4
    // on display 2.
    EXPECT_EQ(shape(*store, Pane{1, 1}), "(v0.5 1 3)");
    EXPECT_EQ(shape(*store, Pane{1, 2}), "(v0.5 2 4)");
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
}

}  // namespace
}  // namespace kelvo
