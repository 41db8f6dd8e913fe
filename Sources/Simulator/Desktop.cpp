/*
 * Keeps the simulated desktop's clients, the applications' launch, activation, hiding and
 * termination, Accessibility trust, scripted alerts and the record of Accessibility calls. Most
 * changes run inside a `Transaction`, whose …Locked helpers queue client events in `outbox_`
 * through `postAllLocked`; reads take a plain `MutexLock`. Applications live in `applications_` by
 * pid and are never erased: termination only marks them. `launchOrder_` gives the order for
 * listing and for finding a bundle, and `activationHistory_` the order in which the next front
 * application is chosen.
 */
#include "Simulator/Desktop.h"

#include <algorithm>
#include <cmath>

#include "Base/Foundation/Clock.h"
#include "Base/Foundation/DispatchQueue.h"
#include "Base/Foundation/MutexLock.h"
#include "Base/Foundation/News.h"
#include "Simulator/DesktopTransaction.h"
#include "Simulator/SharedConnection.h"

namespace sim {

namespace {

// The machine booted when the clock's uptime began, to the whole second as the platform
// reports it.
double bootTimeFromClock() {
    // Uptime comes in nanoseconds and is turned into seconds, then taken from the wall-clock time
    // and floored: 1000.7 s since 1970 with 200.2 s of uptime gives 800.5, floored to 800.
    const Clock& clock = Clock::current();
    const double uptime = static_cast<double>(clock.now().uptimeNanoseconds) / 1e9;
    return std::floor(clock.secondsSince1970() - uptime);
}

}  // namespace

Desktop::Desktop() : bootTime_(bootTimeFromClock()) {}

// ---- Clients

ClientID Desktop::attach(EventSink sink) {
    // The sink is kept under a new identifier; from then on `postAllLocked` queues every event for
    // it too.
    Transaction transaction(*this);
    const ClientID client = nextProcessUniqueIdentifier();
    clients_[client] = std::move(sink);
    return client;
}

void Desktop::detach(ClientID client) {
    Transaction transaction(*this);
    clients_.erase(client);
    // Observers and taps belong to the connection, so they go with it.
    std::erase_if(observers_, [&](const auto& entry) { return entry.second.client == client; });
    std::erase_if(taps_, [&](const auto& entry) { return entry.second.client == client; });
    // Input held back for an answer from one of the departed client's taps would wait forever, so
    // the wait is dropped and the queue pumped again.
    if (awaiting_ && !taps_.contains(awaiting_->tap)) {
        awaiting_.reset();
        pumpInputLocked();
    }
    // A client that goes away is a process that ended.
    for (auto& [pid, app] : applications_) {
        // Passing `false` for `stayListed` means these applications leave the running list at
        // once.
        if (app.client == client && !app.info.terminated) terminateLocked(pid, false);
    }
}

Pid Desktop::registerClient(ClientID client, const ApplicationSpec& self) {
    Transaction transaction(*this);
    // The process started for an opened bundle becomes that application: the bundle, not
    // what the process says of itself, tells who it is.
    if (self.pid) {
        // Only an application opened from a bundle and still waiting for its process is adopted;
        // any other pid falls through to a fresh launch, which keeps the pid only if it is free.
        Application* started = applicationLocked(*self.pid);
        if (started && started->awaitingProcess && !started->info.terminated) {
            started->awaitingProcess = false;
            started->client = client;
            return *self.pid;
        }
    }
    return launchLocked(self, client);
}

void Desktop::postAllLocked(const DesktopEvent& event) {
    // One copy per attached client; nothing reaches a sink until the transaction lets the lock go.
    for (const auto& [client, sink] : clients_)
        outbox_.emplace_back(client, event);
}

void Desktop::postWorkspaceLocked(WorkspaceNotification::Kind kind, Pid pid) {
    postAllLocked(WorkspaceNotification{kind, pid});
}

// ---- Applications

Desktop::Application* Desktop::applicationLocked(Pid pid) {
    const auto found = applications_.find(pid);
    return found == applications_.end() ? nullptr : &found->second;
}

const Desktop::Application* Desktop::applicationLocked(Pid pid) const {
    const auto found = applications_.find(pid);
    return found == applications_.end() ? nullptr : &found->second;
}

Pid Desktop::clientApplicationLocked(ClientID client) const {
    Pid owner = 0;
    // The map runs in ascending pid order and later matches overwrite earlier ones.
    for (const auto& [pid, app] : applications_) {
        if (app.client == client && !app.info.terminated) owner = pid;
    }
    return owner;
}

Pid Desktop::launchLocked(const ApplicationSpec& spec, ClientID client,
                          const std::vector<WindowSpec>& windows) {
    Pid pid = spec.pid.value_or(0);
    // A requested pid is kept only when positive and unused; otherwise `nextPid_` skips taken
    // pids. With 70000 and 70001 taken and `nextPid_` at 70000, the launch gets 70002 and
    // `nextPid_` becomes 70003.
    if (pid <= 0 || applications_.contains(pid)) {
        while (applications_.contains(nextPid_))
            ++nextPid_;
        pid = nextPid_++;
    }
    Application app;
    app.info.pid = pid;
    app.info.bundleID = spec.bundleID;
    app.info.name = spec.name;
    app.info.executablePath = spec.executablePath;
    app.info.bundlePath = spec.bundlePath;
    app.info.infoDictionary = spec.infoDictionary;
    app.info.activationPolicy = spec.activationPolicy;
    app.client = client;
    applications_[pid] = std::move(app);
    launchOrder_.push_back(pid);
    // Windows open before the launch is posted, so clients hear of the launch with its windows
    // already there; `false` marks them as application windows, not a client's own.
    for (const auto& window : windows)
        openWindowLocked(pid, window, false);
    postWorkspaceLocked(WorkspaceNotification::Kind::launched, pid);
    return pid;
}

Pid Desktop::launch(const ApplicationSpec& spec) {
    Transaction transaction(*this);
    return launchLocked(spec, 0);
}

Pid Desktop::launch(const ApplicationSpec& spec, const std::vector<WindowSpec>& windows) {
    Transaction transaction(*this);
    return launchLocked(spec, 0, windows);
}

void Desktop::later(double seconds, std::function<void(Desktop&)> change) {
    // The change runs later on the main queue with no lock held, so it uses the public methods,
    // which take the lock themselves; the weak pointer lets a desktop that is gone skip it.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + seconds,
                                     [weak = weak_from_this(), change = std::move(change)] {
                                         if (const auto desktop = weak.lock()) change(*desktop);
                                     });
}

