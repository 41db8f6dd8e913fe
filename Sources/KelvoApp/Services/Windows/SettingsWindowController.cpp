/*
 * Owns a settings window, built on first `show`, hosting the settings view over a model that wraps
 * the config store and a system tweak service on the platform preference store. `show` refreshes
 * the running applications and login item, flags the sizing as owed, activates the application and
 * brings the window forward, reporting to `presence` only when the window was closed. Closing the
 * window or losing key ends any recording; closing also flushes the store and calls `onClose`.
 */
#include "KelvoApp/Services/Windows/SettingsWindowController.h"

#include <algorithm>

#include "KelvoApp/Applications/AppCatalog.h"
#include "KelvoApp/Input/AppPresence.h"
#include "KelvoApp/Services/Windows/DarkTitledWindow.h"
#include "KelvoApp/Settings/CFPreferenceStore.h"
#include "KelvoApp/Settings/DockRestarter.h"
#include "KelvoApp/Views/Settings/SettingsView.h"
#include "KelvoCore/Config/ConfigStore.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSScreen.h"

namespace kelvo {

SettingsWindowController::SettingsWindowController(ConfigStore& store,
                                                   const std::filesystem::path& logURL)
    : store(store),
      model(store,
            SystemTweakService(std::make_shared<CFPreferenceStore>(), DockRestarter::restart),
            logURL) {}

SettingsWindowController::~SettingsWindowController() {
    if (window) window->setDelegate(nullptr);
}

CGFloat SettingsWindowController::height(std::optional<CGFloat> visibleHeight) {
    // Example: a 900-point visible height gives 900 − `screenMargin`, clamped to
    // `minimumHeight`..`maximumHeight`; with no screen it is `heightWithoutScreen`.
    if (!visibleHeight) return heightWithoutScreen;
    return std::clamp(*visibleHeight - screenMargin, minimumHeight, maximumHeight);
}

void SettingsWindowController::show() {
    model.runningApps = AppCatalog::running();
    model.refreshLoginItem();
    model.sizingOwed = true;
    if (!window) buildWindow();
    if (!open_ && presence) presence->windowOpening();
    NSApplication::sharedApplication().activateIgnoringOtherApps(true);
    // Only a window that was closed counts as opened: showing an open window again must not
    // keep the application in the Dock after it closes.
    if (!open_) {
        open_ = true;
        if (presence) presence->windowOpened();
    }
    window->makeKeyAndOrderFront(nullptr);
}

void SettingsWindowController::buildWindow() {
    // A raw pointer to the member model is enough, because the host holding the closure is also a
    // member.
    SettingsModel* const shown = &model;
    host_ =
        std::make_shared<SwiftUI::NSHostingView>([shown] { return SettingsView(*shown).body(); });
    host_->observe(model);
    host_->setSizingOptions(SwiftUI::NSHostingSizingOptions::none);

    const NSScreenRef screen = NSScreen::mainScreen();
    const CGFloat h =
        height(screen ? std::optional<CGFloat>(screen->visibleFrame().height()) : std::nullopt);
    window = std::make_shared<NSWindow>(CGRect(0, 0, width, h), darkTitledStyle,
                                        NSBackingStoreBuffered, false);
    dressDarkTitledWindow(*window, title, level, host_, CGSize{width, h},
                          CGSize{minimumWidth, minimumHeight});
    window->center();
    window->setDelegate(this);
    // The window is shared with the model, which is why it is a `shared_ptr`.
    model.window = window;
}

void SettingsWindowController::close() {
    if (window && open_) window->close();
}

void SettingsWindowController::orderOut() {
    if (window) window->orderOut(nullptr);
}

void SettingsWindowController::orderFront() {
    // A closed window is only brought back through `show`, which keeps the presence count right.
    if (window && open_) window->orderFront(nullptr);
}

void SettingsWindowController::windowWillClose(NSWindow&) {
    if (open_) {
        open_ = false;
        if (presence) presence->windowClosed();
    }
    model.endRecording(true);
    // Closing ends the recording first, then writes the store out.
    store.flush();
    if (onClose) onClose();
}

void SettingsWindowController::windowDidResignKey(NSWindow&) {
    // Losing key, such as to another application, also ends recording, so a recording never
    // outlasts the window's focus.
    model.endRecording(true);
}

}  // namespace kelvo
