/*
 * Keeps the simulated desktop's windows: opening and closing them, their front-to-back order,
 * frames, minimized and full-screen states, how they answer accessibility writes, and the
 * window-server style list. Public methods take a Transaction, which holds mutex_ and delivers
 * queued events only after unlocking, or a MutexLock for plain reads; then they call the Locked
 * helpers, which assume mutex_ is held. A window number can be used again after a close, but each
 * opened window takes a fresh incarnation from nextIncarnation_, so elements and delayed writes
 * compare incarnations before they touch a window. Frame changes go through placeableFrameLocked,
 * and for attribute writes also answeredFrameLocked, before they are stored and reported.
 */
#include <algorithm>
#include <cmath>

#include "Base/Foundation/DispatchQueue.h"
#include "Simulator/Desktop.h"

#include "Base/Foundation/MutexLock.h"
#include "Base/Foundation/News.h"
#include "Simulator/DesktopTransaction.h"
#include "Simulator/SharedConnection.h"

// Windows: opening and closing, stacking, frames and how each window answers a write, and the
// window server's list.

namespace sim {

// Null when no window has that number.
Desktop::Window* Desktop::windowLocked(WindowNumber number) {
    const auto found = windows_.find(number);
    return found == windows_.end() ? nullptr : &found->second;
}

const Desktop::Window* Desktop::windowLocked(WindowNumber number) const {
    const auto found = windows_.find(number);
    return found == windows_.end() ? nullptr : &found->second;
}

// An element resolves only if it is a window element and the window now under its number has the
// same incarnation, so an element of a closed window whose number was reused gives null.
Desktop::Window* Desktop::windowOfLocked(const Element& element) {
    if (element.kind != Element::Kind::window) return nullptr;
    Window* window = windowLocked(element.window);
    return window && window->incarnation == element.incarnation ? window : nullptr;
}

ElementID Desktop::newElementLocked(Element element) {
    // The serial stays unique in the process until it has made four billion elements.
    std::uint32_t serial = 0;
    // Zero and the system-wide element's serial are skipped, so a new element never takes either
    // of them.
    while (serial == 0 || serial == ElementID::systemWide().serial())
        serial = static_cast<std::uint32_t>(nextProcessUniqueIdentifier());
    const ElementID id = ElementID::of(element.pid, serial);
    // Keyed by the raw id; an entry with an equal raw id would be overwritten.
    elements_[id.raw] = element;
    return id;
}

// A requested number is used only if it is nonzero and free; otherwise the first free number from
// nextNumber_ is taken, e.g. nextNumber_ 5 with 5 and 6 in use gives 7 and leaves nextNumber_ at
// 8. A client's own window (own true) starts ordered out, sends no created notice and does not
// change focus.
WindowNumber Desktop::openWindowLocked(Pid owner, const WindowSpec& spec, bool own) {
    WindowNumber number = 0;
    if (spec.number && *spec.number != 0 && !windows_.contains(*spec.number)) {
        number = *spec.number;
    } else {
        while (windows_.contains(nextNumber_))
            ++nextNumber_;
        number = nextNumber_++;
    }
    Window window;
    window.incarnation = nextIncarnation_++;
    window.own = own;
    window.orderedIn = !own;
    window.info.number = number;
    window.info.owner = owner;
    window.info.title = spec.title;
    window.info.role = spec.role;
    window.info.subrole = spec.subrole;
    window.info.positionSettable = spec.positionSettable;
    window.info.sizeSettable = spec.sizeSettable;
    window.info.minimumSize = spec.minimumSize;
    window.info.maximumSize = spec.maximumSize;
    window.info.layer = spec.layer;
    window.info.listedInAXWindows = spec.listedInAXWindows;
    window.info.numberReadable = spec.numberReadable;
    window.info.unreadableAttributes = spec.unreadableAttributes;
    window.info.answer = spec.answer;
    // placeableFrameLocked reads window.own, so own must be set before this line.
    window.info.frame = placeableFrameLocked(window, spec.frame);
    window.info.element =
        newElementLocked(Element{Element::Kind::window, owner, number, window.incarnation});
    window.elements.push_back(window.info.element);
    windows_[number] = std::move(window);
    // A new window goes to the front of the stacking order, whatever its layer.
    zOrder_.insert(zOrder_.begin(), number);
    if (own) return number;

    // Looked up again because the local window was moved into the map.
    Window& opened = windows_.at(number);
    notifyWindowLocked(opened, "AXWindowCreated");
    Application* app = applicationLocked(owner);
    // An active application's focus moves with a notification; an inactive one that has no focused
    // window takes the new one silently.
    if (app && app->info.active) {
        app->main = number;
        setFocusedWindowLocked(*app, number);
    } else if (app && !app->focused) {
        app->main = number;
        app->focused = number;
    }
    return number;
}

WindowNumber Desktop::openWindow(Pid owner, const WindowSpec& spec) {
    Transaction transaction(*this);
    const Application* app = applicationLocked(owner);
    // Zero means no window was opened, for an unknown or terminated application.
    if (!app || app->info.terminated) return 0;
    return openWindowLocked(owner, spec, false);
}

// Advancing nextNumber_ keeps openWindowLocked's fallback from handing out this number, but a spec
// asking for it by number can still take it.
WindowNumber Desktop::reserveWindowNumber() {
    Transaction transaction(*this);
    while (windows_.contains(nextNumber_))
        ++nextNumber_;
    return nextNumber_++;
}

void Desktop::destroyWindowLocked(WindowNumber number, bool notify) {
    Window* window = windowLocked(number);
    if (!window) return;
    // Reported and notified before the erase, because both read the window's elements and info.
    reportChangeLocked(*window);
    if (notify) notifyWindowLocked(*window, "AXUIElementDestroyed");
    // The owner is copied since the window pointer dangles after the erase.
    const Pid owner = window->info.owner;
    windows_.erase(number);
    std::erase(zOrder_, number);
    // Runs after the number has left zOrder_, so it cannot be picked as the next focus.
    if (Application* app = applicationLocked(owner)) passFocusOnLocked(*app, number, notify);
}

void Desktop::passFocusOnLocked(Application& app, WindowNumber leaving, bool notify) {
    if (app.main == leaving) app.main.reset();
    // Focus moves only if the leaving window held it.
    if (app.focused != leaving) return;
    // The application's next window, front to back, takes its focus.
    std::optional<WindowNumber> next;
    // Walks zOrder_, not the layer-sorted order, and skips own and minimized windows.
    for (const WindowNumber candidate : zOrder_) {
        const Window* other = windowLocked(candidate);
        if (candidate != leaving && other && other->info.owner == app.info.pid && !other->own &&
            !other->info.minimized) {
            next = candidate;
            break;
        }
    }
    // Clearing first also makes setFocusedWindowLocked see a change and send its notice; with no
    // candidate the application is left with no focused window.
    app.focused.reset();
    if (!next) return;
    app.main = next;
    if (notify)
        setFocusedWindowLocked(app, next);
    else
        app.focused = next;
}

void Desktop::closeWindow(WindowNumber number) {
    Transaction transaction(*this);
    destroyWindowLocked(number, true);
}

// Setting the same value does nothing; clearing focus sends no notice; the notice carries the
// window's current element.
void Desktop::setFocusedWindowLocked(Application& app, std::optional<WindowNumber> number) {
    if (app.focused == number) return;
    app.focused = number;
    if (!number) return;
    const Window* window = windowLocked(*number);
    if (window)
        notifyApplicationLocked(app.info.pid, "AXFocusedWindowChanged", window->info.element);
}

// Makes the window main, raises it and focuses it within its application; the application's active
// state is not changed.
void Desktop::focusWindow(WindowNumber number) {
    Transaction transaction(*this);
    Window* window = windowLocked(number);
    if (!window) return;
    Application* app = applicationLocked(window->info.owner);
    if (!app) return;
    app->main = number;
    raiseLocked(number);
    setFocusedWindowLocked(*app, number);
}

// Moves the window to the front of zOrder_ regardless of layer; layers are applied only by
// orderedLocked.
void Desktop::raiseLocked(WindowNumber number) {
    std::erase(zOrder_, number);
    zOrder_.insert(zOrder_.begin(), number);
}

// The stable sort puts higher layers first and keeps zOrder_ order inside a layer, e.g. zOrder_
// [3,1,2] with layers 0,5,0 gives [1,3,2]. windows_.at throws if zOrder_ holds a number missing
// from windows_, so both must change together as in destroyWindowLocked.
std::vector<WindowNumber> Desktop::orderedLocked() const {
    std::vector<WindowNumber> ordered = zOrder_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](WindowNumber a, WindowNumber b) REQUIRES(mutex_) {
                         return windows_.at(a).info.layer > windows_.at(b).info.layer;
                     });
    return ordered;
}

