/*
 * Builds the shapes of a layout tree and answers questions about them: grids, main-and-stack
 * layouts, reordering, and which windows fall below their minimum size. The grid picks a row count
 * by scoring the aspect ratios of the cells, deals the windows into rows, and nests binary splits
 * through balancedSplit. The main-and-stack functions keep the root as a split whose first child
 * is the main window and whose second child is the stack. Each new stack window gets ratio
 * count/(count+1), so the stack stays evenly divided. windowsToFloat repeatedly removes the window
 * with the largest shortfall from a copy of the tree and measures again.
 */
#include <algorithm>
#include <cmath>

#include "KelvoCore/Layout/LayoutTree.h"
#include "KelvoCore/Layout/NodeIndex.h"

namespace kelvo {

using Node = LayoutTree::Node;

namespace {

/// How far a window's rectangle falls short of its minimum, beyond the tolerance.
struct Shortfall {
    bool width = false;
    bool height = false;

    // The tolerance lets a window miss its minimum by that much: with minimum width 500 and
    // tolerance 1, a width of 499.5 is not short.
    Shortfall(const CGRect& rect, const CGSize& minimum, double tolerance)
        : width(rect.width() < minimum.width - tolerance),
          height(rect.height() < minimum.height - tolerance) {}

    bool any() const { return width || height; }
    /// The larger of the minimum dimensions that fall short: how much the window demands.
    double size(const CGSize& minimum) const {
        // Only the short dimensions count: a minimum of 500×300 against a 400×350 rect is short in
        // width alone, so the size is 500.
        return std::max({width ? minimum.width : 0.0, height ? minimum.height : 0.0, 0.0});
    }
};

/// The unsatisfied window with the greatest demand among those that may go; the smaller window on
/// equal demands.
std::optional<WindowID> largestShortfall(const LayoutTree& tree,
                                         const LayoutTree::Minimums& minimums, const CGRect& pane,
                                         double tolerance,
                                         const std::function<bool(WindowID)>& eligible) {
    // The rects are measured for this tree, so after a window is removed the remaining windows are
    // judged again in their enlarged places.
    const LayoutTree::Rects rects = tree.rects(pane, minimums);
    std::optional<WindowID> chosen;
    double chosenSize = 0;
    for (const auto& [id, minimum] : minimums) {  // ascending, so a tie keeps the smaller
        if (eligible && !eligible(id)) continue;
        const auto rect = rects.find(id);
        if (rect == rects.end()) continue;
        const Shortfall shortfall(rect->second, minimum, tolerance);
        if (!shortfall.any()) continue;
        const double size = shortfall.size(minimum);
        // The strict comparison keeps the earlier window on equal sizes; the loop visits ids in
        // ascending order, so that is the smaller id.
        if (!chosen || size > chosenSize) {
            chosen = id;
            chosenSize = size;
        }
    }
    return chosen;
}

/// Row i of n windows in r rows holds n / r windows, one more while i < n mod r.
std::size_t rowLength(std::size_t row, std::size_t count, std::size_t rows) {
    // For 5 windows in 2 rows, row 0 holds 3 and row 1 holds 2.
    return count / rows + (row < count % rows ? 1 : 0);
}

/// The mean |ln(cell aspect)| over all windows when they fill `rows` equally high rows. The
/// rows hold only two lengths (the upper `count % rows` one window more), so each length's
/// rows are weighed together: the cost of a row count takes constant time, and trying every
/// row count stays linear in the windows.
double gridCost(std::size_t count, std::size_t rows, double width, double height) {
    // Cell width is width divided by the row's length, and the cost of a row is zero when that
    // equals the cell height. Example, 5 windows in a 1200×800 pane with 2 rows: cells 400 high;
    // the row of 3 has cells 400 wide, cost 0; the row of 2 has cells 600 wide, 2×ln 1.5 ≈ 0.81;
    // the mean is about 0.16. With 1 row the cost is |ln 0.3| ≈ 1.20, and with 3 rows it is about
    // 0.95.
    const double cellHeight = height / static_cast<double>(rows);
    const auto rowsCost = [&](std::size_t rowCount, std::size_t length) {
        if (rowCount == 0) return 0.0;
        const double windows = static_cast<double>(length);
        return static_cast<double>(rowCount) * windows *
               std::abs(std::log((width / windows) / cellHeight));
    };
    const std::size_t longer = count % rows;
    const std::size_t shorter = count / rows;
    return (rowsCost(longer, shorter + 1) + rowsCost(rows - longer, shorter)) /
           static_cast<double>(count);
}

/// The smallest r with r × r ≥ n: ⌈√n⌉ without rounding trouble.
std::size_t ceilSquareRoot(std::size_t count) {
    // The floating-point root only seeds the search; the two loops correct it in either direction.
    // For 10, sqrt gives 3, 9 < 10 raises it to 4, and 4 is kept.
    std::size_t root = static_cast<std::size_t>(std::sqrt(static_cast<double>(count)));
    while (root * root < count)
        ++root;
    while (root > 1 && (root - 1) * (root - 1) >= count)
        --root;
    return root;
}

/// Adds a window at the end of a stack that holds `count` windows: every window of the stack
/// keeps the same height.
Node growStack(Node stack, std::size_t count, Axis axis, WindowID window) {
    // With 2 windows in the stack the new window gets ratio 2/3 for the old part, so each of the 3
    // takes a third.
    const double ratio = static_cast<double>(count) / static_cast<double>(count + 1);
    return Node::split(axis, ratio, std::move(stack), Node::leaf(window));
}

}  // namespace

std::set<WindowID> LayoutTree::unsatisfiedMinimums(const Minimums& minimums, const CGRect& pane,
                                                   double tolerance) const {
    std::set<WindowID> unsatisfied;
    const Rects all = rects(pane, minimums);
    for (const auto& [id, minimum] : minimums) {
        const auto rect = all.find(id);
        if (rect != all.end() && Shortfall(rect->second, minimum, tolerance).any())
            unsatisfied.insert(id);
    }
    return unsatisfied;
}

std::vector<WindowID> LayoutTree::windowsToFloat(
    const Minimums& minimums, const CGRect& pane, double tolerance,
    const std::function<bool(WindowID)>& eligible) const {
    // Works on copies, so the caller's tree and minimums are untouched.
    LayoutTree tree = *this;
    Minimums remaining = minimums;
    std::vector<WindowID> chosen;
    while (!tree.isEmpty()) {
        const auto next = largestShortfall(tree, remaining, pane, tolerance, eligible);
        // Stops when no eligible window is still short, even if others remain short; the order of
        // the result is the order of removal.
        if (!next) break;
        chosen.push_back(*next);
        tree.remove(*next);
        remaining.erase(*next);
    }
    return chosen;
}

LayoutTree LayoutTree::grid(const std::vector<WindowID>& windows, std::optional<CGRect> pane) {
    if (windows.empty()) return LayoutTree();
    if (windows.size() == 1) return LayoutTree(Node::leaf(windows.front()));
    const std::size_t count = windows.size();
    // Without a pane the grid is as square as the count allows, ⌈√n⌉ rows. Rows never outnumber
    // windows, so every row holds at least one.
    const std::size_t rows =
        pane ? static_cast<std::size_t>(gridRowCount(static_cast<int>(count), *pane))
             : ceilSquareRoot(count);
    std::vector<std::span<const WindowID>> dealt;
    for (std::size_t row = 0, start = 0; row < rows; ++row) {
        const std::size_t length = rowLength(row, count, rows);
        dealt.push_back(std::span(windows).subspan(start, length));
        start += length;
    }
    // Rows are split by how many windows each group holds: rows of 3 and 2 split at 3/5. Windows
    // within a row weigh 1 each, so a row of 3 splits at 1/3 and then 1/2.
    return LayoutTree(balancedSplit(
        rows, Axis::horizontal, [&](std::size_t row) { return std::int64_t(dealt[row].size()); },
        [&](std::size_t row) {
            const auto line = dealt[row];
            return balancedSplit(
                line.size(), Axis::vertical, [](std::size_t) { return std::int64_t{1}; },
                [&](std::size_t i) { return Node::leaf(line[i]); });
        }));
}

int LayoutTree::gridRowCount(int count, const CGRect& pane) {
    // A pane with no positive width or height, including NaN sides, falls back to one row.
    if (count <= 1 || !(pane.width() > 0) || !(pane.height() > 0)) return 1;
    const auto n = static_cast<std::size_t>(count);
    std::size_t best = 1;
    double bestCost = gridCost(n, 1, pane.width(), pane.height());
    for (std::size_t rows = 2; rows <= n; ++rows) {
        const double cost = gridCost(n, rows, pane.width(), pane.height());
        // Strict improvement only, so on equal cost the fewer rows win.
        if (cost < bestCost) {
            best = rows;
            bestCost = cost;
        }
    }
    return static_cast<int>(best);
}

Node LayoutTree::balancedSplit(std::size_t count, Axis axis,
                               const std::function<std::int64_t(std::size_t)>& weight,
                               const std::function<Node(std::size_t)>& leaf) {
    // Halving keeps the depth near log2(count), so plain recursion is safe here.
    const auto build = [&](const auto& self, std::size_t begin, std::size_t end) -> Node {
        // Callers must pass count ≥ 1 and positive total weights; each split's ratio is the first
        // half's share of the weight.
        if (end - begin == 1) return leaf(begin);
        const std::size_t middle = begin + (end - begin) / 2;
        std::int64_t firstWeight = 0, totalWeight = 0;
        for (std::size_t i = begin; i < end; ++i) {
            totalWeight += weight(i);
            if (i < middle) firstWeight += weight(i);
        }
        const double ratio = static_cast<double>(firstWeight) / static_cast<double>(totalWeight);
        return Node::split(axis, ratio, self(self, begin, middle), self(self, middle, end));
    };
    return build(build, 0, count);
}

LayoutTree LayoutTree::masterStack(const std::vector<WindowID>& windows, double masterRatio) {
    if (windows.empty()) return LayoutTree();
    if (windows.size() == 1) return LayoutTree(Node::leaf(windows.front()));
    // The stack runs across the opposite axis of the main split, and its windows are chained in
    // input order after the first.
    const Axis stackAxis = flipped(Axis::vertical);
    Node stack = Node::leaf(windows[1]);
    for (std::size_t i = 2; i < windows.size(); ++i)
        stack = growStack(std::move(stack), i - 1, stackAxis, windows[i]);
    return LayoutTree(Node::split(Axis::vertical, clampedPaneFraction(masterRatio),
                                  Node::leaf(windows.front()), std::move(stack)));
}

void LayoutTree::insertIntoStack(WindowID window, double masterRatio) {
    if (!root) {
        root = Node::leaf(window);
    } else if (auto only = root->window()) {
        root = Node::split(Axis::vertical, clampedPaneFraction(masterRatio), Node::leaf(*only),
                           Node::leaf(window));
    } else {
        // The root's axis and ratio are kept; only the second child grows, with the ratio taken
        // from the windows already counted in it.
        const Axis axis = *root->axis();
        const Node& stack = *root->second();
        root = Node::split(axis, *root->ratio(), *root->first(),
                           growStack(stack, collect(stack).size(), flipped(axis), window));
    }
}

void LayoutTree::promoteToMaster(WindowID window) {
    const std::vector<WindowID> leaves = windows();
    // A window not in the tree leaves it unchanged.
    if (std::ranges::find(leaves, window) == leaves.end()) return;
    std::vector<WindowID> order{window};
    // A leaf root skips this and returns below, because its only window is then the one asked for.
    if (!root->isLeaf() && !root->first()->isLeaf()) {
        // Not in main-and-stack shape: start one.
        std::ranges::copy_if(leaves, std::back_inserter(order),
                             [&](WindowID w) { return w != window; });
        *this = masterStack(order, defaultMasterRatio);
        return;
    }
    const WindowID current = *master();
    if (current == window) return;
    // The new main window comes first and the old one second, with the rest in their current leaf
    // order; the tree's shape and ratios are kept.
    order.push_back(current);
    std::ranges::copy_if(leaves, std::back_inserter(order),
                         [&](WindowID w) { return w != window && w != current; });
    std::span<const WindowID> ids(order);
    root = relabel(*root, ids);
}

void LayoutTree::reorder(const std::vector<WindowID>& order) {
    if (!root) return;
    const std::vector<WindowID> leaves = windows();
    // Both the length and the set must match, so duplicates are rejected: leaves {1,2,3} with
    // order {1,1,2} fail the set test.
    if (order.size() != leaves.size() ||
        std::set(order.begin(), order.end()) != std::set(leaves.begin(), leaves.end()))
        return;
    std::span<const WindowID> ids(order);
    root = relabel(*root, ids);
}

std::optional<WindowID> LayoutTree::master() const {
    if (!root) return std::nullopt;
    if (auto only = root->window()) return only;
    // Null when the first child is itself a split, that is, when the tree is not in main-and-stack
    // shape.
    return root->first()->window();
}

std::optional<double> LayoutTree::masterRatio() const {
    return root ? root->ratio() : std::nullopt;
}

}  // namespace kelvo
