#include "KelvoCore/Store/Reconciler.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

CGSize sizeOf(const CGRect& rect) {
    return CGSize{rect.width(), rect.height()};
}

}  // namespace

Reconciler::Reconciler(WindowBridging& bridge) : bridge_(bridge) {}

std::set<WindowID> Reconciler::apply(const std::map<WindowID, CGRect>& planned,
                                     const std::set<WindowID>& exempt) {
    clearLastPass();
    std::set<WindowID> retry;
    for (const auto& [id, want] : planned) {
        reconcile(id, want, exempt, retry);
    }
    return retry;
}

void Reconciler::clearLastPass() {
    skippedInLastPass_.clear();
    unreadableInLastPass_.clear();
    abandonedSkipInLastPass_.clear();
    abandonedInLastPass_.clear();
    minimizedInLastPass_.clear();
    clampedInLastPass_.clear();
    writesInLastPass_ = 0;
}

void Reconciler::reconcile(WindowID id, const CGRect& want, const std::set<WindowID>& exempt,
                           std::set<WindowID>& retry) {
    if (unmanageable_.contains(id)) {
        abandonedSkipInLastPass_.insert(id);
        return;
    }
    const std::optional<CGRect> before = bridge_.frame(id);
    if (!before) {
        // Nothing was tried, so nothing failed: no strike.
        unreadableInLastPass_.insert(id);
        retry.insert(id);
        return;
    }
    if (inPlace(id, *before, want)) {
        skip(id, want, *before);
        return;
    }
    asked_[id] = want;
    bridge_.setFrame(want, id);
    ++writesInLastPass_;
    record(id, want);

    std::optional<CGRect> after = bridge_.frame(id);
    if (!after) {
        fail(id, exempt, retry);
        return;
    }
    if (reachable_ && !inPosition(*after, want) && reachable_(*before) && !reachable_(*after)) {
        // It took the size and not the place, and now lies where the person cannot take hold of
        // it: it gets the frame it had back, where they still can, and the write has failed.
        bridge_.setFrame(*before, id);
        after = bridge_.frame(id).value_or(*after);
    }
    // A minimized window takes its frame but shows nothing; the store keeps it out of layout.
    if (approximatelyEqual(*after, want) && bridge_.isWindowMinimized(id)) {
        minimizedInLastPass_.insert(id);
        return;
    }
    record(id, *after);
    learnFloor(id, want, *before, *after);
    switch (judge(id, want, *before, *after)) {
        case Judgement::settled:
            attempts_[id] = 0;
            break;
        case Judgement::retry:
            retry.insert(id);
            break;
        case Judgement::failure:
            fail(id, exempt, retry);
            break;
    }
}

bool Reconciler::inPlace(WindowID id, const CGRect& have, const CGRect& want) const {
    if (approximatelyEqual(have, want) && !movedByTheLayout(id, have, want)) return true;
    const std::optional<CGSize> floor = floorOf(id);
    return inPosition(have, want) && floor && sits(sizeOf(have), *floor, sizeOf(want));
}

bool Reconciler::movedByTheLayout(WindowID id, const CGRect& have, const CGRect& want) const {
    if (have == want) return false;
    const auto asked = asked_.find(id);
    return asked != asked_.end() && asked->second != want;
}

void Reconciler::skip(WindowID id, const CGRect& want, const CGRect& have) {
    skippedInLastPass_.push_back(Skip{id, want, have});
    asked_[id] = want;
    attempts_[id] = 0;
    if (approximatelyEqual(have, want)) {
        ledger_[id] = {want};
    } else {
        ledger_[id] = {want, have};
    }
}

void Reconciler::learnFloor(WindowID id, const CGRect& want, const CGRect& before,
                            const CGRect& after) {
    // A write that changed nothing at all may still be on its way (a window that moves late
    // reads as it was); one that changed anything, even by less than the tolerance, was
    // answered.
    const bool unmoved = after == before;
    const CGSize floor = floorOf(id).value_or(CGSize{});
    const auto seen = unmovedOvershoot_.find(id);
    const CGSize overshoot = seen == unmovedOvershoot_.end() ? CGSize{} : seen->second;

    const Lesson width =
        lesson(after.width(), want.width(), before.width(), floor.width, overshoot.width, unmoved);
    const Lesson height = lesson(after.height(), want.height(), before.height(), floor.height,
                                 overshoot.height, unmoved);

    if (width.overshoot > 0 || height.overshoot > 0) {
        unmovedOvershoot_[id] = CGSize{width.overshoot, height.overshoot};
    } else {
        unmovedOvershoot_.erase(id);
    }

    const CGSize learned{width.floor, height.floor};
    if (learned.width == 0 && learned.height == 0) {
        clampedSizes_.erase(id);
        return;
    }
    if (learned == floor) return;
    clampedSizes_[id] = learned;
    if (learned.width > floor.width + tolerance_ || learned.height > floor.height + tolerance_) {
        clampedInLastPass_.insert(id);
    }
}

