/*
 * Runs a thread of its own whose run loop hosts the accessibility observers and takes work hopped
 * onto it from workspace notifications of launches, terminations and activations. The shared Core
 * holds the observer map, the known windows, the run loop and the thread id under one lock. Every
 * closure holds the Core only weakly, so work still pending once the stream is gone does nothing.
 * hop drops work until the thread has published runLoop, which start waits for. stop unregisters
 * the workspace blocks, empties the Core under the lock, detaches the sources and stops the loop,
 * then waits for the thread unless it is called on that thread.
 */
#include "KelvoAX/Events/AXEventStream.h"

#include "Base/Foundation/DispatchSemaphore.h"
#include "Base/Foundation/MutexLock.h"
#include "KelvoAX/Events/AXEventStreamCore.h"
#include "Platform/AppKit/NSWorkspace.h"

namespace kelvo {

namespace {

// Only regular applications with a positive pid that have not ended are observed at launch;
// background agents are skipped.
bool isRegularAndAlive(const NSRunningApplication& app) {
    return app.activationPolicy() == NSApplicationActivationPolicyRegular &&
           app.processIdentifier() > 0 && !app.isTerminated();
}

NSNotificationCenter& workspaceCenter() {
    return NSWorkspace::sharedWorkspace().notificationCenter();
}

}  // namespace

AXEventStream::AXEventStream(Receiver onEvent)
    : core_(std::make_shared<Core>(std::move(onEvent))) {}

AXEventStream::~AXEventStream() {
    stop();
}

void AXEventStream::start() {
    if (thread_) return;
    // Held by shared pointer so the thread's closure keeps the semaphore alive for as long as it
    // may signal it.
    const auto started = std::make_shared<DispatchSemaphore>(0);
    // The thread gets only a weak reference, so it never keeps the Core alive on its own.
    const std::weak_ptr<Core> weak = core_;
    thread_.emplace([weak, started] { Core::runThread(weak, [&] { started->signal(); }); });
    thread_->setName(threadName);
    thread_->start();
    // Blocks until the thread has set runLoop and observed the running applications, so the hops
    // made by the blocks registered next are not dropped.
    started->wait();
    registerWorkspaceBlocks();
}

void AXEventStream::registerWorkspaceBlocks() {
    const std::weak_ptr<Core> weak = core_;
    launchObserver_ = workspaceCenter().addObserver(
        NSWorkspaceDidLaunchApplicationNotification, nullptr, nullptr,
        [weak](const NSNotification& notification) {
            const auto core = weak.lock();
            const NSRunningApplicationRef app = NSWorkspace::applicationOf(notification);
            if (!core || !app || !isRegularAndAlive(*app)) return;
            const pid_t pid = app->processIdentifier();
            // The observing itself happens on the stream thread, not on the thread that delivered
            // the notification.
            core->hop([pid](Core& stream) { stream.observe(pid, true); });
        });
    terminateObserver_ = workspaceCenter().addObserver(
        NSWorkspaceDidTerminateApplicationNotification, nullptr, nullptr,
        [weak](const NSNotification& notification) {
            const auto core = weak.lock();
            const NSRunningApplicationRef app = NSWorkspace::applicationOf(notification);
            // isRegularAndAlive would reject every terminated application, so only the null checks
            // apply here, whatever the application's policy.
            if (!core || !app) return;
            const pid_t pid = app->processIdentifier();
            // Read here from the notification's application and carried by value into the hop.
            const std::optional<std::string> bundleID = app->bundleIdentifier();
            core->hop([pid, bundleID](Core& stream) { stream.forgetApplication(pid, bundleID); });
        });
    activateObserver_ = workspaceCenter().addObserver(
        NSWorkspaceDidActivateApplicationNotification, nullptr, nullptr,
        [weak](const NSNotification& notification) {
            const auto core = weak.lock();
            const NSRunningApplicationRef app = NSWorkspace::applicationOf(notification);
            // Unlike launches, activations are not filtered by activation policy, only by a
            // positive pid and a process that has not ended.
            if (!core || !app || app->processIdentifier() <= 0 || app->isTerminated()) return;
            const pid_t pid = app->processIdentifier();
            const std::optional<std::string> bundleID = app->bundleIdentifier();
            core->hop(
                [pid, bundleID](Core& stream) { stream.resolveActivatedWindow(pid, bundleID); });
        });
}

void AXEventStream::track(WindowID, const AXUIElementRef& element) {
    if (!element) return;
    core_->hop([element](Core& stream) { stream.trackAdopted(element); });
}

void AXEventStream::stop() {
    // Each token is reset even when it was empty, so a second stop finds nothing left to remove.
    for (auto* token : {&launchObserver_, &terminateObserver_, &activateObserver_}) {
        if (*token) workspaceCenter().removeObserver(**token);
        token->reset();
    }
    // The observers and the loop are taken out under the lock, so the sources can be removed and
    // the loop stopped without holding it.
    std::map<pid_t, AXObserverRef> taken;
    CFRunLoopRef loop;
    {
        MutexLock guard(core_->lock);
        taken = std::exchange(core_->observers, {});
        core_->knownWindows.clear();
        loop = std::exchange(core_->runLoop, nullptr);
    }
    // A null loop means the thread never published one or an earlier stop already took it; then
    // there is nothing to detach or stop.
    if (loop) {
        for (const auto& [pid, observer] : taken) {
            CFRunLoopRemoveSource(loop, AXObserverGetRunLoopSource(observer),
                                  kCFRunLoopDefaultMode);
        }
        CFRunLoopStop(loop);
    }
    // Once stopped from outside, the stream is quiet when this returns: its thread has ended.
    if (thread_ && !core_->onStreamThread()) thread_->waitUntilFinished(threadEndBound);
}

CFRunLoopRef AXEventStream::runLoop() const {
    MutexLock guard(core_->lock);
    return core_->runLoop;
}

// A copy taken under the lock.
std::map<pid_t, AXObserverRef> AXEventStream::observers() const {
    MutexLock guard(core_->lock);
    return core_->observers;
}

// The ids come out in the order knownWindows holds them.
std::vector<WindowID> AXEventStream::trackedWindows() const {
    MutexLock guard(core_->lock);
    std::vector<WindowID> windows;
    for (const Core::KnownWindow& known : core_->knownWindows)
        windows.push_back(known.id);
    return windows;
}

// ---- The stream thread and its hops

void AXEventStream::Core::runThread(const std::weak_ptr<Core>& weak,
                                    const std::function<void()>& started) {
    // The observers' context: callbacks run only inside this thread's run loop below, so the
    // token outlives every one of them, and through it they see whether the stream still lives.
    std::weak_ptr<Core> token = weak;
    {
        // When the stream is gone before the thread begins, start is still released and the thread
        // ends without a run loop.
        const std::shared_ptr<Core> core = weak.lock();
        if (!core) {
            started();
            return;
        }
        {
            MutexLock guard(core->lock);
            core->runLoop = CFRunLoopGetCurrent();
            core->streamThread = std::this_thread::get_id();
        }
        // context points at the token on this frame, which lives until CFRunLoopRun returns.
        core->context = &token;
        // Start returns once every running application is observed, so that a window opened
        // from then on is told of, and one opened before can be looked for.
        core->observeRunningApplications();
        started();
    }
    // The strong reference has been dropped by now, so the running loop does not keep the Core
    // alive; it runs until stop calls CFRunLoopStop.
    CFRunLoopRun();
}

void AXEventStream::Core::hop(std::function<void(Core&)> work) {
    CFRunLoopRef loop;
    {
        MutexLock guard(lock);
        loop = runLoop;
    }
    // Before start, or after stop cleared runLoop, the work is dropped.
    if (!loop) return;
    const std::weak_ptr<Core> weak = weak_from_this();
    CFRunLoopPerformBlock(loop, kCFRunLoopDefaultMode, [weak, work = std::move(work)] {
        const auto core = weak.lock();
        // Checked again when the block runs: work queued before a stop is skipped once runLoop has
        // been cleared.
        if (core && core->isRunning()) work(*core);
    });
    // Wakes the loop so a sleeping run loop picks up the block.
    CFRunLoopWakeUp(loop);
}

bool AXEventStream::Core::isRunning() const {
    MutexLock guard(lock);
    return runLoop != nullptr;
}

bool AXEventStream::Core::onStreamThread() const {
    MutexLock guard(lock);
    return streamThread == std::this_thread::get_id();
}

void AXEventStream::Core::emit(const WindowEvent& event) const {
    // With no receiver the event is dropped.
    if (onEvent) onEvent(event);
}

}  // namespace kelvo
