/*
 * Builds Accessibility observers on a shared desktop connection. A process-wide registry maps
 * observer identifiers to weak references. The connection's handler for the observers topic looks
 * up the identifier and queues the notification on its observer. The observer then delivers it on
 * the run loop that holds its source, together with the refcon stored when the notification was
 * added. Observers come from AXObserverCreate, which owns each one by shared pointer before making
 * its source and registering it. The destructor invalidates the source, leaves the registry and
 * releases the identifier on the connection.
 */
#include "Platform/Accessibility/AXObserver.h"

#include "Base/Foundation/Mutex.h"
#include "Base/Foundation/MutexLock.h"
#include "Simulator/SharedConnection.h"

namespace {

// Observers by identifier, so that the desktop's events find theirs; an observer leaves when
// its last reference goes.
struct Registry {
    Mutex mutex;
    // Entries are weak, so the registry never keeps an observer alive; the destructor erases its
    // own entry.
    std::map<sim::ObserverID, std::weak_ptr<const AXObserver>> observers GUARDED_BY(mutex);

    void receive(const sim::DesktopEvent& event) {
        const auto* notification = std::get_if<sim::ObserverNotification>(&event);
        // Desktop events other than observer notifications are ignored.
        if (!notification) return;
        std::shared_ptr<const AXObserver> observer;
        {
            MutexLock lock(mutex);
            const auto found = observers.find(notification->observer);
            // lock() gives null once the last owner has gone, and the event is then dropped.
            if (found != observers.end()) observer = found->second.lock();
        }
        // enqueue is called after the registry lock is released, so the observer's own mutex is
        // never taken while holding that lock.
        if (observer) observer->enqueue(notification->element, notification->name);
    }
};

Registry& registry() {
    // The handler is installed once, on first use, and keeps the raw pointer; this is sound only
    // because the registry is never deleted.
    static Registry* shared = [] {
        auto* made = new Registry();  // lives as long as the process
        sim::SharedConnection::setHandler(
            sim::SharedConnection::Topic::observers,
            [made](const sim::DesktopEvent& event) { made->receive(event); });
        return made;
    }();
    return *shared;
}

}  // namespace

AXObserver::AXObserver(sim::ObserverID identifier, pid_t pid, AXObserverCallback callback)
    : identifier_(identifier), pid_(pid), callback_(callback) {}

void AXObserver::makeSource() {
    // The source holds the observer weakly, and weak_from_this is empty until a shared pointer
    // owns the object, hence this separate step.
    source_ = CFRunLoopSourceCreate([weak = weak_from_this()] {
        if (const auto observer = weak.lock()) observer->deliverPending();
    });
}

AXObserver::~AXObserver() {
    // Invalidating the source stops the run loop from firing it again for this observer.
    if (source_) CFRunLoopSourceInvalidate(source_);
    {
        MutexLock lock(registry().mutex);
        registry().observers.erase(identifier_);
    }
    sim::SharedConnection::current()->releaseObserver(identifier_);
}

void AXObserver::setContext(sim::ElementID element, const std::string& notification,
                            void* refcon) const {
    MutexLock lock(mutex_);
    // Adding the same element and name again replaces the earlier refcon.
    contexts_[{element, notification}] = refcon;
}

void AXObserver::forgetContext(sim::ElementID element, const std::string& notification) const {
    MutexLock lock(mutex_);
    contexts_.erase({element, notification});
}

void AXObserver::enqueue(sim::ElementID element, const std::string& notification) const {
    {
        MutexLock lock(mutex_);
        // The notification is queued before any delivery is scheduled, so the scheduled block
        // finds it.
        pending_.emplace_back(element, notification);
    }
    // The notifications of every application observed on one run loop come in the order the
    // desktop posted them, whatever the loop's thread was doing meanwhile: each takes its turn
    // behind the work queued before it. A source on no run loop yet delivers when it is added.
    const bool queued = performInSourceLoops(source_, [weak = weak_from_this()] {
        if (const auto observer = weak.lock()) observer->deliverOne();
    });
    // When the source is on no run loop, signalling it makes deliverPending drain the whole queue
    // once the source is added.
    if (!queued) CFRunLoopSourceSignal(source_);
}

