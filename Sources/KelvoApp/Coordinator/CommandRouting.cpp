/*
 * Turns key commands and the modifier-click into changes of the workspace store, the focus and
 * Kelvo's own windows. armKeys builds the HotkeyService from the current configuration and
 * installs its tap; rearmKeys later replaces the tap only when the primary modifier changes, and
 * otherwise only the key map. Every command goes through dispatch, which logs, routes it through a
 * table of member handlers by kind, then logs the store's state. Commands that act on one window
 * take it from currentTarget, which may move the focus first. The click path defers its toggle
 * through later_ and keeps floatedByHand_ in step with the store.
 */
#include "KelvoApp/Coordinator/CommandRouting.h"

#include "KelvoApp/Applications/TerminalLauncher.h"
#include "KelvoApp/Coordinator/ConfigurationChanges.h"
#include "KelvoApp/Coordinator/Coordinator.h"
#include "KelvoApp/Coordinator/Focus.h"
#include "KelvoApp/Coordinator/LogText.h"
#include "KelvoApp/Coordinator/OwnWindows.h"
#include "KelvoApp/Coordinator/ProcessLog.h"
#include "KelvoApp/Coordinator/StoreWiring.h"
#include "KelvoApp/Coordinator/WindowNames.h"
#include "KelvoApp/Input/HotkeyService.h"
#include "KelvoCore/Bindings/Keymap.h"
#include "KelvoCore/Keys/CaseTable.h"
#include "KelvoCore/Store/PointerHitTest.h"