void Desktop::install(const InstalledApplication& application) {
    Transaction transaction(*this);
    // A bundle identifier is installed once: a new registration replaces the old one and goes
    // last.
    std::erase_if(installed_, [&](const InstalledApplication& other) {
        return other.bundleID == application.bundleID;
    });
    installed_.push_back(application);
}

void Desktop::setFileSystemRoot(const std::string& root) {
    Transaction transaction(*this);
    // An empty root stands for "/".
    folders_.setRoot(root.empty() ? std::filesystem::path("/") : std::filesystem::path(root));
}

std::string Desktop::fileSystemRoot() const {
    MutexLock lock(mutex_);
    return folders_.root().string();
}

void Desktop::setProcessStarter(ProcessStarter starter) {
    Transaction transaction(*this);
    processStarter_ = std::move(starter);
}

std::optional<std::string> Desktop::applicationLocation(const std::string& bundleID) const {
    MutexLock lock(mutex_);
    // Registrations made with `install` win over bundles found on disk.
    for (const auto& installed : installed_) {
        if (installed.bundleID == bundleID) return installed.bundlePath;
    }
    if (const auto bundle = folders_.locate(bundleID)) return bundle->path.string();
    return std::nullopt;
}

OpenReply Desktop::openApplication(const std::string& bundlePath) {
    Transaction transaction(*this);
    // The first running application, in launch order, with the same bundle path is brought forward
    // instead of launching another.
    for (const Pid pid : launchOrder_) {
        const Application& app = applications_.at(pid);
        if (!app.info.terminated && app.info.bundlePath == bundlePath) {
            activateLocked(pid, false);
            return {pid, std::nullopt};
        }
    }
    for (const auto& installed : installed_) {
        if (installed.bundlePath != bundlePath) continue;
        ApplicationSpec spec;
        spec.bundleID = installed.bundleID;
        spec.name = installed.name;
        spec.bundlePath = installed.bundlePath;
        // The executable path is built from the bundle path and name: "/Applications/Foo.app" and
        // "Foo" give "/Applications/Foo.app/Contents/MacOS/Foo".
        spec.executablePath = installed.bundlePath + "/Contents/MacOS/" + installed.name;
        const Pid pid = launchLocked(spec, 0);
        activateLocked(pid, false);
        return {pid, std::nullopt};
    }
    const auto bundle = ApplicationBundle::read(bundlePath);
    // An unreadable bundle gives pid 0 with the bundle's error.
    if (!bundle) return {0, ApplicationBundle::unreadable(bundlePath)};
    return launchBundleLocked(*bundle);
}