void AXObserver::deliverOne() const {
    // An observer whose source has gone delivers nothing more.
    if (CFRunLoopSourceIsValid(source_)) deliver(/*all=*/false);
}

void AXObserver::deliverPending() const {
    deliver(/*all=*/true);
}

void AXObserver::deliver(bool all) const {
    // Keeps the observer alive through the callbacks and hands that same reference to each one.
    const AXObserverRef self = shared_from_this();
    // Runs once when all is false; otherwise it repeats until the queue is empty.
    for (bool more = true; more; more = all) {
        std::pair<sim::ElementID, std::string> next;
        void* refcon = nullptr;
        {
            MutexLock lock(mutex_);
            // The queue can already be empty, for example when deliverPending has drained it
            // before this deliverOne runs.
            if (pending_.empty()) return;
            next = std::move(pending_.front());
            pending_.pop_front();
            // A notification of a window element may have been added on the application.
            const auto found = contexts_.find(next);
            if (found != contexts_.end()) {
                refcon = found->second;
            } else {
                // Every context with the same name is scanned, so when several match, the one with
                // the highest element identifier wins.
                for (const auto& [key, context] : contexts_) {
                    if (key.second == next.second) refcon = context;
                }
            }
        }
        // The callback runs outside the lock, because it may add or remove notifications, which
        // take this mutex.
        if (callback_)
            callback_(self, std::make_shared<const AXUIElement>(next.first), next.second, refcon);
    }
}

AXError AXObserverCreate(pid_t application, AXObserverCallback callback, AXObserverRef* observer) {
    // Both a place for the result and a callback are required.
    if (!observer || !callback) return kAXErrorIllegalArgument;
    // Called before the observer is created, so the handler is installed before the connection can
    // send events for the new identifier.
    Registry& shared = registry();
    const auto reply = sim::SharedConnection::current()->createObserver(application);
    // Connection errors are returned directly as AXError values.
    if (reply.error != sim::AccessError::success) return static_cast<AXError>(reply.error);
    auto made = std::make_shared<AXObserver>(reply.observer, application, callback);
    made->makeSource();
    {
        MutexLock lock(shared.mutex);
        // Registered only after the source exists, so notifications routed here always find a
        // source to use.
        shared.observers[reply.observer] = made;
    }
    *observer = std::move(made);
    return kAXErrorSuccess;
}

AXError AXObserverAddNotification(const AXObserverRef& observer, const AXUIElementRef& element,
                                  const std::string& notification, void* refcon) {
    if (!observer || !element) return kAXErrorIllegalArgument;
    // The refcon is stored before the request, so a notification that arrives meanwhile finds it.
    // It is removed on failure, but kept when the notification was already registered.
    observer->setContext(element->identifier(), notification, refcon);
    const auto error = sim::SharedConnection::current()->addNotification(
        observer->identifier(), element->identifier(), notification);
    if (error != sim::AccessError::success &&
        error != sim::AccessError::notificationAlreadyRegistered)
        observer->forgetContext(element->identifier(), notification);
    return static_cast<AXError>(error);
}

AXError AXObserverRemoveNotification(const AXObserverRef& observer, const AXUIElementRef& element,
                                     const std::string& notification) {
    if (!observer || !element) return kAXErrorIllegalArgument;
    const auto error = sim::SharedConnection::current()->removeNotification(
        observer->identifier(), element->identifier(), notification);
    if (error == sim::AccessError::success)
        observer->forgetContext(element->identifier(), notification);
    return static_cast<AXError>(error);
}

CFRunLoopSourceRef AXObserverGetRunLoopSource(const AXObserverRef& observer) {
    // A null observer gives a null source.
    return observer ? observer->runLoopSource() : nullptr;
}
