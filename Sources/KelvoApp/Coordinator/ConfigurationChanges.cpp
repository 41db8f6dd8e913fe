/*
 * Loads the configuration file, then carries each saved change through the rest of the
 * coordinator. load reads it through a ConfigStore, writing to standard error when the file cannot
 * be read and where the first save will put it. watch hooks the store's onChange, so it must
 * follow load. apply compares the new configuration with the previous one and, unless only the
 * launcher recents differ, hands it in a fixed order to the bridge, the store, the window rules,
 * the status item, the keys, the pointer bindings, the launcher, the border and Kelvo's own
 * windows.
 */
#include "KelvoApp/Coordinator/ConfigurationChanges.h"

#include <vector>

#include "Base/Foundation/FileSystem.h"
#include "KelvoApp/Coordinator/CommandRouting.h"
#include "KelvoApp/Coordinator/Coordinator.h"
#include "KelvoApp/Coordinator/Focus.h"
#include "KelvoApp/Coordinator/OwnWindows.h"
#include "KelvoApp/Coordinator/ProcessLog.h"
#include "KelvoApp/Coordinator/StoreWiring.h"
#include "KelvoApp/Coordinator/WindowNames.h"
#include "KelvoCore/Launcher/LauncherRecents.h"

namespace kelvo {

namespace {

// The entries of added that before lacks; for instance {a, b} against {b, c} gives {a}.
std::set<std::string> difference(const TextSet& added, const TextSet& before) {
    std::set<std::string> result;
    for (const std::string& b : added) {
        if (!before.count(b)) result.insert(b);
    }
    return result;
}

}  // namespace

ConfigurationChanges::ConfigurationChanges(const CoordinatorProcess& process, const ProcessLog& log,
                                           WindowNames& names, StoreWiring& wiring, Focus& focus,
                                           CommandRouting& commands, OwnWindows& ownWindows,
                                           Callbacks callbacks)
    : process_(process),
      log_(log),
      names_(names),
      wiring_(wiring),
      focus_(focus),
      commands_(commands),
      ownWindows_(ownWindows),
      callbacks_(std::move(callbacks)) {}

void ConfigurationChanges::load(const std::filesystem::path& configURL) {
    store_ = std::make_unique<ConfigStore>(configURL, ConfigStore::mainQueueScheduler());
    if (store_->loadFailed()) {
        const std::string reason = store_->loadError() ? ConfigStore::describe(store_->loadError())
                                                       : std::string("unknown error");
        writeAll(process_.standardError, "kelvo: " + configURL.string() + " could not be read (" +
                                             reason + "); using defaults.\n");
        // Where the file goes: the first save renames it aside rather than overwrite it.
        const std::string aside = store_->unreadableURL().string();
        writeAll(process_.standardError,
                 store_->canKeepUnreadableFile()
                     ? "kelvo: the first save keeps it as " + aside +
                           " and writes a new one in its place.\n"
                     : "kelvo: " + aside +
                           " is a folder with something in it, so it cannot be "
                           "kept there and no change is saved: move that folder "
                           "away.\n");
    }
    // Taken whether or not the read worked; after a failed read the messages above call it the
    // defaults.
    config_ = store_->config();
}

void ConfigurationChanges::watch() {
    store().onChange = [this](const Config& next) {
        apply(next);
        // Own windows adopt every change, including one that apply stops early on.
        ownWindows_.adoptConfiguration(next);
    };
}

void ConfigurationChanges::apply(const Config& next) {
    // old is copied before config_ moves on, so the comparisons below see both.
    const Config old = config_;
    config_ = next;
    // The recents are compared from the old side, cleaned: a change that only touched the launcher
    // recents stops here, though config_ already holds it.
    Config withOldRecents = next;
    withOldRecents.launcherRecents = LauncherRecents::cleaned(old.launcherRecents);
    if (withOldRecents == old) return;

    wiring_.bridge().setConfig(next);
    wiring_.store().apply(next);
    applyRules(next, old);
    applyToStatusItem(next, old);
    commands_.rearmKeys(next);
    applyPointerBindings(next);
    callbacks_.followLauncher(next.showLauncher);
    applyBorderLook(next, old);
    focus_.focusNameRefresh();
    ownWindows_.desktopRefresh();
    ownWindows_.syncOwnWindows();
}

void ConfigurationChanges::applyRules(const Config& next, const Config& old) {
    // Newly ignored bundles are released first; floating then skips every bundle the new
    // configuration ignores, not only the newly ignored ones.
    releaseIgnored(difference(next.ignoreBundleIDs, old.ignoreBundleIDs));
    std::set<std::string> floated = difference(next.floatBundleIDs, old.floatBundleIDs);
    for (const std::string& b : next.ignoreBundleIDs)
        floated.erase(b);
    floatNewlyFloated(floated);
    // A rule removed takes effect at once too, as its row says: the windows it held out of the
    // layout (or out of Kelvo's sight) are tried again.
    const TextSet ignoredNow = next.effectiveIgnoreBundleIDs();
    const TextSet floatedNow = next.effectiveFloatBundleIDs();
    // A bundle dropped from the float list is tiled only if the effective rules neither ignore nor
    // float it; one still floated by an effective rule stays as it is.
    std::set<std::string> unfloated = difference(old.floatBundleIDs, next.floatBundleIDs);
    std::erase_if(unfloated, [&](const std::string& b) {
        return ignoredNow.contains(b) || floatedNow.contains(b);
    });
    tileNoLongerFloated(unfloated);
    std::set<std::string> unignored = difference(old.ignoreBundleIDs, next.ignoreBundleIDs);
    // Likewise only bundles the effective rules no longer ignore are adopted again.
    std::erase_if(unignored, [&](const std::string& b) { return ignoredNow.contains(b); });
    adoptNoLongerIgnored(unignored);
}

void ConfigurationChanges::applyToStatusItem(const Config& next, const Config& old) {
    // A count change is judged against the previous configuration: the key tap's armed one
    // may lag behind it. The status item shows the count the store uses.
    if (next.desktopCount != old.desktopCount) {
        ownWindows_.setDesktopCount(wiring_.store().desktopCount());
    }
    if (next.showFocusedAppName != old.showFocusedAppName) {
        ownWindows_.setShowsName(next.showFocusedAppName);
    }
}

void ConfigurationChanges::applyPointerBindings(const Config& next) {
    // Both bindings are started or stopped on every change that gets this far, not only when their
    // switch flipped.
    if (next.focusFollowsCursor) {
        callbacks_.startPointerFocus();
    } else {
        callbacks_.stopPointerFocus();
    }
    if (next.clickToFloat) {
        commands_.startClickBinding();
    } else {
        commands_.stopClickBinding();
    }
}

void ConfigurationChanges::applyBorderLook(const Config& next, const Config& old) {
    if (next.focusBorderColor != old.focusBorderColor ||
        next.focusBorderOpacity != old.focusBorderOpacity ||
        next.focusBorderCornerRadius != old.focusBorderCornerRadius) {
        callbacks_.restyleBorder(next);
    }
}

void ConfigurationChanges::releaseIgnored(const std::set<std::string>& ignored) {
    if (ignored.empty()) return;
    const std::vector<WindowID> collected = names_.windowsOf(ignored);
    WorkspaceStore& store = wiring_.store();
    for (WindowID w : collected) {
        // Windows of those bundles that the store holds on no desktop are skipped.
        if (!store.desktop(w)) continue;
        log_.log("rule now ignores " + names_.named(w) + "; releasing it");
        // Each released window leaves the focus, the store and the names, so no part keeps an id
        // the others dropped.
        focus_.forget(w);
        // Released windows must not stay in the corner or in the Dock where parking put them.
        store.putBack(w);
        store.remove(w);
        names_.forget(w);
    }
    // Reseeds whenever any window of those bundles was found, even when the store held none of
    // them.
    if (!collected.empty()) focus_.reseedFocusIfStale();
}

void ConfigurationChanges::floatNewlyFloated(const std::set<std::string>& floated) {
    if (floated.empty()) return;
    WorkspaceStore& store = wiring_.store();
    std::vector<WindowID> floating;
    for (WindowID w : names_.windowsOf(floated)) {
        // Windows already floating or not held by the store are left alone, so the log lists only
        // those that move.
        if (!store.desktop(w) || store.isFloating(w)) continue;
        log_.log("rule now floats " + names_.named(w) + "; taking it out of the layout");
        floating.push_back(w);
    }
    // The person is in the settings window: the focus and the application in front stay.
    store.floatWhereTiled(floating);
    focus_.focusNameRefresh();
}

void ConfigurationChanges::tileNoLongerFloated(const std::set<std::string>& unfloated) {
    if (unfloated.empty()) return;
    WorkspaceStore& store = wiring_.store();
    for (const std::string& bundleID : unfloated) {
        // Read under the new rules: a window that floats for what it is (a panel, a window of
        // fixed size) reads as floating still.
        for (const ManagedWindow& w : wiring_.bridge().windows(bundleID).windows) {
            // w.floating is the bridge's reading under the new rules; windows floating that way,
            // or not held as floating by the store, are left.
            if (w.floating || !store.desktop(w.id) || !store.isFloating(w.id)) continue;
            // A window the person floated by hand stays floating even when its rule goes.
            if (commands_.floatedByHand(w.id)) continue;
            log_.log("rule no longer floats " + names_.named(w.id) + "; tiling it again");
            // Toggled with the current focus, not the window itself, as the second argument.
            store.toggleFloat(w.id, focus_.focused());
        }
    }
    focus_.focusNameRefresh();
}

void ConfigurationChanges::adoptNoLongerIgnored(const std::set<std::string>& unignored) {
    for (const std::string& bundleID : unignored) {
        log_.log("rule no longer ignores " + bundleID + "; adopting its windows");
        // Adopting is left to the callback, once per bundle id.
        callbacks_.adoptApplication(bundleID);
    }
}

}  // namespace kelvo
