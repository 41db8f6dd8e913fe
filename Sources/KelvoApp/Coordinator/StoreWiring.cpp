/*
 * Builds the workspace store and its bridge from a configuration, then turns the store's hooks
 * into log lines and into calls on the border and the coordinator's callbacks. Each of the store's
 * schedulers becomes a fixed delay through later_. Coalesced and retried work is followed by
 * afterLaterWork; drag settle and drag step work is not. Every state change that goes through
 * logState also rewrites the session file, but only once markSessionReady has been called.
 * makeStore must run before every other method, since they all dereference store_.
 * placeSessionFile must run before loadSession or saveSession. statusItemMade replaces the
 * onStashed hook that installHooks sets, so it has to come after it.
 */
#include "KelvoApp/Coordinator/StoreWiring.h"

#include <cmath>
#include <sstream>

#include "Base/Foundation/FileSystem.h"
#include "KelvoApp/Coordinator/BorderTracking.h"
#include "KelvoApp/Coordinator/Coordinator.h"
#include "KelvoApp/Coordinator/LogText.h"
#include "KelvoApp/Coordinator/ProcessLog.h"
#include "KelvoApp/Coordinator/ScreenGeometry.h"
#include "KelvoApp/Coordinator/WindowNames.h"

namespace kelvo {

namespace {

/// A minimum dimension the floated line can state; one that is not positive is no limit.
std::string minimumText(double value) {
    // A width of 320 prints as LogText::whole(320), while 0 or any negative value prints "any".
    return value > 0 ? LogText::whole(value) : "any";
}

}  // namespace

StoreWiring::StoreWiring(const CoordinatorProcess& process, const ProcessLog& log,
                         const WindowNames& names, BorderTracking& border, Callbacks callbacks)
    : process_(process),
      log_(log),
      names_(names),
      border_(border),
      callbacks_(std::move(callbacks)) {}

void StoreWiring::log(const std::string& message) const {
    log_.log(message);
}

std::string StoreWiring::named(WindowID id) const {
    return names_.named(id);
}

// ---- The store and what it is told ------------------------------------------------------------

void StoreWiring::makeStore(const Config& config) {
    AppPlatform& platform = *process_.platform;
    // The bridge is made first because the store is built over it and keeps it.
    bridge_ = process_.makeBridge(config);
    // The frame comes from the menu bar screen among all screens; when none can be worked out, the
    // fallback frame is used so the store always starts with a frame.
    screenFrame_ = ScreenGeometry::axScreenFrame(platform.menuBarScreen(), platform.screens())
                       .value_or(ScreenGeometry::fallbackFrame());
    menuBarDeadZones_ = ScreenGeometry::menuBarStrips(platform.screens());
    ownBundleID_ = platform.mainBundleIdentifier();
    // The store is built with the same screen frame kept in screenFrame_, so both start out equal.
    store_ = std::make_unique<WorkspaceStore>(config, bridge_, screenFrame_);
    store_->setOwnBundleID(ownBundleID_);
}

void StoreWiring::readDisplays() {
    store_->displaysChanged(ScreenGeometry::attachedDisplays(process_.platform->screens()));
    log("displays at launch: " + LogText::displays(store_->displays()));
}

void StoreWiring::screenParametersChanged() {
    AppPlatform& platform = *process_.platform;
    menuBarDeadZones_ = ScreenGeometry::menuBarStrips(platform.screens());
    bool changed = false;
    // Both checks run even if the first one finds a change. Either or both log lines can appear,
    // but logState and the callback run at most once.
    if (store_->displaysChanged(ScreenGeometry::attachedDisplays(platform.screens()))) {
        log("displays: " + LogText::displays(store_->displays()));
        changed = true;
    }
    // Unlike makeStore, no fallback is used here: when no frame can be worked out, the store keeps
    // its current screen.
    if (const auto frame =
            ScreenGeometry::axScreenFrame(platform.menuBarScreen(), platform.screens())) {
        // The old screen is read before screenChanged replaces it, so the log can show old -> new.
        const CGRect previous = store_->screen();
        if (store_->screenChanged(*frame)) {
            log("screen changed: " + LogText::rect(previous) + " -> " + LogText::rect(*frame));
            changed = true;
        }
    }
    // The menu bar strips are refreshed anyway; only a real display or screen change logs state
    // and tells the coordinator.
    if (!changed) return;
    logState();
    callbacks_.displaysChanged();
}

// ---- The state log and the session file -------------------------------------------------------

void StoreWiring::placeSessionFile(const std::filesystem::path& configURL) {
    // loadSession compares against this boot time, and saveSession stamps every snapshot with it.
    bootTime_ = process_.platform->bootTime();
    sessionURL_ = configURL.parent_path() / sessionFileName;
    // The record of windows minimized to park sits in the same directory as the session file and
    // is tied to the same boot time.
    minimizedToPark_.place(configURL.parent_path(), bootTime_);
}

std::optional<SessionSnapshot> StoreWiring::loadSession() {
    std::optional<SessionSnapshot> snapshot;
    try {
        // A missing file, a read failure or text that does not parse all throw, and any
        // std::exception means there is no session.
        snapshot = SessionSnapshot::fromFileText(readFile(sessionURL_));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // With bootTime_ 1000.0, a snapshot stamped 1001.5 differs by 1.5, which is under 2.0, so it
    // is restored; one stamped 1003.0 is not. A boot time of 0 never restores anything.
    if (bootTime_ > 0 && std::fabs(snapshot->bootTime - bootTime_) < sessionBootTolerance) {
        return snapshot;
    }
    log("session file is from an earlier boot - not restored");
    return std::nullopt;
}

void StoreWiring::logState() {
    // The store's state text is logged one line at a time, each indented by two spaces, and empty
    // lines are dropped.
    std::istringstream lines(store_->stateDescription());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) log("  " + line);
    }
    // Every state log also saves the session, so the session file follows each logged change.
    saveSession();
}

