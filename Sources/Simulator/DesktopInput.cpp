/*
 * Simulated keyboard and pointer input: each event is queued with the taps it must pass, and
 * pumpInputLocked takes them one at a time. A listen-only tap gets a copy and the walk goes on.
 * Any other tap holds the whole queue in awaiting_ until an answer, a timeout, a release or a
 * disabling lets it go. An event past its last tap reaches deliverToApplicationLocked, which
 * offers it to the processes' own interface, drags gripped windows, handles clicks and title bar
 * buttons, and appends it to an application's input.
 */
#include <algorithm>
#include <string>

#include "Base/Foundation/DispatchQueue.h"
#include "Base/Foundation/MutexLock.h"
#include "Simulator/Desktop.h"
#include "Simulator/DesktopTransaction.h"
#include "Simulator/KeyboardLayout.h"
#include "Simulator/SharedConnection.h"

// Keyboard and pointer: events pass the taps in their order, each active tap's answer awaited
// (and a tap that takes too long disabled), then reach their application.

namespace sim {

namespace {

// The event type is a bit index into the 64-bit eventsOfInterest mask: type 1 matches when bit
// value 2 is set. Types of 64 and over would shift past the mask's width, so they never match.
bool wants(const TapSpec& spec, std::uint32_t type) {
    return type < 64 && (spec.eventsOfInterest & (std::uint64_t{1} << type)) != 0;
}

/// A press of any mouse button, the other buttons' as well.
bool isButtonDown(std::uint32_t type) {
    return type == inputLeftMouseDown || type == inputRightMouseDown || type == inputOtherMouseDown;
}

}  // namespace

// Returns 0, meaning no tap, when taps are refused, or when the desktop lacks trust and the tap
// could alter events; a listen-only tap needs no trust. Each tap starts enabled and gets the next
// order stamp, which breaks ties when taps are sorted for an event.
TapID Desktop::createTap(ClientID client, const TapSpec& spec) {
    Transaction transaction(*this);
    const bool listenOnly = spec.options == tapListenOnly;
    if (refusesTaps_ || (!trusted_ && !listenOnly)) return 0;
    const TapID tap = nextProcessUniqueIdentifier();
    taps_[tap] = Tap{client, spec, true, nextTapOrder_++};
    return tap;
}

void Desktop::enableTap(TapID tap, bool enabled) {
    Transaction transaction(*this);
    const auto found = taps_.find(tap);
    if (found != taps_.end()) found->second.enabled = enabled;
}

bool Desktop::isTapEnabled(TapID tap) const {
    MutexLock lock(mutex_);
    const auto found = taps_.find(tap);
    return found != taps_.end() && found->second.enabled;
}

// Queued events that still list the tap skip it, since the lookup fails. If the head event was
// waiting on this tap, the wait is dropped and the event goes on to its next tap as if passed. The
// released tap has already left that event's tapsLeft.
void Desktop::releaseTap(TapID tap) {
    Transaction transaction(*this);
    taps_.erase(tap);
    if (awaiting_ && awaiting_->tap == tap) {
        awaiting_.reset();
        pumpInputLocked();
    }
}

std::size_t Desktop::tapCount() const {
    MutexLock lock(mutex_);
    return taps_.size();
}

void Desktop::setRefusesTaps(bool refuses) {
    Transaction transaction(*this);
    refusesTaps_ = refuses;
}

std::size_t Desktop::pendingInputCount() const {
    MutexLock lock(mutex_);
    return input_.size();
}

// With a target pid the event gets no taps and goes straight to that application when its turn
// comes, still behind earlier events. Without one, the taps are listed now, so a tap created later
// never sees an event already queued.
void Desktop::enqueueInputLocked(const InputEvent& event, std::uint32_t location,
                                 std::optional<Pid> target) {
    PendingInput pending{event, location, target, {}};
    if (!target) {
        std::vector<std::pair<const Tap*, TapID>> ordered;
        for (const auto& [id, tap] : taps_) {
            // Events posted at the session level skip the taps at the hardware level.
            if (location >= tapSession && tap.spec.location < tapSession) continue;
            ordered.emplace_back(&tap, id);
        }
        // Lower locations come first. Within a location, head-inserted taps go before the others,
        // then older taps before newer ones by order stamp.
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            if (a.first->spec.location != b.first->spec.location)
                return a.first->spec.location < b.first->spec.location;
            if (a.first->spec.placement != b.first->spec.placement)
                return a.first->spec.placement == tapHeadInsert;
            return a.first->order < b.first->order;
        });
        for (const auto& entry : ordered)
            pending.tapsLeft.push_back(entry.second);
    }
    input_.push_back(std::move(pending));
    pumpInputLocked();
}

