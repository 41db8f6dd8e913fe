#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KelvoApp/Interfaces/AppPlatform.h"

namespace kelvo {

/// The application that was in front before one of Kelvo's own panels or windows took the
/// front, given the front back when they go.
class PreviousApplication {
  public:
    PreviousApplication() = delete;

    /// Activates `previous` again when it still runs (in `running`, not terminated) and is not
    /// in front, first announcing the activation as Kelvo's own doing when it has a bundle
    /// identifier; false when nothing was activated.
    static bool bringBack(const RunningApplication& previous,
                          const std::vector<RunningApplication>& running,
                          const std::function<void(const std::string&)>& expectActivation,
                          const std::function<void(int pid)>& activate);
};

}  // namespace kelvo
