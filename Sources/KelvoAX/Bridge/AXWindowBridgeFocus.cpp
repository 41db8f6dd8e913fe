/*
 * Focuses a window, then brings its application to the front, retrying the activation a bounded
 * number of times on the main queue. `focus` marks the window as main and focused and raises it.
 * It then bumps the request generation and ends any earlier watch. If the application is not
 * already frontmost, it starts a watch over activation notifications and makes the first attempt.
 * Each attempt asks the application and the workspace to activate and either schedules a retry or
 * ends the watch. Callbacks hold `self_` weakly, so they do nothing once the bridge is gone.
 */
#include "Base/Foundation/DispatchQueue.h"
#include "KelvoAX/Bridge/AXAttributes.h"
#include "KelvoAX/Bridge/AXWindowBridge.h"
#include "Platform/Accessibility/AXConstants.h"
#include "Platform/AppKit/NSWorkspace.h"

namespace kelvo {

namespace {

/// An application as the log names it: its bundle identifier, else its process identifier.
std::string nameOf(const NSRunningApplication& app) {
    const std::optional<std::string> bundleID = app.bundleIdentifier();
    // Falls back to the process identifier when there is no bundle identifier.
    return bundleID ? *bundleID : "pid " + std::to_string(app.processIdentifier());
}

std::string activationLine(const NSRunningApplication& app, int attempt, std::int64_t generation) {
    return "activating " + nameOf(app) + " (attempt " + std::to_string(attempt) + ", request " +
           std::to_string(generation) + ")";
}

std::string givenUpLine(const NSRunningApplication& app, std::int64_t generation, pid_t chosen) {
    // `chosen` is the process that came forward in place of the requested application.
    return "activation of " + nameOf(app) + " given up (request " + std::to_string(generation) +
           "): " + nameOf(NSRunningApplication(chosen)) + " came to the front";
}

std::optional<pid_t> frontmostProcess() {
    const NSRunningApplicationRef front = NSWorkspace::sharedWorkspace().frontmostApplication();
    // No frontmost application gives nothing.
    if (!front) return std::nullopt;
    return front->processIdentifier();
}

}  // namespace

void AXWindowBridge::focus(WindowID id) {
    const AXUIElementRef window = handle(id);
    // An unknown id does nothing at all.
    if (!window) return;
    AXAttributes::write(window, kAXMainAttribute, true);
    AXAttributes::write(window, kAXFocusedAttribute, true);
    AXUIElementPerformAction(window, kAXRaiseAction);

    const std::optional<pid_t> pid = processOf(window);
    // Without a process or a running application, only the window-level writes and the raise
    // happen; the generation and the watch stay as they are.
    if (!pid) return;
    const NSRunningApplicationRef app =
        NSRunningApplication::runningApplicationWithProcessIdentifier(*pid);
    if (!app) return;
    // Unlike the platform's default of seconds, a hung application costs the main thread
    // no more than the messaging timeout here either.
    const AXUIElementRef application = applicationElement(*pid);
    // Bumped before any retry can run, so retries still pending from an earlier request find their
    // generation out of date and stop.
    focusGeneration_ += 1;
    endWatch();
    // An application that is already frontmost gets no watch and no retries; any earlier watch has
    // already ended above.
    if (!AXAttributes::boolean(application, kAXFrontmostAttribute)) {
        // The watch starts before the first attempt, so the notification that answers this
        // activation is recorded.
        watchActivations(*pid);
        bringToFront(app, application, 1, focusGeneration_);
    }
}

void AXWindowBridge::bringToFront(const NSRunningApplicationRef& app,
                                  const AXUIElementRef& appElement, int attempt,
                                  std::int64_t generation) {
    if (trace) trace(activationLine(*app, attempt, generation));
    AXAttributes::write(appElement, kAXFrontmostAttribute, true);
    app->activateWithOptions(NSApplicationActivateAllWindows |
                             NSApplicationActivateIgnoringOtherApps);
    // Attempts are counted from 1: with a limit of 3, attempts 1 and 2 schedule a retry and
    // attempt 3 ends the watch.
    if (attempt < activationAttempts) {
        scheduleRetry(app, appElement, attempt, generation);
    } else {
        endWatch();
    }
}

void AXWindowBridge::scheduleRetry(const NSRunningApplicationRef& app,
                                   const AXUIElementRef& appElement, int attempt,
                                   std::int64_t generation) {
    // Only the bridge is held weakly; the application and its element are held by the closure
    // until it runs.
    const std::weak_ptr<AXWindowBridge*> weak = self_;
    DispatchQueue::main().asyncAfter(DispatchTime::now() + activationRetryDelay,
                                     [weak, app, appElement, attempt, generation] {
                                         const auto self = weak.lock();
                                         if (self)
                                             (*self)->retry(app, appElement, attempt, generation);
                                     });
}

void AXWindowBridge::retry(const NSRunningApplicationRef& app, const AXUIElementRef& appElement,
                           int attempt, std::int64_t generation) {
    // A newer request has its own watch, and its own retries.
    if (generation != focusGeneration_) return;
    // A terminated application ends the watch without another attempt.
    if (app->isTerminated()) {
        endWatch();
        return;
    }
    // Asked before the application itself, which may be slow to answer.
    const std::optional<pid_t> front = frontmostProcess();
    // Without a watch, nothing counts as chosen instead.
    const std::optional<pid_t> chosen =
        activation_ ? activation_->chosenInstead(front) : std::nullopt;
    if (chosen) {
        if (trace) trace(givenUpLine(*app, generation, *chosen));
        endWatch();
        return;
    }
    // An activation that took is done, even when the application is too slow to say so: a
    // retry would only land after whatever the person brings forward next, and undo it.
    if (activation_ && activation_->took(front)) {
        endWatch();
        return;
    }
    // The last check asks the application itself whether it is frontmost.
    if (AXAttributes::boolean(appElement, kAXFrontmostAttribute)) {
        endWatch();
        return;
    }
    // The next attempt either schedules another retry or ends the watch, depending on the limit.
    bringToFront(app, appElement, attempt + 1, generation);
}

void AXWindowBridge::watchActivations(pid_t requested) {
    // Replaces any earlier watch, seeding it with the requested process and whatever is frontmost
    // now.
    activation_.emplace(requested, frontmostProcess());
    const std::weak_ptr<AXWindowBridge*> weak = self_;
    // The returned token is kept so that `endWatch` can remove this observer. Notifications are
    // delivered on the main queue, where the retries also run.
    activationObserver_ = NSWorkspace::sharedWorkspace().notificationCenter().addObserver(
        NSWorkspaceDidActivateApplicationNotification, nullptr, &DispatchQueue::main(),
        [weak](const NSNotification& notification) {
            const auto self = weak.lock();
            const NSRunningApplicationRef activated = NSWorkspace::applicationOf(notification);
            if (!self || !activated) return;
            AXWindowBridge& bridge = **self;
            // A notification that arrives after `endWatch` finds no watch and is ignored.
            if (bridge.activation_)
                bridge.activation_->noteActivated(activated->processIdentifier());
        });
}

void AXWindowBridge::endWatch() {
    // With nothing being watched, this only resets the empty fields.
    activation_.reset();
    if (activationObserver_) {
        NSWorkspace::sharedWorkspace().notificationCenter().removeObserver(*activationObserver_);
    }
    activationObserver_.reset();
}

}  // namespace kelvo
