/*
 * Run loops and sources built from a mutex, a condition variable, a queue of blocks and a list of
 * sources on each loop. A loop that is not the main one sleeps in `run` until a stop, a wake-up, a
 * queued block or a signalled source arrives. It then takes the blocks and the signalled sources
 * under the lock and runs them with the lock released. The main loop keeps none of this itself:
 * its blocks and its source hand-overs go to the main dispatch queue, and running it drives either
 * `MainLoop` or the active `ManualClock`. Each loop holds its sources strongly, while each source
 * holds its loops weakly, so adding and removing must update both lists.
 */
#include "Base/Foundation/CFRunLoop.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <vector>

#include "Base/Foundation/ConditionVariable.h"
#include "Base/Foundation/DispatchQueue.h"
#include "Base/Foundation/MainLoop.h"
#include "Base/Foundation/ManualClock.h"
#include "Base/Foundation/Mutex.h"
#include "Base/Foundation/MutexLock.h"
#include "Base/Foundation/NSThread.h"

// `signalled_` is one flag shared by every loop the source is on, so several signals before a loop
// takes it merge into one perform. `valid_` is only ever cleared. `loops_` is weak so that a
// source never keeps a loop alive.
class CFRunLoopSource {
  public:
    explicit CFRunLoopSource(std::function<void()> perform) : perform_(std::move(perform)) {}

    std::function<void()> perform_;
    std::atomic<bool> signalled_{false};
    std::atomic<bool> valid_{true};
    Mutex mutex_;
    std::vector<std::weak_ptr<CFRunLoop>> loops_ GUARDED_BY(mutex_);

    // Copies out the loops that still exist, so callers can walk them without holding `mutex_`;
    // `CFRunLoopRemoveSource` takes that same mutex for each of them.
    std::vector<CFRunLoopRef> loops() {
        MutexLock lock(mutex_);
        std::vector<CFRunLoopRef> alive;
        for (const auto& weak : loops_) {
            if (auto loop = weak.lock()) alive.push_back(std::move(loop));
        }
        return alive;
    }
};

class CFRunLoop {
  public:
    explicit CFRunLoop(bool isMain) : isMain_(isMain) {}

    const bool isMain_;
    Mutex mutex_;
    ConditionVariable changed_;
    std::deque<std::function<void()>> blocks_ GUARDED_BY(mutex_);
    std::vector<CFRunLoopSourceRef> sources_ GUARDED_BY(mutex_);
    // Stays set until a run consumes it, so a stop that arrives before `run` ends that run on its
    // first pass.
    bool stopRequested_ GUARDED_BY(mutex_) = false;
    // Lets exactly one pass through the wait; each pass clears it.
    bool wakeRequested_ GUARDED_BY(mutex_) = false;

    // The lock is taken so that a flag set just before cannot slip past a waiter that has
    // tested it and not yet slept.
    void notify() {
        { MutexLock lock(mutex_); }
        changed_.notifyAll();
    }
    void run();
    void runMainOnManualClock();
    bool contains(const CFRunLoopSourceRef& source) {
        MutexLock lock(mutex_);
        return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
    }

  private:
    bool hasWorkLocked() const REQUIRES(mutex_);
    std::vector<CFRunLoopSourceRef> takeSignalledLocked() REQUIRES(mutex_);
};

namespace {

// Validity is checked again at perform time, so a source invalidated after a loop took its signal
// does not run.
void performSource(const CFRunLoopSourceRef& source) {
    if (source->valid_.load() && source->perform_) source->perform_();
}

}  // namespace

// The wait predicate: any one of these ends the sleep.
bool CFRunLoop::hasWorkLocked() const {
    if (stopRequested_ || wakeRequested_ || !blocks_.empty()) return true;
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const auto& source) { return source->signalled_.load(); });
}

// `exchange` clears the flag as it reads it, so a signal that lands after this point sets the flag
// again and is taken in a later pass instead of being lost.
std::vector<CFRunLoopSourceRef> CFRunLoop::takeSignalledLocked() {
    std::vector<CFRunLoopSourceRef> signalled;
    for (const auto& source : sources_) {
        if (source->signalled_.exchange(false)) signalled.push_back(source);
    }
    return signalled;
}

void CFRunLoop::run() {
    MutexLock lock(mutex_);
    while (true) {
        changed_.wait(mutex_, [&]() REQUIRES(mutex_) { return hasWorkLocked(); });
        // A stop wins over queued work: blocks still in `blocks_` stay there for the next run.
        if (stopRequested_) {
            stopRequested_ = false;
            return;
        }
        wakeRequested_ = false;
        std::deque<std::function<void()>> blocks;
        // Takes everything queued so far; blocks queued while this pass runs land in `blocks_`,
        // and the next wait returns at once for them.
        blocks.swap(blocks_);
        auto signalled = takeSignalledLocked();
        // Blocks and performs may call `CFRunLoopPerformBlock`, `CFRunLoopStop` or
        // `CFRunLoopSourceSignal` on this loop, and all of these take `mutex_`.
        lock.unlock();
        for (auto& block : blocks)
            block();
        for (const auto& source : signalled)
            performSource(source);
        blocks.clear();  // captures go before the lock is taken again
        signalled.clear();
        lock.lock();
    }
}

// Drives the virtual clock from the main thread. Each round runs the work that is due, then checks
// for a stop, then either jumps to the next deadline (for example, due two seconds ahead gives
// `advance(2)`) or waits in real time for another thread to post work. The stop check sits after
// `runUntilIdle`, so a stop made by that work ends the loop before time moves on.
void CFRunLoop::runMainOnManualClock() {
    ManualClock& clock = *ManualClock::active();
    while (true) {
        clock.runUntilIdle();
        {
            MutexLock lock(mutex_);
            if (stopRequested_) {
                stopRequested_ = false;
                return;
            }
        }
        if (const auto next = clock.nextDeadline()) {
            clock.advance(secondsBetween(clock.now(), *next));
        } else {
            clock.waitForPending(1);
        }
    }
}