Reconciler::Lesson Reconciler::lesson(CGFloat got, CGFloat asked, CGFloat before, CGFloat floor,
                                      CGFloat overshoot, bool unmoved) const {
    const bool larger = got > asked + tolerance_;
    const bool resized = !near(got, before);
    // Growing while the frame moved is proof of a floor; keeping a size through a write that
    // changed something is only a hint, until the same size is kept again.
    const bool provenFloor = larger && resized && !unmoved;
    const bool seenTwice = larger && overshoot > 0 && near(got, overshoot);
    if (provenFloor || seenTwice) return Lesson{got, 0};

    Lesson lesson;
    lesson.floor = floor > 0 && got >= floor - tolerance_ ? floor : 0;
    lesson.overshoot = larger && !resized && !unmoved ? got : 0;
    return lesson;
}

Reconciler::Judgement Reconciler::judge(WindowID id, const CGRect& want, const CGRect& before,
                                        const CGRect& after) const {
    const bool larger =
        after.width() > want.width() + tolerance_ || after.height() > want.height() + tolerance_;
    const bool unmoved = approximatelyEqual(after, before);
    const std::optional<CGSize> floor = floorOf(id);
    const bool atFloor = floor && sits(sizeOf(after), *floor, sizeOf(want));
    const bool positioned = inPosition(after, want);
    // A window that answered the write but kept a size larger than asked has only hinted at a
    // floor. Left settled, it would overlap its neighbours until some later pass happened to
    // ask again; tried again, the same size kept a second time becomes its floor, and the
    // layout makes room for it.
    const bool hinted = unmovedOvershoot_.contains(id);
    if (positioned && !hinted) return Judgement::settled;
    // A window larger than asked may only need its neighbours to make room; that is no refusal.
    if (larger && (!unmoved || atFloor || hinted)) return Judgement::retry;
    return Judgement::failure;
}

void Reconciler::fail(WindowID id, const std::set<WindowID>& exempt, std::set<WindowID>& retry) {
    if (exempt.contains(id)) {
        retry.insert(id);
        return;
    }
    int& strikes = attempts_[id];
    strikes += 1;
    if (strikes < maxAttempts_) {
        retry.insert(id);
        return;
    }
    unmanageable_.insert(id);
    abandonedInLastPass_.insert(id);
}

void Reconciler::record(WindowID id, const CGRect& frame) {
    std::vector<CGRect>& frames = ledger_[id];
    std::erase_if(frames, [&](const CGRect& old) { return approximatelyEqual(old, frame); });
    frames.push_back(frame);
    if (frames.size() > ledgerCapacity) {
        frames.erase(frames.begin(), frames.end() - ledgerCapacity);
    }
}

bool Reconciler::approximatelyEqual(const CGRect& a, const CGRect& b) const {
    return near(a.minX(), b.minX()) && near(a.minY(), b.minY()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

bool Reconciler::sits(const CGSize& size, const CGSize& floor, const CGSize& asked) const {
    const auto passes = [&](CGFloat s, CGFloat f, CGFloat a) {
        if (f > 0) return near(s, f) && a <= f + tolerance_;
        return near(s, a);
    };
    return passes(size.width, floor.width, asked.width) &&
           passes(size.height, floor.height, asked.height);
}

std::optional<CGRect> Reconciler::settledFrame(WindowID id) const {
    const auto found = ledger_.find(id);
    if (found == ledger_.end() || found->second.empty()) return std::nullopt;
    return found->second.back();
}

bool Reconciler::placed(const CGRect& frame, WindowID id) const {
    const auto found = ledger_.find(id);
    if (found == ledger_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const CGRect& entry) { return approximatelyEqual(entry, frame); });
}

void Reconciler::confirm(WindowID id, const CGRect& frame) {
    const auto found = ledger_.find(id);
    if (found == ledger_.end()) return;
    std::vector<CGRect>& frames = found->second;
    const auto seen = std::find_if(frames.begin(), frames.end(), [&](const CGRect& entry) {
        return approximatelyEqual(entry, frame);
    });
    if (seen == frames.end()) return;
    std::rotate(seen, seen + 1, frames.end());
}

void Reconciler::forget(WindowID id) {
    unmanageable_.erase(id);
    attempts_[id] = 0;
    ledger_.erase(id);
    // A floor is the window's own; starting over, it is only a hint that the same size, kept
    // once more, is the floor again. A window sitting at its floor keeps it however a write
    // asks for less, and would otherwise never be seen to have one again.
    if (const auto floor = floorOf(id)) {
        unmovedOvershoot_[id] = *floor;
    } else {
        unmovedOvershoot_.erase(id);
    }
    clampedSizes_.erase(id);
    asked_.erase(id);
}

void Reconciler::release(WindowID id) {
    forget(id);
    unmovedOvershoot_.erase(id);
}

void Reconciler::resetAttempts(WindowID id) {
    attempts_[id] = 0;
}

bool Reconciler::inPosition(const CGRect& frame, const CGRect& want) const {
    return near(frame.minX(), want.minX()) && near(frame.minY(), want.minY());
}

bool Reconciler::near(CGFloat a, CGFloat b) const {
    return std::fabs(a - b) <= tolerance_;
}

std::optional<CGSize> Reconciler::floorOf(WindowID id) const {
    const auto found = clampedSizes_.find(id);
    if (found == clampedSizes_.end()) return std::nullopt;
    return found->second;
}

}  // namespace kelvo
