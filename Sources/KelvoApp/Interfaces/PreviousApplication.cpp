/*
 * Looks up the previous application by process id in the running list and activates it only when
 * it still runs and is not already in front. The activation is announced first.
 */
#include "KelvoApp/Interfaces/PreviousApplication.h"

namespace kelvo {

bool PreviousApplication::bringBack(const RunningApplication& previous,
                                    const std::vector<RunningApplication>& running,
                                    const std::function<void(const std::string&)>& expectActivation,
                                    const std::function<void(int pid)>& activate) {
    for (const RunningApplication& app : running) {
        // Terminated or active entries with the same pid are skipped; the first other match
        // decides.
        if (app.pid != previous.pid || app.terminated || app.active) continue;
        if (app.bundleID && expectActivation) expectActivation(*app.bundleID);
        if (!activate) return false;
        activate(app.pid);
        return true;
    }
    return false;
}

}  // namespace kelvo