// Only the head event is ever in flight, so events keep their order. The loop stops when the queue
// is empty or the head waits for an answer. The head's next tap leaves tapsLeft before it is
// tried, so a resumed walk starts at the tap after it. Missing, disabled and uninterested taps are
// passed over.
void Desktop::pumpInputLocked() {
    while (!awaiting_ && !input_.empty()) {
        PendingInput& head = input_.front();
        if (head.tapsLeft.empty()) {
            // The event is moved out before the pop, since head refers into the deque and the pop
            // ends it.
            const PendingInput done = std::move(head);
            input_.pop_front();
            deliverToApplicationLocked(done.event, done.target);
            continue;
        }
        const TapID id = head.tapsLeft.front();
        head.tapsLeft.erase(head.tapsLeft.begin());
        const auto found = taps_.find(id);
        if (found == taps_.end() || !found->second.enabled ||
            !wants(found->second.spec, head.event.type))
            continue;
        const Tap& tap = found->second;
        if (tap.spec.options == tapListenOnly) {
            outbox_.emplace_back(tap.client, TapEventDelivery{id, 0, head.event});
            continue;
        }
        // A tap that may alter the event holds the queue: awaiting_ keeps the delivery number its
        // answer must carry, and a timer calls tapTimedOut with the same number after tapTimeout.
        // The timer holds the desktop only weakly, and does nothing once an answer has come,
        // because the numbers no longer match.
        const std::uint64_t delivery = nextDelivery_++;
        awaiting_ = Awaiting{delivery, id};
        outbox_.emplace_back(tap.client, TapEventDelivery{id, delivery, head.event});
        DispatchQueue::main().asyncAfter(DispatchTime::now() + tapTimeout,
                                         [weak = weak_from_this(), delivery] {
                                             if (const auto desktop = weak.lock())
                                                 desktop->tapTimedOut(delivery);
                                         });
    }
}

// Answers carrying a delivery number other than the one awaited are dropped, late ones after a
// timeout included. A passed event, perhaps changed, replaces the head and goes on to the next
// tap. With no passed event the head is dropped and never reaches an application.
void Desktop::answerTapEvent(const TapAnswer& answer) {
    Transaction transaction(*this);
    if (!awaiting_ || awaiting_->delivery != answer.delivery) return;  // too late
    awaiting_.reset();
    if (answer.passed) {
        input_.front().event = *answer.passed;
    } else {
        input_.pop_front();
    }
    pumpInputLocked();
}

// A stale timer finds another delivery awaited, or none, and returns. A timed-out tap is disabled
// and its client is told.
void Desktop::tapTimedOut(std::uint64_t delivery) {
    Transaction transaction(*this);
    if (!awaiting_ || awaiting_->delivery != delivery) return;
    const TapID id = awaiting_->tap;
    awaiting_.reset();
    disableTapLocked(id, inputTapDisabledByTimeout);
    pumpInputLocked();  // the event goes on as if the tap had passed it
}

void Desktop::disableTapByUserInput(TapID tap) {
    Transaction transaction(*this);
    disableTapLocked(tap, inputTapDisabledByUserInput);
    if (awaiting_ && awaiting_->tap == tap) {
        awaiting_.reset();
        pumpInputLocked();
    }
}

// The notice is an input event whose type is the reason and whose location is the pointer. It is
// sent with delivery number 0, so no answer is awaited. Unknown taps get nothing.
void Desktop::disableTapLocked(TapID id, std::uint32_t reason) {
    const auto found = taps_.find(id);
    if (found == taps_.end()) return;
    found->second.enabled = false;
    InputEvent notice;
    notice.type = reason;
    notice.location = pointer_;
    outbox_.emplace_back(found->second.client, TapEventDelivery{id, 0, notice});
}

