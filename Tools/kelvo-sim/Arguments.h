#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Base/Foundation/CGGeometry.h"

namespace kelvo_sim {

/// A finite decimal number written out whole ("12", "-3.5", "1e3"); none for anything else.
std::optional<double> finiteNumber(std::string_view text);

/// A display's size written WxH, as 1440x900, each side within the desktop's bounds; throws
/// std::invalid_argument telling what is wrong, a side's mistake after `where` it was written
/// ("--display 12x: the height is missing ...").
CGSize displaySize(const std::string& text, const std::string& where);

}  // namespace kelvo_sim