void StoreWiring::saveSession() {
    // Until markSessionReady is called, neither the session file nor the minimized-to-park record
    // is written.
    if (!sessionReady_) return;
    try {
        writeAtomically(sessionURL_, store_->sessionSnapshot(bootTime_).fileText());
    } catch (const std::exception&) {
        // Best effort: the next state log writes it again.
    }
    saveMinimizedToPark();
}

void StoreWiring::saveMinimizedToPark() {
    if (sessionReady_) minimizedToPark_.save(store_->windowsMinimizedToPark());
}

// ---- The store's hooks ------------------------------------------------------------------------

void StoreWiring::installHooks() {
    WorkspaceStore::Hooks& hooks = store_->hooks;
    // A window that changed display is logged, then the full state is logged, which also saves the
    // session.
    hooks.onChangedDisplay = [this](WindowID w, std::uint32_t display) {
        log(named(w) + " is on display #" + std::to_string(display) + " now - laid out there");
        logState();
    };
    // The schedulers go in before the rest, so the store can defer work from the first hook
    // onward.
    installSchedulers();
    bridge_->setTrace([this](const std::string& text) { log("  " + text); });
    // The store asks this whenever it needs to know if a drag by hand may be in progress.
    store_->queries.isMouseButtonDown = [this] {
        return process_.platform->isLeftMouseButtonDown();
    };
    // Screen changes reach screenParametersChanged through later_ rather than as a direct call.
    process_.platform->observeScreenParameters(
        later_.weakly([this] { screenParametersChanged(); }));
    hooks.onExternalUnhide = [this](const std::string& bundle, int d) {
        log("unhiding " + bundle + " - hidden by the user but owns a window on desktop " +
            std::to_string(d));
    };
    hooks.onVisibilityFinding = [this](const VisibilityFinding& finding) { log(finding.line()); };
    hooks.onParkFinding = [this](const ParkFinding& finding) {
        log(finding.line());
        logState();
    };
    installLayoutHooks();
    store_->queries.pointerLocation = [this] { return process_.platform->pointerLocation(); };
    installDragHooks();
    installAdoptionHooks();
    installRuleHooks();
}

