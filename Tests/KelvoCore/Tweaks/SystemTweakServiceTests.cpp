/*
 * Exercises SystemTweakService against FakePreferenceStore, which holds seeded values, logs each
 * call as text and can be told to drop or alter writes. The calls show how enable works. It reads
 * the current value, writes the tweak's value and synchronizes the domain. It then reads the key
 * back, and only if the value landed does it add a record of the original and applied values to
 * the caller's map under the tweak id. Disable and revertAll write each original back, or delete
 * the key when it was absent, and drop a record only when the read-back confirms it. They call the
 * restart callback when a Dock-domain record changed, and revertAll calls it at most once for the
 * whole batch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "KelvoCore/Config/Config.h"
#include "KelvoCore/Tweaks/SystemTweakCatalog.h"
#include "KelvoCore/Tweaks/SystemTweakService.h"
#include "Support/Base/DecodeText.h"
#include "Support/KelvoCore/FakePreferenceStore.h"

namespace kelvo {
namespace {

using Records = SystemTweakService::Records;
using Strings = std::vector<std::string>;

// Domain names used to seed and inspect the fake store; the expected call texts spell them out in
// full.
constexpr const char* global = "NSGlobalDomain";
constexpr const char* dock = "com.apple.dock";

// Looks a tweak up in the catalogue by id. It throws instead of returning something, so an id
// missing from the catalogue fails the test loudly.
const SystemTweak& tweak(const std::string& id) {
    for (const SystemTweak& t : SystemTweakCatalog::all()) {
        if (t.id == id) return t;
    }
    throw std::logic_error("no tweak " + id);
}

// Each test gets a fresh store, a counter of Dock restarts, a service over both and an empty
// records map. The map belongs to the test and is changed in place by the service's calls.
class SystemTweakServiceTest : public ::testing::Test {
  protected:
    std::shared_ptr<FakePreferenceStore> prefs = std::make_shared<FakePreferenceStore>();
    int dockRestarts = 0;
    // Declared after prefs and dockRestarts so both are initialised before the service is built.
    // The callback only counts calls instead of restarting anything.
    SystemTweakService service{prefs, [this] { ++dockRestarts; }};
    Records records;
};

TEST_F(SystemTweakServiceTest, EnableOverAnUnsetKeyRecordsAbsentAndDisableRemovesTheKey) {
    EXPECT_EQ(service.enable(tweak("windowAnimations"), records), TweakOutcome::changed);
    // The final value() read is the check that the write landed. Without it, a dropped write would
    // still be reported as changed.
    EXPECT_EQ(prefs->calls(), (Strings{
                                  "value(NSAutomaticWindowAnimationsEnabled, NSGlobalDomain)",
                                  "setValue(bool(false), NSAutomaticWindowAnimationsEnabled, "
                                  "NSGlobalDomain)",
                                  "synchronize(NSGlobalDomain)",
                                  "value(NSAutomaticWindowAnimationsEnabled, NSGlobalDomain)",
                              }));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.at("windowAnimations"),
              (SystemTweakRecord{global, "NSAutomaticWindowAnimationsEnabled",
                                 PreferenceOriginal::absent(), PreferenceValue::bool_(false)}));
    EXPECT_TRUE(service.isOn("windowAnimations", records));

    prefs->clearCalls();
    // The record's original is absent, so disable deletes the key with setValue(none). It does no
    // initial read here, only the write, the synchronize and the read-back.
    EXPECT_EQ(service.disable("windowAnimations", records), TweakOutcome::changed);
    EXPECT_EQ(prefs->calls(),
              (Strings{
                  "setValue(none, NSAutomaticWindowAnimationsEnabled, NSGlobalDomain)",
                  "synchronize(NSGlobalDomain)",
                  "value(NSAutomaticWindowAnimationsEnabled, NSGlobalDomain)",
              }));
    EXPECT_FALSE(prefs->stored(global, "NSAutomaticWindowAnimationsEnabled"));
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(service.isOn("windowAnimations", records));
    // Both keys are in the global domain, so neither enable nor disable triggers a Dock restart.
    EXPECT_EQ(dockRestarts, 0);
}

// The seeded 0.2 becomes the record's original, and disable writes exactly 0.2 back over the
// applied 0.001.
TEST_F(SystemTweakServiceTest, EnableOverAValueRecordsItAndDisablePutsItBack) {
    prefs->seed(global, "NSWindowResizeTime", PreferenceValue::number(0.2));
    EXPECT_EQ(service.enable(tweak("windowResizeTime"), records), TweakOutcome::changed);
    EXPECT_EQ(prefs->stored(global, "NSWindowResizeTime"), PreferenceValue::number(0.001));
    EXPECT_EQ(records.at("windowResizeTime").original,
              PreferenceOriginal::value(PreferenceValue::number(0.2)));

    EXPECT_EQ(service.disable("windowResizeTime", records), TweakOutcome::changed);
    EXPECT_EQ(prefs->stored(global, "NSWindowResizeTime"), PreferenceValue::number(0.2));
    EXPECT_TRUE(records.empty());
}

// The first enable changes a Dock key and restarts the Dock once.
TEST_F(SystemTweakServiceTest, DockTweakRestartsTheDockOnceAndEnablingAgainOnlyRewrites) {
    EXPECT_EQ(service.enable(tweak("dockAutohideDelay"), records), TweakOutcome::changed);
    EXPECT_EQ(dockRestarts, 1);
    const Records before = records;

    // Someone else changes the key while the tweak is on.
    prefs->seed(dock, "autohide-delay", PreferenceValue::number(0.5));
    prefs->clearCalls();
    // Enabling again over an existing record writes the applied value over the outside change,
    // with no read before or after. It reports unchanged and leaves the record and the restart
    // count alone.
    EXPECT_EQ(service.enable(tweak("dockAutohideDelay"), records), TweakOutcome::unchanged);
    EXPECT_EQ(prefs->calls(), (Strings{"setValue(number(0), autohide-delay, com.apple.dock)",
                                       "synchronize(com.apple.dock)"}));
    EXPECT_EQ(prefs->stored(dock, "autohide-delay"), PreferenceValue::number(0));
    EXPECT_EQ(records, before) << "the first original is kept";
    EXPECT_EQ(dockRestarts, 1);

    EXPECT_EQ(service.disable("dockAutohideDelay", records), TweakOutcome::changed);
    EXPECT_EQ(dockRestarts, 2);
    EXPECT_FALSE(prefs->stored(dock, "autohide-delay"));
}

// When a key holds a value the service cannot describe, it could not be restored, so enable
// refuses before writing anything. No record is made and no restart happens.
TEST_F(SystemTweakServiceTest, AKeyHoldingWhatCannotBeDescribedIsLeftAlone) {
    prefs->seed(global, "ApplePressAndHoldEnabled", PreferenceValue::unrepresentable());
    prefs->seed(dock, "autohide-time-modifier", PreferenceValue::unrepresentable());
    EXPECT_EQ(service.enable(tweak("pressAndHold"), records), TweakOutcome::refusedUnrestorable);
    EXPECT_EQ(service.enable(tweak("dockAutohideTime"), records),
              TweakOutcome::refusedUnrestorable);
    EXPECT_TRUE(prefs->callsOf("setValue").empty());
    EXPECT_TRUE(prefs->callsOf("synchronize").empty());
    EXPECT_EQ(prefs->stored(global, "ApplePressAndHoldEnabled"),
              PreferenceValue::unrepresentable());
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(dockRestarts, 0);
}

// With writes to the Dock domain dropped, enable returns writeFailed without a record or a
// restart.
TEST_F(SystemTweakServiceTest, IgnoredWritesFailEnableWithoutARecordAndDisableKeepingIt) {
    prefs->ignoreWrites(dock);
    EXPECT_EQ(service.enable(tweak("dockAutohideDelay"), records), TweakOutcome::writeFailed);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(dockRestarts, 0);

    const SystemTweakRecord record{dock, "autohide-time-modifier",
                                   PreferenceOriginal::value(PreferenceValue::number(0.7)),
                                   PreferenceValue::number(0)};
    prefs->seed(dock, "autohide-time-modifier", PreferenceValue::number(0));
    records["dockAutohideTime"] = record;
    // A failed disable keeps the record, so the tweak still reads as on and the restore can be
    // tried again.
    EXPECT_EQ(service.disable("dockAutohideTime", records), TweakOutcome::writeFailed);
    EXPECT_EQ(records.at("dockAutohideTime"), record);
    EXPECT_TRUE(service.isOn("dockAutohideTime", records));
    EXPECT_EQ(dockRestarts, 0);

    // The user can try again once the store keeps writes.
    FakePreferenceStore healed;
    healed.seed(dock, "autohide-time-modifier", PreferenceValue::number(0));
    // The new store is a copy of healed, whose writes are not ignored. A second service over it
    // restores 0.7 from the same records map, which shows the map alone carries what a retry
    // needs.
    auto healedStore = std::make_shared<FakePreferenceStore>(healed);
    SystemTweakService retry(healedStore, [this] { ++dockRestarts; });
    EXPECT_EQ(retry.disable("dockAutohideTime", records), TweakOutcome::changed);
    EXPECT_EQ(healedStore->stored(dock, "autohide-time-modifier"), PreferenceValue::number(0.7));
    EXPECT_EQ(dockRestarts, 1);
}

TEST_F(SystemTweakServiceTest, AWriteThatLandsAsAnotherNumberFailsAndIsNotUndone) {
    // A store that keeps single precision: 0.001 comes back as its nearest float.
    const PreferenceValue landed = PreferenceValue::number(static_cast<double>(0.001f));
    // Writes to this key now land as the float-rounded value, so the read-back differs from 0.001.
    prefs->landWritesAs(global, "NSWindowResizeTime", landed);
    prefs->seed(global, "NSWindowResizeTime", PreferenceValue::number(0.2));
    // The mismatch makes enable fail with no record. Only one setValue is made, so the rounded
    // value is left in the store and 0.2 is not written back.
    EXPECT_EQ(service.enable(tweak("windowResizeTime"), records), TweakOutcome::writeFailed);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(prefs->stored(global, "NSWindowResizeTime"), landed);
    EXPECT_EQ(prefs->callsOf("setValue").size(), 1u);
}

// Without a record there is nothing to restore, even for an empty id. Nothing reaches the store.
TEST_F(SystemTweakServiceTest, DisablingWithoutARecordDoesNothing) {
    EXPECT_EQ(service.disable("windowAnimations", records), TweakOutcome::unchanged);
    EXPECT_EQ(service.disable("", records), TweakOutcome::unchanged);
    EXPECT_TRUE(prefs->calls().empty());
    EXPECT_EQ(dockRestarts, 0);
}

// isOn answers from the records map alone. No store call is made, even though the store now holds
// a value other than the applied one.
TEST_F(SystemTweakServiceTest, IsOnFollowsTheRecordNotTheStore) {
    EXPECT_EQ(service.enable(tweak("pressAndHold"), records), TweakOutcome::changed);
    prefs->seed(global, "ApplePressAndHoldEnabled", PreferenceValue::bool_(true));
    prefs->clearCalls();
    EXPECT_TRUE(service.isOn("pressAndHold", records));
    EXPECT_FALSE(service.isOn("windowAnimations", records));
    EXPECT_TRUE(prefs->calls().empty());
}

// The id is not in the catalogue, so the restart can only follow the record's domain.
TEST_F(SystemTweakServiceTest, DisableDecidesTheDockRestartByTheRecordsDomain) {
    // An id the catalogue no longer has, recorded in the Dock's domain.
    records["oldDockTweak"] = SystemTweakRecord{dock, "mru-spaces", PreferenceOriginal::absent(),
                                                PreferenceValue::bool_(false)};
    prefs->seed(dock, "mru-spaces", PreferenceValue::bool_(false));
    EXPECT_EQ(service.disable("oldDockTweak", records), TweakOutcome::changed);
    EXPECT_EQ(dockRestarts, 1);
    EXPECT_FALSE(prefs->stored(dock, "mru-spaces"));

    // And a Dock key recorded under the global domain does not restart it.
    records["misfiled"] = SystemTweakRecord{global, "autohide-delay", PreferenceOriginal::absent(),
                                            PreferenceValue::number(0)};
    // The key name matches a Dock key, but the record's domain is global, so no restart follows.
    EXPECT_EQ(service.disable("misfiled", records), TweakOutcome::changed);
    EXPECT_EQ(dockRestarts, 1);
}

// The record's original is unrepresentable, and disable never writes it.
TEST_F(SystemTweakServiceTest, AnUnrepresentableOriginalIsNeverWritten) {
    // Only a hand-edited file can hold such a record.
    records["pressAndHold"] =
        SystemTweakRecord{global, "ApplePressAndHoldEnabled",
                          PreferenceOriginal::value(PreferenceValue::unrepresentable()),
                          PreferenceValue::bool_(false)};
    prefs->seed(global, "ApplePressAndHoldEnabled", PreferenceValue::bool_(false));
    // The store still holds the applied false, which does not match the original, so disable fails
    // and keeps the record.
    EXPECT_EQ(service.disable("pressAndHold", records), TweakOutcome::writeFailed);
    EXPECT_TRUE(prefs->callsOf("setValue").empty());
    EXPECT_TRUE(records.contains("pressAndHold"));

    prefs->seed(global, "ApplePressAndHoldEnabled", PreferenceValue::unrepresentable());
    // Once the store already holds an unrepresentable value, disable reports changed and drops the
    // record without any write.
    EXPECT_EQ(service.disable("pressAndHold", records), TweakOutcome::changed);
    EXPECT_TRUE(prefs->callsOf("setValue").empty());
    EXPECT_TRUE(records.empty());
}

// autohide-time-modifier is seeded with 0.25, and delay and pressAndHold start unset, so the
// restores below are one write of 0.25 and two deletions.
TEST_F(SystemTweakServiceTest, RevertAllRestoresInIdOrderAndRestartsTheDockOnce) {
    prefs->seed(dock, "autohide-time-modifier", PreferenceValue::number(0.25));
    for (const char* id : {"pressAndHold", "dockAutohideTime", "dockAutohideDelay"}) {
        ASSERT_EQ(service.enable(tweak(id), records), TweakOutcome::changed);
    }
    // The enables above cost restarts and calls, so the counters are reset and only revertAll's
    // effects are counted.
    dockRestarts = 0;
    prefs->clearCalls();

    const auto outcomes = service.revertAll(records);
    EXPECT_EQ(outcomes, (std::map<std::string, TweakOutcome>{
                            {"dockAutohideDelay", TweakOutcome::changed},
                            {"dockAutohideTime", TweakOutcome::changed},
                            {"pressAndHold", TweakOutcome::changed},
                        }));
    // The writes follow the map's id order: dockAutohideDelay, dockAutohideTime, pressAndHold.
    // Each record synchronizes its own domain, so the Dock domain is synchronized twice.
    EXPECT_EQ(prefs->callsOf("setValue"),
              (Strings{"setValue(none, autohide-delay, com.apple.dock)",
                       "setValue(number(0.25), autohide-time-modifier, com.apple.dock)",
                       "setValue(none, ApplePressAndHoldEnabled, NSGlobalDomain)"}));
    EXPECT_EQ(prefs->callsOf("synchronize"),
              (Strings{"synchronize(com.apple.dock)", "synchronize(com.apple.dock)",
                       "synchronize(NSGlobalDomain)"}));
    // Two Dock records changed, but the batch restarts the Dock just once.
    EXPECT_EQ(dockRestarts, 1);
    EXPECT_TRUE(records.empty());
}

// Only the Dock domain drops writes. The global record is restored, and the two Dock records stay
// in the map with writeFailed.
TEST_F(SystemTweakServiceTest, RevertAllKeepsTheRecordsItCouldNotRestore) {
    for (const char* id : {"pressAndHold", "dockAutohideTime", "dockAutohideDelay"}) {
        ASSERT_EQ(service.enable(tweak(id), records), TweakOutcome::changed);
    }
    dockRestarts = 0;
    prefs->ignoreWrites(dock);
    const Records dockRecords{{"dockAutohideDelay", records.at("dockAutohideDelay")},
                              {"dockAutohideTime", records.at("dockAutohideTime")}};

    const auto outcomes = service.revertAll(records);
    EXPECT_EQ(outcomes, (std::map<std::string, TweakOutcome>{
                            {"dockAutohideDelay", TweakOutcome::writeFailed},
                            {"dockAutohideTime", TweakOutcome::writeFailed},
                            {"pressAndHold", TweakOutcome::changed},
                        }));
    EXPECT_EQ(records, dockRecords);
    // No Dock write landed, so revertAll does not restart the Dock.
    EXPECT_EQ(dockRestarts, 0);
    EXPECT_FALSE(prefs->stored(global, "ApplePressAndHoldEnabled"));
}

TEST_F(SystemTweakServiceTest, RevertAllOverNothingCallsNothing) {
    EXPECT_TRUE(service.revertAll(records).empty());
    EXPECT_TRUE(prefs->calls().empty());
    EXPECT_EQ(dockRestarts, 0);
}

// Seeds values of several kinds, including a string "0.2" where a number would be expected, and an
// integer 1 next to a real 1. The copy taken before any change is then the reference for every
// key.
TEST_F(SystemTweakServiceTest, RevertAllPutsBackExactlyWhatWasFound) {
    prefs->seed(global, "NSAutomaticWindowAnimationsEnabled", PreferenceValue::bool_(true));
    prefs->seed(global, "NSWindowResizeTime", PreferenceValue::string("0.2"));
    prefs->seed(dock, "autohide-delay", PreferenceValue::integer(1));
    prefs->seed(dock, "autohide-time-modifier", PreferenceValue::number(1));
    prefs->seed(global, "unrelated", PreferenceValue::unrepresentable());
    const FakePreferenceStore found = *prefs;

    for (const SystemTweak& t : SystemTweakCatalog::all()) {
        ASSERT_EQ(service.enable(t, records), TweakOutcome::changed) << t.id;
    }
    EXPECT_EQ(records.size(), 5u);
    // Two of the five catalogue tweaks are in the Dock domain, so enabling all of them restarts
    // the Dock twice. revertAll adds one more restart, making 3.
    EXPECT_EQ(dockRestarts, 2);

    const auto outcomes = service.revertAll(records);
    EXPECT_EQ(outcomes.size(), 5u);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(dockRestarts, 3);
    for (const SystemTweak& t : SystemTweakCatalog::all()) {
        // Each key must come back with the same kind as well as the same value, such as string
        // "0.2" rather than a number.
        EXPECT_EQ(prefs->stored(t.domain, t.key), found.stored(t.domain, t.key)) << t.id;
    }
    EXPECT_FALSE(prefs->stored(global, "ApplePressAndHoldEnabled")) << "absent stays absent";
    EXPECT_EQ(prefs->stored(global, "unrelated"), PreferenceValue::unrepresentable());
}

// An integer original must come back as an integer. With writes landing as real number 1, which
// does not equal integer(1), disable fails and the tweak stays on.
TEST_F(SystemTweakServiceTest, AnIntegerThatComesBackAsARealHasNotBeenPutBack) {
    prefs->seed(dock, "autohide-delay", PreferenceValue::integer(1));
    ASSERT_EQ(service.enable(tweak("dockAutohideDelay"), records), TweakOutcome::changed);
    EXPECT_EQ(records.at("dockAutohideDelay").original,
              PreferenceOriginal::value(PreferenceValue::integer(1)));

    prefs->landWritesAs(dock, "autohide-delay", PreferenceValue::number(1));
    EXPECT_EQ(service.disable("dockAutohideDelay", records), TweakOutcome::writeFailed);
    EXPECT_TRUE(service.isOn("dockAutohideDelay", records));
    EXPECT_EQ(prefs->callsOf("setValue").back(),
              "setValue(integer(1), autohide-delay, com.apple.dock)");
}

// A record written without the integer flag decodes its original as the real number 1, so disable
// writes a real 1 back.
TEST_F(SystemTweakServiceTest, ARecordWrittenWhenEveryNumberWasARealPutsBackAReal) {
    records.emplace("dockAutohideDelay",
                    testing::decodeText<SystemTweakRecord>(
                        R"({"domain":"com.apple.dock","key":"autohide-delay",)"
                        R"("original":{"state":"value","value":{"type":"number","value":1}},)"
                        R"("applied":{"type":"number","value":0}})"));
    prefs->seed(dock, "autohide-delay", PreferenceValue::number(0));
    EXPECT_EQ(service.disable("dockAutohideDelay", records), TweakOutcome::changed);
    EXPECT_EQ(prefs->stored(dock, "autohide-delay"), PreferenceValue::number(1));
}

// Records round-trip through Config's JSON form.
TEST_F(SystemTweakServiceTest, RecordsSurviveTheConfigurationFileAndADamagedOneCostsOnlyItself) {
    ASSERT_EQ(service.enable(tweak("windowAnimations"), records), TweakOutcome::changed);
    ASSERT_EQ(service.enable(tweak("dockAutohideDelay"), records), TweakOutcome::changed);
    Config config;
    config.systemTweaks = records;
    JSONValue document = encodeJSON(config);
    // A hand edit breaks one record.
    document["systemTweaks"]["pressAndHold"] = JSONValue::object();
    const Config read = JSONNode(document).decode<Config>();
    EXPECT_EQ(read.systemTweaks, records);

    Records back = read.systemTweaks;
    // Only the two intact records are reverted, and both keys end up deleted because their
    // originals were absent.
    EXPECT_EQ(service.revertAll(back).size(), 2u);
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(prefs->stored(global, "NSAutomaticWindowAnimationsEnabled"));
    EXPECT_FALSE(prefs->stored(dock, "autohide-delay"));
}

// The service is built with an empty restart function, and a Dock tweak can still be enabled and
// reverted without it. prefs() hands back the very store the service was built with.
TEST(SystemTweakService, AnUnsetDockRestartDoesNothing) {
    auto prefs = std::make_shared<FakePreferenceStore>();
    SystemTweakService service(prefs, {});
    Records records;
    EXPECT_EQ(service.enable(tweak("dockAutohideTime"), records), TweakOutcome::changed);
    EXPECT_EQ(service.revertAll(records).at("dockAutohideTime"), TweakOutcome::changed);
    EXPECT_EQ(service.prefs(), prefs);
}

}  // namespace
}  // namespace kelvo
