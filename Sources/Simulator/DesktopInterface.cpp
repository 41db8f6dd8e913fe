/*
 * The drawings and element trees of own windows are kept under a shared byte budget. Status items
 * are laid out right to left in the first display's menu bar, and menus and title bar buttons are
 * worked by simulated clicks. routeToOwnInterfaceLocked gets each untargeted event before the
 * applications do. Keys go to the key receiver, and moves and wheel turns go to what is under the
 * pointer. A press picks a MouseCapture, which also gets the drags and the release. A routed event
 * is appended to the owner's input and, when the owner has a client, queued in outbox_.
 */
#include <algorithm>
#include <cmath>

#include "Base/Foundation/MutexLock.h"
#include "Simulator/Desktop.h"
#include "Simulator/DesktopTransaction.h"
#include "Simulator/SharedConnection.h"

// The processes' own interface on the desktop: the pictures and element trees of their
// windows, their status items in the menu bar, open menus, close buttons, and the routing of
// clicks and keys to them.

namespace sim {

namespace {

// Other-button events pass none of these tests, so routeToOwnInterfaceLocked leaves them to the
// applications.
bool isMouseDown(std::uint32_t type) {
    return type == inputLeftMouseDown || type == inputRightMouseDown;
}

bool isMouseUp(std::uint32_t type) {
    return type == inputLeftMouseUp || type == inputRightMouseUp;
}

bool isMouseDrag(std::uint32_t type) {
    return type == inputLeftMouseDragged || type == inputRightMouseDragged;
}

bool isKey(std::uint32_t type) {
    return type == inputKeyDown || type == inputKeyUp;
}

// Moves a window-relative frame to screen coordinates by the window's origin.
CGRect offset(const CGRect& frame, CGPoint by) {
    return CGRect(frame.minX() + by.x, frame.minY() + by.y, frame.width(), frame.height());
}

}  // namespace

// ---- Pictures and element trees

void Desktop::drawOwnWindow(ClientID client, const OwnWindowContent& content) {
    // Only the client of the owning application may draw. A drawing that is malformed or over
    // maximumPictureBytes is ignored, and the old one stays.
    Transaction transaction(*this);
    Window* window = windowLocked(content.number);
    if (!window || !window->own) return;
    const Application* owner = applicationLocked(window->info.owner);
    if (!owner || owner->client != client) return;
    const std::size_t size = content.drawing.packed.size();
    if (size > maximumPictureBytes || !content.drawing.isWellFormed()) return;
    // The window's current drawing is taken out of the total, so a replacement counts once. With
    // 900 bytes in all, 100 of them this window's, a new 150-byte drawing makes 950 and fits a
    // budget of 1000.
    const std::size_t others = pictureBytesLocked() - window->content.drawing.packed.size();
    if (others + size > maximumPicturesBytes) return;
    window->content = content;
}

// Window drawings and status item images share the one maximumPicturesBytes budget.
std::size_t Desktop::pictureBytesLocked() const {
    std::size_t total = 0;
    for (const auto& [number, window] : windows_)
        total += window.content.drawing.packed.size();
    for (const auto& [id, item] : statusItems_)
        total += item.spec.image.packed.size();
    return total;
}

std::size_t Desktop::pictureBytes() const {
    MutexLock lock(mutex_);
    return pictureBytesLocked();
}

std::optional<OwnWindowContent> Desktop::ownWindowContent(WindowNumber number) const {
    MutexLock lock(mutex_);
    const Window* window = windowLocked(number);
    if (!window || !window->own) return std::nullopt;
    return window->content;
}

WindowPicture Desktop::ownWindowPicture(WindowNumber number) const {
    const auto content = ownWindowContent(number);
    return content ? content->drawing : WindowPicture{};
}

// Covers each on-screen own window, in orderedLocked's order and only of the given pid if one is
// given. Each gets a record for the window, one per title bar button, then its content elements
// moved to screen coordinates.
std::vector<ElementRecord> Desktop::elements(std::optional<Pid> pid) const {
    MutexLock lock(mutex_);
    std::vector<ElementRecord> records;
    for (const WindowNumber number : orderedLocked()) {
        const Window& window = windows_.at(number);
        if (!window.own || !onScreenLocked(window)) continue;
        if (pid && window.info.owner != *pid) continue;
        InterfaceElement own{"window",        window.info.title, std::nullopt,
                             std::nullopt,    window.info.frame, true,
                             window.look.key, std::nullopt};
        records.push_back(ElementRecord{number, window.info.owner, own});
        if (const auto style = titleBarLocked(window)) {
            for (const TitleBarButton& button : TitleBarButtons::of(window.info.frame, *style)) {
                InterfaceElement element{"button",     TitleBarButton::label(button.kind),
                                         std::nullopt, TitleBarButton::identifier(button.kind),
                                         button.frame, button.enabled,
                                         false,        std::nullopt};
                records.push_back(ElementRecord{number, window.info.owner, std::move(element)});
            }
        }
        for (InterfaceElement element : window.content.elements) {
            element.frame = offset(element.frame, window.info.frame.origin);
            records.push_back(ElementRecord{number, window.info.owner, std::move(element)});
        }
    }
    return records;
}

// ---- Status items

StatusItemID Desktop::createStatusItem(ClientID client, const StatusItemSpec& spec) {
    // A client with no application, given as 0, gets item 0. The item starts empty before the spec
    // is applied, so a bad length or image in the first spec leaves the empty values in place.
    Transaction transaction(*this);
    const Pid owner = clientApplicationLocked(client);
    if (owner == 0) return 0;
    const StatusItemID item = nextProcessUniqueIdentifier();
    StatusItem& made = statusItems_[item];
    made = StatusItem{client, owner, {}};
    applyStatusItemLocked(made, spec);
    return item;
}

CGRect Desktop::updateStatusItem(StatusItemID item, const StatusItemSpec& spec) {
    Transaction transaction(*this);
    const auto found = statusItems_.find(item);
    if (found == statusItems_.end()) return {};
    applyStatusItemLocked(found->second, spec);
    return statusItemFrameLocked(item);
}

// A length must be finite and between 0 and maximumStatusItemLength. An image must be well formed
// and fit both picture limits, with the item's own image not counted. A value that fails keeps the
// old one; the other fields are taken as given.
void Desktop::applyStatusItemLocked(StatusItem& item, const StatusItemSpec& spec) {
    StatusItemSpec accepted = spec;
    if (!(std::isfinite(spec.length) && spec.length >= 0 && spec.length <= maximumStatusItemLength))
        accepted.length = item.spec.length;
    const std::size_t others = pictureBytesLocked() - item.spec.image.packed.size();
    if (!spec.image.isWellFormed() || spec.image.packed.size() > maximumPictureBytes ||
        others + spec.image.packed.size() > maximumPicturesBytes) {
        accepted.image = item.spec.image;
    }
    item.spec = std::move(accepted);
}

CGRect Desktop::statusItemFrame(StatusItemID item) const {
    MutexLock lock(mutex_);
    return statusItemFrameLocked(item);
}

void Desktop::removeStatusItem(StatusItemID item) {
    Transaction transaction(*this);
    statusItems_.erase(item);
    if (mouseCapture_ && mouseCapture_->item == item) mouseCapture_.reset();
}

// Items are laid leftwards from the first display's right edge less statusItemMargin, in
// statusItems_'s order, each menuBarHeight tall. With right edge R, margin m and lengths 30 then
// 20, the first spans R-m-30 to R-m and the second R-m-50 to R-m-30. Items of a missing or
// terminated application take no room.
std::vector<std::pair<StatusItemID, CGRect>> Desktop::statusItemFramesLocked() const {
    std::vector<std::pair<StatusItemID, CGRect>> frames;
    if (displays_.empty()) return frames;
    const CGRect bar = displays_.front().frame;
    double right = bar.maxX() - statusItemMargin;
    for (const auto& [id, item] : statusItems_) {
        const Application* app = applicationLocked(item.pid);
        if (!app || app->info.terminated) continue;
        right -= item.spec.length;
        frames.emplace_back(id, CGRect(right, bar.minY(), item.spec.length, menuBarHeight));
    }
    return frames;
}

CGRect Desktop::statusItemFrameLocked(StatusItemID item) const {
    for (const auto& [id, frame] : statusItemFramesLocked()) {
        if (id == item) return frame;
    }
    return {};
}

std::vector<StatusItemInfo> Desktop::statusItems() const {
    MutexLock lock(mutex_);
    std::vector<StatusItemInfo> items;
    for (const auto& [id, frame] : statusItemFramesLocked()) {
        const StatusItem& item = statusItems_.at(id);
        items.push_back(StatusItemInfo{id, item.pid, frame, item.spec});
    }
    return items;
}

// ---- Menus and close buttons

std::optional<WindowNumber> Desktop::openMenuLocked() const {
    // The first on-screen own menu window in orderedLocked's order, if any.
    for (const WindowNumber number : orderedLocked()) {
        const Window& window = windows_.at(number);
        if (window.own && window.look.menu && onScreenLocked(window)) return number;
    }
    return std::nullopt;
}

std::vector<MenuItemRecord> Desktop::openMenu() const {
    MutexLock lock(mutex_);
    const auto menu = openMenuLocked();
    if (!menu) return {};
    return windows_.at(*menu).content.menu;
}

// The first enabled, non-separator item whose title or plain title matches is clicked at its
// centre through pressLocked, so the click passes the taps and routing as a real one does. True
// means the clicks are queued; a tap holding the queue may delay their reaching the menu.
bool Desktop::pickMenuItem(const std::string& title) {
    Transaction transaction(*this);
    const auto menu = openMenuLocked();
    if (!menu) return false;
    const Window& window = windows_.at(*menu);
    for (const MenuItemRecord& item : window.content.menu) {
        const bool named = item.title == title || item.plainTitle == title;
        if (!named || !item.enabled || item.separator) continue;
        const CGRect frame = offset(item.frame, window.info.frame.origin);
        const CGPoint centre{frame.midX(), frame.midY()};
        pressLocked(inputLeftMouseDown, 1U, centre, 0);
        pressLocked(inputLeftMouseUp, 1U, centre, 0);
        return true;
    }
    return false;
}

bool Desktop::pressCloseButton(WindowNumber number) {
    Transaction transaction(*this);
    return pressCloseButtonLocked(number);
}

// Only the client hears of the press, and the window stays until that client acts. An owner
// without a client, given as 0, gets nothing, and false comes back.
bool Desktop::pressCloseButtonLocked(WindowNumber number) {
    const Window* window = windowLocked(number);
    if (!window || !window->own || !window->look.closable || !onScreenLocked(*window)) return false;
    const Application* owner = applicationLocked(window->info.owner);
    if (!owner || owner->client == 0) return false;
    outbox_.emplace_back(owner->client, CloseButtonPressed{number});
    return true;
}

// ---- Title bar buttons

std::optional<TitleBarButtons::Style> Desktop::titleBarLocked(const Window& window) const {
    return window.own ? TitleBarButtons::of(window.look) : TitleBarButtons::of(window.info);
}

// A disabled button counts as no button.
std::optional<TitleBarButton::Kind> Desktop::titleBarButtonLocked(const Window& window,
                                                                  CGPoint point) const {
    const auto style = titleBarLocked(window);
    if (!style) return std::nullopt;
    const auto button = TitleBarButtons::at(window.info.frame, *style, point);
    if (!button || !button->enabled) return std::nullopt;
    return button->kind;
}

std::vector<TitleBarButton> Desktop::titleBarButtons(WindowNumber number) const {
    MutexLock lock(mutex_);
    const Window* window = windowLocked(number);
    if (!window || !onScreenLocked(*window)) return {};
    const auto style = titleBarLocked(*window);
    return style ? TitleBarButtons::of(window->info.frame, *style) : std::vector<TitleBarButton>{};
}

// Close asks an own window's client and destroys any other window at once. Minimize first takes
// the key from an own key window, telling its client. Zoom toggles full screen for other windows
// and is passed to the client of an own one.
void Desktop::pressTitleBarButtonLocked(WindowNumber number, TitleBarButton::Kind kind) {
    Window* window = windowLocked(number);
    if (!window || !onScreenLocked(*window)) return;
    const Application* owner = applicationLocked(window->info.owner);
    switch (kind) {
        case TitleBarButton::Kind::close:
            if (window->own) {
                pressCloseButtonLocked(number);
            } else {
                destroyWindowLocked(number, true);
            }
            return;
        case TitleBarButton::Kind::minimize:
            if (window->own && window->look.key) {
                // A minimized window no longer takes the keys.
                window->look.key = false;
                if (owner && owner->client != 0)
                    outbox_.emplace_back(owner->client, KeyStatusLost{number});
            }
            setMinimizedLocked(*window, true);
            return;
        case TitleBarButton::Kind::zoom:
            if (!window->own) {
                setFullScreenLocked(*window, !window->info.fullScreen);
            } else if (owner && owner->client != 0) {
                outbox_.emplace_back(owner->client, ZoomButtonPressed{number});
            }
            return;
    }
}

// ---- Input

std::optional<Desktop::MouseCapture> Desktop::mouseReceiverLocked(CGPoint location) const {
    // An open menu takes every click: one outside it closes it.
    if (const auto menu = openMenuLocked()) return MouseCapture{menu, std::nullopt, std::nullopt};
    // Status items are checked before windows, so they win over any window under the menu bar.
    for (const auto& [id, frame] : statusItemFramesLocked()) {
        if (frame.contains(location)) return MouseCapture{std::nullopt, id, std::nullopt};
    }
    for (const WindowNumber number : orderedLocked()) {
        const Window& window = windows_.at(number);
        if (!onScreenLocked(window) || !window.info.frame.contains(location)) continue;
        if (window.own && window.look.ignoresMouseEvents) continue;  // click-through
        // A window that is not the processes' own ends the search with no receiver, so the click
        // goes the applications' way.
        if (!window.own) return std::nullopt;
        if (const auto style = TitleBarButtons::of(window.look)) {
            // A press on a button is the button's, whether or not it works.
            if (const auto button = TitleBarButtons::at(window.info.frame, *style, location))
                return MouseCapture{number, std::nullopt, button->kind};
        }
        return MouseCapture{number, std::nullopt, std::nullopt};
    }
    return std::nullopt;
}

// A menu window is never the pointer window. The window the pointer left is sent the move only if
// it still exists. False means no own window is under the pointer, so the move goes on to the
// applications.
bool Desktop::routePointerMoveLocked(const InputEvent& event) {
    // Over an own window the move is that window's (its views hover); the window the pointer
    // left hears the move too, outside its frame, so that its views know the pointer is gone.
    const auto receiver = mouseReceiverLocked(event.location);
    const std::optional<WindowNumber> now =
        receiver && receiver->window && !windows_.at(*receiver->window).look.menu ? receiver->window
                                                                                  : std::nullopt;
    if (pointerWindow_ && pointerWindow_ != now && windowLocked(*pointerWindow_))
        sendToWindowLocked(*pointerWindow_, event);
    pointerWindow_ = now;
    if (!now) return false;
    sendToWindowLocked(*now, event);
    return true;
}

// An open menu takes the keys before any key window.
std::optional<WindowNumber> Desktop::keyReceiverLocked() const {
    if (const auto menu = openMenuLocked()) return menu;
    for (const WindowNumber number : orderedLocked()) {
        const Window& window = windows_.at(number);
        if (!window.own || !window.look.key || !onScreenLocked(window)) continue;
        // A non-activating panel takes keys while another application stays active.
        if (window.look.nonactivating || active_ == window.info.owner) return number;
    }
    return std::nullopt;
}

// The event is kept in the owner's input and, when the owner has a client, sent to that client
// too. A terminated owner gets nothing.
void Desktop::sendToWindowLocked(WindowNumber number, const InputEvent& event) {
    const Window* window = windowLocked(number);
    if (!window) return;
    Application* app = applicationLocked(window->info.owner);
    if (!app || app->info.terminated) return;
    app->input.push_back(event);
    if (app->client != 0) outbox_.emplace_back(app->client, OwnWindowInput{number, event});
}

// Only own windows of other owners lose the key, and each of their clients is told.
void Desktop::takeKeyFromOthersLocked(Pid owner) {
    for (auto& [number, window] : windows_) {
        if (!window.own || !window.look.key || window.info.owner == owner) continue;
        window.look.key = false;
        const Application* app = applicationLocked(window.info.owner);
        if (app && app->client != 0) outbox_.emplace_back(app->client, KeyStatusLost{number});
    }
}

void Desktop::takeClickLocked(const Window& window) {
    takeKeyFromOthersLocked(window.info.owner);
    // As a click in any other window, it brings its application forward; a non-activating
    // panel takes the click, and then the keys, while the application in front stays there.
    if (!window.look.nonactivating) activateLocked(window.info.owner, false);
}

// True means the event was taken here. A move while a capture is held is left to the applications,
// as is any event that is not a key, move, wheel, or left or right button event.
bool Desktop::routeToOwnInterfaceLocked(const InputEvent& event) {
    if (isKey(event.type)) {
        const auto window = keyReceiverLocked();
        if (!window) return false;
        sendToWindowLocked(*window, event);
        return true;
    }
    if (event.type == inputMouseMoved && !mouseCapture_) return routePointerMoveLocked(event);
    if (event.type == inputScrollWheel) {
        // The wheel turns what is under the pointer, without a click or the keys moving.
        const auto receiver = mouseReceiverLocked(event.location);
        if (!receiver || !receiver->window) return false;
        sendToWindowLocked(*receiver->window, event);
        return true;
    }
    if (isMouseDown(event.type)) {
        // Each press replaces the capture. A press over nothing of the own interface clears it and
        // falls through to the applications.
        mouseCapture_ = mouseReceiverLocked(event.location);
        // Presses on title bar buttons and in menus take no key and activate nothing.
        if (mouseCapture_ && mouseCapture_->window && !mouseCapture_->button &&
            !windows_.at(*mouseCapture_->window).look.menu)
            takeClickLocked(windows_.at(*mouseCapture_->window));
    }
    if (!mouseCapture_ ||
        !(isMouseDown(event.type) || isMouseUp(event.type) || isMouseDrag(event.type))) {
        return false;
    }
    const MouseCapture capture = *mouseCapture_;
    // A release ends the capture but still goes to the captured receiver.
    if (isMouseUp(event.type)) mouseCapture_.reset();
    if (capture.window && capture.button) {
        // The button works when the left button comes up over it again.
        const Window* window = windowLocked(*capture.window);
        if (window && event.type == inputLeftMouseUp &&
            titleBarButtonLocked(*window, event.location) == capture.button)
            pressTitleBarButtonLocked(*capture.window, *capture.button);
    } else if (capture.window) {
        sendToWindowLocked(*capture.window, event);
    } else if (capture.item) {
        const auto found = statusItems_.find(*capture.item);
        if (found == statusItems_.end()) return true;
        // The item's client gets the event even when the item's application is no longer found.
        if (Application* app = applicationLocked(found->second.pid)) app->input.push_back(event);
        outbox_.emplace_back(found->second.client, StatusItemInput{*capture.item, event});
    }
    return true;
}

}  // namespace sim