// Own windows are off screen until orderOwnWindow orders them in.
bool Desktop::onScreenLocked(const Window& window) const {
    const Application* app = applicationLocked(window.info.owner);
    return window.orderedIn && !window.info.minimized && app && !app->info.hidden &&
           !app->info.terminated;
}

// Skips the settable flags and write answers, but still goes through placeableFrameLocked.
void Desktop::moveWindow(WindowNumber number, const CGRect& frame) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) applyFrameLocked(*window, frame);
}

// Covers every element the window was ever given, including ones superseded by replaceElement.
void Desktop::reportChangeLocked(const Window& window) const {
    for (const ElementID element : window.elements)
        News::arrivedAbout(element.raw);
}

void Desktop::reportMoveLocked(const Window& window) const {
    for (const ElementID element : window.elements)
        News::movedAbout(element.raw);
}

// Own and full-screen windows keep the frame as asked; others are grown to at least the title-bar
// buttons' size, and origin.y is raised to the display's visible minY, e.g. 0 becomes 25 when the
// visible frame starts at 25.
CGRect Desktop::placeableFrameLocked(const Window& window, CGRect frame) const {
    if (window.own || window.info.fullScreen) return frame;
    frame.size.width = std::max(frame.size.width, TitleBarButtons::leastWidth);
    frame.size.height = std::max(frame.size.height, TitleBarButtons::leastHeight);
    // The title bar stays where a person can take it: below the menu bar.
    if (const auto display = displayForLocked(frame))
        frame.origin.y = std::max(frame.origin.y, display->visibleFrame.minY());
    return frame;
}

