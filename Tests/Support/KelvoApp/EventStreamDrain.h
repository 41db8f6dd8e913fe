#pragma once

#include "Base/Foundation/CFRunLoop.h"
#include "Base/Foundation/ManualClock.h"

namespace kelvo {

/// Runs the main queue on `clock` until the event stream whose thread runs `loop` has handed
/// over every notification signalled to it before the call: what the desktop reported is in
/// before a test reads what the system made of it, however late that thread gets to run on a
/// busy machine. A null loop (no stream yet, or no more) drains nothing.
void drainEventStream(ManualClock& clock, CFRunLoopRef loop);

/// Waits, without running the main queue, until the event stream whose thread runs `loop` has
/// taken in every notification queued for it before the call and handed over what it made of
/// them. Done after every piece of main-queue work, it makes the stream's hand-overs come in at
/// the same turn on every run, however the threads are scheduled.
void waitForEventStream(const CFRunLoopRef& loop);

}  // namespace kelvo
