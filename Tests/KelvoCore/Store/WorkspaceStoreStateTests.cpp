/*
 * Tests the state side of WorkspaceStore: the state description text, clamping of the desktop
 * count, and which display counts as managed, pointed at or used for parking. It also covers
 * re-homing of windows as displays come and go, tree edits on removal in main-and-stack mode, and
 * gathering windows onto the last desktop when the count shrinks. Every test builds its store
 * through the fixture's makeStore, after setting config fields where needed. Each test compares
 * the state text, the trees of particular panes or the results of queries against fixed values.
 */
#include <gtest/gtest.h>

#include "Support/KelvoCore/StoreFixture.h"

namespace kelvo {
namespace {

// The state text's second line for a store where desktop 1 is active and nothing is parked,
// floating, zoomed, in the dock, unmanageable, expected or focused; tests join it after the
// desktops line.
const char* const emptyTail =
    "active=1 parked=[] parkRefused=[] parkMinimized=[] floating=[] inDock=[] zoomed=nil "
    "showingDesktop=[] unmanageable=[] expected=[] focus=nil switchParked=[]";

class WorkspaceStoreState : public StoreFixture {};

TEST_F(WorkspaceStoreState, EmptyStoreDescribesItself) {
    makeStore();
    // With no windows, the desktops line reads "(none)".
    EXPECT_EQ(store->stateDescription(), std::string("desktops: (none)\n") + emptyTail);
}

TEST_F(WorkspaceStoreState, StateTextNamesWindowsByDesktopAndApplication) {
    makeStore();
    SessionSnapshot snapshot;
    snapshot.panes.push_back({1, 0, LayoutTree(LayoutTree::Node::leaf(WindowID(4711)))});
    snapshot.bundleIDs[WindowID(4711)] = "com.example.app";
    window(4711, CGRect(0, 0, 100, 100));
    // Restoring sets the home but not the application, so the window reads as unknown.
    store->restore(snapshot, {{WindowID(4711), "com.example.app", false, false}});
    // The "?" stands where the application id would appear.
    EXPECT_EQ(store->stateDescription(), std::string("desktops: 1=[4711(?)]\n") + emptyTail);

    adopt(12, CGRect(0, 0, 100, 100), false, "org.example.editor");
    adopt(3, CGRect(0, 0, 100, 100), true, "org.example.float");
    store->park({WindowID(12)});
    // The desktops line lists a desktop's windows ascending by number (3, 12, 4711), each with its
    // application, whether parked, floating or neither.
    EXPECT_EQ(store->stateDescription(),
              "desktops: 1=[3(org.example.float) 12(org.example.editor) 4711(?)]\n"
              "active=1 parked=[12] parkRefused=[] parkMinimized=[] floating=[3] inDock=[] "
              "zoomed=nil showingDesktop=[] unmanageable=[] expected=[] focus=nil "
              "switchParked=[]");
}

TEST_F(WorkspaceStoreState, DesktopCountIsClampedFromTheStart) {
    for (auto [given, kept] :
         {std::pair{0, 1}, {1, 1}, {-5, 1}, {9, 9}, {10, 9}, {42, 9}, {4, 4}}) {
        config.desktopCount = given;
        makeStore();
        EXPECT_EQ(store->desktopCount(), kept) << given;
        // Asking for desktop 9 on a store with fewer desktops must not leave the active desktop
        // above the count.
        store->switchTo(9, std::nullopt);
        EXPECT_LE(store->activeDesktop(), kept);
    }
}

TEST_F(WorkspaceStoreState, WithoutDisplaysEverythingIsTheScreen) {
    makeStore();
    store->queries.pointerLocation = [] { return CGPoint{10, 10}; };
    EXPECT_EQ(store->managedDisplayID(), 0u);
    EXPECT_EQ(store->bounds(0), screen);
    EXPECT_EQ(store->bounds(77), screen);
    EXPECT_FALSE(store->pointerDisplay());
    EXPECT_FALSE(store->parkingDisplay());
    // With no displays, the parking corner is the point (999, 799).
    EXPECT_EQ(store->parkingCorner(), (CGPoint{999, 799}));
}

TEST_F(WorkspaceStoreState, OneDisplayNeverFollowsThePointer) {
    makeStore();
    // The display is 825 tall, taller than the screen, so the next checks can tell the screen from
    // the display's frame.
    store->displaysChanged({Display(5, CGRect(0, 0, 1000, 825))});
    store->queries.pointerLocation = [] { return CGPoint{10, 10}; };
    EXPECT_EQ(store->managedDisplayID(), 5u);
    EXPECT_FALSE(store->pointerDisplay());
    // With the pointer not deciding, the focused display falls back to the managed one.
    EXPECT_EQ(store->focusedDisplay(), 5u);
    // The managed display's rectangle is the screen, not its frame.
    EXPECT_EQ(store->bounds(5), screen);
    // A single display gives no parking display.
    EXPECT_FALSE(store->parkingDisplay());
}

TEST_F(WorkspaceStoreState, ActiveDesktopFollowsThePointerAcrossDisplays) {
    makeStore();
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 800, 600))});
    CGPoint pointer{1500, 100};
    store->queries.pointerLocation = [&] { return pointer; };
    EXPECT_EQ(store->pointerDisplay(), 2u);
    // The active desktop is set only for display 2, the one under the pointer; display 1 keeps
    // desktop 1.
    store->setActiveDesktop(3);
    EXPECT_EQ(store->activeDesktop(2), 3);
    EXPECT_EQ(store->activeDesktop(1), 1);
    pointer = {10, 10};
    EXPECT_EQ(store->activeDesktop(), 1);
    pointer = {5000, 5000};  // off every display: the managed one
    EXPECT_FALSE(store->pointerDisplay());
    EXPECT_EQ(store->focusedDisplay(), 1u);
    // Display 2 is not the managed display, so its bounds are its own frame.
    EXPECT_EQ(store->bounds(2), CGRect(1000, 0, 800, 600));
}

