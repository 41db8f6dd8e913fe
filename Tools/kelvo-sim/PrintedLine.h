#pragma once

#include <ostream>

#include "Base/JSON/JSONValue.h"

namespace kelvo_sim {

/// Writes `value` as one JSON line of what a verb prints for a person: compact, keys sorted, and
/// "/" as it is, since nothing that reads these lines asks for it escaped.
void printLine(std::ostream& out, const kelvo::JSONValue& value);

}  // namespace kelvo_sim
