/*
 * Tracks the attached displays, the screen rectangle this model manages, the desktop each display
 * shows, and the display of the focused window. The managed display is the one holding the screen
 * rectangle, and its frame is always reported as that rectangle. Focus is judged by the pointer
 * first, then the focused window's display, then the managed display. change must be told of each
 * new list of displays, so that per-display state of removed displays is dropped.
 */
#include "KelvoCore/Store/DisplayModel.h"

#include <algorithm>

namespace kelvo {

DisplayModel::DisplayModel(const CGRect& screen, PointerQuery pointer)
    : screen_(screen), pointer_(std::move(pointer)) {}

// Displays are matched by id, so one that only moved stays and keeps its shown desktop.
std::vector<Display> DisplayModel::change(const std::vector<Display>& displays) {
    std::vector<Display> gone;
    for (const Display& d : displays_) {
        const bool stays = std::any_of(displays.begin(), displays.end(),
                                       [&](const Display& e) { return e.id == d.id; });
        if (!stays) gone.push_back(d);
    }
    displays_ = displays;
    for (const Display& d : gone) {
        shownDesktops_.erase(d.id);
        if (focusedWindowDisplay_ == d.id) focusedWindowDisplay_.reset();
    }
    return gone;
}

bool DisplayModel::changeScreen(const CGRect& screen) {
    if (screen == screen_) return false;
    screen_ = screen;
    return true;
}

std::uint32_t DisplayModel::managedDisplayID() const {
    // 0 stands for "no display" when the list is empty; a single display is managed even if it
    // does not hold the screen.
    if (displays_.empty()) return 0;
    if (displays_.size() == 1) return displays_.front().id;
    return holding(screen_).value_or(displays_.front().id);
}

CGRect DisplayModel::bounds(std::uint32_t display) const {
    // The managed display, and any id not attached, get the screen rectangle rather than a frame
    // from the list.
    if (display == managedDisplayID()) return screen_;
    for (const Display& d : displays_) {
        if (d.id == display) return d.frame;
    }
    return screen_;
}

std::optional<std::uint32_t> DisplayModel::pointerDisplay() const {
    // With fewer than two displays the pointer cannot decide anything, so it is not queried.
    if (displays_.size() < 2 || !pointer_) return std::nullopt;
    const auto point = pointer_();
    if (!point) return std::nullopt;
    for (const Display& d : displays_) {
        if (d.frame.contains(*point)) return d.id;
    }
    return std::nullopt;
}

std::uint32_t DisplayModel::focusedDisplay() const {
    if (auto pointer = pointerDisplay()) return *pointer;
    if (focusedWindowDisplay_) return *focusedWindowDisplay_;
    return managedDisplayID();
}

void DisplayModel::setFocusedWindowDisplay(std::optional<std::uint32_t> display) {
    focusedWindowDisplay_ = display;
}

bool DisplayModel::isAttached(std::uint32_t display) const {
    return std::any_of(displays_.begin(), displays_.end(),
                       [display](const Display& d) { return d.id == display; });
}

std::optional<std::uint32_t> DisplayModel::holding(const CGRect& rect) const {
    // Delegates to the free function kelvo::holding over the current displays.
    if (auto holder = kelvo::holding(displays_, rect)) return holder->id;
    return std::nullopt;
}

bool DisplayModel::liesOnADisplay(const CGRect& rect) const {
    // Without a display list, the rect must overlap the screen with positive area; touching along
    // an edge is not enough.
    if (displays_.empty()) {
        const CGRect overlap = rect.intersection(screen_);
        return !overlap.isNull() && overlap.width() > 0 && overlap.height() > 0;
    }
    return holding(rect).has_value();
}

bool DisplayModel::isWithinReach(const CGRect& rect) const {
    // The overlap needed in each dimension is the smaller of the rect's size and reachableExtent,
    // so a rect smaller than the extent must lie entirely within one area.
    const CGFloat wide = std::min(rect.width(), reachableExtent);
    const CGFloat high = std::min(rect.height(), reachableExtent);
    const auto holds = [&](const CGRect& area) {
        const CGRect shared = area.intersection(rect);
        return !shared.isNull() && shared.width() >= wide && shared.height() >= high;
    };
    if (displays_.empty()) return holds(screen_);
    return std::any_of(displays_.begin(), displays_.end(),
                       [&](const Display& d) { return holds(d.frame); });
}

std::vector<Display> DisplayModel::layoutDisplays() const {
    const std::uint32_t managed = managedDisplayID();
    // Without displays, one display is made with the managed id, which is then 0, and the screen
    // rectangle.
    if (displays_.empty()) return {Display(managed, screen_)};
    std::vector<Display> displays = displays_;
    for (Display& d : displays) {
        if (d.id == managed) d.frame = screen_;
    }
    return displays;
}

int DisplayModel::activeDesktop(std::uint32_t display) const {
    auto it = shownDesktops_.find(display);
    // A display that was never shown a desktop counts as showing desktop 1.
    return it == shownDesktops_.end() ? 1 : it->second;
}

void DisplayModel::show(int desktop, std::uint32_t display) {
    shownDesktops_[display] = desktop;
}

// Lowers each display showing a desktop above count to count, and returns the displays it changed.
std::vector<std::uint32_t> DisplayModel::showNoDesktopBeyond(int count) {
    std::vector<std::uint32_t> lowered;
    for (auto& [display, shown] : shownDesktops_) {
        if (shown <= count) continue;
        shown = count;
        lowered.push_back(display);
    }
    return lowered;
}

std::optional<Display> DisplayModel::parkingDisplay() const {
    if (displays_.size() < 2) return std::nullopt;
    // The furthest display is chosen by greatest maxX, then greatest maxY, then greatest id, so
    // the choice does not depend on list order.
    const auto further = [](const Display& a, const Display& b) {
        if (a.frame.maxX() != b.frame.maxX()) return a.frame.maxX() > b.frame.maxX();
        if (a.frame.maxY() != b.frame.maxY()) return a.frame.maxY() > b.frame.maxY();
        return a.id > b.id;
    };
    Display best = displays_.front();
    for (const Display& d : displays_) {
        if (further(d, best)) best = d;
    }
    return best;
}

CGPoint DisplayModel::parkingCorner() const {
    const auto parking = parkingDisplay();
    const CGRect frame = parking ? parking->frame : screen_;
    // One point in from the maximal corner, so the point lies within the frame rather than on its
    // far edge.
    return CGPoint{frame.maxX() - 1, frame.maxY() - 1};
}

}  // namespace kelvo
