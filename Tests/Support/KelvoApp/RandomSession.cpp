/*
 * Drives a randomized session against the coordinator: a seeded generator picks steps (key
 * presses, clicks, drags, window, application, display and configuration changes, restarts), each
 * acted out on a simulated desktop and settled on the manual clock. After each step,
 * `SessionInvariants` checks the desktop against the coordinator and the person's own minimizes
 * and hides. The constructor hooks the clock and the desktop so that the event stream's thread is
 * waited on after each task and delivery, which lets a seed replay the same session. `startSystem`
 * puts an event source in front of the coordinator's handler so that bursts can hold events back,
 * and `restart` stops and starts the coordinator, optionally quitting and changing the
 * configuration. Failures are reported with the seed, the steps, the state and the log's tail.
 */
#include "Support/KelvoApp/RandomSession.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "Base/Foundation/CFRunLoop.h"
#include "Base/Foundation/DispatchTime.h"
#include "KelvoAX/Bridge/AXWindowBridge.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/Quartz/CGEvent.h"
#include "Support/KelvoApp/DecisionLog.h"
#include "Support/KelvoApp/EventStreamDrain.h"
#include "Support/KelvoApp/SessionInvariants.h"

namespace kelvo {

namespace {

// Each chord modifier becomes its CGEvent flag bit, ORed together: option with shift gives
// Alternate and Shift, a bare key gives 0.
std::uint64_t flagsOf(const Chord& chord) {
    return (chord.option ? kCGEventFlagMaskAlternate : 0) |
           (chord.control ? kCGEventFlagMaskControl : 0) |
           (chord.command ? kCGEventFlagMaskCommand : 0) |
           (chord.shift ? kCGEventFlagMaskShift : 0);
}

std::string numbered(sim::WindowNumber number) {
    return "win#" + std::to_string(number);
}

}  // namespace

RandomSession::RandomSession(std::uint32_t seed) : seed_(seed), rng_(seed) {
    // The empty handler stays for the whole session; the destructor clears it.
    NSApplication::sharedApplication().setTerminationHandler([] {});
    // The fourth application's quirk is drawn from the seed, so it differs between seeds but not
    // between runs of one seed. No pid is set: an application is launched only when a step first
    // needs it.
    apps_ = {
        {"com.example.alpha", Quirk::none, std::nullopt},
        {"com.example.beta", Quirk::none, std::nullopt},
        {"com.example.gamma", Quirk::refusesPosition, std::nullopt},
        {"com.example.delta", chance(50) ? Quirk::clampsSize : Quirk::landsLate, std::nullopt}};
    // What the event stream's thread makes of a piece of work comes in right behind it, so a
    // seed gives the same session on every run.
    clock_.setAfterEachTask([this] { waitForStream(); });
    // So does what it makes of each change of the desktop, the person's own among them. The
    // stream's thread reads the desktop too; it never waits on itself.
    desktop_->setAfterDelivering([this] {
        if (std::this_thread::get_id() == clock_.driverThread()) waitForStream();
    });
}

RandomSession::~RandomSession() {
    // The hooks go first so that teardown's clock work no longer waits on a stream that is being
    // torn down, and `events_` is cleared before the coordinator that owns it goes.
    clock_.setAfterEachTask({});
    desktop_->setAfterDelivering({});
    events_ = nullptr;
    harness_.stopCoordinator();
    clock_.runUntilIdle();
    NSApplication::sharedApplication().setTerminationHandler({});
    NSApplication::sharedApplication().setMainMenu(nullptr);
}

// ---- The system's process ------------------------------------------------------------------

bool RandomSession::startSystem() {
    CoordinatorProcess process;
    process.platform = &platform_;
    process.taps = &taps_;
    // Each coordinator gets a fresh bridge built from the configuration it passes in.
    process.makeBridge = [](const Config& config) {
        return std::make_shared<AXWindowBridge>(config);
    };
    process.makeEvents = [this](AXWindowEvents::Handler handle) {
        // The coordinator's handler is kept aside and the session's callback sits in front of it,
        // so that `burst` can hold events in `held_` and replay them later.
        handle_ = std::move(handle);
        auto events = std::make_unique<AXWindowEvents>([this](const WindowEvent& event) {
            if (holding_) {
                held_.push_back(event);
            } else if (handle_) {
                handle_(event);
            }
        });
        // A plain pointer into an object the coordinator owns; `restart` and the destructor clear
        // it before the coordinator goes.
        events_ = events.get();
        return events;
    };
    // Only the first exit is recorded, so a status left by an earlier coordinator would make this
    // start look failed.
    harness_.exitStatus.reset();
    const bool started = harness_.startCoordinator(std::move(process));
    // Start-up's timers and the stream's first reports are run before the first step, even when
    // start-up failed.
    settle();
    return started;
}

void RandomSession::restart(bool quitting, bool changingConfig) {
    // A quit goes through start-up's signal path as SIGTERM before stopping; a kill just stops the
    // coordinator.
    if (quitting) harness_.coordinator->startup.signalReceived(SIGTERM);
    // The stream goes with the coordinator: nothing waits on it any more.
    events_ = nullptr;
    harness_.stopCoordinator();
    handle_ = nullptr;
    holding_ = false;
    // Events held for the old coordinator's handler are dropped with it.
    held_.clear();
    // Writes an application carries out late land after the process is gone.
    clock_.advance(quitLandingSeconds);
    if (quitting) {
        const SessionInvariants::Intent intent{minimizedByPerson_, hiddenByPerson_};
        // Broken rules found here are kept with the step and reported by `run` together with that
        // step's other checks.
        const auto broken = SessionInvariants::afterQuit(*desktop_, intent, installed_.ownPid);
        stepBroken_.insert(stepBroken_.end(), broken.begin(), broken.end());
    }
    if (changingConfig) {
        // The file is edited while no coordinator runs; the change takes effect when `startSystem`
        // starts the next one.
        Config config = Config::load(harness_.folder / "config.json");
        // Fewer desktops than the session left windows on is the change a restart meets worst.
        if (chance(60)) {
            config.desktopCount = 2 + pick(3);
        } else {
            randomizeConfig(config);
        }
        config.save(harness_.folder / "config.json");
    }
    startSystem();
}

WorkspaceStore& RandomSession::store() const {
    return harness_.coordinator->storeWiring.store();
}

// ---- Settling ------------------------------------------------------------------------------

void RandomSession::drainStream() {
    // With no stream the loop is null and the drain returns at once; the same holds for
    // `waitForStream`.
    drainEventStream(clock_, events_ ? events_->runLoop() : nullptr);
}

void RandomSession::waitForStream() {
    waitForEventStream(events_ ? events_->runLoop() : nullptr);
}

void RandomSession::runNow() {
    // What the person's step told the desktop comes in first.
    waitForStream();
    // The round count is fixed, so `runNow` always returns; reactions still pending after three
    // rounds run at the next `runNow` or `settle`.
    for (int round = 0; round < 3; ++round) {
        clock_.runUntilIdle();
        drainStream();
    }
    clock_.runUntilIdle();
}

void RandomSession::settle(double seconds) {
    runNow();
    const DispatchTime end = clock_.now() + seconds;
    while (true) {
        const std::optional<DispatchTime> next = clock_.nextDeadline();
        // The clock jumps deadline by deadline up to `end`, running everything between jumps, so
        // timers fire in order. With `seconds` 1 and deadlines at +0.2 and +1.5, it advances 0.2,
        // runs, stops at 1.5, then advances 0.8 to the end; the 1.5 deadline stays pending.
        if (!next || *next > end) break;
        // The `max` keeps an already-due deadline from moving the clock backwards.
        clock_.advance(std::max(0.0, secondsBetween(clock_.now(), *next)));
        runNow();
    }
    clock_.advance(std::max(0.0, secondsBetween(clock_.now(), end)));
    runNow();
}

// ---- The session ---------------------------------------------------------------------------

std::optional<std::string> RandomSession::run(int steps, const FailureSink& goOn) {
    // Displays may change before start-up so the coordinator sometimes starts with two;
    // `changeDisplays` settles only once a coordinator exists.
    if (chance(40)) changeDisplays();
    for (int i = 0; i < initialWindows; ++i)
        openWindow();
    // No step has run yet, so the report names start-up as the step.
    if (!startSystem()) return report("the system did not start");
    std::optional<std::string> first;
    for (stepNumber_ = 1; stepNumber_ <= steps; ++stepNumber_) {
        const std::string done = step();
        steps_.push_back(done);
        const SessionInvariants::Intent intent{minimizedByPerson_, hiddenByPerson_};
        std::vector<std::string> broken =
            SessionInvariants(*desktop_, *harness_.coordinator, intent, installed_.ownPid)
                .whileRunning();
        // Problems collected during the step, by `restart` after a quit or by `keptOnDisplay`
        // after a throw, join that step's checks.
        broken.insert(broken.end(), stepBroken_.begin(), stepBroken_.end());
        stepBroken_.clear();
        if (broken.empty()) continue;
        std::string lines;
        for (const std::string& line : broken)
            lines += "  " + line + "\n";
        // Only the first failure's full report is returned; with `goOn` each failing step is
        // passed on and the session goes on, and without it the first failure ends the run.
        if (!first) first = report(lines);
        if (!goOn) return first;
        goOn("seed " + std::to_string(seed_) + ", step " + std::to_string(stepNumber_) + ": " +
             done + "\n" + lines);
    }
    return first;
}

std::string RandomSession::step() {
    // The roll is split by thresholds: below 34 a key press, 34 to 37 a burst, up to 51 clicks and
    // drags, and so on; 96 and above only lets time pass.
    const std::uint32_t roll = pick(100);
    if (roll < 34) return pressCommand();
    if (roll < 38) return burst();
    if (roll < 46) return click(false);
    if (roll < 49) return click(true);
    if (roll < 52) return drag();
    if (roll < 61) return openWindow();
    if (roll < 66) return closeWindow();
    if (roll < 72) return hideOrUnhide();
    if (roll < 75) return quitOrRelaunch();
    if (roll < 81) return minimizeOrRestore();
    if (roll < 83) return toggleFullScreen();
    if (roll < 87) return changeDisplays();
    if (roll < 92) return changeConfig();
    if (roll < 96) {
        // Quitting and changing the configuration are drawn independently, so all four
        // combinations occur.
        const bool quitting = chance(50), changing = chance(40);
        restart(quitting, changing);
        return std::string(quitting ? "quit" : "kill") + " and start again" +
               (changing ? " with a changed configuration" : "");
    }
    settle();
    return "nothing for a while";
}

void RandomSession::press(const Chord& chord) {
    desktop_->pressKey(chord.keyCode, flagsOf(chord));
    // No settling here; callers settle once their whole gesture is done.
    runNow();
}

std::string RandomSession::pressCommand() {
    std::vector<std::pair<Chord, Command>> table;
    // The table is rebuilt from the running coordinator's key map on each press, so configuration
    // changes and restarts show up; `anyOf` is dereferenced, so the map must not be empty.
    for (const auto& entry : harness_.coordinator->commands.hotkeys().keymap.table()) {
        table.emplace_back(entry.first, entry.second);
    }
    const auto [chord, command] = *anyOf(table);
    // A snapshot from before the press, used to find where a throw took its window from.
    const std::map<WindowID, WindowState> before = store().state().windows;
    press(chord);
    settle();
    if (command.kind() == Command::Kind::throwTo) {
        if (const auto from = displayThrownFrom(before, *command.desktop())) keptOnDisplay(*from);
    }
    // The panels take the keyboard; the person closes them before going on.
    if (command.kind() == Command::Kind::launcher || command.kind() == Command::Kind::cheatsheet) {
        desktop_->pressKey(escapeKeyCode);
        settle();
    }
    return "press " + command.description();
}

std::optional<std::uint32_t> RandomSession::displayOfFocus() const {
    const auto focused = harness_.coordinator->focus.focused();
    if (!focused) return std::nullopt;
    const auto record = store().state().windows.find(*focused);
    if (record == store().state().windows.end()) return std::nullopt;
    // A window with no display home counts as being on the managed display.
    return record->second.displayHome.value_or(store().managedDisplayID());
}

std::optional<std::uint32_t> RandomSession::displayThrownFrom(
    const std::map<WindowID, WindowState>& before, int desktop) const {
    // The throw takes the window of the display the pointer is on, which need not be the one
    // with the keys: the person is where the window left.
    for (const auto& [w, record] : store().state().windows) {
        const auto was = before.find(w);
        // The first window now on the target desktop that was elsewhere before the press; windows
        // that did not exist before are skipped.
        if (record.home == desktop && was != before.end() && was->second.home != desktop)
            return was->second.displayHome.value_or(store().managedDisplayID());
    }
    return std::nullopt;
}

void RandomSession::keptOnDisplay(std::uint32_t display) {
    const std::optional<std::uint32_t> now = displayOfFocus();
    // Nothing to check when nothing has focus or the focus stayed on the source display.
    if (!now || *now == display) return;
    for (const auto& [w, record] : store().state().windows) {
        const auto window = desktop_->window(static_cast<sim::WindowNumber>(w.raw));
        // The rule is broken only if the source display still shows a window on its active
        // desktop, so the focus had somewhere to stay; at most one message is recorded.
        if (record.displayHome.value_or(store().managedDisplayID()) == display &&
            record.home == store().activeDesktop(display) && window && window->onScreen &&
            !window->minimized) {
            stepBroken_.push_back(
                "throw keeps the person where they are: the focus went to "
                "display " +
                std::to_string(*now) + " though win#" + std::to_string(w.raw) +
                " is still on display " + std::to_string(display));
            return;
        }
    }
}

std::string RandomSession::burst() {
    std::vector<std::pair<Chord, Command>> table;
    // Only switching, throwing and focusing go into a burst, so no panel takes the keyboard in the
    // middle of it.
    for (const auto& entry : harness_.coordinator->commands.hotkeys().keymap.table()) {
        const Command::Kind kind = entry.second.kind();
        if (kind == Command::Kind::switchTo || kind == Command::Kind::throwTo ||
            kind == Command::Kind::focus) {
            table.emplace_back(entry.first, entry.second);
        }
    }
    std::string text = "a burst, the stream's events arriving after it:";
    // While `holding_` is set, the session's callback queues every stream event, so the
    // coordinator sees the reports of all presses only after the last one.
    holding_ = true;
    for (int i = 0, count = 2 + static_cast<int>(pick(3)); i < count; ++i) {
        const auto [chord, command] = *anyOf(table);
        press(chord);
        text += " " + command.description();
    }
    holding_ = false;
    // `held_` is emptied before the replay; events arriving during it go straight to the handler
    // because `holding_` is already false.
    for (const WindowEvent& event : std::exchange(held_, {})) {
        if (handle_) handle_(event);
    }
    settle();
    return text;
}

CGPoint RandomSession::titleBarOf(const CGRect& frame) {
    // Below the title bar's buttons, clear of its top edge, which would resize the window.
    return CGPoint{frame.midX(), frame.minY() + titleBarGrip};
}

std::string RandomSession::click(bool floating) {
    const auto target = anyOf(visibleWindows());
    if (!target) return "no window to click";
    const CGPoint at = titleBarOf(target->frame);
    const std::uint64_t flags = floating ? kCGEventFlagMaskAlternate | kCGEventFlagMaskShift : 0;
    // The click goes to whatever lies on top there: on the minimize button of a window above
    // the one aimed at, unless Kelvo takes the click, it is the person who sends that window to
    // the Dock.
    const std::optional<sim::WindowNumber> button = minimizeButtonAt(at);
    // Remembered so that only a window the click newly minimized counts as the person's doing.
    const bool wasMinimized = button && desktop_->window(*button)->minimized;
    desktop_->mouseDown(at, flags);
    desktop_->mouseUp(at, flags);
    settle();
    std::string landed;
    const auto pressed = button ? desktop_->window(*button) : std::nullopt;
    if (pressed && pressed->minimized && !wasMinimized) {
        // Recorded so that the invariants treat this minimize as the person's own.
        minimizedByPerson_.insert(*button);
        landed = ", on the minimize button of " + numbered(*button);
    }
    return std::string(floating ? "option-shift-click " : "click ") + numbered(target->number) +
           landed;
}

std::optional<sim::WindowInfo> RandomSession::topWindowAt(CGPoint at) const {
    for (const sim::WindowInfo& window : desktop_->windows()) {
        // The system's own panels in a session (the border, the switch display) let clicks
        // through.
        if (window.owner != installed_.ownPid && window.onScreen && !window.minimized &&
            window.frame.contains(at)) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<sim::WindowNumber> RandomSession::minimizeButtonAt(CGPoint at) const {
    const std::optional<sim::WindowInfo> top = topWindowAt(at);
    if (!top) return std::nullopt;
    for (const sim::TitleBarButton& button : desktop_->titleBarButtons(top->number)) {
        if (button.kind == sim::TitleBarButton::Kind::minimize && button.enabled &&
            button.frame.contains(at)) {
            return top->number;
        }
    }
    return std::nullopt;
}

std::string RandomSession::drag() {
    const auto target = anyOf(visibleWindows());
    if (!target) return "no window to drag";
    // The person takes the window by its title bar and carries it, a few moves of the pointer
    // apart; the window server moves what the press holds with each: the title bar aimed at, or a
    // window lying above it there.
    CGPoint at = titleBarOf(target->frame);
    const std::optional<sim::WindowInfo> held = topWindowAt(at);
    const CGRect destination = somewhereOnADisplay();
    // Each move covers an equal share of the way, so after the last move the pointer sits at the
    // same spot relative to the destination's origin as the grip had in the window.
    const double dx = (destination.minX() - target->frame.minX()) / dragMoves;
    const double dy = (destination.minY() - target->frame.minY()) / dragMoves;
    desktop_->mouseDown(at);
    runNow();
    for (int i = 0; i < dragMoves; ++i) {
        at = CGPoint{at.x + dx, at.y + dy};
        desktop_->movePointer(at);
        // Time passes between moves so that the moves are spread out on the clock.
        clock_.advance(0.02);
        runNow();
    }
    desktop_->mouseUp(at);
    // Read before settling, so the description gives where the drop landed, not where Kelvo put
    // the window afterwards.
    const auto dropped = desktop_->window(target->number);
    settle();
    return "drag " + numbered(target->number) + " by its title bar to " +
           (dropped ? WorkspaceStore::brief(dropped->frame) : std::string("nowhere")) +
           (held && held->number != target->number
                ? ", carrying " + numbered(held->number) + " that lies above it there"
                : "");
}

std::string RandomSession::openWindow() {
    // At the window limit the step closes a window instead.
    if (applicationWindows().size() >= maximumWindows) return closeWindow();
    App& app = apps_[pick(static_cast<std::uint32_t>(apps_.size()))];
    // Some application is always in front, as on the real desktop.
    if (!app.pid) app.pid = installed_.launch(app.bundleID, chance(50) || !desktop_->frontmost());
    const sim::WindowNumber number = openWindowOf(app);
    settle();
    return "open " + numbered(number) + " of " + app.bundleID;
}

sim::WindowNumber RandomSession::openWindowOf(App& app) {
    sim::WindowSpec spec;
    spec.frame = somewhereOnADisplay();
    switch (app.quirk) {
        case Quirk::refusesPosition:
            spec.answer.refusesPosition = true;
            break;
        case Quirk::clampsSize:
            // Either quirk is what the simulated application answers to the coordinator's moves: a
            // size it will not go below, or a position that arrives 0.3 seconds late.
            spec.minimumSize = CGSize{520, 380};
            break;
        case Quirk::landsLate:
            spec.answer.landsAfter = 0.3;
            break;
        case Quirk::none:
            break;
    }
    const sim::WindowNumber number = desktop_->openWindow(*app.pid, spec);
    // Only some new windows take the focus, so the coordinator also meets windows that open in the
    // background.
    if (chance(60)) desktop_->focusWindow(number);
    return number;
}

std::string RandomSession::closeWindow() {
    const auto target = anyOf(applicationWindows());
    if (!target) return "no window to close";
    desktop_->closeWindow(target->number);
    // A closed window is no longer expected to stay minimized.
    minimizedByPerson_.erase(target->number);
    settle();
    return "close " + numbered(target->number);
}

std::string RandomSession::hideOrUnhide() {
    App& app = apps_[pick(static_cast<std::uint32_t>(apps_.size()))];
    if (!app.pid) return "no " + app.bundleID + " to hide";
    // Whether the application is hidden is tracked per bundle identifier, matching what the
    // invariants are given.
    const bool hidden = hiddenByPerson_.contains(app.bundleID);
    if (hidden) {
        hiddenByPerson_.erase(app.bundleID);
        desktop_->unhide(*app.pid);
    } else {
        hiddenByPerson_.insert(app.bundleID);
        desktop_->hide(*app.pid);
    }
    settle();
    return std::string(hidden ? "unhide " : "hide ") + app.bundleID;
}

std::string RandomSession::quitOrRelaunch() {
    App& app = apps_[pick(static_cast<std::uint32_t>(apps_.size()))];
    if (app.pid) {
        for (const sim::WindowInfo& window : applicationWindows()) {
            // Quitting forgets the person's minimizes of its windows and its hiding, since windows
            // after a relaunch are new.
            if (window.owner == *app.pid) minimizedByPerson_.erase(window.number);
        }
        desktop_->terminate(*app.pid);
        app.pid.reset();
        hiddenByPerson_.erase(app.bundleID);
        settle();
        return "quit " + app.bundleID;
    }
    // A relaunch always comes to the front and opens its windows at once.
    app.pid = installed_.launch(app.bundleID, true);
    for (int i = 0, count = 1 + static_cast<int>(pick(2)); i < count; ++i)
        openWindowOf(app);
    settle();
    return "relaunch " + app.bundleID;
}

std::string RandomSession::minimizeOrRestore() {
    // Only windows the person minimized are restored, and only half the time, so minimizing also
    // happens while some are in the Dock.
    if (!minimizedByPerson_.empty() && chance(50)) {
        const sim::WindowNumber number = *anyOf(
            std::vector<sim::WindowNumber>(minimizedByPerson_.begin(), minimizedByPerson_.end()));
        minimizedByPerson_.erase(number);
        desktop_->setMinimized(number, false);
        settle();
        return "restore " + numbered(number) + " from the Dock";
    }
    const auto target = anyOf(visibleWindows());
    if (!target) return "no window to minimize";
    minimizedByPerson_.insert(target->number);
    desktop_->setMinimized(target->number, true);
    settle();
    return "minimize " + numbered(target->number);
}

std::string RandomSession::toggleFullScreen() {
    const auto target = anyOf(visibleWindows());
    if (!target) return "no window for full screen";
    desktop_->setFullScreen(target->number, !target->fullScreen);
    settle();
    // `target` is the snapshot from before the toggle, so its flag tells which way the toggle
    // went.
    return std::string(target->fullScreen ? "leave" : "enter") + " full screen with " +
           numbered(target->number);
}

std::string RandomSession::changeDisplays() {
    // With a second display plugged in, it is unplugged more often than moved.
    if (secondDisplay_ && chance(60)) {
        desktop_->removeDisplay(*secondDisplay_);
        secondDisplay_.reset();
        if (harness_.coordinator) settle();
        return "unplug the second display";
    }
    if (secondDisplay_) {
        const auto displays = desktop_->displays();
        // The display is looked up by its id; it must still be in the list.
        const auto second = std::find_if(displays.begin(), displays.end(),
                                         [&](const auto& d) { return d.id == *secondDisplay_; });
        // Arranged on another side of the first display.
        secondSide_ = (secondSide_ + 1 + pick(2)) % 3;
        const CGPoint origin = besideTheFirst(second->frame.size, secondSide_);
        desktop_->arrangeDisplay(*secondDisplay_, origin);
        if (harness_.coordinator) settle();
        return "arrange the second display at " +
               WorkspaceStore::brief(CGRect(origin, second->frame.size));
    }
    static const CGSize sizes[] = {{1920, 1200}, {1280, 800}, {2560, 1440}};
    const CGSize size = sizes[pick(3)];
    secondSide_ = pick(3);
    // On the right is where a display plugged in goes unless told.
    secondDisplay_ = secondSide_ == 0
                         ? desktop_->plugInDisplay(size)
                         : desktop_->plugInDisplay(size, besideTheFirst(size, secondSide_));
    if (harness_.coordinator) settle();
    return "plug in a second display at " +
           WorkspaceStore::brief(CGRect(besideTheFirst(size, secondSide_), size));
}

CGPoint RandomSession::besideTheFirst(CGSize size, std::uint32_t side) const {
    const CGRect first = desktop_->displays().front().frame;
    // Side 0 is right of the first display, side 1 left, side 2 at smaller y, each aligned with
    // its top-left: a 1920 by 1200 display to the left of a first display at (0, 0) gets origin
    // (-1920, 0).
    return side == 0   ? CGPoint{first.maxX(), first.minY()}
           : side == 1 ? CGPoint{first.minX() - size.width, first.minY()}
                       : CGPoint{first.minX(), first.minY() - size.height};
}

std::string RandomSession::changeConfig() {
    Config config = harness_.coordinator->configuration.config();
    randomizeConfig(config);
    // Set through the running coordinator's configuration store, unlike `restart`, which edits the
    // file while nothing runs.
    harness_.coordinator->configuration.store().set(config);
    settle();
    return "change the configuration: " + std::to_string(config.desktopCount) + " desktops, gaps " +
           std::to_string(static_cast<int>(config.gaps.inner)) + "/" +
           std::to_string(static_cast<int>(config.gaps.outer)) + ", stash " +
           (config.stashDesktop ? std::to_string(*config.stashDesktop) : "none") + ", " +
           (config.defaultLayoutMode == LayoutMode::bsp ? "bsp" : "masterStack");
}

void RandomSession::randomizeConfig(Config& config) {
    // Each call changes exactly one field, so a failing step points at a single change.
    switch (pick(4)) {
        case 0:
            config.desktopCount = 2 + pick(8);
            break;
        case 1:
            // Inner and outer gaps are drawn separately, each a multiple of 8.
            config.gaps = Gaps{static_cast<double>(pick(3) * 8), static_cast<double>(pick(3) * 8)};
            break;
        case 2:
            config.defaultLayoutMode = chance(50) ? LayoutMode::bsp : LayoutMode::masterStack;
            break;
        default: {
            const std::uint32_t stash = pick(10);
            // A draw of 0 means no stash desktop.
            config.stashDesktop = stash == 0 ? std::nullopt : std::optional<std::int64_t>(stash);
            break;
        }
    }
}

CGRect RandomSession::somewhereOnADisplay() {
    const auto displays = desktop_->displays();
    const CGRect area = displays[pick(static_cast<std::uint32_t>(displays.size()))].visibleFrame;
    // Width and height start at 300 by 200, and the offsets below leave room so that the frame
    // lies within the display's visible area.
    const double width = 300 + pick(static_cast<std::uint32_t>(area.width() - 300));
    const double height = 200 + pick(static_cast<std::uint32_t>(area.height() - 200));
    // The + 1 lets the offset reach the far edge, where the frame exactly meets the area's edge.
    return CGRect(area.minX() + pick(static_cast<std::uint32_t>(area.width() - width) + 1),
                  area.minY() + pick(static_cast<std::uint32_t>(area.height() - height) + 1), width,
                  height);
}

// ---- What the person sees ------------------------------------------------------------------

std::vector<sim::WindowInfo> RandomSession::applicationWindows() const {
    std::vector<sim::WindowInfo> windows;
    for (const sim::WindowInfo& window : desktop_->windows()) {
        // The system's own windows and windows off the normal layer are not the person's to act
        // on.
        if (window.owner != installed_.ownPid && window.layer == 0) windows.push_back(window);
    }
    // Sorting by number makes `anyOf`'s choice depend only on the seed, not on the desktop's
    // stacking order.
    std::sort(windows.begin(), windows.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return windows;
}

std::vector<sim::WindowInfo> RandomSession::visibleWindows() const {
    std::vector<sim::WindowInfo> windows;
    for (const sim::WindowInfo& window : applicationWindows()) {
        if (!window.onScreen || window.minimized) continue;
        for (const sim::DisplayInfo& display : desktop_->displays()) {
            // A window counts as visible when a point 10 below its top edge, at its middle, lies
            // in some display's visible area, so that aiming for its title bar hits a display.
            if (display.visibleFrame.contains(
                    CGPoint{window.frame.midX(), window.frame.minY() + 10})) {
                windows.push_back(window);
                break;
            }
        }
    }
    return windows;
}

// ---- Reporting -----------------------------------------------------------------------------

std::string RandomSession::report(const std::string& broken) {
    std::ostringstream text;
    text << "seed " << seed_ << ", step " << stepNumber_ << ": "
         << (steps_.empty() ? "start-up" : steps_.back()) << "\n"
         << broken << "\nsteps before it:\n";
    // The failing step is already in the heading, so the list stops one step short.
    for (std::size_t i = 0; i + 1 < steps_.size(); ++i)
        text << "  " << i + 1 << ". " << steps_[i] << "\n";
    text << "state:\n" << stateText() << "the log's last lines:\n";
    const std::vector<std::string> lines = decisionLines(harness_.logLines());
    // Only the last `logTail` decision lines are shown, or all of them when there are fewer.
    for (std::size_t i = lines.size() > logTail ? lines.size() - logTail : 0; i < lines.size();
         ++i) {
        text << "  " << lines[i] << "\n";
    }
    return text.str();
}

std::string RandomSession::stateText() const {
    std::ostringstream text;
    for (const sim::DisplayInfo& display : desktop_->displays()) {
        text << "  display " << display.id << " " << WorkspaceStore::brief(display.frame) << "\n";
    }
    for (const sim::WindowInfo& window : applicationWindows()) {
        const auto app = desktop_->application(window.owner);
        text << "  " << numbered(window.number) << " "
             << (app && app->bundleID ? *app->bundleID : "?") << " (pid " << window.owner << ") "
             << WorkspaceStore::brief(window.frame) << (window.minimized ? " minimized" : "")
             << (window.onScreen ? "" : " off screen") << (window.fullScreen ? " full screen" : "")
             << (minimizedByPerson_.contains(window.number) ? " (minimized by the person)" : "")
             << "\n";
    }
    const auto front = desktop_->frontmost();
    const auto frontApp = front ? desktop_->application(*front) : std::nullopt;
    text << "  front: pid " << front.value_or(0) << " "
         << (frontApp && frontApp->bundleID ? *frontApp->bundleID : "?")
         << (frontApp && frontApp->hidden ? " hidden" : "") << "; hidden by the person:";
    for (const std::string& bundle : hiddenByPerson_)
        text << " " << bundle;
    text << "\n";
    // Without a running coordinator, as after a failed start, only the desktop's side is
    // described.
    if (harness_.coordinator) {
        const auto focused = harness_.coordinator->focus.focused();
        text << "  focused: " << (focused ? "win#" + std::to_string(focused->raw) : "none") << "\n"
             << store().stateDescription() << "\n";
    }
    return text.str();
}

}  // namespace kelvo