TEST_F(WorkspaceStoreState, ParkingDisplayIsTheRightmostThenLowestThenGreaterId) {
    makeStore();
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(-1000, 0, 1000, 800))});
    // Display 1 spans x 0 to 1000 and display 2 x -1000 to 0, so display 1 is rightmost.
    EXPECT_EQ(store->parkingDisplay()->id, 1u);
    EXPECT_EQ(store->parkingCorner(), (CGPoint{999, 799}));
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(0, 800, 1000, 900))});
    // Both span the same x range; display 2 starts at y 800, lower than display 1, so it wins.
    EXPECT_EQ(store->parkingDisplay()->id, 2u);
    store->displaysChanged(
        {Display(4, CGRect(0, 0, 1000, 800)), Display(2, CGRect(0, 0, 1000, 800))});
    // Identical frames: the greater id, 4, wins.
    EXPECT_EQ(store->parkingDisplay()->id, 4u);
    EXPECT_EQ(store->parkingCorner(), (CGPoint{999, 799}));
}

TEST_F(WorkspaceStoreState, DisplayChangesAreDetectedInOrder) {
    makeStore();
    const std::vector<Display> two = {Display(1, CGRect(0, 0, 1000, 800)),
                                      Display(2, CGRect(1000, 0, 800, 600))};
    // displaysChanged returns whether the list differs from the last one reported.
    EXPECT_TRUE(store->displaysChanged(two));
    settle();
    recorder.clear();
    EXPECT_FALSE(store->displaysChanged(two));
    settle();
    EXPECT_TRUE(recorder.of("onLayoutPass").empty());
    // The same two displays in reverse order count as a change and bring one layout pass.
    EXPECT_TRUE(store->displaysChanged({two[1], two[0]}));
    settle();
    EXPECT_EQ(recorder.of("onLayoutPass").size(), 1u);
}

TEST_F(WorkspaceStoreState, WindowsOfAVanishedDisplayMoveToTheOneHoldingMostOfThem) {
    makeStore();
    store->displaysChanged({Display(1, CGRect(0, 0, 1000, 800))});
    adopt(10, CGRect(100, 100, 300, 200));
    adopt(11, CGRect(200, 100, 300, 200));
    recorder.clear();
    // Display 1 is replaced by 7 and 3: window 10 lies mostly on 7, window 11 equally on both.
    bridge->window(WindowID(10)).record.frame = CGRect(900, 0, 300, 200);
    bridge->window(WindowID(11)).record.frame = CGRect(900, 0, 200, 200);
    // Window 10 at x 900 to 1200 overlaps display 3 by 100 and display 7 by 200, so it goes to 7.
    // Window 11 at x 900 to 1100 overlaps each by 100, and that tie ends on display 3.
    store->displaysChanged(
        {Display(7, CGRect(1000, 0, 1000, 800)), Display(3, CGRect(0, 0, 1000, 800))});
    EXPECT_EQ(store->state().windows.at(WindowID(10)).displayHome, 7u);
    EXPECT_EQ(store->state().windows.at(WindowID(11)).displayHome, 3u);
    EXPECT_EQ(
        recorder.of("onChangedDisplay"),
        (std::vector<std::string>{"onChangedDisplay(win#10, 7)", "onChangedDisplay(win#11, 3)"}));
    // Each re-homed window also moves into the tree of its new display's pane.
    EXPECT_EQ(store->state().trees.at(Pane{1, 7}).windows(), std::vector{WindowID(10)});
    EXPECT_EQ(store->state().trees.at(Pane{1, 3}).windows(), std::vector{WindowID(11)});

    // A window still on an attached display stays, wherever its frame is.
    bridge->window(WindowID(11)).record.frame = CGRect(1500, 0, 200, 200);
    // Display 7 is unplugged: its window, off every display now, goes to the managed one.
    bridge->window(WindowID(10)).record.frame = CGRect(5000, 0, 300, 200);
    store->displaysChanged({Display(3, CGRect(0, 0, 1000, 800))});
    // Window 10's frame is off every display, so it goes to display 3, the managed one.
    EXPECT_EQ(store->state().windows.at(WindowID(10)).displayHome, 3u);
    EXPECT_EQ(store->state().windows.at(WindowID(11)).displayHome, 3u);
    // The two earlier events plus one for window 10; window 11 stayed on display 3 and adds none.
    EXPECT_EQ(recorder.of("onChangedDisplay").size(), 3u);
}

