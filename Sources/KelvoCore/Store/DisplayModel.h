#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Base/Foundation/CGGeometry.h"
#include "KelvoCore/Geometry/Display.h"

namespace kelvo {

/// What the workspace store knows of the displays: which are attached, the rectangle the
/// managed display's panes fill, the desktop each display shows, which display the person is
/// on and where windows are parked. Which display a window lives on stays in the window's own
/// record; this part answers which displays there are to live on.
class DisplayModel {
  public:
    /// Enough of a window's title bar on a display for a person to take hold of it.
    static constexpr CGFloat reachableExtent = 40;

    /// The pointer in window-frame coordinates, or none.
    using PointerQuery = std::function<std::optional<CGPoint>()>;

    DisplayModel(const CGRect& screen, PointerQuery pointer);

    const CGRect& screen() const { return screen_; }
    const std::vector<Display>& displays() const { return displays_; }

    /// Takes a new list of displays and returns those that went, as they were. A display that
    /// went no longer shows a desktop, and the record of the focused window's display forgets it.
    std::vector<Display> change(const std::vector<Display>& displays);
    /// True when the rectangle differs from the current screen (and was taken).
    bool changeScreen(const CGRect& screen);

    /// The display that holds `screen`; a window without a display of its own lives there.
    std::uint32_t managedDisplayID() const;
    /// The managed display's rectangle is the screen, not its own frame; an id that is not
    /// attached gives the screen too.
    CGRect bounds(std::uint32_t display) const;
    /// With two or more displays, the one under the pointer.
    std::optional<std::uint32_t> pointerDisplay() const;
    /// The pointer's display, else the focused window's, else the managed one.
    std::uint32_t focusedDisplay() const;
    const std::optional<std::uint32_t>& focusedWindowDisplay() const {
        return focusedWindowDisplay_;
    }
    void setFocusedWindowDisplay(std::optional<std::uint32_t> display);
    bool isAttached(std::uint32_t display) const;
    /// The attached display that holds the rectangle: largest overlap, ties to the lower id.
    std::optional<std::uint32_t> holding(const CGRect& rect) const;
    /// Overlaps an attached display (or, with none attached, the screen) with positive area.
    bool liesOnADisplay(const CGRect& rect) const;
    /// Some attached display (or the screen) holds `reachableExtent` of the rectangle in both
    /// directions, or all of it where it is smaller.
    bool isWithinReach(const CGRect& rect) const;
    /// The displays a layout fills, with the managed display's frame replaced by the screen.
    std::vector<Display> layoutDisplays() const;

    /// The desktop the display shows; 1 for a display that has shown none yet.
    int activeDesktop(std::uint32_t display) const;
    /// The desktop shown on the focused display.
    int activeDesktop() const { return activeDesktop(focusedDisplay()); }
    void show(int desktop, std::uint32_t display);
    /// The displays that showed a desktop beyond the count, each now showing the last one.
    std::vector<std::uint32_t> showNoDesktopBeyond(int count);

    /// With two or more displays, the right-most one (then the lowest, then the greater id).
    std::optional<Display> parkingDisplay() const;
    /// One point inside the bottom-right corner of the parking display, or of the screen.
    CGPoint parkingCorner() const;

  private:
    CGRect screen_;
    std::vector<Display> displays_;
    /// A display without an entry shows desktop 1.
    std::map<std::uint32_t, int> shownDesktops_;
    std::optional<std::uint32_t> focusedWindowDisplay_;
    PointerQuery pointer_;
};

}  // namespace kelvo
