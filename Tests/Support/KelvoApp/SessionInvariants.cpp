#include "Support/KelvoApp/SessionInvariants.h"

#include <algorithm>

#include "Support/KelvoCore/TreeInvariant.h"

namespace kelvo {

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

std::string windowName(WindowID w) {
    return "win#" + std::to_string(w.raw);
}

}  // namespace

SessionInvariants::SessionInvariants(const sim::Desktop& desktop, const Coordinator& coordinator,
                                     const Intent& intent, sim::Pid ownPid)
    : desktop_(desktop),
      coordinator_(coordinator),
      store_(coordinator.storeWiring.store()),
      intent_(intent),
      ownPid_(ownPid) {}

std::vector<std::string> SessionInvariants::whileRunning() const {
    std::vector<std::string> lines;
    append(lines, shownWindowsReachable());
    append(lines, focusReachable());
    append(lines, tilesApart());
    append(lines, modelComplete());
    return lines;
}

std::vector<std::string> SessionInvariants::shownWindowsReachable() const {
    std::vector<std::string> lines;
    for (const sim::WindowInfo& window : applicationWindows(desktop_, ownPid_)) {
        const WindowID w(window.number);
        if (hiddenByPerson(window) || !store_.desktop(w) || !onShownDesktop(w)) continue;
        // A zoom parks the rest of its desktop on its display, as the person asked.
        if (const auto zoom = store_.zoomed(*store_.desktop(w));
            zoom && *zoom != w && displayOf(*zoom) == displayOf(w)) {
            continue;
        }
        if (window.minimized || !onADisplay(desktop_, window.frame)) {
            lines.push_back("shown windows reachable: " + describe(window) + " of shown desktop " +
                            std::to_string(*store_.desktop(w)) + " is out of reach");
        }
    }
    return lines;
}

std::vector<std::string> SessionInvariants::focusReachable() const {
    const std::optional<WindowID> focused = coordinator_.focus.focused();
    if (!focused) return {};
    const auto window = desktop_.window(static_cast<sim::WindowNumber>(focused->raw));
    const std::string rule = "focus reachable: " + windowName(*focused);
    if (!window) return {rule + " is focused but gone"};
    std::vector<std::string> lines;
    if (!store_.desktop(*focused) ||
        !(onShownDesktop(*focused) || fullScreenWithTheKeys(*focused, *window))) {
        lines.push_back(rule + " is focused on desktop " +
                        std::to_string(store_.desktop(*focused).value_or(0)) +
                        ", which its display does not show");
    }
    // With every application hidden or gone the simulated desktop has none in front, which the
    // platform never lets happen (its file browser comes forward, and Kelvo lets the focus go
    // with it). Then no window has the keys, and the focus may wait on a hidden window for its
    // application to come back.
    const std::optional<sim::Pid> front = desktop_.frontmost();
    const bool waitingOnHidden = !front && hiddenByPerson(*window) && !window->minimized;
    if (!waitingOnHidden &&
        (window->minimized || !window->onScreen || !onADisplay(desktop_, window->frame))) {
        lines.push_back(rule + " is focused but off screen: " + describe(*window));
    }
    // An application Kelvo manages nothing of here in front: Kelvo stands its border and the
    // menu bar's name down, and shows no focus until the keys come back to a window of its.
    if (front && front != window->owner && front != ownPid_ && !keysInFullScreen(*front) &&
        !standsDownFor(*front)) {
        lines.push_back(rule + " is focused but its application is not in front (pid " +
                        std::to_string(*front) + " is)");
    }
    return lines;
}

bool SessionInvariants::standsDownFor(sim::Pid front) const {
    const auto app = desktop_.application(front);
    return coordinator_.focus.frontIsForeign() && app && app->bundleID &&
           coordinator_.focus.foreignFrontBundleID() == *app->bundleID;
}

bool SessionInvariants::keysInFullScreen(sim::Pid front) const {
    // A window in full screen has a space of its own that no tile shares: while it has the keys,
    // the focus stays on the window of the desktop the person comes back to.
    const auto key = desktop_.focusedWindow(front);
    const auto window = key ? desktop_.window(*key) : std::nullopt;
    return window && window->fullScreen;
}

std::vector<std::string> SessionInvariants::tilesApart() const {
    std::vector<std::string> lines;
    const auto& state = store_.state();
    for (const auto& [pane, tree] : state.trees) {
        const auto zoom = store_.zoomed(pane.desktop);
        if (store_.activeDesktop(pane.display) != pane.desktop ||
            store_.isShowingDesktop(pane.desktop) || (zoom && displayOf(*zoom) == pane.display)) {
            continue;
        }
        std::optional<CGRect> visible;
        for (const sim::DisplayInfo& display : desktop_.displays()) {
            if (display.id == pane.display) visible = display.visibleFrame;
        }
        std::vector<sim::WindowInfo> tiles;
        for (const WindowID w : tree.windows()) {
            const auto record = state.windows.find(w);
            const auto window = desktop_.window(static_cast<sim::WindowNumber>(w.raw));
            if (record == state.windows.end() || !window || record->second.inTheDock ||
                record->second.fullScreened || window->minimized || window->fullScreen ||
                hiddenByPerson(*window) || keepsItsOwnFrame(*window)) {
                continue;
            }
            tiles.push_back(*window);
        }
        const std::string where =
            " in pane " + std::to_string(pane.desktop) + "/" + std::to_string(pane.display);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const CGRect& frame = tiles[i].frame;
            if (visible && visible->insetBy(-1, -1).intersection(frame) != frame) {
                lines.push_back("tiles apart: " + describe(tiles[i]) + where +
                                " leaves the visible area " + WorkspaceStore::brief(*visible));
            }
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                const CGRect shared = frame.intersection(tiles[j].frame);
                if (!shared.isNull() && shared.width() > overlapTolerance &&
                    shared.height() > overlapTolerance) {
                    lines.push_back("tiles apart: " + describe(tiles[i]) + " overlaps " +
                                    describe(tiles[j]) + where);
                }
            }
        }
    }
    return lines;
}