OpenReply Desktop::launchBundleLocked(const ApplicationBundle& bundle) {
    ApplicationSpec spec = bundle.spec();
    if (processStarter_) {
        // A bundle that cannot be launched is refused before the starter runs; a started pid that
        // is not positive or is already in use is refused as well.
        if (auto failure = bundle.launchFailure()) return {0, std::move(failure)};
        const Pid started = processStarter_(bundle);
        if (started <= 0 || applications_.contains(started))
            return {0, bundle.cannotBeOpened("its executable could not be started")};
        spec.pid = started;
    }
    const Pid pid = launchLocked(spec, 0);
    // With a starter, the application waits for its process, which `registerClient` then adopts
    // under the same pid; without one it stays a simulated application of client 0.
    applications_.at(pid).awaitingProcess = processStarter_ != nullptr;
    activateLocked(pid, false);
    return {pid, std::nullopt};
}

bool Desktop::activateLocked(Pid pid, bool allWindows) {
    Application* app = applicationLocked(pid);
    if (!app || app->info.terminated) return false;
    // A hidden application is shown again before it comes forward.
    if (app->info.hidden) {
        app->info.hidden = false;
        postWorkspaceLocked(WorkspaceNotification::Kind::unhidden, pid);
    }
    const std::optional<Pid> previous = active_;
    // When the application already is front, no activation is told again; only windows are raised.
    if (previous != pid) {
        if (previous) {
            if (Application* old = applicationLocked(*previous)) old->info.active = false;
            postWorkspaceLocked(WorkspaceNotification::Kind::deactivated, *previous);
            notifyApplicationLocked(*previous, "AXApplicationDeactivated",
                                    applicationElementLocked(*previous));
        }
        active_ = pid;
        app->info.active = true;
        // The pid moves to the end of the history, so `activateNextLocked` sees it as most recent.
        std::erase(activationHistory_, pid);
        activationHistory_.push_back(pid);
    }
    if (allWindows) {
        const auto ordered = orderedLocked();
        // `orderedLocked` lists windows front to back; raising from the back forward leaves the
        // application's windows on top in the order they had.
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
            const Window* window = windowLocked(*it);
            if (window && window->info.owner == pid) raiseLocked(*it);
        }
    } else if (const auto main = app->main.has_value() ? app->main : app->focused) {
        raiseLocked(*main);
    }
    if (previous != pid) {
        // Activation is told after the windows are raised, and after the previous application's
        // deactivation.
        postWorkspaceLocked(WorkspaceNotification::Kind::activated, pid);
        notifyApplicationLocked(pid, "AXApplicationActivated", applicationElementLocked(pid));
    }
    return true;
}

void Desktop::activateNextLocked(Pid leaving) {
    // Only the front application leaving passes the front on; otherwise nothing changes.
    if (active_ != leaving) return;
    if (Application* app = applicationLocked(leaving)) app->info.active = false;
    active_.reset();
    postWorkspaceLocked(WorkspaceNotification::Kind::deactivated, leaving);
    // The most recent regular application that is neither hidden nor terminated comes forward;
    // when none qualifies, no application is front.
    for (auto it = activationHistory_.rbegin(); it != activationHistory_.rend(); ++it) {
        const Application* next = applicationLocked(*it);
        if (*it == leaving || !next || next->info.terminated || next->info.hidden) continue;
        if (next->info.activationPolicy != ActivationPolicy::regular) continue;
        activateLocked(*it, false);
        return;
    }
}

void Desktop::activate(Pid pid, bool allWindows) {
    Transaction transaction(*this);
    activateLocked(pid, allWindows);
}

bool Desktop::activateApplication(Pid pid, bool allWindows) {
    Transaction transaction(*this);
    const Application* app = applicationLocked(pid);
    // Declining is checked only on a process's request; `activate` ignores it, as the user can
    // still bring the application forward.
    if (app && app->declinesActivation) return false;
    if (!activateLocked(pid, allWindows)) return false;
    // `extract` removes the pairing, so it works once; the follower's activation lands in the same
    // transaction, before any event about `pid` is delivered.
    if (const auto follower = followingActivations_.extract(pid))
        activateLocked(follower.mapped(), false);
    return true;
}

void Desktop::setDeclinesActivation(Pid pid, bool declines) {
    Transaction transaction(*this);
    if (Application* app = applicationLocked(pid)) app->declinesActivation = declines;
}

void Desktop::activateWhenFront(Pid pid, Pid other) {
    Transaction transaction(*this);
    // Keyed by `other`, so a later call for the same `other` replaces the follower.
    followingActivations_[other] = pid;
}

