/*
 * Checks each request a client makes about its applications and windows against what that client
 * owns, then passes it to the desktop. `self` settles which registered pid a request speaks for,
 * and `own` checks that a window belongs to one of the client's pids. Both throw `RequestFailure`,
 * so nothing reaches `desktop_` unless the check passes.
 */
#include "Simulator/Server/ServedApplication.h"

namespace sim {

// An explicit pid must be one of the client's. Without one, the pid `begin()` yields stands for
// the client, and a client with none is refused as "not registered".
Pid ServedApplication::self(std::optional<Pid> pid) const {
    if (pid) {
        if (!client_.pids.count(*pid)) {
            throw RequestFailure("not your application " + std::to_string(*pid));
        }
        return *pid;
    }
    if (client_.pids.empty()) throw RequestFailure("not registered");
    return *client_.pids.begin();
}

WindowNumber ServedApplication::own(WindowNumber number) const {
    const auto window = desktop_.window(number);
    // A missing window and another client's window get the same refusal.
    if (!window || !client_.pids.count(window->owner)) {
        throw RequestFailure("not your window " + std::to_string(number));
    }
    return number;
}

WindowNumber ServedApplication::reserveWindowNumber(std::optional<Pid> pid) {
    // Called only for its check: an unregistered client or a foreign pid throws before a number is
    // reserved.
    self(pid);
    return desktop_.reserveWindowNumber();
}

WindowNumber ServedApplication::openWindow(const std::optional<WindowSpec>& spec,
                                           std::optional<Pid> pid) {
    const Pid owner = self(pid);
    // A missing spec means a default `WindowSpec`. Only a spec that names a number is checked for
    // a clash, before the desktop is asked.
    const WindowSpec wanted = spec.value_or(WindowSpec{});
    if (wanted.number && desktop_.window(*wanted.number)) {
        throw RequestFailure("window " + std::to_string(*wanted.number) + " exists");
    }
    return desktop_.openWindow(owner, wanted);
}

void ServedApplication::closeWindow(WindowNumber number) {
    // `own` returns the number it checked, so the check and the request fit in one expression.
    desktop_.closeWindow(own(number));
}

void ServedApplication::moveWindow(WindowNumber number, const CGRect& frame) {
    desktop_.moveWindow(own(number), frame);
}

void ServedApplication::setMinimized(WindowNumber number, bool minimized) {
    desktop_.setMinimized(own(number), minimized);
}

void ServedApplication::focusWindow(WindowNumber number) {
    desktop_.focusWindow(own(number));
}

void ServedApplication::setFullScreen(WindowNumber number, bool fullScreen) {
    desktop_.setFullScreen(own(number), fullScreen);
}

void ServedApplication::hideSelf(std::optional<Pid> pid) {
    desktop_.hide(self(pid));
}

void ServedApplication::unhideSelf(std::optional<Pid> pid) {
    desktop_.unhide(self(pid));
}

void ServedApplication::activateSelf(std::optional<Pid> pid) {
    desktop_.activate(self(pid));
}

void ServedApplication::setOpensWindowOnCommandN(std::optional<Pid> pid, bool opens) {
    desktop_.setOpensWindowOnCommandN(self(pid), opens);
}

}  // namespace sim