// The move is reported even when nothing changed; the moved and resized notices go out only for a
// real change.
void Desktop::applyFrameLocked(Window& window, const CGRect& asked) {
    const CGRect old = window.info.frame;
    const CGRect frame = placeableFrameLocked(window, asked);
    window.info.frame = frame;
    reportMoveLocked(window);
    if (old.origin != frame.origin) notifyWindowLocked(window, "AXWindowMoved");
    if (old.size != frame.size) notifyWindowLocked(window, "AXWindowResized");
}

void Desktop::setMinimized(WindowNumber number, bool minimized) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) setMinimizedLocked(*window, minimized);
}

void Desktop::setMinimizedLocked(Window& window, bool minimized) {
    if (window.info.minimized == minimized) return;
    // A full-screen window has no minimize: the platform leaves it in its space.
    if (minimized && window.info.fullScreen) return;
    window.info.minimized = minimized;
    // A window going to the Dock gives up its application's focus at once, before the Dock
    // has it.
    Application* app = applicationLocked(window.info.owner);
    // Own windows never pass focus on, since they are never focus candidates.
    if (minimized && !window.own && app) passFocusOnLocked(*app, window.info.number, true);
    reportChangeLocked(window);
    notifyWindowLocked(window, minimized ? "AXWindowMiniaturized" : "AXWindowDeminiaturized");
}

