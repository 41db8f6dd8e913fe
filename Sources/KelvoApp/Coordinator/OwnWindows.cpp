/*
 * Builds, owns and drives the application's own status item, switch display, cheat sheet, settings
 * window and guide for the coordinator. `make` creates them in three steps and must run first: the
 * accessors reach each controller through `madeByStartup`. Menu and window callbacks loop back
 * into `showSettings`, `showGuide` and `toggleCheatsheet`. The settings window and the guide each
 * keep an `OwnWindowDesktop` that records the desktop they were opened on. `syncOwnWindows` then
 * hides or shows them as the active desktop changes. The status item is refreshed from the
 * workspace store that `wiring_` reaches.
 */
#include "KelvoApp/Coordinator/OwnWindows.h"

#include "KelvoApp/Coordinator/ConfigurationChanges.h"
#include "KelvoApp/Coordinator/Coordinator.h"
#include "KelvoApp/Coordinator/ProcessLog.h"
#include "KelvoApp/Coordinator/StoreWiring.h"
#include "KelvoApp/Input/AppPresence.h"
#include "KelvoApp/Services/Overlays/CheatsheetPanelController.h"
#include "KelvoApp/Services/Overlays/DesktopModel.h"
#include "KelvoApp/Services/Overlays/MenuBarController.h"
#include "KelvoApp/Services/Overlays/SwitchHUD.h"
#include "KelvoApp/Services/Windows/GuideWindowController.h"
#include "KelvoApp/Services/Windows/SettingsWindowController.h"
#include "KelvoApp/Updates/Updates.h"
#include "KelvoApp/Views/CheatsheetView.h"
#include "KelvoCore/Bindings/KeyReference.h"