CFRunLoopRef CFRunLoopGetMain() {
    // The pointer is never deleted, so the main loop is not destroyed at exit.
    static const CFRunLoopRef* loop = new CFRunLoopRef(std::make_shared<CFRunLoop>(true));
    return *loop;
}

CFRunLoopRef CFRunLoopGetCurrent() {
    // The main thread always gets the shared main loop. Every other thread gets its own loop, made
    // on its first call.
    if (NSThread::isMainThread()) return CFRunLoopGetMain();
    thread_local const CFRunLoopRef loop = std::make_shared<CFRunLoop>(false);
    return loop;
}

void CFRunLoopRun() {
    const CFRunLoopRef loop = CFRunLoopGetCurrent();
    if (!loop->isMain_) return loop->run();
    if (ManualClock::active()) return loop->runMainOnManualClock();
    MainLoop::shared().run();
}

void CFRunLoopStop(const CFRunLoopRef& loop) {
    // Only the main loop without a manual clock is stopped through `MainLoop`. In every other case
    // the flag is set under the lock and waiters are woken.
    if (loop->isMain_ && !ManualClock::active()) return MainLoop::shared().stop();
    {
        MutexLock lock(loop->mutex_);
        loop->stopRequested_ = true;
    }
    loop->notify();
}

void CFRunLoopPerformBlock(const CFRunLoopRef& loop, CFRunLoopMode, std::function<void()> block) {
    // The main loop's blocks become main queue items. The mode is ignored everywhere.
    if (loop->isMain_) return DispatchQueue::main().async(std::move(block));
    MutexLock lock(loop->mutex_);
    // No wake-up happens here: a waiting loop sees the block only after `CFRunLoopWakeUp` or some
    // other wake.
    loop->blocks_.push_back(std::move(block));
}

void CFRunLoopWakeUp(const CFRunLoopRef& loop) {
    if (loop->isMain_) return;  // the main queue wakes itself for every hand-over
    {
        MutexLock lock(loop->mutex_);
        loop->wakeRequested_ = true;
    }
    loop->notify();
}

void CFRunLoopAddSource(const CFRunLoopRef& loop, const CFRunLoopSourceRef& source, CFRunLoopMode) {
    // Invalid sources and sources already on the loop are skipped, so adding the same source twice
    // leaves one entry.
    if (!source->valid_.load() || CFRunLoopContainsSource(loop, source, nullptr)) return;
    {
        MutexLock lock(loop->mutex_);
        loop->sources_.push_back(source);
    }
    {
        MutexLock lock(source->mutex_);
        source->loops_.push_back(loop);
    }
    // A source signalled before it was added signals again, so the new loop is woken, or, for the
    // main loop, gets a hand-over.
    if (source->signalled_.load()) CFRunLoopSourceSignal(source);
}

void CFRunLoopRemoveSource(const CFRunLoopRef& loop, const CFRunLoopSourceRef& source,
                           CFRunLoopMode) {
    {
        MutexLock lock(loop->mutex_);
        std::erase(loop->sources_, source);
    }
    MutexLock lock(source->mutex_);
    // Also drops weak entries whose loop no longer exists.
    std::erase_if(source->loops_, [&](const auto& weak) {
        const auto held = weak.lock();
        return !held || held == loop;
    });
}

bool CFRunLoopContainsSource(const CFRunLoopRef& loop, const CFRunLoopSourceRef& source,
                             CFRunLoopMode) {
    return loop->contains(source);
}

CFRunLoopSourceRef CFRunLoopSourceCreate(std::function<void()> perform) {
    return std::make_shared<CFRunLoopSource>(std::move(perform));
}

void CFRunLoopSourceSignal(const CFRunLoopSourceRef& source) {
    if (!source->valid_.load()) return;
    // The flag is set once for all loops. Each main loop registration posts its own hand-over, and
    // only the first hand-over to run consumes the flag.
    source->signalled_.store(true);
    for (const auto& loop : source->loops()) {
        if (!loop->isMain_) {
            loop->notify();
            continue;
        }
        // The main run loop is the main queue: the source performs there as a hand-over.
        DispatchQueue::main().async([weak = std::weak_ptr(source)] {
            const auto alive = weak.lock();
            if (!alive || !CFRunLoopGetMain()->contains(alive)) return;
            if (alive->signalled_.exchange(false)) performSource(alive);
        });
    }
}

void CFRunLoopSourceInvalidate(const CFRunLoopSourceRef& source) {
    // Cleared before the removals, so a signal or perform that races with them already sees the
    // source as invalid.
    source->valid_.store(false);
    for (const auto& loop : source->loops())
        CFRunLoopRemoveSource(loop, source, nullptr);
}

bool CFRunLoopSourceIsValid(const CFRunLoopSourceRef& source) {
    return source->valid_.load();
}

// The same `block` is copied onto each loop. Because the main loop's blocks go to the main queue
// in order and other loops' blocks go to their FIFO `blocks_`, work keeps the order in which it
// was queued on each loop.
bool performInSourceLoops(const CFRunLoopSourceRef& source, std::function<void()> block) {
    if (!source->valid_.load()) return false;
    const auto loops = source->loops();
    if (loops.empty()) return false;
    for (const auto& loop : loops) {
        CFRunLoopPerformBlock(loop, kCFRunLoopDefaultMode, block);
        CFRunLoopWakeUp(loop);
    }
    return true;
}
