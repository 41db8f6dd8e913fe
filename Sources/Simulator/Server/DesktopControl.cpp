/*
 * Checks and carries out the command-line operations on the simulated desktop. Each method checks
 * its arguments against the desktop's current state and throws RequestFailure with a readable
 * message when it refuses them; otherwise it passes the request on to `desktop_`. Queries forward
 * at once. The display operations read the display list once and check size and overlap before a
 * display is plugged in, unplugged or arranged. `requestsServed` is the only method that asks
 * `service_`.
 */
#include "Simulator/Server/DesktopControl.h"

#include <cmath>
#include <limits>

#include "Simulator/Server/DesktopService.h"

namespace sim {

namespace {

// Builds the failure text: pid 42 with "hang" gives "no application 42 to hang".
std::string noApplication(Pid pid, const std::string& to) {
    return "no application " + std::to_string(pid) + " to " + to;
}

std::string noDisplay(DisplayID id) {
    return "no display " + std::to_string(id);
}

// Each side must lie within the desktop's bounds, both ends included. A NaN side fails both
// comparisons, so it is refused too.
void refuseDisplaySize(CGSize size) {
    const auto fits = [](double side) {
        return side >= Desktop::minimumDisplaySide && side <= Desktop::maximumDisplaySide;
    };
    if (!fits(size.width) || !fits(size.height))
        throw RequestFailure("a display must be between 100x100 and 100000x100000");
}

/// Displays stand side by side, as the platform arranges them: none overlaps another (`except`
/// is the one being arranged).
void refuseOverlap(const std::vector<DisplayInfo>& displays, const CGRect& frame,
                   std::optional<DisplayID> except) {
    // An empty `except` never equals an id, so with nullopt every display is checked. Frames that
    // only intersect are refused, and `intersects` decides what counts.
    for (const DisplayInfo& display : displays) {
        if (display.id != except && display.frame.intersects(frame))
            throw RequestFailure("displays may not overlap: display " + std::to_string(display.id) +
                                 " is there");
    }
}

// A linear scan that returns a copy of the first display with that id, or nullopt.
std::optional<DisplayInfo> displayOf(const std::vector<DisplayInfo>& displays, DisplayID id) {
    for (const DisplayInfo& display : displays)
        if (display.id == id) return display;
    return std::nullopt;
}

}  // namespace

std::vector<WindowInfo> DesktopControl::windows() {
    return desktop_.windows();
}

std::vector<ApplicationInfo> DesktopControl::applications() {
    return desktop_.runningApplications();
}

void DesktopControl::slow(Pid pid, double seconds) {
    // The negated test also refuses NaN, which `seconds < 0` would let through. `isfinite` refuses
    // infinity, so only `hang` sets an endless delay.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw RequestFailure("a delay is a number of seconds, 0 or more");
    if (!desktop_.application(pid)) throw RequestFailure(noApplication(pid, "slow down"));
    desktop_.setResponseDelay(pid, seconds);
}

void DesktopControl::hang(Pid pid) {
    if (!desktop_.application(pid)) throw RequestFailure(noApplication(pid, "hang"));
    // An infinite delay stands for a hang, and `unhang` sets it back to 0.
    desktop_.setResponseDelay(pid, std::numeric_limits<double>::infinity());
}

void DesktopControl::unhang(Pid pid) {
    if (!desktop_.application(pid)) throw RequestFailure(noApplication(pid, "unhang"));
    desktop_.setResponseDelay(pid, 0);
}

void DesktopControl::key(std::uint16_t keyCode, std::uint64_t flags) {
    desktop_.pressKey(keyCode, flags);
}

void DesktopControl::click(double x, double y, std::uint64_t flags) {
    const CGPoint at{x, y};
    // The button goes down and then up at the same point, with the same flags on both events.
    desktop_.mouseDown(at, flags);
    desktop_.mouseUp(at, flags);
}

void DesktopControl::pointer(double x, double y) {
    desktop_.movePointer(CGPoint{x, y});
}

void DesktopControl::scroll(double x, double y, double deltaY) {
    desktop_.scrollWheel(CGPoint{x, y}, deltaY);
}

void DesktopControl::drag(double fromX, double fromY, double toX, double toY) {
    desktop_.drag(CGPoint{fromX, fromY}, CGPoint{toX, toY}, dragSteps);
}

DisplayID DesktopControl::addDisplay(CGSize size, std::optional<CGPoint> origin) {
    refuseDisplaySize(size);
    // The size is checked first, so a bad size is reported even where the frame would also
    // overlap. The overlap check runs only for a given origin; without one the desktop picks the
    // place.
    if (origin) refuseOverlap(desktop_.displays(), CGRect(*origin, size), std::nullopt);
    return desktop_.plugInDisplay(size, origin);
}

void DesktopControl::removeDisplay(DisplayID id) {
    const auto displays = desktop_.displays();
    // Existence is checked first, so an unknown id reports "no display" even on a desktop that has
    // only one display.
    if (!displayOf(displays, id)) throw RequestFailure(noDisplay(id));
    if (displays.size() == 1)
        throw RequestFailure("display " + std::to_string(id) + " is the only display");
    desktop_.removeDisplay(id);
}

void DesktopControl::moveDisplay(DisplayID id, CGPoint origin) {
    const auto displays = desktop_.displays();
    const auto display = displayOf(displays, id);
    if (!display) throw RequestFailure(noDisplay(id));
    // The display keeps its size. Passing its own id leaves its current frame out of the check, so
    // a small shift that overlaps where it stands now is allowed.
    refuseOverlap(displays, CGRect(origin, display->frame.size), id);
    desktop_.arrangeDisplay(id, origin);
}

void DesktopControl::activate(Pid pid) {
    // A person's doing: an application that declines other processes' requests comes forward.
    const auto app = desktop_.application(pid);
    // Only this check refuses a terminated application; the others only need it to be known.
    if (!app || app->terminated) throw RequestFailure(noApplication(pid, "activate"));
    desktop_.activate(pid);
}

void DesktopControl::activateAfter(Pid pid, Pid after) {
    if (!desktop_.application(pid)) throw RequestFailure(noApplication(pid, "activate"));
    // Both applications must be known, and `pid` is checked before `after`, so when both are
    // unknown the error names `pid`.
    if (!desktop_.application(after)) throw RequestFailure(noApplication(after, "follow"));
    desktop_.activateWhenFront(pid, after);
}

void DesktopControl::declineActivation(Pid pid, bool declines) {
    if (!desktop_.application(pid)) throw RequestFailure(noApplication(pid, "decline"));
    desktop_.setDeclinesActivation(pid, declines);
}

void DesktopControl::hide(Pid pid) {
    // The desktop's boolean result is the only check here, so any refusal it makes is reported as
    // "no application".
    if (!desktop_.hideApplication(pid)) throw RequestFailure(noApplication(pid, "hide"));
}

void DesktopControl::unhide(Pid pid) {
    if (!desktop_.unhideApplication(pid)) throw RequestFailure(noApplication(pid, "unhide"));
}

void DesktopControl::trust(bool trusted) {
    desktop_.setTrusted(trusted);
}

std::vector<InputEvent> DesktopControl::receivedInput(Pid pid) {
    return desktop_.receivedInput(pid);
}

std::vector<OwnWindowLook> DesktopControl::ownWindows() {
    std::vector<OwnWindowLook> looks;
    // Keeps only the windows for which the desktop has an own-window look, in the order
    // `windows()` gives them.
    for (const WindowInfo& window : desktop_.windows()) {
        if (const auto look = desktop_.ownWindow(window.number)) {
            looks.push_back(OwnWindowLook{window.number, *look});
        }
    }
    return looks;
}

std::vector<AlertRecord> DesktopControl::alerts() {
    return desktop_.alerts();
}

void DesktopControl::answerAlerts(const std::vector<std::string>& buttons) {
    desktop_.answerAlerts(buttons);
}

void DesktopControl::rightClick(double x, double y, std::uint64_t flags) {
    const CGPoint at{x, y};
    desktop_.rightMouseDown(at, flags);
    desktop_.rightMouseUp(at, flags);
}

void DesktopControl::typeText(const std::string& text) {
    desktop_.typeText(text);
}

std::vector<StatusItemInfo> DesktopControl::statusItems() {
    return desktop_.statusItems();
}

std::vector<ElementRecord> DesktopControl::elements(std::optional<Pid> pid) {
    return desktop_.elements(pid);
}

WindowPicture DesktopControl::ownWindowPicture(WindowNumber number) {
    return desktop_.ownWindowPicture(number);
}

std::vector<MenuItemRecord> DesktopControl::openMenu() {
    return desktop_.openMenu();
}

bool DesktopControl::pickMenuItem(const std::string& title) {
    return desktop_.pickMenuItem(title);
}

bool DesktopControl::pressCloseButton(WindowNumber number) {
    return desktop_.pressCloseButton(number);
}

// Counted by the service, not by the desktop.
std::uint64_t DesktopControl::requestsServed(Pid pid) {
    return service_.requestsServed(pid);
}

// Does nothing here; ending the server is left to whoever writes the reply.
void DesktopControl::shutdown() {
    // The server ends once the reply is written.
}

}  // namespace sim
