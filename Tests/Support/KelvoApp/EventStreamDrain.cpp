#include "Support/KelvoApp/EventStreamDrain.h"

#include <atomic>
#include <chrono>
#include <memory>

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

}  // namespace kelvo