void StoreWiring::installSchedulers() {
    // The same work runs after coalesceDelay here and after retryDelay below. In both cases
    // afterLaterWork runs right after it, so the focus, the status item and the border catch up
    // with what the deferred work changed.
    store_->schedulers.coalesce = [this](std::function<void()> work) {
        later_.after(coalesceDelay, [this, work = std::move(work)] {
            work();
            callbacks_.afterLaterWork();
        });
    };
    store_->schedulers.scheduleRetry = [this](std::function<void()> work) {
        later_.after(retryDelay, [this, work = std::move(work)] {
            work();
            callbacks_.afterLaterWork();
        });
    };
    store_->schedulers.scheduleDragSettle = [this](std::function<void()> work) {
        later_.after(dragSettleDelay, std::move(work));
    };
    store_->schedulers.coalesceDragStep = [this](std::function<void()> work) {
        later_.after(dragStepDelay, std::move(work));
    };
}

void StoreWiring::installLayoutHooks() {
    WorkspaceStore::Hooks& hooks = store_->hooks;
    // A pass that wrote nothing and left nothing unsettled is logged only in verbose mode.
    hooks.onLayoutPass = [this](int writes, int unsettled) {
        if (writes > 0 || unsettled > 0 || log_.isVerbose()) {
            log("  layout: wrote " + std::to_string(writes) + ", " + std::to_string(unsettled) +
                " did not land");
        }
    };
    hooks.onGaveUp = [this](WindowID w, const std::optional<std::string>&,
                            std::optional<int> stashedOn) {
        // The second argument is not used in the message.
        std::string line = "gave up on " + named(w) + " after repeated refusals - ";
        // Stashed, it floats nowhere: the stash's own line says it is tiled there.
        if (stashedOn) {
            // If the store no longer knows the window's desktop, the message shows desktop 0.
            line += "out of desktop " + std::to_string(store_->desktop(w).value_or(0)) +
                    "'s layout and onto desktop " + std::to_string(*stashedOn);
        } else {
            line += "floating it, out of the layout";
        }
        log(line);
        logState();
    };
    hooks.onLayoutSkip = [this](WindowID w, CGRect want, CGRect have) {
        log("  layout: " + named(w) + " left alone - wanted " +
            LogText::size(want.width(), want.height(), "x") + " at " +
            LogText::origin(want.minX(), want.minY()) + ", read back " +
            LogText::size(have.width(), have.height(), "x") + " at " +
            LogText::origin(have.minX(), have.minY()));
    };
    hooks.onQuietPass = [this](int count, const std::string& unreadable,
                               const std::string& givenUp) {
        std::string line =
            "  layout: nothing written - " + std::to_string(count) + " window(s) asked for";
        // Each bracketed list is added only when it is non-empty.
        if (!unreadable.empty()) line += ", unreadable=[" + unreadable + "]";
        if (!givenUp.empty()) line += ", given-up=[" + givenUp + "]";
        log(line);
    };
}

void StoreWiring::installDragHooks() {
    WorkspaceStore::Hooks& hooks = store_->hooks;
    // Only the frame is used; it is passed straight to the border's drag target, and the window id
    // is ignored.
    hooks.onDragTarget = [this](std::optional<WindowID>, std::optional<CGRect> frame) {
        border_.showDragTarget(frame);
    };
    hooks.onFullScreenChanged = [this](WindowID w, bool full) {
        log(named(w) + (full ? " went full screen - out of the layout until it comes back"
                             : " left full screen - back in the layout"));
        logState();
    };
    hooks.onDragUnresolved = [this](WindowID w, const std::string& why) {
        log("drag: " + named(w) + " settled and changed nothing - " + why);
    };
    hooks.onRearranged = [this](WindowID w, WindowID other) {
        log("drag: " + named(w) + " was dropped on " + named(other) + " - the two swapped panes");
        logState();
    };
    // The border is updated after the state log, so it follows the reflowed layout.
    hooks.onDividerDragged = [this](WindowID w) {
        log("drag: " + named(w) +
            " was resized by hand - moving the divider it shares and reflowing");
        logState();
        border_.update();
    };
    hooks.onLayoutModeChanged = [this](int d, LayoutMode mode) {
        // The mode's title is lowercased byte by byte for the log line.
        std::string title = kelvo::title(mode);
        for (char& c : title)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        log("desktop " + std::to_string(d) + " is now laid out as " + title);
        // A layout mode chosen on a desktop is stored in the configuration under that desktop
        // number.
        callbacks_.changeConfig([&](Config& c) { c.layoutModes.set(d, mode); });
    };
}