void Desktop::setFullScreen(WindowNumber number, bool fullScreen) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) setFullScreenLocked(*window, fullScreen);
}

// fullScreen is stored before the frame is applied, so the display frame is not clamped on
// entering and the restored frame is clamped again on leaving. With no display found, the frame
// stays as it was.
void Desktop::setFullScreenLocked(Window& window, bool fullScreen) {
    if (window.info.fullScreen == fullScreen) return;
    // A window in the Dock has to come out of it before it can take a space of its own.
    if (fullScreen && window.info.minimized) return;
    window.info.fullScreen = fullScreen;
    if (!fullScreen) {
        // Leaving full screen puts the window back where it was.
        applyFrameLocked(window, window.frameBeforeFullScreen);
        return;
    }
    window.frameBeforeFullScreen = window.info.frame;
    if (const auto display = displayForLocked(window.info.frame))
        applyFrameLocked(window, display->frame);
}

void Desktop::setWriteAnswer(WindowNumber number, const WriteAnswer& answer) {
    Transaction transaction(*this);
    // Affects later writes, and also delayed writes that have not landed yet, since they read the
    // answer when they land.
    if (Window* window = windowLocked(number)) window->info.answer = answer;
}

void Desktop::setSettable(WindowNumber number, bool position, bool size) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) {
        window->info.positionSettable = position;
        window->info.sizeSettable = size;
    }
}

void Desktop::setSizeLimits(WindowNumber number, CGSize minimum, CGSize maximum) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) {
        window->info.minimumSize = minimum;
        window->info.maximumSize = maximum;
    }
}

void Desktop::setListedInAXWindows(WindowNumber number, bool listed) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) window->info.listedInAXWindows = listed;
}

void Desktop::setReadability(WindowNumber number, bool numberReadable,
                             std::vector<std::string> unreadableAttributes) {
    Transaction transaction(*this);
    if (Window* window = windowLocked(number)) {
        window->info.numberReadable = numberReadable;
        window->info.unreadableAttributes = std::move(unreadableAttributes);
        // Reported so observers read the window's attributes again.
        reportChangeLocked(*window);
    }
}

// The old element stays in window.elements and still resolves, because it carries the same
// incarnation; an unknown number gives an empty ElementID.
ElementID Desktop::replaceElement(WindowNumber number) {
    Transaction transaction(*this);
    Window* window = windowLocked(number);
    if (!window) return {};
    window->info.element = newElementLocked(
        Element{Element::Kind::window, window->info.owner, number, window->incarnation});
    window->elements.push_back(window->info.element);
    return window->info.element;
}

std::optional<WindowInfo> Desktop::window(WindowNumber number) const {
    MutexLock lock(mutex_);
    const Window* window = windowLocked(number);
    if (!window) return std::nullopt;
    WindowInfo info = window->info;
    // onScreen is not kept in the stored info, so it is worked out for each read.
    info.onScreen = onScreenLocked(*window);
    return info;
}

std::vector<WindowInfo> Desktop::windows() const {
    MutexLock lock(mutex_);
    std::vector<WindowInfo> all;
    // Rows come in layer-then-stacking order.
    for (const WindowNumber number : orderedLocked()) {
        const Window& window = windows_.at(number);
        all.push_back(window.info);
        all.back().onScreen = onScreenLocked(window);
    }
    return all;
}

std::optional<WindowNumber> Desktop::focusedWindow(Pid pid) const {
    MutexLock lock(mutex_);
    const Application* app = applicationLocked(pid);
    return app ? app->focused : std::nullopt;
}

// ---- How a window answers frame writes