void Desktop::hide(Pid pid) {
    hideApplication(pid);
}

bool Desktop::hideApplication(Pid pid) {
    Transaction transaction(*this);
    Application* app = applicationLocked(pid);
    if (!app || app->info.terminated) return false;
    // Hiding an already hidden application succeeds without telling anyone again.
    if (app->info.hidden) return true;
    app->info.hidden = true;
    postWorkspaceLocked(WorkspaceNotification::Kind::hidden, pid);
    notifyApplicationLocked(pid, "AXApplicationHidden", applicationElementLocked(pid));
    // Hiding the front application passes the front to the next one in the history.
    activateNextLocked(pid);
    return true;
}

void Desktop::unhide(Pid pid) {
    unhideApplication(pid);
}

bool Desktop::unhideApplication(Pid pid) {
    Transaction transaction(*this);
    Application* app = applicationLocked(pid);
    if (!app || app->info.terminated) return false;
    if (!app->info.hidden) return true;
    app->info.hidden = false;
    postWorkspaceLocked(WorkspaceNotification::Kind::unhidden, pid);
    notifyApplicationLocked(pid, "AXApplicationShown", applicationElementLocked(pid));
    return true;
}

void Desktop::terminate(Pid pid, bool stayListed) {
    Transaction transaction(*this);
    terminateLocked(pid, stayListed);
}

void Desktop::terminateLocked(Pid pid, bool stayListed) {
    Application* app = applicationLocked(pid);
    if (!app || app->info.terminated) return;
    app->info.terminated = true;
    app->listedAfterTermination = stayListed;
    // Window numbers are collected first so that `windows_` is not iterated while windows are
    // destroyed.
    std::vector<WindowNumber> owned;
    for (const auto& [number, window] : windows_) {
        if (window.info.owner == pid) owned.push_back(number);
    }
    for (const WindowNumber number : owned)
        destroyWindowLocked(number, false);
    std::erase_if(statusItems_, [&](const auto& entry) { return entry.second.pid == pid; });
    // The front passes on before `active` is cleared, since `activateNextLocked` acts only while
    // this pid is front.
    activateNextLocked(pid);
    app->info.active = false;
    postWorkspaceLocked(WorkspaceNotification::Kind::terminated, pid);
}

bool Desktop::terminateApplication(Pid pid) {
    ClientID client = 0;
    {
        MutexLock lock(mutex_);
        const Application* app = applicationLocked(pid);
        // The client is read under a plain lock and the lock let go, because `terminate` opens its
        // own transaction.
        if (!app || app->info.terminated) return false;
        client = app->client;
    }
    if (client == 0) {
        terminate(pid);
        return true;
    }
    // A client ends itself: it is asked, as the platform asks an application to quit.
    Transaction transaction(*this);
    // The application stays running until its client ends or detaches.
    outbox_.emplace_back(client, TerminateRequested{});
    return true;
}

void Desktop::setActivationPolicy(Pid pid, ActivationPolicy policy) {
    Transaction transaction(*this);
    if (Application* app = applicationLocked(pid)) app->info.activationPolicy = policy;
}

void Desktop::setResponseDelay(Pid pid, double seconds) {
    Transaction transaction(*this);
    if (Application* app = applicationLocked(pid)) app->responseDelay = seconds;
    for (const auto& [number, window] : windows_) {
        // Each window of the application is reported, so processes that read it reread with the
        // new delay.
        if (window.info.owner == pid) reportChangeLocked(window);
    }
}

void Desktop::setOpensWindowOnCommandN(Pid pid, bool opens) {
    Transaction transaction(*this);
    if (Application* app = applicationLocked(pid)) app->opensWindowOnCommandN = opens;
}

void Desktop::setEnhancedUserInterface(Pid pid, bool on) {
    Transaction transaction(*this);
    if (Application* app = applicationLocked(pid)) app->enhancedUserInterface = on;
}

bool Desktop::enhancedUserInterface(Pid pid) const {
    MutexLock lock(mutex_);
    const Application* app = applicationLocked(pid);
    return app && app->enhancedUserInterface;
}

std::optional<ApplicationInfo> Desktop::application(Pid pid) const {
    MutexLock lock(mutex_);
    const Application* app = applicationLocked(pid);
    if (!app) return std::nullopt;
    return app->info;
}

std::vector<ApplicationInfo> Desktop::runningApplications() const {
    MutexLock lock(mutex_);
    std::vector<ApplicationInfo> running;
    for (const Pid pid : launchOrder_) {
        const Application& app = applications_.at(pid);
        // Terminated applications appear only when they were terminated with `stayListed`.
        if (!app.info.terminated || app.listedAfterTermination) running.push_back(app.info);
    }
    return running;
}