void StoreWiring::installAdoptionHooks() {
    WorkspaceStore::Hooks& hooks = store_->hooks;
    hooks.onFloatedForMinimum = [this](WindowID w, CGSize minimum) {
        // Each dimension goes through minimumText, so a side with no limit prints "any".
        log("floated " + named(w) + " - it will not be smaller than " + minimumText(minimum.width) +
            "×" + minimumText(minimum.height) + " and no arrangement of desktop " +
            std::to_string(store_->desktop(w).value_or(0)) + " can give it that; ⌥V puts it back");
        logState();
    };
    hooks.onExternalFrameChange = [this](WindowID w, CGRect frame) {
        log(named(w) + " moved to " + LogText::size(frame.width(), frame.height(), "×") + " at " +
            LogText::origin(frame.minX(), frame.minY()) +
            " with no hand on the mouse - put back in its pane");
    };
    hooks.onApplicationHidden = [this](const std::string& bundle, bool hidden) {
        log(bundle + (hidden ? " hidden by the user - left hidden, its panes kept" : " unhidden"));
    };
    hooks.onRestoredSession = [this](int count) {
        log("restored " + std::to_string(count) +
            " window(s) to the desktops and panes the last session left them in");
    };
    hooks.onRearrangedForMinimum = [this](int d) {
        log("desktop " + std::to_string(d) +
            " rebuilt as a grid - its arrangement could not hold a window's minimum size and "
            "the grid can");
        logState();
    };
    hooks.onFloatedAtLaunch = [this](WindowID w, CGSize size, CGSize slot) {
        log("launch: " + named(w) + " is " + LogText::size(size.width, size.height, "×") +
            " against a " + LogText::size(slot.width, slot.height, "×") +
            " slot - left floating where it was, unwritten; ⌥V tiles it");
    };
}

void StoreWiring::installRuleHooks() {
    WorkspaceStore::Hooks& hooks = store_->hooks;
    // Until the status item exists, nothing can flash, so each stashed desktop is queued in order.
    hooks.onStashed = [this](WindowID w, int d) {
        logStash(w, d);
        stashedBeforeStatusItem_.push_back(d);
    };
    hooks.onLearnedFloatRule = [this](const std::string& bundle) {
        log("learned a float rule for " + bundle +
            " - its windows are left alone from the next launch; the row is in Settings ▸ "
            "Apps ▸ Rules and can be removed");
        // The learned bundle is added to the configuration's float set; being a set, a bundle that
        // is already there adds nothing.
        callbacks_.changeConfig([&](Config& c) { c.floatBundleIDs.insert(bundle); });
    };
}

void StoreWiring::logStash(WindowID w, int d) const {
    log("stashed " + named(w) + " on desktop " + std::to_string(d) +
        " - no arrangement of its own desktop could give it a frame; it is tiled there instead");
}

void StoreWiring::statusItemMade() {
    // The queuing hook is replaced by one that flashes at once.
    store_->hooks.onStashed = [this](WindowID w, int d) {
        logStash(w, d);
        callbacks_.flash(d);
    };
    // Only the first queued desktop is flashed before the queue is cleared: stashes on 2 then 5
    // flash desktop 2 only.
    if (!stashedBeforeStatusItem_.empty()) {
        callbacks_.flash(stashedBeforeStatusItem_.front());
        stashedBeforeStatusItem_.clear();
    }
}

void StoreWiring::installLateHooks() {
    // The drag step and adoption hooks are installed last, and they call into the border and the
    // callbacks.
    store_->hooks.onDragStep = [this](WindowID w, CGRect) { border_.dragStepped(w); };
    store_->hooks.onAdopted = [this](WindowID w) { callbacks_.adopted(w); };
}

}  // namespace kelvo