CGRect Desktop::answeredFrameLocked(const Window& window, CGRect frame) const {
    const WriteAnswer& answer = window.info.answer;
    // Size is capped first so that the clamp bounds stay ordered, e.g. visible x 0 to 1000 and a
    // frame at x 900, width 300 keeps width 300 and clamps x into 0 to 700, giving 700.
    if (!answer.keepsInsideVisibleFrame) return frame;
    const auto display = displayForLocked(frame);
    if (!display) return frame;
    const CGRect& visible = display->visibleFrame;
    frame.size.width = std::min(frame.size.width, visible.width());
    frame.size.height = std::min(frame.size.height, visible.height());
    frame.origin.x = std::clamp(frame.origin.x, visible.minX(), visible.maxX() - frame.size.width);
    frame.origin.y = std::clamp(frame.origin.y, visible.minY(), visible.maxY() - frame.size.height);
    return frame;
}

// Checks run in order: unsupported, refused with the answer's error, full screen accepted without
// change, then delayed or immediate. The write keeps the current size.
AccessError Desktop::writePositionLocked(Window& window, CGPoint position) {
    if (!window.info.positionSettable) return AccessError::attributeUnsupported;
    const WriteAnswer& answer = window.info.answer;
    if (answer.refusesPosition) return answer.refusalError;
    // A full-screen window reports success but keeps its frame.
    if (window.info.fullScreen) return AccessError::success;
    if (answer.landsAfter > 0) {
        landLater(window.info.number, window.incarnation, LateWrite{position, std::nullopt},
                  answer.landsAfter);
    } else {
        applyFrameLocked(window,
                         answeredFrameLocked(window, CGRect(position, window.info.frame.size)));
    }
    return AccessError::success;
}

AccessError Desktop::writeSizeLocked(Window& window, CGSize size) {
    if (!window.info.sizeSettable) return AccessError::attributeUnsupported;
    const WriteAnswer& answer = window.info.answer;
    if (answer.refusesSize) return answer.refusalError;
    if (window.info.fullScreen) return AccessError::success;
    // Height follows the current ratio, e.g. a 400 by 300 frame asked for width 800 gets height
    // 600; the limits below may break the ratio.
    if (answer.keepsAspectRatio && window.info.frame.size.width > 0)
        size.height = size.width * window.info.frame.size.height / window.info.frame.size.width;
    const CGSize& minimum = window.info.minimumSize;
    const CGSize& maximum = window.info.maximumSize;
    size.width = std::max(size.width, minimum.width);
    size.height = std::max(size.height, minimum.height);
    // A maximum of zero means no limit; maxima are applied after minima, so they win when the two
    // conflict.
    if (maximum.width > 0) size.width = std::min(size.width, maximum.width);
    if (maximum.height > 0) size.height = std::min(size.height, maximum.height);
    if (answer.landsAfter > 0) {
        landLater(window.info.number, window.incarnation, LateWrite{std::nullopt, size},
                  answer.landsAfter);
    } else {
        applyFrameLocked(window,
                         answeredFrameLocked(window, CGRect(window.info.frame.origin, size)));
    }
    return AccessError::success;
}

void Desktop::landLater(WindowNumber number, std::uint64_t incarnation, LateWrite write,
                        double delay) {
    // The weak reference drops the write once the desktop is gone, and also when the desktop is
    // not owned by a shared_ptr, since weak_from_this is then empty.
    DispatchQueue::main().asyncAfter(
        DispatchTime::now() + delay, [weak = weak_from_this(), number, incarnation, write] {
            const auto desktop = weak.lock();
            if (!desktop) return;
            Transaction transaction(*desktop);
            Window* window = desktop->windowLocked(number);
            // Drops the write if the window closed, even if its number was reused.
            if (!window || window->incarnation != incarnation) return;
            // Only the attribute written lands: what else changed meanwhile stays.
            CGRect frame = window->info.frame;
            if (write.position) frame.origin = *write.position;
            if (write.size) frame.size = *write.size;
            // Clamped with the window's answer as it stands when the write lands.
            desktop->applyFrameLocked(*window, desktop->answeredFrameLocked(*window, frame));
        });
}

