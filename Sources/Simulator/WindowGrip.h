#pragma once

#include <optional>

#include "Base/Foundation/CGGeometry.h"
#include "Simulator/DesktopValues.h"

namespace sim {

/// What a person's press holds of an application window until the button comes up, as the
/// window server takes it: the title bar, and the window is carried along with the pointer; or
/// an edge or a corner, which follows the pointer while the opposite edges stay.
class WindowGrip {
  public:
    /// How far in from a window's edges a press takes the edge rather than what lies beneath.
    static constexpr double edgeWidth = 4;

    /// The window as a press finds it.
    struct Pressed {
        WindowNumber number = 0;
        CGRect frame;
        /// It shows a title bar of this height along its top (0: none).
        double titleBar = 0;
        /// Its size can be changed.
        bool resizable = false;
    };

    /// What a press at `point` takes of the window: an edge (of a resizable window), else the
    /// title bar; none for a press on anything else (its content). The title bar's buttons are
    /// the caller's to tell apart first.
    static std::optional<WindowGrip> take(const Pressed& window, CGPoint point);

    WindowNumber window() const { return window_; }
    /// Whether it holds the title bar rather than an edge.
    bool carries() const;
    /// The window's frame with the pointer at `pointer`: carried by as much as the pointer
    /// moved since the press, or with the held edges moved as much, its size kept within
    /// `least` and `most` (a zero side of `most`: no bound) with the opposite edges staying.
    CGRect frameAt(CGPoint pointer, CGSize least, CGSize most) const;

  private:
    struct Edges {
        bool left = false;
        bool right = false;
        bool top = false;
        bool bottom = false;
    };

    WindowGrip(WindowNumber window, Edges edges, CGPoint start, CGRect startFrame)
        : window_(window), edges_(edges), start_(start), startFrame_(startFrame) {}

    WindowNumber window_;
    Edges edges_;
    CGPoint start_;
    CGRect startFrame_;
};

}  // namespace sim
