/*
 * Tracks one activation request from workspace news: the asked-for pid's arrival sets taken_, and
 * the first other pid that counts as a choice is kept, the earlier front one counting only after
 * taken_.
 */
#include "KelvoAX/Bridge/ActivationRequest.h"

namespace kelvo {

void ActivationRequest::noteActivated(pid_t pid) {
    if (pid == requested_) {
        taken_ = true;
        return;
    }
    if (!chosen_ && isChoice(pid)) chosen_ = pid;
}

std::optional<pid_t> ActivationRequest::chosenInstead(std::optional<pid_t> frontNow) const {
    if (chosen_) return chosen_;
    if (frontNow && isChoice(*frontNow)) return frontNow;
    return std::nullopt;
}

bool ActivationRequest::took(std::optional<pid_t> frontNow) const {
    return taken_ || frontNow == requested_;
}

bool ActivationRequest::isChoice(pid_t pid) const {
    return pid != requested_ && (pid != frontBefore_ || taken_);
}

}  // namespace kelvo