namespace kelvo {

CommandRouting::CommandRouting(const CoordinatorProcess& process, const ProcessLog& log,
                               const WindowNames& names, StoreWiring& wiring,
                               const ConfigurationChanges& configuration, Focus& focus,
                               OwnWindows& ownWindows, Callbacks callbacks)
    : process_(process),
      log_(log),
      names_(names),
      wiring_(wiring),
      configuration_(configuration),
      focus_(focus),
      ownWindows_(ownWindows),
      callbacks_(std::move(callbacks)) {}

CommandRouting::~CommandRouting() = default;

void CommandRouting::log(const std::string& message) const {
    log_.log(message);
}

std::string CommandRouting::named(WindowID id) const {
    return names_.named(id);
}

// ---- The keys ---------------------------------------------------------------------------------

bool CommandRouting::armKeys() {
    const Config& config = configuration_.config();
    // The tap's commands come back through dispatch; the service is made before the tap is tried,
    // so hotkeys_ exists even when armKeys returns false.
    hotkeys_ = std::make_unique<HotkeyService>(*process_.taps, Keymap(config),
                                               [this](const Command& c) { dispatch(c); });
    hotkeys_->escapePutsAway = [this] { return ownWindows_.cheatsheetShown(); };
    hotkeys_->onEscape = [this] { ownWindows_.putAwayCheatsheet(); };
    // Recorded before the tap is tried, so rearmKeys compares against this configuration even
    // after a failed arm.
    armedConfig_ = config;
    try {
        const EventTaps::Tap tap = hotkeys_->makeTap();
        hotkeys_->install(tap, tap);
    } catch (const HotkeyError&) {
        // A failed tap leaves the service in place with no tap installed.
        return false;
    }
    return true;
}

void CommandRouting::rearmKeys(const Config& next) {
    // A changed modifier needs a new tap, made before the old one is torn down, so a failure
    // leaves the working tap and key map as they were.
    if (next.primaryModifier != armedConfig_.primaryModifier) {
        Keymap keymap(next);
        EventTaps::Tap tap = 0;
        try {
            tap = hotkeys_->makeTap();
        } catch (const HotkeyError& error) {
            log("could not re-arm the key tap for " + rawValue(next.primaryModifier) + " (" +
                error.what() + "); keys still use " + rawValue(armedConfig_.primaryModifier));
            // armedConfig_ keeps the old configuration too, so the next change is judged against
            // what the keys still use.
            return;
        }
        hotkeys_->teardown();
        hotkeys_->install(tap, tap);
        hotkeys_->keymap = std::move(keymap);
    } else if (next.desktopCount != armedConfig_.desktopCount ||
               next.showLauncher != armedConfig_.showLauncher ||
               next.shortcuts != armedConfig_.shortcuts) {
        // Only the fields that feed the key map rebuild it; any other change only updates
        // armedConfig_.
        hotkeys_->keymap = Keymap(next);
    }
    armedConfig_ = next;
}

void CommandRouting::bindModifierClick(int ownPID) {
    ownPID_ = ownPID;
    // ownPID_ is set first because the click handler's hit test leaves out that process's windows.
    hotkeys_->onModifierClick = [this](CGPoint p) { return modifierClick(p); };
}

void CommandRouting::startClickBinding() {
    try {
        hotkeys_->startClickBinding();
    } catch (const HotkeyError& error) {
        log(std::string("⌥⇧click: could not start its mouse tap (") + error.what() +
            "); the binding is off");
    }
}

void CommandRouting::stopClickBinding() {
    hotkeys_->stopClickBinding();
}

void CommandRouting::release() {
    hotkeys_.reset();
}

void CommandRouting::setRecordingShortcut(bool recording) {
    recordingShortcut_ = recording;
    // With no service yet only the flag is kept.
    if (hotkeys_) hotkeys_->suspended = recording;
}

// ---- The dispatcher ---------------------------------------------------------------------------

void CommandRouting::dispatch(const Command& command) {
    const auto focused = focus_.focused();
    log("cmd " + LogText::command(command) +
        "  focused=" + (focused ? named(*focused) : std::string("nil")));
    carryOut(command);
    wiring_.logState();
}

void CommandRouting::carryOut(const Command& command) {
    struct Handler {
        Command::Kind kind;
        void (CommandRouting::*carryOut)(const Command&);
    };
    /// One handler for every kind of command, in case order.
    static constexpr Handler handlers[] = {
        {Command::Kind::switchTo, &CommandRouting::switchTo},
        {Command::Kind::throwTo, &CommandRouting::throwTo},
        {Command::Kind::focus, &CommandRouting::focus},
        {Command::Kind::moveWindow, &CommandRouting::moveWindow},
        {Command::Kind::resize, &CommandRouting::resize},
        {Command::Kind::toggleZoom, &CommandRouting::toggleZoom},
        {Command::Kind::toggleFloat, &CommandRouting::toggleFloat},
        {Command::Kind::closeWindow, &CommandRouting::closeWindow},
        {Command::Kind::newTerminal, &CommandRouting::newTerminal},
        {Command::Kind::rebalance, &CommandRouting::rebalance},
        {Command::Kind::toggleSplit, &CommandRouting::toggleSplit},
        {Command::Kind::rotate, &CommandRouting::rotate},
        {Command::Kind::launcher, &CommandRouting::launcher},
        {Command::Kind::promoteToMaster, &CommandRouting::promoteToMaster},
        {Command::Kind::toggleLayoutMode, &CommandRouting::toggleLayoutMode},
        {Command::Kind::showDesktop, &CommandRouting::showDesktop},
        {Command::Kind::cheatsheet, &CommandRouting::cheatsheet},
    };
    // Makes a kind added to Command without a row here, or rows out of case order, fail to
    // compile.
    static_assert(std::size(handlers) == Command::kindCount &&
                  inCaseOrder(handlers, &Handler::kind));
    (this->*caseRow(handlers, command.kind()).carryOut)(command);
}

std::optional<WindowID> CommandRouting::currentTarget() {
    const auto focused = focus_.focused();
    const auto t = wiring_.store().targetWindow(focused);
    // No target: the command that asked does nothing.
    if (!t) return std::nullopt;
    // When the store's target differs from the focus, or the front application is not one Kelvo
    // manages, the target is focused before the command acts on it.
    if (focused != t) {
        log("  focused=" + (focused ? named(*focused) : std::string("nil")) +
            " -> falling back to " + named(*t));
        focus_.claimFocus(*t, true);
    } else if (focus_.frontIsForeign()) {
        log("  the front is not a window Kelvo manages -> re-focusing " + named(*t));
        focus_.claimFocus(*t, true);
    }
    return t;
}

// ---- What each command does -------------------------------------------------------------------

void CommandRouting::switchTo(const Command& command) {
    // Read unchecked: a switchTo command must carry a desktop.
    const int n = *command.desktop();
    // The border is hidden before the store changes desktops; afterwards the focus is reseeded
    // only if it went stale, and Kelvo's own windows follow the new desktop.
    callbacks_.hideBorder();
    wiring_.store().switchTo(n, std::nullopt);
    focus_.reseedFocusIfStale();
    ownWindows_.desktopRefresh();
    ownWindows_.syncOwnWindows();
    ownWindows_.showSwitchDisplay(n);
}

void CommandRouting::throwTo(const Command& command) {
    // Stays empty when there is no target or the target has no pane; the reseed then runs with no
    // display.
    std::optional<std::uint32_t> thrownFrom;
    if (const auto t = currentTarget()) {
        callbacks_.hideBorder();
        if (const auto pane = wiring_.store().paneKey(*t)) thrownFrom = pane->display;
        wiring_.store().throwFocused(*t, *command.desktop());
    }
    // The keys stay on the display the window was thrown from, where the person is looking.
    focus_.reseedFocusIfStale(thrownFrom);
    ownWindows_.desktopRefresh();
}

void CommandRouting::focus(const Command& command) {
    if (const auto t = currentTarget()) {
        // The focus moves only when the store finds a neighbour in that direction.
        if (const auto g = wiring_.store().focusNeighbour(*t, *command.direction()))
            focus_.claimFocus(*g, true);
    }
}

void CommandRouting::moveWindow(const Command& command) {
    if (const auto t = currentTarget()) wiring_.store().moveWindow(*t, *command.direction());
}

void CommandRouting::resize(const Command& command) {
    if (const auto t = currentTarget()) wiring_.store().resizeWindow(*t, *command.direction());
}

void CommandRouting::toggleZoom(const Command&) {
    if (const auto t = currentTarget()) wiring_.store().toggleZoom(*t);
}

void CommandRouting::toggleFloat(const Command&) {
    if (const auto t = currentTarget()) {
        WorkspaceStore& store = wiring_.store();
        // The toggle comes before the log reads isFloating, so the log shows the new state.
        toggleFloatByHand(*t);
        log(std::string("  ") + (store.isFloating(*t) ? "floated" : "un-floated") + " " +
            named(*t));
        focus_.focusNameRefresh();
    }
}

void CommandRouting::toggleFloatByHand(WindowID w) {
    WorkspaceStore& store = wiring_.store();
    // The toggled window also goes as the second argument, where tileNoLongerFloated passes the
    // focused window.
    store.toggleFloat(w, w);
    // The store's state after the toggle decides the set, so a toggle the store refused still
    // leaves floatedByHand_ matching it.
    if (store.isFloating(w)) {
        floatedByHand_.insert(w);
    } else {
        floatedByHand_.erase(w);
    }
}

void CommandRouting::closeWindow(const Command&) {}

void CommandRouting::newTerminal(const Command&) {
    // Each bundle id the launcher reports goes to the store's expectActivation; its log lines go
    // to the process log.
    TerminalLauncher::open(
        configuration_.config().terminalBundleID,
        [this](const std::string& b) { wiring_.store().expectActivation(b); },
        [this](const std::string& line) { log(line); });
}

void CommandRouting::rebalance(const Command&) {
    wiring_.store().rebalance();
    ownWindows_.desktopRefresh();
}

void CommandRouting::toggleSplit(const Command&) {
    if (const auto t = currentTarget()) wiring_.store().toggleSplit(*t);
}

void CommandRouting::rotate(const Command&) {
    wiring_.store().rotate();
}

void CommandRouting::launcher(const Command&) {
    callbacks_.toggleLauncher();
}

void CommandRouting::promoteToMaster(const Command&) {
    if (const auto t = currentTarget()) wiring_.store().promoteToMaster(*t);
}

void CommandRouting::toggleLayoutMode(const Command&) {
    WorkspaceStore& store = wiring_.store();
    // Only the active desktop's mode changes: masterStack becomes bsp, and any other mode becomes
    // masterStack.
    const int active = store.activeDesktop();
    const LayoutMode mode = store.layoutMode(active);
    store.setLayoutMode(mode == LayoutMode::masterStack ? LayoutMode::bsp : LayoutMode::masterStack,
                        active);
    ownWindows_.desktopRefresh();
}

void CommandRouting::showDesktop(const Command&) {
    callbacks_.hideBorder();
    wiring_.store().toggleShowDesktop();
    focus_.reseedFocusIfStale();
}

void CommandRouting::cheatsheet(const Command&) {
    ownWindows_.toggleCheatsheet();
}

// ---- The modifier-click -----------------------------------------------------------------------

bool CommandRouting::modifierClick(CGPoint location) {
    std::set<WindowID> ignoring;
    for (const long number :
         {callbacks_.borderWindowNumber(), ownWindows_.switchDisplayWindowNumber()}) {
        // Numbers below 1 mean the window does not exist and are left out; the rest are Kelvo's
        // border and switch display, which the hit test looks through.
        if (number >= 1) ignoring.insert(WindowID(static_cast<std::uint32_t>(number)));
    }
    const auto w =
        PointerHitTest::window(location, process_.platform->onScreenWindows(), ownPID_, ignoring);
    WorkspaceStore& store = wiring_.store();
    // Returning false lets the click through when no window is under the pointer or the store will
    // not toggle it.
    if (!w || !store.canToggleFloatByClick(*w)) return false;
    // The click is consumed now and the toggle runs afterwards, outside the tap's callback.
    later_.soon([this, w = *w] {
        WorkspaceStore& store = wiring_.store();
        // Asked again: the window may have gone or changed between the click and this work.
        if (!store.canToggleFloatByClick(w)) return;
        // A window still in sight under ⌥D (its park refused) is one the person can click;
        // the click brings its desktop back, as an activation of it would, so that the window
        // that takes the keys is on a shown desktop.
        const bool revealed = store.revealForActivation(w);
        toggleFloatByHand(w);
        log("⌥⇧click " + named(w) + ": " + (store.isFloating(w) ? "floated" : "un-floated"));
        focus_.acceptFocus(w);
        wiring_.logState();
        // The desktop display is refreshed only when the click brought a desktop back.
        if (revealed) ownWindows_.desktopRefresh();
    });
    return true;
}

}  // namespace kelvo