namespace kelvo {

OwnWindows::OwnWindows(const CoordinatorProcess& process, const ProcessLog& log,
                       StoreWiring& wiring, const ConfigurationChanges& configuration,
                       Callbacks callbacks)
    : process_(process),
      log_(log),
      wiring_(wiring),
      configuration_(configuration),
      callbacks_(std::move(callbacks)) {}

OwnWindows::~OwnWindows() = default;

// ---- Making them ------------------------------------------------------------------------------

void OwnWindows::make() {
    // The order matters: `makeStatusItem` sets the guide's `anchor`, so the guide must already
    // exist, and `wireOwnWindows` sets `onClose` on the settings window and the guide made here.
    makeOwnWindows();
    makeStatusItem();
    wireOwnWindows();
}

void OwnWindows::makeOwnWindows() {
    desktopModel_ = std::make_unique<DesktopModel>();
    updates_ = std::make_unique<Updates>();
    settingsWindow_ =
        std::make_unique<SettingsWindowController>(configuration_.store(), log_.url());
    // The settings model gets a non-owning pointer; `updates_` is declared before
    // `settingsWindow_`, so the settings window is destroyed first.
    settingsWindow_->model.updates = updates_.get();
    saveFailures_ =
        std::make_unique<SaveFailureLog>(configuration_.store(), settingsWindow_->model, log_);
    updates_->start();
    guideWindow_ = std::make_unique<GuideWindowController>(settingsWindow_->model);
    presence_ = std::make_unique<AppPresence>(*process_.platform);
    // Forwards each bundle ID the presence expects to activate to the workspace store.
    presence_->expectActivation = [this](const std::string& bundleID) {
        wiring_.store().expectActivation(bundleID);
    };
    // `presence_` is the last member declared, so it is destroyed before the controllers that hold
    // these raw pointers.
    settingsWindow_->presence = presence_.get();
    guideWindow_->presence = presence_.get();
}

void OwnWindows::makeStatusItem() {
    // The desktop count and the name flag are read once here; later changes arrive through
    // `setDesktopCount` and `setShowsName`.
    menuBar_ = std::make_unique<MenuBarController>(
        *desktopModel_, wiring_.store().desktopCount(), configuration_.config().showFocusedAppName,
        MenuBarController::Callbacks{
            .onSettings = [this] { showSettings(); },
            .onGuide = [this] { showGuide(); },
            .onCheatsheet = [this] { toggleCheatsheet(); },
            .shortcutsChord = [this] { return shortcutsChord(); },
            .onRebalance =
                [this] {
                    // Rebalance first, then refresh, so the status item shows the store's new
                    // layout mode.
                    wiring_.store().rebalance();
                    desktopRefresh();
                },
            .onQuit = [this] { callbacks_.quit(); },
        });
    hud_ = std::make_unique<SwitchHUD>();
    wiring_.statusItemMade();
    // The sections are built from the configuration at each call, so a changed configuration shows
    // in the sheet.
    cheatsheet_ = std::make_unique<CheatsheetPanelController>(
        [this] { return KeyReference::sections(configuration_.config()); });
    guideWindow_->anchor = [this] { return statusItemAnchor(); };
}

void OwnWindows::wireOwnWindows() {
    // Telling the `OwnWindowDesktop` that the window closed keeps a later `syncOwnWindows` from
    // ordering it back in.
    settingsWindow_->onClose = [this] {
        settingsDesktop_.closed();
        log_.log("settings window closed");
    };
    guideWindow_->onClose = [this] {
        guideDesktop_.closed();
        log_.log("guide closed");
    };
    guideWindow_->model.onOpenSettings = [this] { showSettings(); };
    settingsWindow_->model.openGuide = [this] { showGuide(); };
}

void OwnWindows::onShortcutRecording(std::function<void(bool)> suspendKeys) {
    settingsWindow().model.setHotkeysSuspended = std::move(suspendKeys);
}

void OwnWindows::adoptConfiguration(const Config& next) {
    settingsWindow().model.adopt(next);
}

// ---- The settings window and the guide --------------------------------------------------------

void OwnWindows::showSettings() {
    // The desktop active at opening becomes the window's home, which `syncOwnWindow` compares
    // against later.
    const int active = wiring_.store().activeDesktop();
    settingsDesktop_.opened(active);
    settingsWindow().show();
    log_.log("settings window opened on desktop " + std::to_string(active));
}

void OwnWindows::showGuide() {
    const int active = wiring_.store().activeDesktop();
    guideDesktop_.opened(active);
    guideWindow().show();
    log_.log("guide opened on desktop " + std::to_string(active));
}

template <class Controller>
void OwnWindows::syncOwnWindow(OwnWindowDesktop& desktop, Controller& controller,
                               const std::string& what, bool endsRecording) {
    // `sync` yields no order when nothing has to change, for example when the active desktop is
    // still the home.
    const auto order =
        desktop.sync(wiring_.store().activeDesktop(), wiring_.store().desktopCount());
    if (!order) return;
    // The log shows "?" while no home is recorded.
    const std::string home = desktop.home ? std::to_string(*desktop.home) : "?";
    if (*order == OwnWindowDesktop::Order::out) {
        // Only the settings window passes `endsRecording`; a shortcut recording is ended before
        // the window is hidden.
        if (endsRecording) settingsWindow().model.endRecording(true);
        controller.orderOut();
        log_.log("  " + what + " belongs to desktop " + home +
                 " - hiding it until you go back there");
        return;
    }
    controller.orderFront();
    log_.log("  " + what + " belongs to desktop " + home + " - showing it again");
}

void OwnWindows::syncOwnWindows() {
    syncOwnWindow(settingsDesktop_, settingsWindow(), "the settings window", true);
    syncOwnWindow(guideDesktop_, guideWindow(), "the guide", false);
}

bool OwnWindows::ownWindowHasKeyboard() const {
    return settingsWindow().isKey() || guideWindow().isKey();
}

void OwnWindows::reportSaveFailure() {
    if (saveFailures_) saveFailures_->report();
}

// ---- The status item and the panels -----------------------------------------------------------

void OwnWindows::desktopRefresh() {
    const WorkspaceStore& store = wiring_.store();
    // Tiles come from the active and occupied desktops, and the layout mark from the active
    // desktop's mode.
    statusItem().setDesktops(store.activeDesktop(), store.occupiedDesktops());
    statusItem().setLayoutMode(store.layoutMode(store.activeDesktop()));
}

void OwnWindows::setFocusedApp(const std::optional<std::string>& name) {
    statusItem().setFocusedApp(name);
}

void OwnWindows::setDesktopCount(int count) {
    statusItem().setDesktopCount(count);
}

void OwnWindows::setShowsName(bool shows) {
    statusItem().setShowsName(shows);
}

void OwnWindows::flash(int desktop) {
    statusItem().flash(desktop);
}

void OwnWindows::showSwitchDisplay(int desktop) {
    // The configuration is read at each call, so turning the display off takes effect with the
    // next switch.
    if (configuration_.config().showSwitchHUD) switchDisplay().show(desktop);
}

void OwnWindows::toggleCheatsheet() {
    cheatsheet().toggle();
}

void OwnWindows::prepareCheatsheet() {
    cheatsheet().prepare();
}

bool OwnWindows::cheatsheetShown() const {
    // Checks the pointer itself, so this returns false before `make` instead of going through
    // `cheatsheet()`.
    return cheatsheet_ && cheatsheet_->isShown();
}

void OwnWindows::putAwayCheatsheet() {
    if (!cheatsheetShown()) return;
    cheatsheet().putAway();
    log_.log("Escape put the cheat sheet away");
}

long OwnWindows::switchDisplayWindowNumber() const {
    // The value is 0 while the switch display has not been made.
    return hud_ ? static_cast<long>(hud_->windowNumber()) : 0L;
}

std::string OwnWindows::shortcutsChord() const {
    // The value is an empty string when `ownKeys` finds no chord.
    return CheatsheetView::ownKeys(KeyReference::sections(configuration_.config())).value_or("");
}

std::optional<CGRect> OwnWindows::statusItemAnchor() const {
    const auto frame = statusItem().buttonWindowFrame();
    // A frame is rejected when it is missing, has zero or negative width or height, or lies wholly
    // at or left of x = 0. For example, a width of 0 gives none.
    if (!frame || frame->width() <= 0 || frame->height() <= 0 || frame->maxX() <= 0) {
        return std::nullopt;
    }
    return frame;
}

}  // namespace kelvo
