#include <algorithm>

#include "Base/Foundation/MutexLock.h"
#include "Simulator/Desktop.h"
#include "Simulator/DesktopTransaction.h"

// Displays: plugged in, unplugged and arranged as a person does it, and the windows the window
// server carries along when they change.

namespace sim {

namespace {

/// The window's place inside the area as far as its size lets it: a window larger than the
/// area has its top left at the area's.
CGRect pushedInside(const CGRect& window, const CGRect& area) {
    const double x = std::min(std::max(window.minX(), area.minX()),
                              std::max(area.maxX() - window.width(), area.minX()));
    const double y = std::min(std::max(window.minY(), area.minY()),
                              std::max(area.maxY() - window.height(), area.minY()));
    return CGRect(x, y, window.width(), window.height());
}

/// A window brought from one display's visible area to another's: its size kept, and its place
/// relative to the area's top left, pushed inside the new area.
CGRect broughtOver(const CGRect& window, const CGRect& from, const CGRect& to) {
    return pushedInside(window.offsetBy(to.minX() - from.minX(), to.minY() - from.minY()), to);
}

}  // namespace

DisplayID Desktop::addDisplay(const CGRect& frame, std::optional<DisplayID> id, double dockHeight) {
    Transaction transaction(*this);
    return addDisplayLocked(frame, id, dockHeight);
}

DisplayID Desktop::addDisplayLocked(const CGRect& frame, std::optional<DisplayID> id,
                                    double dockHeight) {
    DisplayID chosen = id.value_or(1);
    if (!id) {
        for (const auto& display : displays_)
            chosen = std::max(chosen, display.id + 1);
    }
    CGRect visible(frame.minX(), frame.minY() + menuBarHeight, frame.width(),
                   std::max(0.0, frame.height() - menuBarHeight - dockHeight));
    displays_.push_back(DisplayInfo{chosen, frame, visible});
    updateDisplaysLocked();
    return chosen;
}

DisplayID Desktop::plugInDisplay(CGSize size, std::optional<CGPoint> origin) {
    Transaction transaction(*this);
    CGPoint besideTheOthers;
    if (!displays_.empty()) {
        besideTheOthers.y = displays_.front().frame.minY();
        besideTheOthers.x = displays_.front().frame.maxX();
        for (const DisplayInfo& display : displays_)
            besideTheOthers.x = std::max(besideTheOthers.x, display.frame.maxX());
    }
    return addDisplayLocked(CGRect(origin.value_or(besideTheOthers), size), std::nullopt, 0);
}

void Desktop::removeDisplay(DisplayID id) {
    Transaction transaction(*this);
    const auto gone = std::find_if(displays_.begin(), displays_.end(),
                                   [&](const DisplayInfo& display) { return display.id == id; });
    if (gone == displays_.end()) return;
    const DisplayInfo removed = *gone;
    // A window belongs to the display that holds most of it; the platform brings the windows
    // of an unplugged screen over to the menu-bar screen, also those that reach onto another.
    std::vector<WindowNumber> homeless;
    for (const auto& [number, window] : windows_) {
        const auto display = displayForLocked(window.info.frame);
        if (!window.own && display && display->id == id &&
            removed.frame.intersects(window.info.frame))
            homeless.push_back(number);
    }
    displays_.erase(gone);
    if (!displays_.empty()) {
        // The menu-bar screen now, the next one when the menu-bar screen itself went.
        const DisplayInfo home = displays_.front();
        for (auto& [number, window] : windows_) {
            if (window.own) continue;
            const bool fromRemoved =
                std::find(homeless.begin(), homeless.end(), number) != homeless.end();
            // Windows left on no display come over as well, the nearest they can be.
            const CGRect from = fromRemoved ? removed.visibleFrame : home.visibleFrame;
            if (window.info.fullScreen && fromRemoved) {
                window.frameBeforeFullScreen =
                    broughtOver(window.frameBeforeFullScreen, from, home.visibleFrame);
                applyFrameLocked(window, home.frame);
            } else if (fromRemoved || !onSomeDisplayLocked(window.info.frame)) {
                applyFrameLocked(window, broughtOver(window.info.frame, from, home.visibleFrame));
            }
        }
    }
    anchorAtMenuBarDisplayLocked();
    updateDisplaysLocked();
}

void Desktop::moveDisplay(DisplayID id, const CGRect& frame) {
    Transaction transaction(*this);
    for (auto& display : displays_) {
        if (display.id != id) continue;
        const double top = display.visibleFrame.minY() - display.frame.minY();
        const double bottom = display.frame.maxY() - display.visibleFrame.maxY();
        display.frame = frame;
        display.visibleFrame = CGRect(frame.minX(), frame.minY() + top, frame.width(),
                                      std::max(0.0, frame.height() - top - bottom));
    }
    updateDisplaysLocked();
}

void Desktop::arrangeDisplay(DisplayID id, CGPoint origin) {
    Transaction transaction(*this);
    const auto moved = std::find_if(displays_.begin(), displays_.end(),
                                    [&](const DisplayInfo& display) { return display.id == id; });
    if (moved == displays_.end()) return;
    const double dx = origin.x - moved->frame.minX();
    const double dy = origin.y - moved->frame.minY();
    // The windows on it stay on it, where they were on it.
    std::vector<Window*> riders;
    for (auto& [number, window] : windows_) {
        const auto display = displayForLocked(window.info.frame);
        if (!window.own && display && display->id == id &&
            moved->frame.intersects(window.info.frame))
            riders.push_back(&window);
    }
    moved->frame = moved->frame.offsetBy(dx, dy);
    moved->visibleFrame = moved->visibleFrame.offsetBy(dx, dy);
    for (Window* window : riders) {
        window->frameBeforeFullScreen = window->frameBeforeFullScreen.offsetBy(dx, dy);
        applyFrameLocked(*window, window->info.frame.offsetBy(dx, dy));
    }
    anchorAtMenuBarDisplayLocked();
    updateDisplaysLocked();
}

void Desktop::anchorAtMenuBarDisplayLocked() {
    if (displays_.empty()) return;
    const CGPoint origin = displays_.front().frame.origin;
    if (origin == CGPoint{}) return;
    // Every display keeps its place beside the others, and every window and the pointer
    // theirs on their displays: only the numbers change.
    for (DisplayInfo& display : displays_) {
        display.frame = display.frame.offsetBy(-origin.x, -origin.y);
        display.visibleFrame = display.visibleFrame.offsetBy(-origin.x, -origin.y);
    }
    for (auto& [number, window] : windows_) {
        if (window.own) continue;
        window.frameBeforeFullScreen = window.frameBeforeFullScreen.offsetBy(-origin.x, -origin.y);
        applyFrameLocked(window, window.info.frame.offsetBy(-origin.x, -origin.y));
    }
    pointer_ = CGPoint{pointer_.x - origin.x, pointer_.y - origin.y};
}

bool Desktop::onSomeDisplayLocked(const CGRect& frame) const {
    return std::any_of(displays_.begin(), displays_.end(),
                       [&](const DisplayInfo& display) { return display.frame.intersects(frame); });
}

void Desktop::updateDisplaysLocked() {
    postAllLocked(ScreenParametersChanged{});
}

std::vector<DisplayInfo> Desktop::displays() const {
    MutexLock lock(mutex_);
    return displays_;
}

std::optional<DisplayID> Desktop::keyWindowDisplay() const {
    MutexLock lock(mutex_);
    std::optional<WindowNumber> key = keyReceiverLocked();
    if (!key && active_) {
        if (const Application* front = applicationLocked(*active_)) key = front->focused;
    }
    const Window* window = key ? windowLocked(*key) : nullptr;
    if (!window || !onScreenLocked(*window)) return std::nullopt;
    const auto display = displayForLocked(window->info.frame);
    if (!display) return std::nullopt;
    return display->id;
}

std::optional<DisplayInfo> Desktop::displayForLocked(const CGRect& frame) const {
    if (displays_.empty()) return std::nullopt;
    const DisplayInfo* best = &displays_.front();
    double bestArea = -1;
    for (const auto& display : displays_) {
        const CGRect overlap = display.frame.intersection(frame);
        const double area = overlap.isNull() ? 0 : overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = &display;
        }
    }
    return *best;
}

}  // namespace sim
