/*
 * Owns the launcher's non-activating panel and its view model. Construction fills in default
 * sources, builds the panel, wires callbacks, watches for loss of key and starts a scan. show
 * notes the front application, merges installed and running applications into the model and places
 * the panel on the pointer's screen. A commit hands the choice on, while cancel gives the front
 * back. Callbacks and asynchronous blocks hold alive_ weakly and do nothing once the controller is
 * gone. The installed list is scanned on scanQueue_ and published on the main queue.
 */
#include "KelvoApp/Services/Launcher/LauncherController.h"

#include <cmath>
#include <utility>

#include "KelvoApp/Interfaces/PreviousApplication.h"
#include "KelvoApp/Services/Launcher/AppIcons.h"
#include "KelvoApp/Services/Launcher/LauncherCatalog.h"
#include "KelvoApp/Services/Launcher/LauncherView.h"
#include "KelvoApp/Services/Overlays/HUDBackdrop.h"
#include "Platform/AppKit/NSAppearance.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSScreen.h"

namespace kelvo {

namespace {

constexpr CGFloat cornerRadius = 20;

// Tries the screen under the pointer, then the screen holding the panel's origin, then the main
// screen; reposition still checks for none.
NSScreenRef pointerScreen(const NSWindow& panel) {
    const CGPoint pointer = NSEvent::mouseLocation();
    const std::vector<NSScreenRef> screens = NSScreen::screens();
    for (const NSScreenRef& screen : screens) {
        if (screen->frame().contains(pointer)) return screen;
    }
    // The screen the panel stands on.
    for (const NSScreenRef& screen : screens) {
        if (screen->frame().contains(panel.frame().origin)) return screen;
    }
    return NSScreen::mainScreen();
}

}  // namespace

// A scan queue given in sources is used as is; otherwise a user-initiated queue is made.
LauncherController::LauncherController(Callbacks callbacks, Sources sources)
    : callbacks_(std::move(callbacks)),
      sources_(std::move(sources)),
      model_(std::make_shared<LauncherViewModel>(callbacks_.desktopOf, callbacks_.bringsHere)),
      scanQueue_(sources_.scanQueue ? *sources_.scanQueue
                                    : DispatchQueue("launcher.scan", DispatchQoS::userInitiated)) {
    // Only these three sources get defaults; without frontmost, runningApplications or activate,
    // show and cancel go without them.
    if (!sources_.installed) sources_.installed = &LauncherCatalog::installed;
    if (!sources_.running) sources_.running = &LauncherCatalog::running;
    if (!sources_.icons) sources_.icons = &AppIcons::icon;
    // Set after the default is filled in, so the model uses the same icon source as the
    // controller.
    model_->iconOf = sources_.icons;
    buildPanel();
    wireCallbacks();
    observeResignKey();
    // The first scan starts at once, so the installed list may already be in by the first show.
    rescan();
}

LauncherController::~LauncherController() {
    // The observer's block captures this, so it is removed explicitly.
    NSNotificationCenter::defaultCenter().removeObserver(resignObserver_);
    panel_->orderOut(nullptr);
}

void LauncherController::buildPanel() {
    // The panel starts at the height of an empty list; reposition sets the real size before each
    // showing.
    panel_ = std::make_unique<LauncherPanel>(CGRect(0, 0, width, LauncherView::height(0)),
                                             NSWindowStyleMaskNonactivatingPanel,
                                             NSBackingStoreBuffered, false);
    panel_->setLevel(NSPopUpMenuWindowLevel);
    panel_->setOpaque(false);
    panel_->setBackgroundColor(NSColor::clearColor());
    panel_->setHasShadow(true);
    panel_->setMovable(false);
    panel_->setHidesOnDeactivate(false);
    // Kept after closing, because the same panel is shown again on each call.
    panel_->setReleasedWhenClosed(false);
    panel_->setCollectionBehavior(NSWindowCollectionBehaviorCanJoinAllSpaces |
                                  NSWindowCollectionBehaviorIgnoresCycle |
                                  NSWindowCollectionBehaviorFullScreenAuxiliary);
    panel_->setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    panel_->setAnimationBehavior(NSWindowAnimationBehavior::utilityWindow);

    // The panel itself is clear; the rounded backdrop carries the corner radius and the faint
    // white edge.
    auto material = makeHUDBackdrop(panel_->frame(), cornerRadius);
    material->layer()->setCornerCurve(CALayerCornerCurve::continuous);
    material->layer()->setBorderWidth(1);
    material->layer()->setBorderColor(
        NSColor::whiteColor()->colorWithAlphaComponent(0.1)->CGColor());
    panel_->setContentView(material);

    const std::shared_ptr<LauncherViewModel> model = model_;
    // The view builder holds its own shared pointer to the model, and the hosting view rebuilds
    // when the model changes.
    host_ = std::make_shared<SwiftUI::NSHostingView>(
        [model] { return LauncherView(model, QueryField(model).body()).body(); });
    host_->observe(*model_);
    host_->setTranslatesAutoresizingMaskIntoConstraints(false);
    material->addSubview(host_);
    // Pinned on all four edges, so the content follows the frame that reposition sets.
    NSLayoutConstraint::activateConstraints({
        host_->leadingAnchor().constraintEqualToAnchor(material->leadingAnchor()),
        host_->trailingAnchor().constraintEqualToAnchor(material->trailingAnchor()),
        host_->topAnchor().constraintEqualToAnchor(material->topAnchor()),
        host_->bottomAnchor().constraintEqualToAnchor(material->bottomAnchor()),
    });
}

void LauncherController::wireCallbacks() {
    const std::weak_ptr<bool> alive = alive_;
    // Each callback reaches the controller only while it lives.
    const auto guarded = [alive, this](auto action) {
        return [alive, this, action](auto&&... arguments) {
            if (alive.lock()) action(*this, std::forward<decltype(arguments)>(arguments)...);
        };
    };
    // A change in row count resizes and moves the panel to fit.
    model_->onHeightChange = guarded([](LauncherController& self) { self.reposition(); });
    model_->onCancel = guarded([](LauncherController& self) { self.cancel(); });
    model_->onCommit = guarded([](LauncherController& self, const LauncherApp& app,
                                  LauncherRequest request) { self.hand(app, request); });
    model_->onUse = guarded([](LauncherController& self, const std::string& bundleID) {
        if (self.callbacks_.recordUse) self.callbacks_.recordUse(bundleID);
    });
    model_->onFocusField = guarded(
        [](LauncherController& self, LauncherModel::Caret caret) { self.focusField(caret); });
    // Clears the panel's first responder, taking the keys from the query field.
    model_->onBlurField =
        guarded([](LauncherController& self) { self.panel_->makeFirstResponder(nullptr); });

    // The panel's cancel is fed to the model as an Escape key, so it takes the same path as an
    // Escape the model sees.
    panel_->onCancel =
        guarded([](LauncherController& self) { self.model_->key(LauncherModel::Key::escape()); });
    // Left unguarded because it must answer: false once the controller is gone, otherwise whether
    // the model used the key.
    panel_->onKey = [alive, this](const LauncherModel::Key& key) {
        return alive.lock() && model_->key(key);
    };
    panel_->onControlMove =
        guarded([](LauncherController& self, int delta) { self.model_->move(delta); });
}

void LauncherController::observeResignKey() {
    const std::weak_ptr<bool> alive = alive_;
    resignObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        NSWindowDidResignKeyNotification, static_cast<const NSWindow*>(panel_.get()),
        &DispatchQueue::main(), [alive, this](const NSNotification&) {
            // A click elsewhere: the panel goes, and nothing is given the front back. A notice
            // that comes after the panel was shown and made key again is stale.
            if (alive.lock() && panel_->isVisible() && !panel_->isKeyWindow()) hide();
        });
}