std::vector<std::string> SessionInvariants::modelComplete() const {
    std::vector<std::string> lines;
    std::set<WindowID> seen;
    for (const sim::WindowInfo& window : applicationWindows(desktop_, ownPid_)) {
        const WindowID w(window.number);
        seen.insert(w);
        // A window in full screen is on a space of its own, out of the model's reach.
        if (!store_.desktop(w) && !window.fullScreen) {
            lines.push_back("model complete: " + describe(window) + " is not in the model");
        }
    }
    for (const auto& [w, record] : store_.state().windows) {
        if (!seen.contains(w)) {
            lines.push_back("model complete: " + windowName(w) + " is in the model but gone");
        }
    }
    for (const std::string& line : treeInvariantViolations(store_)) {
        lines.push_back("model complete: " + line);
    }
    return lines;
}

std::vector<std::string> SessionInvariants::afterQuit(const sim::Desktop& desktop,
                                                      const Intent& intent, sim::Pid ownPid) {
    std::vector<std::string> lines;
    for (const sim::WindowInfo& window : applicationWindows(desktop, ownPid)) {
        if (intent.minimized.contains(window.number)) continue;
        if (window.minimized || !onADisplay(desktop, window.frame)) {
            lines.push_back("after a quit: " + describe(window) + " is out of reach");
        }
    }
    return lines;
}

std::vector<sim::WindowInfo> SessionInvariants::applicationWindows(const sim::Desktop& desktop,
                                                                   sim::Pid ownPid) {
    std::vector<sim::WindowInfo> windows;
    for (const sim::WindowInfo& window : desktop.windows()) {
        if (window.owner != ownPid && window.layer == 0) windows.push_back(window);
    }
    std::sort(windows.begin(), windows.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return windows;
}

bool SessionInvariants::onADisplay(const sim::Desktop& desktop, const CGRect& frame) {
    const double wide = std::min(frame.width(), reachable);
    const double high = std::min(frame.height(), reachable);
    for (const sim::DisplayInfo& display : desktop.displays()) {
        const CGRect shared = display.frame.intersection(frame);
        if (!shared.isNull() && shared.width() >= wide - 0.5 && shared.height() >= high - 0.5) {
            return true;
        }
    }
    return false;
}

std::uint32_t SessionInvariants::displayOf(WindowID w) const {
    const auto record = store_.state().windows.find(w);
    if (record == store_.state().windows.end()) return store_.managedDisplayID();
    return record->second.displayHome.value_or(store_.managedDisplayID());
}

bool SessionInvariants::onShownDesktop(WindowID w) const {
    const auto record = store_.state().windows.find(w);
    if (record == store_.state().windows.end()) return false;
    return store_.activeDesktop(displayOf(w)) == record->second.home &&
           !store_.isShowingDesktop(record->second.home);
}

bool SessionInvariants::fullScreenWithTheKeys(WindowID w, const sim::WindowInfo& window) const {
    // A window in full screen is on a space of its own, which no desktop shares, and the platform
    // brings that space forward whenever the window has the keys (its application hands them on
    // after another window goes to the Dock, or show desktop leaves it out): focused, it is in
    // front of the person whatever desktop its display shows.
    return window.fullScreen && store_.state().windows.count(w) > 0;
}

bool SessionInvariants::keepsItsOwnFrame(const sim::WindowInfo& window) {
    return window.answer.refusesPosition || window.answer.refusesSize ||
           window.minimumSize != CGSize{} || window.maximumSize != CGSize{};
}

bool SessionInvariants::hiddenByPerson(const sim::WindowInfo& window) const {
    if (intent_.minimized.contains(window.number)) return true;
    const auto app = desktop_.application(window.owner);
    return app && app->bundleID && intent_.hiddenApps.contains(*app->bundleID);
}

std::string SessionInvariants::describe(const sim::WindowInfo& window) {
    return "win#" + std::to_string(window.number) + " (pid " + std::to_string(window.owner) +
           " at " + WorkspaceStore::brief(window.frame) + (window.minimized ? ", minimized" : "") +
           (window.onScreen ? "" : ", not on screen") + (window.fullScreen ? ", full screen" : "") +
           ")";
}

}  // namespace kelvo