void Desktop::deliverToApplicationLocked(const InputEvent& event, std::optional<Pid> target) {
    // An untargeted event that the processes' own interface takes goes no further. A left drag or
    // release while a grip is held moves or resizes the gripped window, and the release ends the
    // grip. The event still goes on to an application afterwards.
    if (!target && routeToOwnInterfaceLocked(event)) return;
    if (!target && grip_ &&
        (event.type == inputLeftMouseDragged || event.type == inputLeftMouseUp)) {
        followGripLocked(event.location);
        if (event.type == inputLeftMouseUp) grip_.reset();
    }
    // Any press drops the grip left from before. The click goes to the first window in
    // orderedLocked's order that is on screen and holds the point.
    if (!target && isButtonDown(event.type)) {
        grip_.reset();
        // A click goes to the window under the pointer and brings its application forward.
        for (const WindowNumber number : orderedLocked()) {
            const Window& window = windows_.at(number);
            if (!onScreenLocked(window) || !window.info.frame.contains(event.location)) continue;
            if (window.own && window.look.ignoresMouseEvents) continue;  // click-through
            target = window.info.owner;
            // Only a left press on a window that is not the processes' own looks for a title bar
            // button. The button is remembered and worked on release by
            // releaseApplicationButtonLocked.
            if (const auto button = event.type == inputLeftMouseDown && !window.own
                                        ? titleBarButtonLocked(window, event.location)
                                        : std::nullopt) {
                // A title bar button works without bringing its window forward.
                applicationButton_ = std::pair{number, *button};
                break;
            }
            if (event.type == inputLeftMouseDown && !window.own)
                grip_ = gripLocked(window, event.location);
            // Own windows of other processes lose the key. A window that is not the processes' own
            // is raised, and its application is activated and given it as main and focused window.
            takeKeyFromOthersLocked(window.info.owner);
            if (!window.own) {
                raiseLocked(number);
                activateLocked(window.info.owner, false);
                if (Application* app = applicationLocked(window.info.owner)) {
                    app->main = number;
                    setFocusedWindowLocked(*app, number);
                }
            }
            break;
        }
    }
    if (!target && event.type == inputLeftMouseUp) releaseApplicationButtonLocked(event);
    // Events still without a target go to the active application. They are dropped when none is
    // active or when that application has terminated.
    if (!target) target = active_;
    if (!target) return;
    Application* app = applicationLocked(*target);
    if (!app || app->info.terminated) return;
    app->input.push_back(event);
    // An application flagged opensWindowOnCommandN opens a window on Command-N, titled from the
    // count of inputs it has received: Window 3 when the keystroke is its third event.
    if (app->opensWindowOnCommandN && event.type == inputKeyDown && event.keyCode == keyCodeN &&
        (event.flags & commandFlag) != 0) {
        WindowSpec spec;
        spec.title = "Window " + std::to_string(app->input.size());
        openWindowLocked(*target, spec, false);
    }
}

// The release clears the remembered press either way. The button works only if the pointer comes
// up over the same kind of button on the same window, so a press dragged off it does nothing.
void Desktop::releaseApplicationButtonLocked(const InputEvent& event) {
    if (!applicationButton_) return;
    const auto [number, kind] = *applicationButton_;
    applicationButton_.reset();
    const Window* window = windowLocked(number);
    if (window && titleBarButtonLocked(*window, event.location) == kind)
        pressTitleBarButtonLocked(number, kind);
}

// Full-screen windows take no grip. Resizing is allowed only when the size is settable and the
// minimum and maximum are not one positive size; with both at 400 by 300 the window can only move.
// A window without a title bar passes a height of 0.
std::optional<WindowGrip> Desktop::gripLocked(const Window& window, CGPoint point) const {
    if (window.info.fullScreen) return std::nullopt;
    const CGSize& least = window.info.minimumSize;
    const CGSize& most = window.info.maximumSize;
    const bool fixedSize = most.width > 0 && most.height > 0 && least == most;
    const WindowGrip::Pressed pressed{window.info.number, window.info.frame,
                                      titleBarLocked(window) ? TitleBarButtons::titleBarHeight : 0,
                                      window.info.sizeSettable && !fixedSize};
    return WindowGrip::take(pressed, point);
}

void Desktop::followGripLocked(CGPoint pointer) {
    Window* window = windowLocked(grip_->window());
    if (!window || !onScreenLocked(*window) || window->info.fullScreen) {
        grip_.reset();
        return;
    }
    // An edge held stops where the window reaches the least size the window server keeps, the
    // opposite edge staying.
    const CGSize least{std::max(window->info.minimumSize.width, TitleBarButtons::leastWidth),
                       std::max(window->info.minimumSize.height, TitleBarButtons::leastHeight)};
    applyFrameLocked(*window, grip_->frameAt(pointer, least, window->info.maximumSize));
}

void Desktop::hardwareInputLocked(const InputEvent& event) {
    enqueueInputLocked(event, tapHID, std::nullopt);
}

// flags_ is set before queuing, so modifierFlags gives the keys held even while the event waits on
// a tap.
void Desktop::keyDown(std::uint16_t keyCode, std::uint64_t flags) {
    Transaction transaction(*this);
    flags_ = flags;
    hardwareInputLocked(
        InputEvent{inputKeyDown, keyCode, flags, pointer_, false, std::nullopt, {}});
}

void Desktop::keyUp(std::uint16_t keyCode, std::uint64_t flags) {
    Transaction transaction(*this);
    flags_ = flags;
    hardwareInputLocked(InputEvent{inputKeyUp, keyCode, flags, pointer_, false, std::nullopt, {}});
}

