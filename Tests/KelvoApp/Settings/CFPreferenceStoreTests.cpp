/*
 * Tests CFPreferenceStore against the simulated desktop's preferences. It covers how each stored
 * kind reads as a PreferenceValue, that unrepresentable values are never written back, and that
 * "NSGlobalDomain" maps to the desktop's own global domain. It also covers SystemTweakService
 * running over this store. Each test either sets values directly on the desktop and reads them
 * through the store, or writes through the store and inspects the desktop, so both sides are
 * compared.
 */
#include <gtest/gtest.h>

#include "KelvoApp/Settings/CFPreferenceStore.h"
#include "KelvoCore/Tweaks/SystemTweakCatalog.h"
#include "KelvoCore/Tweaks/SystemTweakService.h"
#include "Platform/Services/CFPreferences.h"
#include "Support/Platform/DesktopFixture.h"

namespace kelvo {
namespace {

using sim::PreferenceData;

// The name callers pass for the global domain. The desktop keeps these values under
// sim::Desktop::globalPreferenceDomain instead, as TheGlobalDomainIsTheAnyApplicationDomain shows.
constexpr const char* global = "NSGlobalDomain";
constexpr const char* dock = "com.apple.dock";

class CFPreferenceStoreTests : public DesktopFixture {
  protected:
    // A shared_ptr because SystemTweakService takes the store in that form. Every test gets a
    // fresh store.
    std::shared_ptr<CFPreferenceStore> store = std::make_shared<CFPreferenceStore>();
};

TEST_F(CFPreferenceStoreTests, BooleansNumbersAndStringsReadAsThemselves) {
    desktop->setPreference(dock, "autohide", PreferenceData::makeBoolean(true));
    desktop->setPreference(dock, "tilesize", PreferenceData::makeInteger(1));
    desktop->setPreference(dock, "autohide-delay", PreferenceData::makeReal(0.25));
    desktop->setPreference(dock, "orientation", PreferenceData::makeString("left"));
    EXPECT_EQ(store->value("autohide", dock), PreferenceValue::bool_(true));
    EXPECT_EQ(store->value("tilesize", dock), PreferenceValue::integer(1))
        << "the integer 1 is an integer, neither a boolean nor a real";
    EXPECT_EQ(store->value("autohide-delay", dock), PreferenceValue::number(0.25));
    EXPECT_EQ(store->value("orientation", dock), PreferenceValue::string("left"));
    // An absent key reads as std::nullopt, not as an unrepresentable value.
    EXPECT_EQ(store->value("missing", dock), std::nullopt);
}

// Arrays, dictionaries, dates and data all read as unrepresentable. Writing that marker back
// leaves the stored value exactly as it was, and writing it to an unset key creates nothing.
TEST_F(CFPreferenceStoreTests, OtherKindsAreUnrepresentableAndAreNeverWritten) {
    const PreferenceData others[] = {
        PreferenceData::makeArray({PreferenceData::makeString("a")}),
        PreferenceData::makeDictionary({{"k", PreferenceData::makeInteger(1)}}),
        PreferenceData::makeDate(1000),
        PreferenceData::makeData("bytes"),
    };
    for (const PreferenceData& other : others) {
        desktop->setPreference(dock, "persistent-apps", other);
        EXPECT_EQ(store->value("persistent-apps", dock), PreferenceValue::unrepresentable());
        store->setValue(PreferenceValue::unrepresentable(), "persistent-apps", dock);
        EXPECT_EQ(desktop->preference(dock, "persistent-apps"), other);
    }
    store->setValue(PreferenceValue::unrepresentable(), "unset", dock);
    EXPECT_FALSE(desktop->preference(dock, "unset"));
}

// Booleans, reals, strings and integers each land in their own kind. Writing std::nullopt removes
// the key, so a later read gives std::nullopt too.
TEST_F(CFPreferenceStoreTests, WritesLandAsTheirKindAndNothingRemovesTheKey) {
    store->setValue(PreferenceValue::bool_(false), "NSAutomaticWindowAnimationsEnabled", global);
    store->setValue(PreferenceValue::number(0.001), "NSWindowResizeTime", global);
    store->setValue(PreferenceValue::string("x"), "note", dock);
    store->setValue(PreferenceValue::integer(1), "tilesize", dock);
    // Values written through the "NSGlobalDomain" name are looked up here, in the desktop's own
    // global domain.
    const std::string g = sim::Desktop::globalPreferenceDomain;
    EXPECT_EQ(desktop->preference(g, "NSAutomaticWindowAnimationsEnabled"),
              PreferenceData::makeBoolean(false));
    EXPECT_EQ(desktop->preference(g, "NSWindowResizeTime"), PreferenceData::makeReal(0.001));
    EXPECT_EQ(desktop->preference(dock, "note"), PreferenceData::makeString("x"));
    EXPECT_EQ(desktop->preference(dock, "tilesize"), PreferenceData::makeInteger(1));

    store->setValue(std::nullopt, "NSWindowResizeTime", global);
    EXPECT_FALSE(desktop->preference(g, "NSWindowResizeTime"));
    EXPECT_EQ(store->value("NSWindowResizeTime", global), std::nullopt);
}

// The same key holds true in the desktop's global domain and false under the literal name. The
// store reads true, so it never looks at the literal domain.
TEST_F(CFPreferenceStoreTests, TheGlobalDomainIsTheAnyApplicationDomain) {
    desktop->setPreference(sim::Desktop::globalPreferenceDomain, "ApplePressAndHoldEnabled",
                           PreferenceData::makeBoolean(true));
    desktop->setPreference(global, "ApplePressAndHoldEnabled", PreferenceData::makeBoolean(false));
    EXPECT_EQ(store->value("ApplePressAndHoldEnabled", global), PreferenceValue::bool_(true));

    // Synchronizing follows the same mapping: the global domain counts one call and the literal
    // name none. Dock counts two, because repeated calls are not merged.
    store->synchronize(global);
    store->synchronize(dock);
    store->synchronize(dock);
    EXPECT_EQ(desktop->preferenceSynchronizations(sim::Desktop::globalPreferenceDomain), 1);
    EXPECT_EQ(desktop->preferenceSynchronizations(global), 0);
    EXPECT_EQ(desktop->preferenceSynchronizations(dock), 2);
}

// When dock drops writes, enabling fails with writeFailed. Nothing is recorded, no restart runs,
// and the domain was still synchronized once while trying.
TEST_F(CFPreferenceStoreTests, TheServiceOverADomainThatDropsWritesReportsTheFailure) {
    int restarts = 0;
    SystemTweakService service(store, [&] { ++restarts; });
    SystemTweakService::Records records;
    desktop->setKeepsPreferenceWrites(dock, false);
    EXPECT_EQ(service.enable(*SystemTweakCatalog::tweak("dockAutohideDelay"), records),
              TweakOutcome::writeFailed);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(desktop->preferenceSynchronizations(dock), 1);

    // Turned on while the domain kept writes, it cannot be turned off once it stops.
    desktop->setKeepsPreferenceWrites(dock, true);
    ASSERT_EQ(service.enable(*SystemTweakCatalog::tweak("dockAutohideTime"), records),
              TweakOutcome::changed);
    desktop->setKeepsPreferenceWrites(dock, false);
    // Disabling needs a write too, so with writes dropped the tweak stays on. The restart count
    // stays at the one from the successful enable.
    EXPECT_EQ(service.disable("dockAutohideTime", records), TweakOutcome::writeFailed);
    EXPECT_TRUE(service.isOn("dockAutohideTime", records));
    EXPECT_EQ(restarts, 1);
}

// Every tweak is enabled over prior values, including an integer where a real will go. Then
// revertAll must bring back each prior value in its own kind.
TEST_F(CFPreferenceStoreTests, EveryTweakOnAndRevertedLeavesTheDomainsAsFound) {
    const std::string g = sim::Desktop::globalPreferenceDomain;
    desktop->setPreference(g, "NSAutomaticWindowAnimationsEnabled",
                           PreferenceData::makeBoolean(true));
    desktop->setPreference(g, "NSWindowResizeTime", PreferenceData::makeReal(0.2));
    desktop->setPreference(dock, "autohide-time-modifier", PreferenceData::makeReal(0.5));
    desktop->setPreference(dock, "autohide-delay", PreferenceData::makeInteger(1));
    int restarts = 0;
    SystemTweakService service(store, [&] { ++restarts; });
    SystemTweakService::Records records;
    for (const SystemTweak& tweak : SystemTweakCatalog::all()) {
        ASSERT_EQ(service.enable(tweak, records), TweakOutcome::changed) << tweak.id;
    }
    EXPECT_EQ(desktop->preference(g, "NSWindowResizeTime"), PreferenceData::makeReal(0.001));
    // The integer 1 is replaced by the real 0, which is why reverting must bring back the integer
    // kind as well.
    EXPECT_EQ(desktop->preference(dock, "autohide-delay"), PreferenceData::makeReal(0));

    const auto outcomes = service.revertAll(records);
    for (const auto& [id, outcome] : outcomes)
        EXPECT_EQ(outcome, TweakOutcome::changed) << id;
    EXPECT_TRUE(records.empty());
    // The counter includes restarts from both the enabling loop and the revert.
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(desktop->preference(g, "NSAutomaticWindowAnimationsEnabled"),
              PreferenceData::makeBoolean(true));
    EXPECT_EQ(desktop->preference(g, "NSWindowResizeTime"), PreferenceData::makeReal(0.2));
    EXPECT_EQ(desktop->preference(dock, "autohide-time-modifier"), PreferenceData::makeReal(0.5));
    EXPECT_EQ(desktop->preference(dock, "autohide-delay"), PreferenceData::makeInteger(1));
    // This key had no value before the tweaks, and reverting removes it again instead of leaving
    // the tweak's value.
    EXPECT_FALSE(desktop->preference(g, "ApplePressAndHoldEnabled"));
}

}  // namespace
}  // namespace kelvo
