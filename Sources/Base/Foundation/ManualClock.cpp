/*
 * Virtual test time: a single process-wide active pointer, plus a mutex-guarded current time and
 * list of timed work. Queues on any thread `post` work into the list. The test thread takes due
 * entries one at a time and runs them with the lock released, so that the work it runs can post
 * more. `advance` moves the time from deadline to deadline. `waitForPending` blocks in real time
 * on `posted_` until enough work has arrived.
 */
#include "Base/Foundation/ManualClock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Base/Foundation/MutexLock.h"
#include "Base/Foundation/QueueContext.h"
#include "Base/Foundation/SignalDelivery.h"

namespace {

std::atomic<ManualClock*>& activeClock() {
    // A function-local static, so it exists on first use.
    static std::atomic<ManualClock*> clock{nullptr};
    return clock;
}

}  // namespace

ManualClock::ManualClock() : driver_(std::this_thread::get_id()) {
    ManualClock* expected = nullptr;
    // The compare-exchange allows one clock at a time; a second one aborts the process.
    if (!activeClock().compare_exchange_strong(expected, this)) {
        std::fputs("ManualClock: a second manual clock while one is in force\n", stderr);
        std::abort();
    }
    install(this);
}

ManualClock::~ManualClock() {
    // The clock is removed from service before its work is taken, and `leftOver` is destroyed at
    // the end of the scope, after the lock is released.
    install(nullptr);
    activeClock().store(nullptr);
    // Work still waiting goes with the clock, as it would go with the process; its captures
    // are dropped after the lock is let go.
    TimedWorkList leftOver;
    {
        MutexLock lock(mutex_);
        leftOver = work_.takeAll();
    }
}

DispatchTime ManualClock::now() const {
    MutexLock lock(mutex_);
    return now_;
}

double ManualClock::secondsSince1970() const {
    // Wall time is the start date plus the virtual time elapsed since `startTime`.
    return startSecondsSince1970 + secondsBetween(startTime, now());
}

ManualClock* ManualClock::active() {
    return activeClock().load(std::memory_order_acquire);
}

void ManualClock::post(TimedWorkList::QueueTag queue, DispatchTime deadline,
                       DispatchWorkItem item) {
    {
        MutexLock lock(mutex_);
        work_.add(deadline, std::move(item), queue);
    }
    // Notified after unlocking; this wakes `waitForPending`.
    posted_.notifyAll();
}

bool ManualClock::runOneDue() {
    std::optional<TimedWorkList::Entry> entry;
    {
        MutexLock lock(mutex_);
        entry = work_.takeDue(now_);
    }
    if (!entry) return false;
    // Runs unlocked, so the work can call `post` or `now` without deadlocking.
    QueueContext::run(*entry);
    if (afterEachTask_) afterEachTask_();
    return true;
}

void ManualClock::setAfterEachTask(std::function<void()> hook) {
    afterEachTask_ = std::move(hook);
}

void ManualClock::runUntilIdle() {
    // Signals are delivered before every task and once more after the last one, so the loop ends
    // only when nothing is due after that final delivery.
    do {
        SignalDelivery::deliverPending();
    } while (runOneDue());
}

void ManualClock::elapse(double seconds) {
    // Written as `!(seconds > 0)` so that NaN is ignored along with zero and negative values.
    if (!(seconds > 0)) return;
    MutexLock lock(mutex_);
    now_ = now_ + seconds;
}

void ManualClock::advance(double seconds) {
    // The target is fixed before any work runs. With the time at t, `advance(5)` and deadlines at
    // t+2 and t+4, work runs at t+2, then at t+4, then the time is set to t+5. Work that the t+2
    // work posts for t+3 also runs in order within that span.
    const DispatchTime target = now() + seconds;
    runUntilIdle();
    while (true) {
        {
            MutexLock lock(mutex_);
            const auto next = work_.nextDeadline();
            if (!next || *next > target) break;
            // The time never goes backward: a deadline already passed (for example after `elapse`)
            // runs at the current time.
            if (*next > now_) now_ = *next;
        }
        runUntilIdle();
    }
    {
        MutexLock lock(mutex_);
        // A call that answered late may have carried the clock past the target already.
        if (target > now_) now_ = target;
    }
    runUntilIdle();
}

std::size_t ManualClock::pendingCount() const {
    MutexLock lock(mutex_);
    return work_.count();
}

std::optional<DispatchTime> ManualClock::nextDeadline() const {
    MutexLock lock(mutex_);
    return work_.nextDeadline();
}

bool ManualClock::waitForPending(std::size_t count, double boundSeconds) const {
    MutexLock lock(mutex_);
    // The predicate is tested under the lock; the result is false when the bound passes first.
    return posted_.waitFor(mutex_, std::chrono::duration<double>(boundSeconds),
                           [&]() REQUIRES(mutex_) { return work_.count() >= count; });
}

void ManualClock::runQueueUntil(TimedWorkList::QueueTag queue, const std::function<bool()>& done) {
    // Returns once `done()` holds, or as soon as the queue has nothing due, even if `done()` still
    // fails.
    while (!done()) {
        std::optional<TimedWorkList::Entry> entry;
        {
            MutexLock lock(mutex_);
            entry = work_.takeDue(now_, queue);
        }
        if (!entry) return;
        QueueContext::run(*entry);
    }
}
