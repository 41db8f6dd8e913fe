/*
 * Counts this application's own open windows and sets its activation policy from that count. At
 * zero it is an accessory; when the first window opens it becomes regular, gets its menu and comes
 * forward. windowOpening must run before the count rises, so that the first window notes the
 * application in front. windowClosed hands the front back to that application when the count
 * reaches zero.
 */
#include "KelvoApp/Input/AppPresence.h"

#include <algorithm>
#include <utility>

#include "KelvoApp/Interfaces/PreviousApplication.h"

namespace kelvo {

// The count is clamped at zero. Example: a count of 0 with +1 gives 1, so the application turns
// regular. A count of 2 with -1 gives 1 and takes neither branch.
void AppPresence::openWindowsChanged(int change) {
    openWindows_ = std::max(openWindows_ + change, 0);
    if (openWindows_ < 1) {
        platform_.setActivationPolicy(ActivationPolicy::accessory);
    } else if (openWindows_ == 1 && change > 0) {
        platform_.setActivationPolicy(ActivationPolicy::regular);
        installMenu();
        platform_.activateIgnoringOtherApps();
    }
}

// Only the first window notes the front application; later openings keep the one it saw.
void AppPresence::windowOpening() {
    if (openWindows_ == 0) frontBefore_ = frontApplication();
}

// The decision uses the unclamped remainder, so a close with the count already at 0 still sets
// accessory. It still reaches giveTheFrontBack.
void AppPresence::windowClosed() {
    const int remaining = openWindows_ - 1;
    openWindows_ = std::max(remaining, 0);
    if (remaining > 0) return;
    platform_.setActivationPolicy(ActivationPolicy::accessory);
    giveTheFrontBack();
}

// Returns the first entry, in the platform's order, that is active, not terminated and not this
// process.
std::optional<RunningApplication> AppPresence::frontApplication() const {
    const int own = platform_.processIdentifier();
    for (const RunningApplication& app : platform_.runningApplications())
        if (app.active && !app.terminated && app.pid != own) return app;
    return std::nullopt;
}

void AppPresence::giveTheFrontBack() {
    // The noted application is cleared whatever follows, so one opening is handed back at most
    // once.
    const std::optional<RunningApplication> before = std::exchange(frontBefore_, std::nullopt);
    if (!before) return;
    // With no window left, this application in front would take the keys to nowhere; another
    // one in front was brought there by the person, and stays.
    const int own = platform_.processIdentifier();
    const std::vector<RunningApplication> running = platform_.runningApplications();
    const auto ownEntry =
        std::find_if(running.begin(), running.end(),
                     [own](const RunningApplication& app) { return app.pid == own; });
    // When this process is missing from the list or not in front, the front stays where it is.
    if (ownEntry == running.end() || !ownEntry->active) return;
    PreviousApplication::bringBack(*before, running, expectActivation,
                                   [this](int pid) { platform_.activate(pid); });
}

void AppPresence::installMenu() {
    // The menu is set only when none exists, so later switches to regular keep it.
    if (platform_.hasMainMenu()) return;
    platform_.setMainMenu(mainMenu());
}

namespace {

// shiftCommand sets Redo apart from Undo, which shares its z key.
MenuItem item(std::string title, std::string action, std::string key, bool shiftCommand = false) {
    MenuItem made;
    made.title = std::move(title);
    made.action = std::move(action);
    made.key = std::move(key);
    made.shiftCommand = shiftCommand;
    return made;
}

MenuItem separator() {
    MenuItem made;
    made.separator = true;
    return made;
}

}  // namespace

std::vector<MenuItem> AppPresence::mainMenu() {
    // About and Settings offer only the standard About panel while a window of ours is open.
    MenuItem application;
    application.submenu = {
        item("About Kelvo", "orderFrontStandardAboutPanel:", ""),
        separator(),
        item("Settings…", "orderFrontStandardAboutPanel:", ","),
        separator(),
        item("Hide Kelvo", "hide:", "h"),
        item("Quit Kelvo", "terminate:", "q"),
    };
    MenuItem edit;
    edit.title = "Edit";
    edit.submenu = {
        item("Undo", "undo:", "z"),
        item("Redo", "redo:", "z", true),
        separator(),
        item("Cut", "cut:", "x"),
        item("Copy", "copy:", "c"),
        item("Paste", "paste:", "v"),
        item("Select All", "selectAll:", "a"),
    };
    return {application, edit};
}

}  // namespace kelvo
