/*
 * Tests SessionSnapshot, the saved record of panes (desktop, display and layout tree), active
 * desktop, boot time and window bundle IDs. The tests cover how a store produces one, how it is
 * written to and read from JSON, and how a store restores one against the windows alive now. The
 * fixture and support helpers provide the store, adopt, record, the event recorder, splitChain,
 * shape and treeInvariantViolations. Decoding tests require damaged text to be refused as a whole.
 * Very deep trees must round-trip through fileText and fromFileText, while the general decodeText
 * refuses them.
 */
#include <gtest/gtest.h>

#include "Base/JSON/JSONWriter.h"
#include "Support/Base/DecodeText.h"
#include "Support/KelvoCore/StoreFixture.h"
#include "Support/KelvoCore/TreeBuilders.h"
#include "Support/KelvoCore/TreeInvariant.h"

namespace kelvo {
namespace {

using Node = LayoutTree::Node;
using testing::decodeText;

// A vertical split at ratio 0.5 of two leaf windows, which shape prints as (v0.5 a b).
LayoutTree pair(std::uint32_t a, std::uint32_t b) {
    return LayoutTree(
        Node::split(Axis::vertical, 0.5, Node::leaf(WindowID(a)), Node::leaf(WindowID(b))));
}

class Session : public StoreFixture {};

// Desktop 2 is left with an empty tree and window 9 floats, so the snapshot holds one pane and a
// single bundle ID. The JSON writes bundleIDs as a flat array alternating id and string. After
// window 7 returns to desktop 2, both panes appear, desktop 1 first.
TEST_F(Session, SnapshotListsNonEmptyPanesInDesktopThenDisplayOrder) {
    makeStore();
    store->switchTo(2, std::nullopt);
    adopt(7, CGRect(0, 0, 10, 10), false, "org.example.b");
    store->switchTo(1, std::nullopt);
    adopt(5, CGRect(0, 0, 10, 10), false, "org.example.a");
    adopt(9, CGRect(0, 0, 10, 10), true, "org.example.float");
    store->removeFromTree(WindowID(7), 2);  // desktop 2 keeps an empty tree
    const SessionSnapshot snapshot = store->sessionSnapshot(1700000000.5);
    ASSERT_EQ(snapshot.panes.size(), 1u);
    EXPECT_EQ(snapshot.panes[0].desktop, 1);
    EXPECT_EQ(snapshot.bundleIDs,
              (std::map<WindowID, std::string>{{WindowID(5), "org.example.a"}}));
    EXPECT_EQ(JSONWriter::write(encodeJSON(snapshot)),
              R"({"activeDesktop":1,"bootTime":1700000000.5,"bundleIDs":[5,"org.example.a"],)"
              R"("panes":[{"desktop":1,"display":0,"tree":{"root":{"leaf":{"_0":{"raw":5}}}}}]})");

    store->insertIntoTree(WindowID(7), 2, std::nullopt);
    const SessionSnapshot both = store->sessionSnapshot(1);
    ASSERT_EQ(both.panes.size(), 2u);
    EXPECT_EQ(both.panes[0].desktop, 1);
    EXPECT_EQ(both.panes[1].desktop, 2);
    EXPECT_NE(JSONWriter::write(encodeJSON(both))
                  .find(R"("bundleIDs":[5,"org.example.a",7,"org.example.b"])"),
              std::string::npos);
}

// Includes a pane with an empty tree and a bundle ID containing a slash. Decoding the written text
// must give back an equal snapshot.
TEST_F(Session, SnapshotRoundTripsThroughItsJSON) {
    SessionSnapshot snapshot;
    snapshot.bootTime = 12.25;
    snapshot.activeDesktop = 3;
    snapshot.panes = {{1, 4, pair(5, 7)}, {3, 4, LayoutTree()}};
    snapshot.bundleIDs = {{WindowID(5), "a/b"}, {WindowID(7), "c"}};
    const std::string text = JSONWriter::write(encodeJSON(snapshot));
    EXPECT_EQ(decodeText<SessionSnapshot>(text), snapshot);
}

// Each entry breaks the snapshot differently. Cases include empty or non-object text, each of the
// four keys missing, an odd-length bundleIDs array, a string or negative id, a number where a
// bundle string belongs, a pane without display or tree, a string boot time, and a leaf without
// its window. Each must throw DecodingError.
TEST_F(Session, DamagedFilesAreRefusedWhole) {
    const char* const damaged[] = {
        "",
        "{",
        "[]",
        R"({"activeDesktop":1,"panes":[],"bundleIDs":[]})",
        R"({"bootTime":1,"panes":[],"bundleIDs":[]})",
        R"({"bootTime":1,"activeDesktop":1,"bundleIDs":[]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[],"bundleIDs":[5]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[],"bundleIDs":["5","a"]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[],"bundleIDs":[-5,"a"]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[],"bundleIDs":[5,6]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[{"desktop":1,"tree":{}}],"bundleIDs":[]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[{"desktop":1,"display":1}],"bundleIDs":[]})",
        R"({"bootTime":"1","activeDesktop":1,"panes":[],"bundleIDs":[]})",
        R"({"bootTime":1,"activeDesktop":1,"panes":[{"desktop":1,"display":1,"tree":{"root":{"leaf":{}}}}],"bundleIDs":[]})",
    };
    for (const char* text : damaged) {
        EXPECT_THROW(decodeText<SessionSnapshot>(text), DecodingError) << text;
    }
    // Keys in a different order and an unknown extra key are still accepted.
    const auto ok = decodeText<SessionSnapshot>(
        R"({"bundleIDs":[],"panes":[],"activeDesktop":2,"bootTime":5,"extra":true})");
    EXPECT_EQ(ok.activeDesktop, 2);
}

TEST_F(Session, RestorePutsLiveWindowsBackAndDropsTheRest) {
    makeStore();
    SessionSnapshot snapshot;
    snapshot.panes = {
        {2, 0, pair(5, 6)},
        {12, 0, LayoutTree(Node::leaf(WindowID(8)))},  // beyond the desktop count
        {1, 0, pair(7, 9)},
    };
    snapshot.bundleIDs = {{WindowID(5), "a"},
                          {WindowID(6), "b"},
                          {WindowID(7), "c"},
                          {WindowID(8), "d"},
                          {WindowID(9), "e"}};
    // 6 now belongs to another application, 9 floats, 5 and 7 live on.
    const std::vector<AdoptionRecord> live = {record(5, "a"), record(6, "other"), record(7, "c"),
                                              record(8, "d"), record(9, "e", true)};
    // Window 6 is now another application's, 8 lies on desktop 12 past the store's desktops, and 9
    // is floating. Only 5 and 7 come back. Desktop 2's pair collapses to the single leaf 5, and
    // one onRestoredSession event is recorded with argument 2.
    const std::set<WindowID> restored = store->restore(snapshot, live);
    EXPECT_EQ(restored, (std::set{WindowID(5), WindowID(7)}));
    EXPECT_EQ(recorder.of("onRestoredSession"), std::vector<std::string>{"onRestoredSession(2)"});
    EXPECT_EQ(store->desktop(WindowID(5)), 2);
    EXPECT_EQ(store->desktop(WindowID(7)), 1);
    EXPECT_FALSE(store->desktop(WindowID(8)));
    EXPECT_EQ(store->state().trees.at(Pane{2, 0}), LayoutTree(Node::leaf(WindowID(5))));
    // Without displays nothing is recorded as a display home.
    EXPECT_TRUE(store->state()
                    .windowsWhere([](const WindowState& w) { return w.displayHome.has_value(); })
                    .empty());
}

TEST_F(Session, AWindowOfADisplayUnpluggedMeanwhileKeepsItsDesktopOnTheManagedDisplay) {
    makeStore();
    // Two displays, 4 and 6. The pane saved on display 6 keeps it as the display home, while the
    // pane from the absent display 9 gets home 4 and keeps desktop 2.
    store->displaysChanged(
        {Display(4, CGRect(0, 0, 1000, 800)), Display(6, CGRect(1000, 0, 800, 600))});
    SessionSnapshot snapshot;
    snapshot.panes = {{2, 6, LayoutTree(Node::leaf(WindowID(5)))},
                      {2, 9, LayoutTree(Node::leaf(WindowID(7)))}};
    snapshot.bundleIDs = {{WindowID(5), "a"}, {WindowID(7), "a"}};
    EXPECT_EQ(store->restore(snapshot, {record(5, "a"), record(7, "a")}),
              (std::set{WindowID(5), WindowID(7)}));
    EXPECT_EQ(store->state().windows.at(WindowID(5)).displayHome, 6u);
    EXPECT_EQ(store->state().windows.at(WindowID(7)).displayHome, 4u);
    EXPECT_EQ(store->desktop(WindowID(7)), 2);
}

TEST_F(Session, AWindowSavedTwiceIsRestoredOnce) {
    makeStore();
    SessionSnapshot snapshot;
    // Twice in one tree, and again in a later pane.
    snapshot.panes = {{1, 0,
                       LayoutTree(Node::split(Axis::vertical, 0.5, pair(5, 6).root.value(),
                                              Node::leaf(WindowID(5))))},
                      {2, 0, pair(5, 7)}};
    snapshot.bundleIDs = {{WindowID(5), "a"}, {WindowID(6), "a"}, {WindowID(7), "a"}};
    const auto restored =
        store->restore(snapshot, {record(5, "a"), record(6, "a"), record(7, "a")});
    EXPECT_EQ(restored, (std::set{WindowID(5), WindowID(6), WindowID(7)}));
    EXPECT_EQ(store->state().trees.at(Pane{1, 0}), pair(5, 6));
    EXPECT_EQ(store->state().trees.at(Pane{2, 0}), LayoutTree(Node::leaf(WindowID(7))));
    EXPECT_EQ(store->desktop(WindowID(5)), 1);
}

TEST_F(Session, AFileOfOneLongChainReadsBackEqual) {
    // Some 40,000 levels of nesting: far past what a recursive writer or reader survives.
    constexpr std::uint32_t windows = 20000;
    SessionSnapshot snapshot;
    snapshot.bootTime = 7;
    snapshot.panes = {{1, 4, splitChain(1, windows)}};
    for (std::uint32_t w = 1; w <= windows; ++w)
        snapshot.bundleIDs[WindowID(w)] = "org.example.app";
    const std::string text = snapshot.fileText();
    EXPECT_EQ(text.rfind(R"({"bootTime":7,"activeDesktop":1,"panes":[{"desktop":1,)", 0), 0u);
    EXPECT_EQ(SessionSnapshot::fromFileText(text), snapshot);
    // Other documents keep their nesting guard.
    EXPECT_THROW(decodeText<SessionSnapshot>(text), DecodingError);
}

TEST_F(Session, ADamagedDeepFileFailsWithThePathOfTheFault) {
    // One split level whose second child nests the next. Repeated 600 times, it ends in a leaf
    // whose raw id is a string, closed by 1200 braces: two per level.
    const std::string deep = R"({"split":{"axis":{"vertical":{}},"ratio":0.5,"first":)"
                             R"({"leaf":{"_0":{"raw":1}}},"second":)";
    std::string tree;
    for (int i = 0; i < 600; ++i)
        tree += deep;
    tree += R"({"leaf":{"_0":{"raw":"x"}}})" + std::string(1200, '}');
    const std::string text = R"({"bootTime":1,"activeDesktop":1,"bundleIDs":[],)"
                             R"("panes":[{"desktop":1,"display":0,"tree":{"root":)" +
                             tree + "}}]}";
    try {
        SessionSnapshot::fromFileText(text);
        FAIL() << "decoded";
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
        const auto& path = error.codingPath();
        // Worked count: 4 path steps (panes, Index 0, tree, root), plus split and second for each
        // of the 600 levels, plus leaf, _0 and raw at the fault. That is 4 + 1200 + 3 = 1207.
        ASSERT_EQ(path.size(), 4u + 600 * 2 + 3);
        EXPECT_EQ(
            std::vector(path.begin(), path.begin() + 6),
            (std::vector<std::string>{"panes", "Index 0", "tree", "root", "split", "second"}));
        EXPECT_EQ(std::vector(path.end() - 4, path.end()),
                  (std::vector<std::string>{"second", "leaf", "_0", "raw"}));
    }
}

TEST_F(Session, TwoSavedPanesOfOnePaneKeepEveryWindowInATree) {
    makeStore();
    SessionSnapshot snapshot;
    // Both saved panes map to Pane{1, 0}. Restoring joins the second tree beside the first instead
    // of dropping it, and all four windows end in one valid tree.
    snapshot.panes = {{1, 0, pair(5, 6)}, {1, 0, pair(7, 8)}};
    snapshot.bundleIDs = {
        {WindowID(5), "a"}, {WindowID(6), "a"}, {WindowID(7), "a"}, {WindowID(8), "a"}};
    const auto live = {record(5, "a"), record(6, "a"), record(7, "a"), record(8, "a")};
    EXPECT_EQ(store->restore(snapshot, live).size(), 4u);
    EXPECT_EQ(shape(*store, Pane{1, 0}), "(v0.5 (v0.5 5 6) (v0.5 7 8))");
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
}

TEST_F(Session, EveryDisplaysPaneComesToTheOneDisplayWhenNoneIsKnown) {
    makeStore();
    SessionSnapshot snapshot;
    // The store knows no displays, so panes saved for displays 4 and 9 on desktop 2 both land in
    // Pane{2, 0}, joined into one tree.
    snapshot.panes = {{2, 4, pair(5, 6)}, {2, 9, LayoutTree(Node::leaf(WindowID(7)))}};
    snapshot.bundleIDs = {{WindowID(5), "a"}, {WindowID(6), "a"}, {WindowID(7), "a"}};
    EXPECT_EQ(store->restore(snapshot, {record(5, "a"), record(6, "a"), record(7, "a")}).size(),
              3u);
    EXPECT_EQ(shape(*store, Pane{2, 0}), "(v0.5 (v0.5 5 6) 7)");
    EXPECT_EQ(treeInvariantViolations(*store), std::vector<std::string>{});
}

TEST_F(Session, ManyGoneWindowsLeaveTheLiveOnesInTheirPlaces) {
    makeStore();
    constexpr std::uint32_t saved = 20000;
    SessionSnapshot snapshot;
    // Of 20,000 saved windows only 3, 10000 and 20000 are live. The chain shrinks around them,
    // keeping their saved order.
    snapshot.panes = {{1, 0, splitChain(1, saved)}};
    for (std::uint32_t w = 1; w <= saved; ++w)
        snapshot.bundleIDs[WindowID(w)] = "a";
    const auto live = {record(3, "a"), record(10000, "a"), record(saved, "a")};
    EXPECT_EQ(store->restore(snapshot, live).size(), 3u);
    EXPECT_EQ(shape(*store, Pane{1, 0}), "(v0.5 3 (v0.5 10000 20000))");
}

TEST_F(Session, NoSnapshotRestoresNothing) {
    makeStore();
    // Neither a missing snapshot nor an empty one restores a window or records an
    // onRestoredSession event.
    EXPECT_TRUE(store->restore(std::nullopt, {record(1, "a")}).empty());
    SessionSnapshot empty;
    EXPECT_TRUE(store->restore(empty, {record(1, "a")}).empty());
    EXPECT_TRUE(recorder.of("onRestoredSession").empty());
}

}  // namespace
}  // namespace kelvo
