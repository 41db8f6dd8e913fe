#include "Support/KelvoApp/EventStreamDrain.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kelvo {

void drainEventStream(ManualClock& clock, CFRunLoopRef loop) {
    if (!loop) return;
    // Blocks run before the sources signalled with them: the second marker comes after every
    // notification that was signalled before the first.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    CFRunLoopPerformBlock(loop, kCFRunLoopDefaultMode, [loop, done] {
        CFRunLoopPerformBlock(loop, kCFRunLoopDefaultMode, [done] { done->store(true); });
        CFRunLoopWakeUp(loop);
    });
    CFRunLoopWakeUp(loop);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done->load() && std::chrono::steady_clock::now() < bound) {
        clock.runUntilIdle();
        clock.waitForPending(1, 0.001);
    }
    // What the stream handed over with the second marker's turn runs too.
    clock.runUntilIdle();
}

void waitForEventStream(const CFRunLoopRef& loop) {
    if (!loop) return;
    struct Marker {
        std::mutex mutex;
        std::condition_variable reached;
        bool done = false;
    };
    const auto marker = std::make_shared<Marker>();
    // The desktop's notifications wait on the loop as blocks, in the order they were posted:
    // once this one runs, every one queued before it has been handed over.
    CFRunLoopPerformBlock(loop, kCFRunLoopDefaultMode, [marker] {
        {
            std::lock_guard lock(marker->mutex);
            marker->done = true;
        }
        marker->reached.notify_all();
    });
    CFRunLoopWakeUp(loop);
    std::unique_lock lock(marker->mutex);
    marker->reached.wait_for(lock, std::chrono::seconds(10), [&] { return marker->done; });
}

}  // namespace kelvo