void Desktop::pressKey(std::uint16_t keyCode, std::uint64_t flags) {
    keyDown(keyCode, flags);
    keyUp(keyCode, flags);
}

// buttons_ is a bit mask, with 1 for the left button and 2 for the right. Only left and right
// presses set a bit, and any other type clears it. Clients hear only of a real change: a second
// left press while the left is held sends nothing.
void Desktop::pressLocked(std::uint32_t type, std::uint32_t button, CGPoint location,
                          std::uint64_t flags) {
    pointer_ = location;
    flags_ = flags;
    const bool down = type == inputLeftMouseDown || type == inputRightMouseDown;
    const std::uint32_t before = buttons_;
    if (down) {
        buttons_ |= button;
    } else {
        buttons_ &= ~button;
    }
    if (buttons_ != before) {
        for (const auto& [client, sink] : clients_)
            outbox_.emplace_back(client, MouseButtonsChanged{buttons_});
    }
    hardwareInputLocked(InputEvent{type, 0, flags, location, false, std::nullopt, {}});
}

void Desktop::mouseDown(CGPoint location, std::uint64_t flags) {
    Transaction transaction(*this);
    pressLocked(inputLeftMouseDown, 1U, location, flags);
}

void Desktop::mouseUp(CGPoint location, std::uint64_t flags) {
    Transaction transaction(*this);
    pressLocked(inputLeftMouseUp, 1U, location, flags);
}

void Desktop::rightMouseDown(CGPoint location, std::uint64_t flags) {
    Transaction transaction(*this);
    pressLocked(inputRightMouseDown, 2U, location, flags);
}

void Desktop::rightMouseUp(CGPoint location, std::uint64_t flags) {
    Transaction transaction(*this);
    pressLocked(inputRightMouseUp, 2U, location, flags);
}

// Each stroke becomes a down and an up carrying its characters, and flags_ follows each stroke.
// flags_ is 0 afterwards, so no modifier seems held once the text is typed.
void Desktop::typeText(const std::string& text) {
    Transaction transaction(*this);
    for (const KeyboardLayout::Stroke& stroke : KeyboardLayout::strokes(text)) {
        flags_ = stroke.flags;
        hardwareInputLocked(InputEvent{inputKeyDown, stroke.keyCode, stroke.flags, pointer_, false,
                                       std::nullopt, stroke.characters});
        hardwareInputLocked(InputEvent{inputKeyUp, stroke.keyCode, stroke.flags, pointer_, false,
                                       std::nullopt, stroke.characters});
    }
    flags_ = 0;
}

// A move with the left button held is queued as a left drag, which is what grips and captured
// clicks follow.
void Desktop::movePointer(CGPoint location) {
    Transaction transaction(*this);
    pointer_ = location;
    const std::uint32_t type = (buttons_ & 1U) ? inputLeftMouseDragged : inputMouseMoved;
    hardwareInputLocked(InputEvent{type, 0, flags_, location, false, std::nullopt, {}});
}

// The pointer moves in equal steps, the last one landing on to: from 0,0 to 100,0 in 4 steps it
// goes to 25, 50, 75 and 100. With 0 steps there is only the press and the release. Each call is
// its own transaction.
void Desktop::drag(CGPoint from, CGPoint to, int steps) {
    mouseDown(from);
    for (int step = 1; step <= steps; ++step) {
        const double along = static_cast<double>(step) / steps;
        movePointer(CGPoint{from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along});
    }
    mouseUp(to);
}

void Desktop::scrollWheel(CGPoint location, double deltaY) {
    Transaction transaction(*this);
    pointer_ = location;
    InputEvent event{inputScrollWheel, 0, flags_, location, false, std::nullopt, {}};
    event.scrollDeltaY = deltaY;
    hardwareInputLocked(event);
}

void Desktop::postEvent(const InputEvent& event, std::uint32_t location) {
    Transaction transaction(*this);
    enqueueInputLocked(event, location, std::nullopt);
}

// With a pid the event passes no taps and skips the own-interface and click routing, which run
// only for untargeted events.
void Desktop::postEventToPid(const InputEvent& event, Pid pid) {
    Transaction transaction(*this);
    enqueueInputLocked(event, tapSession, pid);
}

std::uint32_t Desktop::pressedMouseButtons() const {
    MutexLock lock(mutex_);
    return buttons_;
}

CGPoint Desktop::pointerLocation() const {
    MutexLock lock(mutex_);
    return pointer_;
}

std::uint64_t Desktop::modifierFlags() const {
    MutexLock lock(mutex_);
    return flags_;
}

}  // namespace sim
