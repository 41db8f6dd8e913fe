/*
 * Decides what a press on a window holds, either its title bar (carry) or its edges (resize), and
 * computes the window's frame for a later pointer position from the press point and the frame at
 * the press. `take` makes the grip and `frameAt` is asked on each move.
 */
#include "Simulator/WindowGrip.h"

#include <algorithm>
#include <limits>

namespace sim {

namespace {

/// A side between its least and its most (0: unbounded); the least wins when they cross.
double bounded(double side, double least, double most) {
    // For example, a side of 50 with least 68 and most 0 has no upper bound and comes out 68. With
    // least 100 and most 80, the least wins and it comes out 100.
    const double upper = most > 0 ? most : std::numeric_limits<double>::infinity();
    return std::max(std::min(side, upper), least);
}

}  // namespace

std::optional<WindowGrip> WindowGrip::take(const Pressed& window, CGPoint point) {
    const CGRect frame = window.frame.standardized();
    if (!frame.contains(point)) return std::nullopt;
    Edges edges;
    if (window.resizable) {
        // A press within 4 points of two edges takes both, a corner. A window narrower than 8
        // points takes both left and right.
        edges.left = point.x < frame.minX() + edgeWidth;
        edges.right = point.x >= frame.maxX() - edgeWidth;
        edges.top = point.y < frame.minY() + edgeWidth;
        edges.bottom = point.y >= frame.maxY() - edgeWidth;
    }
    const bool onEdge = edges.left || edges.right || edges.top || edges.bottom;
    // Edges are checked first, so a press in the title bar's top 4 points resizes. A window that
    // is not resizable can only be carried.
    const bool inTitleBar = point.y < frame.minY() + window.titleBar;
    if (!onEdge && !inTitleBar) return std::nullopt;
    return WindowGrip(window.number, edges, point, frame);
}

bool WindowGrip::carries() const {
    return !(edges_.left || edges_.right || edges_.top || edges_.bottom);
}

CGRect WindowGrip::frameAt(CGPoint pointer, CGSize least, CGSize most) const {
    const double dx = pointer.x - start_.x;
    const double dy = pointer.y - start_.y;
    if (carries()) return startFrame_.offsetBy(dx, dy);
    const double left = startFrame_.minX() + (edges_.left ? dx : 0);
    const double right = startFrame_.maxX() + (edges_.right ? dx : 0);
    const double top = startFrame_.minY() + (edges_.top ? dy : 0);
    const double bottom = startFrame_.maxY() + (edges_.bottom ? dy : 0);
    // For example, with a start frame from x 100 to 400, holding the left edge and moving it +250
    // gives a width of 50. That is raised to 68, so x = 400 − 68 = 332 and the right edge stays at
    // 400.
    const double width = bounded(right - left, least.width, most.width);
    const double height = bounded(bottom - top, least.height, most.height);
    // The edge held moves; the one opposite it stays where it was.
    return CGRect(edges_.left ? right - width : left, edges_.top ? bottom - height : top, width,
                  height);
}

}  // namespace sim