void LauncherController::show() {
    // The front application is noted before the panel takes the key, so cancel can hand the front
    // back to it.
    previousApp_ = sources_.frontmost ? sources_.frontmost() : std::nullopt;
    model_->setApps(merged());
    model_->setRecents(callbacks_.recents ? callbacks_.recents() : std::vector<std::string>{});
    model_->setVimMode(callbacks_.vimMode && callbacks_.vimMode());
    // Reset comes before reposition, so the height fits the reset rows.
    model_->reset();
    reposition();
    panel_->makeKeyAndOrderFront(nullptr);
    // In normal mode no field takes the keys; content is laid out and the first responder cleared.
    if (model_->mode == LauncherModel::Mode::normal) {
        layOutContent();
        panel_->makeFirstResponder(nullptr);
    } else {
        focusField();
    }
    // Each showing asks for a fresh scan, which is dropped while one is still running.
    rescan();
}

QueryTextField* LauncherController::field() const {
    // Returns the field the model registered, only while it is alive and a QueryTextField;
    // otherwise null.
    return dynamic_cast<QueryTextField*>(model_->fieldView.lock().get());
}

void LauncherController::layOutContent() {
    panel_->contentView()->layoutSubtreeIfNeeded();
    host_->layoutTree();
}

// With a caret, the selection collapses at the start or end of the text. Example: with text "Saf"
// and end, the caret sits at 3.
void LauncherController::focusField(std::optional<LauncherModel::Caret> caret) {
    layOutContent();
    QueryTextField* field = this->field();
    if (!field) return;
    panel_->makeFirstResponder(field);
    if (caret) {
        if (NSTextView* editor = field->currentEditor()) {
            const std::size_t at =
                *caret == LauncherModel::Caret::start ? 0 : editor->string().size();
            editor->setSelectedRange(NSRange{at, 0});
        }
        return;
    }
    // The panel may not be key yet on this turn; the field asks again on the next one.
    const std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().async([alive, this] {
        if (!alive.lock() || !panel_->isVisible()) return;
        QueryTextField* again = this->field();
        // Focuses again only when the field has no editor or its editor is not first responder.
        if (again &&
            (!again->currentEditor() || panel_->firstResponder() != again->currentEditor()))
            panel_->makeFirstResponder(again);
    });
}