std::optional<Pid> Desktop::frontmost() const {
    MutexLock lock(mutex_);
    return active_;
}

std::vector<InputEvent> Desktop::receivedInput(Pid pid) const {
    MutexLock lock(mutex_);
    const Application* app = applicationLocked(pid);
    return app ? app->input : std::vector<InputEvent>{};
}

// ---- Trust

void Desktop::setTrusted(bool trusted) {
    Transaction transaction(*this);
    trusted_ = trusted;
    News::arrived();
}

void Desktop::setGrantsTrustOnPrompt(bool grants) {
    Transaction transaction(*this);
    grantsTrustOnPrompt_ = grants;
}

int Desktop::trustPromptCount() const {
    MutexLock lock(mutex_);
    return trustPrompts_;
}

bool Desktop::isTrusted() const {
    MutexLock lock(mutex_);
    return trusted_;
}

bool Desktop::checkTrust(bool prompt) {
    Transaction transaction(*this);
    // A prompt counts only when trust is missing; a trusted desktop prompts nothing.
    if (prompt && !trusted_) {
        ++trustPrompts_;
        if (grantsTrustOnPrompt_) trusted_ = true;
        return false;  // the answer is the one from before the user acted on the prompt
    }
    return trusted_;
}

// ---- Modal alerts

void Desktop::answerAlerts(const std::vector<std::string>& buttons) {
    Transaction transaction(*this);
    alertPresses_.insert(alertPresses_.end(), buttons.begin(), buttons.end());
}

std::vector<AlertRecord> Desktop::alerts() const {
    MutexLock lock(mutex_);
    return alerts_;
}

AlertAnswer Desktop::runAlert(ClientID client, const AlertSpec& alert) {
    Transaction transaction(*this);
    AlertAnswer answer = alertFirstButton;
    // Each scripted press answers one alert, oldest first. A title the alert lacks abandons it; a
    // title found at index 2 gives `alertFirstButton + 2`.
    if (!alertPresses_.empty()) {
        const auto pressed =
            std::find(alert.buttons.begin(), alert.buttons.end(), alertPresses_.front());
        alertPresses_.pop_front();
        answer = pressed == alert.buttons.end()
                     ? alertAbandoned
                     : alertFirstButton + (pressed - alert.buttons.begin());
    }
    // The alert is recorded with the pid of the client's application, 0 when it registered none.
    alerts_.push_back(AlertRecord{clientApplicationLocked(client), alert, answer});
    return answer;
}

// ---- Services

double Desktop::bootTime() const {
    MutexLock lock(mutex_);
    return bootTime_;
}

void Desktop::setBootTime(double secondsSince1970) {
    Transaction transaction(*this);
    bootTime_ = secondsSince1970;
}

std::string Desktop::operatingSystemVersion() const {
    MutexLock lock(mutex_);
    return operatingSystemVersion_;
}

void Desktop::setOperatingSystemVersion(std::string version) {
    Transaction transaction(*this);
    operatingSystemVersion_ = std::move(version);
}

void Desktop::activateFileViewer(const std::vector<std::string>& paths) {
    Transaction transaction(*this);
    fileViewerSelections_.push_back(paths);
    // Each selected path also counts as an opened URL, as its file URL.
    for (const std::string& path : paths)
        openedURLs_.push_back(fileURL(path));
}

std::vector<std::vector<std::string>> Desktop::fileViewerSelections() const {
    MutexLock lock(mutex_);
    return fileViewerSelections_;
}

// ---- Call record

void Desktop::recordLocked(AccessCall call) {
    // While recording is off, calls are dropped rather than kept for later.
    if (recordsCalls_) calls_.push_back(std::move(call));
}

std::vector<AccessCall> Desktop::accessCalls() const {
    MutexLock lock(mutex_);
    return calls_;
}

std::vector<AccessCall> Desktop::writes() const {
    MutexLock lock(mutex_);
    std::vector<AccessCall> writes;
    // Only `setAttribute` calls are kept, in the order they were made.
    std::copy_if(
        calls_.begin(), calls_.end(), std::back_inserter(writes),
        [](const AccessCall& call) { return call.kind == AccessCall::Kind::setAttribute; });
    return writes;
}

void Desktop::clearAccessCalls() {
    MutexLock lock(mutex_);
    calls_.clear();
}

void Desktop::setRecordsAccessCalls(bool records) {
    MutexLock lock(mutex_);
    recordsCalls_ = records;
}

}  // namespace sim
