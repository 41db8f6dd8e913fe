/*
 * Switches catalogued tweaks on and off in a preference store, keeping one record per tweak id of
 * what the key held before. enable writes the tweak's value, reads it back and records the
 * original only when the value read back matches. disable and revertAll write that original back,
 * read it again and drop a record only when the key holds it in its exact kind, so a failed
 * restore can be tried again. enable restarts the Dock for tweaks whose effect asks for it.
 * disable and revertAll restart it for records in the Dock domain, and revertAll does so at most
 * once per call.
 */
#include "KelvoCore/Tweaks/SystemTweakService.h"

#include "KelvoCore/Tweaks/SystemTweakCatalog.h"

namespace kelvo {

SystemTweakService::SystemTweakService(std::shared_ptr<PreferenceStore> prefs,
                                       std::function<void()> restartDock)
    : prefs_(std::move(prefs)), restartDock_(std::move(restartDock)) {}

// Whether a tweak is on depends only on the record; the store's current value is not consulted.
bool SystemTweakService::isOn(const std::string& id, const Records& records) const {
    return records.contains(id);
}

TweakOutcome SystemTweakService::enable(const SystemTweak& tweak, Records& records) {
    if (records.contains(tweak.id)) {
        // The record keeps the first original; only the value is put back.
        prefs_->setValue(tweak.onValue, tweak.key, tweak.domain);
        // This path does no read-back and never restarts the Dock, and it reports unchanged even
        // though it wrote.
        prefs_->synchronize(tweak.domain);
        return TweakOutcome::unchanged;
    }
    // None means the key is absent; the record then stores an absent original.
    const std::optional<PreferenceValue> current = prefs_->value(tweak.key, tweak.domain);
    if (current && current->kind() == PreferenceValue::Kind::unrepresentable) {
        // Nothing is written, because an original of this kind could never be written back.
        return TweakOutcome::refusedUnrestorable;
    }
    prefs_->setValue(tweak.onValue, tweak.key, tweak.domain);
    prefs_->synchronize(tweak.domain);
    // The read-back must match in kind as well as value: writing integer(1) and reading back
    // number(1) fails, and no record is made.
    if (prefs_->value(tweak.key, tweak.domain) != tweak.onValue) return TweakOutcome::writeFailed;

    // The record is made only after a write that has been confirmed.
    records.insert_or_assign(
        tweak.id, SystemTweakRecord{
                      tweak.domain, tweak.key,
                      current ? PreferenceOriginal::value(*current) : PreferenceOriginal::absent(),
                      tweak.onValue});
    if (tweak.effect == TweakEffect::dockRestart) restartDockIfSet();
    return TweakOutcome::changed;
}

TweakOutcome SystemTweakService::disable(const std::string& id, Records& records) {
    const auto found = records.find(id);
    if (found == records.end()) return TweakOutcome::unchanged;
    // On a failed restore the record stays, so the tweak still counts as on.
    const TweakOutcome outcome = restore(found->second);
    if (outcome != TweakOutcome::changed) return outcome;

    // The domain is read before the erase, because the erase invalidates the found iterator.
    const bool dock = isDockRecord(found->second);
    records.erase(found);
    if (dock) restartDockIfSet();
    return TweakOutcome::changed;
}

std::map<std::string, TweakOutcome> SystemTweakService::revertAll(Records& records) {
    std::map<std::string, TweakOutcome> outcomes;
    bool dockChanged = false;
    // The map is ordered by id, so this is the ascending order the restores must follow.
    for (auto it = records.begin(); it != records.end();) {
        const TweakOutcome outcome = restore(it->second);
        // Every record gets exactly one outcome, whether or not it was restored.
        outcomes.emplace(it->first, outcome);
        if (outcome != TweakOutcome::changed) {
            ++it;
            continue;
        }
        dockChanged = dockChanged || isDockRecord(it->second);
        // erase returns the next iterator, so the loop continues from there without skipping a
        // record.
        it = records.erase(it);
    }
    // One restart covers however many Dock records were restored.
    if (dockChanged) restartDockIfSet();
    return outcomes;
}

TweakOutcome SystemTweakService::restore(const SystemTweakRecord& record) {
    // None means the key had no value before the tweak.
    const std::optional<PreferenceValue> original = record.original.value();
    // An unrepresentable original cannot be written; it counts as restored only while the
    // key still holds something unrepresentable.
    if (!original || original->kind() != PreferenceValue::Kind::unrepresentable) {
        // The optional is passed as it is, so an absent original passes none.
        prefs_->setValue(original, record.key, record.domain);
    }
    // The domain is synchronised even when nothing was written, so that the read-back reflects the
    // store.
    prefs_->synchronize(record.domain);
    const std::optional<PreferenceValue> readBack = prefs_->value(record.key, record.domain);
    return holdsOriginal(readBack, record.original) ? TweakOutcome::changed
                                                    : TweakOutcome::writeFailed;
}

bool SystemTweakService::holdsOriginal(const std::optional<PreferenceValue>& readBack,
                                       const PreferenceOriginal& original) {
    // Values compare in their kind: the integer 1 read back as the real 1 was not put back.
    return readBack == original.value();
}

bool SystemTweakService::isDockRecord(const SystemTweakRecord& record) {
    return record.domain == SystemTweakCatalog::dockDomain;
}

void SystemTweakService::restartDockIfSet() const {
    // The restart callback may be empty, and then nothing happens.
    if (restartDock_) restartDock_();
}

}  // namespace kelvo