TEST_F(WorkspaceStoreState, WindowsAdoptedBeforeAnyDisplayFollowTheirTree) {
    makeStore();
    adopt(1);
    adopt(2);
    // Adopted before any display was reported, the windows have no display home.
    ASSERT_FALSE(store->state().windows.at(WindowID(1)).displayHome);
    ASSERT_FALSE(store->state().windows.at(WindowID(2)).displayHome);
    store->displaysChanged({Display(4, CGRect(0, 0, 1000, 800))});
    settle();
    EXPECT_EQ(store->state().trees.at(Pane{1, 4}).windows(),
              (std::vector{WindowID(1), WindowID(2)}));
    // The first display report moves both windows from pane {1, 0} into display 4's pane, leaving
    // the old pane empty.
    EXPECT_TRUE(store->state().trees.at(Pane{1, 0}).isEmpty());
    EXPECT_EQ(store->visibleLayout().size(), 2u);
    // The move is laid out: window 2 takes the right half, x 500, width 500.
    EXPECT_EQ(frameOf(2), CGRect(500, 0, 500, 800));
}

TEST_F(WorkspaceStoreState, AWindowWithoutItsOwnDisplayMovesWithTheManagedOne) {
    makeStore();
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 1000, 800))});
    // The window's frame cannot be read, so adding it gives it no display home.
    window(5, CGRect(100, 100, 300, 200)).unreadable();
    store->add(WindowID(5), "a", std::nullopt, false, false);
    ASSERT_FALSE(store->state().windows.at(WindowID(5)).displayHome);
    // The screen now lies on display 2, which becomes the managed display.
    store->screenChanged(CGRect(1000, 0, 1000, 800));
    settle();
    EXPECT_EQ(store->paneKey(WindowID(5)), (Pane{1, 1}));
    EXPECT_EQ(store->state().trees.at(Pane{1, 1}).windows(), std::vector{WindowID(5)});
    // The window is in the layout of desktop 1.
    EXPECT_EQ(store->layout(1).count(WindowID(5)), 1u);
}

TEST_F(WorkspaceStoreState, ParkedAndFullScreenWindowsKeepTheirDisplay) {
    makeStore();
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(2, CGRect(1000, 0, 1000, 800))});
    adopt(10, CGRect(100, 100, 300, 200));
    adopt(11, CGRect(150, 100, 300, 200));
    // Parked in display 2's corner and full screen over it: neither frame tells where it lives.
    store->park({WindowID(10)});
    store->enterFullScreen(WindowID(11), 1);
    bridge->window(WindowID(11)).record.frame = CGRect(1000, 0, 1000, 800);
    // Display homes are compared before and after display 2 is replaced by display 3 at the same
    // frame.
    const auto before = store->state().windows;
    store->displaysChanged(
        {Display(1, CGRect(0, 0, 1000, 800)), Display(3, CGRect(1000, 0, 1000, 800))});
    for (std::uint32_t w : {10u, 11u}) {
        EXPECT_EQ(store->state().windows.at(WindowID(w)).displayHome,
                  before.at(WindowID(w)).displayHome);
    }
}

TEST_F(WorkspaceStoreState, RemovingTheMainWindowPromotesTheFirstOfTheStack) {
    config.defaultLayoutMode = LayoutMode::masterStack;
    makeStore();
    for (std::uint32_t w : {1u, 2u, 3u})
        adopt(w);
    const LayoutTree before = store->state().trees.at(Pane{1, 0});
    // Main-and-stack tree with ratio 0.5: master 1, stack 2 then 3.
    EXPECT_EQ(before, LayoutTree::masterStack({WindowID(1), WindowID(2), WindowID(3)}, 0.5));
    store->removeFromTree(WindowID(1), 1);
    // Removing the master promotes the stack's first window, 2, and keeps the ratio 0.5.
    EXPECT_EQ(store->state().trees.at(Pane{1, 0}),
              LayoutTree::masterStack({WindowID(2), WindowID(3)}, 0.5));
}

