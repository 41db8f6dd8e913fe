#pragma once

#include "Base/Foundation/CFRunLoop.h"
#include "Base/Foundation/ManualClock.h"

namespace kelvo {

/// Runs the main queue on `clock` until the event stream whose thread runs `loop` has handed
/// over every notification signalled to it before the call: what the desktop reported is in
/// before a test reads what the system made of it, however late that thread gets to run on a
/// busy machine. A null loop (no stream yet, or no more) drains nothing.
void drainEventStream(ManualClock& clock, CFRunLoopRef loop);

}  // namespace kelvo