void LauncherController::rescan() {
    // One scan at a time; a call during a scan is dropped, not queued.
    if (scanning_) return;
    scanning_ = true;
    const std::weak_ptr<bool> alive = alive_;
    // The installed source is captured by value, so the background work does not read sources_.
    scanQueue_.async([alive, this, installed = sources_.installed] {
        LauncherViewModel::Apps found = installed ? installed() : LauncherViewModel::Apps{};
        DispatchQueue::main().async([alive, this, found = std::move(found)]() mutable {
            if (!alive.lock()) return;
            installed_ = std::move(found);
            scanning_ = false;
            // New results reach the model only while the panel shows; otherwise show merges them.
            if (panel_->isVisible()) model_->setApps(merged());
        });
    });
}

LauncherViewModel::Apps LauncherController::merged() const {
    LauncherViewModel::Apps apps = installed_;
    if (!sources_.running) return apps;
    // Running entries replace installed entries of the same bundle identifier.
    for (auto& [bundleID, app] : sources_.running())
        apps[bundleID] = std::move(app);
    return apps;
}

void LauncherController::reposition() {
    const NSScreenRef screen = pointerScreen(*panel_);
    if (!screen) return;
    const CGRect visible = screen->visibleFrame();
    const CGFloat height = LauncherView::height(static_cast<int>(model_->rows->size()));
    // Centered on the visible frame and hung topInset of its height below the top, in bottom-left
    // coordinates. Example: with a visible frame 1440 by 900 at the origin, width 600 and topInset
    // 0.2, x is 420 and y is 720 minus the panel height.
    const CGRect frame(std::round(visible.midX() - width / 2),
                       std::round(visible.maxY() - topInset * visible.height() - height), width,
                       height);
    panel_->setFrame(frame, true);
}

void LauncherController::hide() {
    panel_->orderOut(nullptr);
    model_->reset();
    // Hiding forgets the front application, so a later cancel hands nothing back.
    previousApp_.reset();
}

void LauncherController::hand(const LauncherApp& app, LauncherRequest request) {
    // The panel is hidden first, so the commit runs with it gone.
    if (panel_->isVisible()) hide();
    if (callbacks_.commit) callbacks_.commit(app, request);
}

void LauncherController::cancel() {
    if (!panel_->isVisible()) return;
    // Copied before hide clears it; the front is handed back only when the running list can be
    // read.
    const std::optional<RunningApplication> previous = previousApp_;
    hide();
    if (!previous || !sources_.runningApplications) return;
    PreviousApplication::bringBack(*previous, sources_.runningApplications(),
                                   callbacks_.expectActivation, sources_.activate);
}

}  // namespace kelvo