TEST_F(WorkspaceStoreState, RemovingFromASplitTreeIsThePlainRemoval) {
    config.defaultLayoutMode = LayoutMode::masterStack;
    makeStore();
    using Node = LayoutTree::Node;
    // The root's first child is a split: not the main-and-stack shape.
    const LayoutTree tree(Node::split(
        Axis::vertical, 0.5,
        Node::split(Axis::horizontal, 0.3, Node::leaf(WindowID(1)), Node::leaf(WindowID(2))),
        Node::leaf(WindowID(3))));
    SessionSnapshot snapshot;
    snapshot.panes.push_back({1, 0, tree});
    std::vector<AdoptionRecord> records;
    for (std::uint32_t w : {1u, 2u, 3u}) {
        window(w, CGRect(0, 0, 100, 100));
        snapshot.bundleIDs[WindowID(w)] = "a";
        records.push_back({WindowID(w), "a", false, false});
    }
    // The restored tree keeps its shape even though the store is in main-and-stack mode.
    store->restore(snapshot, records);
    store->removeFromTree(WindowID(3), 1);
    LayoutTree expected = tree;
    // The expected result is exactly LayoutTree::remove on the same tree.
    expected.remove(WindowID(3));
    EXPECT_EQ(store->state().trees.at(Pane{1, 0}), expected);
}

TEST_F(WorkspaceStoreState, LoweringTheDesktopCountGathersTheSurplusOnTheLastDesktop) {
    // Main-and-stack appends joining windows to the stack, so the tree's order shows the order in
    // which the windows joined.
    config.defaultLayoutMode = LayoutMode::masterStack;  // keeps insertion order visible
    makeStore();
    // One window on each of desktops 1 … 9, numbered 10 + desktop, and a second on 6.
    for (int d = 1; d <= 9; ++d) {
        store->switchTo(d, std::nullopt);
        // Window 10 + d on desktop d: windows 11 to 19.
        adopt(static_cast<std::uint32_t>(10 + d));
    }
    store->switchTo(6, std::nullopt);
    adopt(30);
    settle();
    Config fewer = config;
    fewer.desktopCount = 4;
    store->apply(fewer);
    settle();
    EXPECT_EQ(store->desktopCount(), 4);
    // The active desktop was 6, past the new count of 4, and is clamped to 4.
    EXPECT_EQ(store->activeDesktop(), 4);
    // The surplus windows of desktops 5 to 9, with window 30 from desktop 6, join desktop 4's
    // window 14.
    EXPECT_EQ(store->windows(4),
              (std::vector<WindowID>{WindowID(14), WindowID(15), WindowID(16), WindowID(17),
                                     WindowID(18), WindowID(19), WindowID(30)}));
    // Desktops 9 down to 5, each desktop's windows ascending, joined the stack in that order.
    EXPECT_EQ(store->state().trees.at(Pane{4, 0}).windows(),
              (std::vector<WindowID>{WindowID(14), WindowID(19), WindowID(18), WindowID(17),
                                     WindowID(16), WindowID(30), WindowID(15)}));
    EXPECT_TRUE(store->windows(5).empty());
}

TEST_F(WorkspaceStoreState, QueriesOnUnmanagedWindowsFindNothing) {
    makeStore();
    // None of these queries finds anything for window 1 before any window is adopted.
    EXPECT_FALSE(store->paneKey(WindowID(1)));
    EXPECT_FALSE(store->desktop(WindowID(1)));
    EXPECT_FALSE(store->zoomed(1));
    EXPECT_TRUE(store->occupiedDesktops().empty());
    EXPECT_TRUE(store->windows(1).empty());
    store->moveToDisplay(WindowID(1), 3, 1);  // names nothing managed: only re-homes
    adopt(5, CGRect(10, 10, 100, 100), true);
    adopt(6);
    EXPECT_EQ(store->occupiedDesktops(), std::set<int>{1});
    // Window 5 floats, so only window 6 counts as tiled on desktop 1.
    EXPECT_EQ(store->tiled(1), std::vector{WindowID(6)});
    EXPECT_EQ(store->floatingFrames(1),
              (std::map<WindowID, CGRect>{{WindowID(5), CGRect(10, 10, 100, 100)}}));
    bridge->window(WindowID(5)).unreadable();
    // Once window 5's frame cannot be read, it is left out of the floating frames.
    EXPECT_TRUE(store->floatingFrames(1).empty());
}

}  // namespace
}  // namespace kelvo