// ---- The window server's list

std::vector<WindowListRow> Desktop::windowList(std::uint32_t options,
                                               WindowNumber relativeTo) const {
    // When relativeTo is not in the list, the above and below options are ignored. For order
    // [7,3,9] and relativeTo 3, the above option gives only 7 unless windowListIncludingWindow
    // also keeps 3.
    MutexLock lock(mutex_);
    std::vector<WindowListRow> rows;
    const std::vector<WindowNumber> ordered = orderedLocked();
    const auto relative = std::find(ordered.begin(), ordered.end(), relativeTo);
    for (auto it = ordered.begin(); it != ordered.end(); ++it) {
        const Window& window = windows_.at(*it);
        const bool onScreen = onScreenLocked(window);
        if ((options & windowListOnScreenOnly) && !onScreen) continue;
        // A negative layer counts as a desktop element.
        if ((options & windowListExcludeDesktopElements) && window.info.layer < 0) continue;
        if (relative != ordered.end()) {
            const bool above = it < relative;
            const bool below = it > relative;
            const bool itself = it == relative;
            if ((options & windowListOnScreenAboveWindow) && !(above || itself)) continue;
            if ((options & windowListOnScreenBelowWindow) && !(below || itself)) continue;
            if (itself && !(options & windowListIncludingWindow) &&
                (options & (windowListOnScreenAboveWindow | windowListOnScreenBelowWindow)))
                continue;
        }
        // The application name is empty when the owner has no application.
        const Application* app = applicationLocked(window.info.owner);
        rows.push_back(WindowListRow{window.info.number, window.info.layer, window.info.owner,
                                     app ? app->info.name : std::string(), window.info.title,
                                     window.info.frame, onScreen, window.info.alpha});
    }
    return rows;
}

// ---- A client's own windows

WindowNumber Desktop::createOwnWindow(ClientID client, const OwnWindowSpec& spec) {
    Transaction transaction(*this);
    const Pid owner = clientApplicationLocked(client);
    // A client without an application gets no window and 0.
    if (owner == 0) return 0;
    WindowSpec window;
    window.title = spec.title;
    window.frame = spec.frame;
    window.subrole = "";
    window.layer = spec.level;
    window.listedInAXWindows = false;
    const WindowNumber number = openWindowLocked(owner, window, true);
    // Alpha and look are stored after opening, since WindowSpec carries neither.
    windows_.at(number).info.alpha = spec.alpha;
    windows_.at(number).look = spec;
    return number;
}

// The frame is stored directly, without placement, move reports or notifications.
void Desktop::updateOwnWindow(WindowNumber number, const OwnWindowSpec& spec) {
    Transaction transaction(*this);
    Window* window = windowLocked(number);
    if (!window || !window->own) return;
    window->info.title = spec.title;
    window->info.frame = spec.frame;
    window->info.layer = spec.level;
    window->info.alpha = spec.alpha;
    window->look = spec;
}

std::optional<OwnWindowSpec> Desktop::ownWindow(WindowNumber number) const {
    MutexLock lock(mutex_);
    const Window* window = windowLocked(number);
    if (!window || !window->own) return std::nullopt;
    return window->look;
}

void Desktop::orderOwnWindow(WindowNumber number, bool front) {
    Transaction transaction(*this);
    Window* window = windowLocked(number);
    if (!window || !window->own) return;
    // Ordering out only clears orderedIn; the window keeps its place in zOrder_.
    window->orderedIn = front;
    if (!front) return;
    // Ordered in again, a minimized window comes back from the Dock.
    setMinimizedLocked(*window, false);
    raiseLocked(number);
}

void Desktop::closeOwnWindow(WindowNumber number) {
    Transaction transaction(*this);
    const Window* window = windowLocked(number);
    // Closes without accessibility notices, and focus passes silently.
    if (window && window->own) destroyWindowLocked(number, false);
}

}  // namespace sim
