/*
 * Builds a floating, non-activating panel whose content view is a rounded, outlined backdrop
 * hosting a cheat sheet view bound to `model`. The stored `sections` callback is called again at
 * each opening and each `prepare`, so the model holds the key reference as it is at that moment.
 * `toggle` either hides the panel or refills the model, centres the panel on the screen under the
 * pointer, clamped to that screen's visible frame less a margin, and shows it. `prepare` refills
 * and lays out while hidden; `putAway` only hides.
 */
#include "KelvoApp/Services/Overlays/CheatsheetPanelController.h"

#include <algorithm>

#include "KelvoApp/Services/Overlays/HUDBackdrop.h"
#include "KelvoApp/Views/CheatsheetView.h"
#include "Platform/AppKit/NSAppearance.h"
#include "Platform/AppKit/NSColor.h"
#include "Platform/AppKit/NSEvent.h"
#include "Platform/AppKit/NSScreen.h"

namespace kelvo {

namespace {

/// The screen under the pointer, else the main screen; null with neither.
NSScreenRef screenUnderPointer() {
    // `mouseLocation` is in screen coordinates, the same space as each screen's `frame`, so the
    // containment test needs no conversion.
    const CGPoint pointer = NSEvent::mouseLocation();
    for (const NSScreenRef& screen : NSScreen::screens())
        if (screen->frame().contains(pointer)) return screen;
    // A pointer that lies on no screen's frame also falls back here.
    return NSScreen::mainScreen();
}

}  // namespace

// Panel and backdrop start at full size at the origin; `reposition` sets the real frame at each
// showing.
CheatsheetPanelController::CheatsheetPanelController(Sections sections)
    : panel(CGRect(0, 0, width, height), NSWindowStyleMaskNonactivatingPanel,
            NSBackingStoreBuffered, false),
      backdrop(makeHUDBackdrop(CGRect(0, 0, width, height), cornerRadius)),
      sections_(std::move(sections)) {
    panel.setFloatingPanel(true);
    panel.setLevel(level);
    panel.setBackgroundColor(NSColor::clearColor());
    panel.setOpaque(false);
    panel.setHasShadow(true);
    panel.setMovable(false);
    // Keeps the panel up while another application stays active, which the nonactivating style
    // lets happen.
    panel.setHidesOnDeactivate(false);
    // The panel is a member shown again after each close, so it must not be released on closing.
    panel.setReleasedWhenClosed(false);
    panel.setCollectionBehavior(collectionBehavior);
    panel.setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua));
    panel.setAnimationBehavior(NSWindowAnimationBehavior::utilityWindow);

    const CALayerRef& layer = backdrop->layer();
    layer->setCornerCurve(CALayerCornerCurve::continuous);
    layer->setBorderWidth(borderWidth);
    layer->setBorderColor(NSColor::whiteColor()->colorWithAlphaComponent(borderOpacity)->CGColor());

    // The closure builds the view from `model` on each request, and the host observes `model`,
    // which ties the view to the sections assigned in `toggle` and `prepare`.
    hosting = std::make_shared<SwiftUI::NSHostingView>(
        [this] { return SwiftUI::View(CheatsheetView(model)); });
    hosting->observe(model);
    hosting->setTranslatesAutoresizingMaskIntoConstraints(false);
    backdrop->addSubview(hosting);
    // Pinning the host to all four backdrop edges makes it fill the panel at whatever size
    // `reposition` picks.
    NSLayoutConstraint::activateConstraints({
        hosting->leadingAnchor().constraintEqualToAnchor(backdrop->leadingAnchor()),
        hosting->trailingAnchor().constraintEqualToAnchor(backdrop->trailingAnchor()),
        hosting->topAnchor().constraintEqualToAnchor(backdrop->topAnchor()),
        hosting->bottomAnchor().constraintEqualToAnchor(backdrop->bottomAnchor()),
    });
    panel.setContentView(backdrop);
}

CheatsheetPanelController::~CheatsheetPanelController() = default;

void CheatsheetPanelController::toggle() {
    if (isShown()) {
        putAway();
        return;
    }
    // A missing callback gives an empty list instead of calling an empty `std::function`, which
    // would throw `bad_function_call`.
    model.sections = sections_ ? sections_() : std::vector<KeyReference::Section>{};
    // Positioned before it is ordered front, so it appears in place.
    reposition();
    // `orderFrontRegardless` shows the panel without activating the application.
    panel.orderFrontRegardless();
}

void CheatsheetPanelController::prepare() {
    // A shown sheet keeps its contents; only a hidden one is refilled.
    if (isShown()) return;
    model.sections = sections_ ? sections_() : std::vector<KeyReference::Section>{};
    backdrop->layoutSubtreeIfNeeded();
    hosting->layoutTree();
}

void CheatsheetPanelController::putAway() {
    if (isShown()) panel.orderOut(nullptr);
}

void CheatsheetPanelController::reposition() {
    const NSScreenRef screen = screenUnderPointer();
    if (!screen) return;
    const CGRect visible = screen->visibleFrame();
    // Example: a 1440×800 visible frame gives w = min(1360, 980) = 980 and h = min(720, 620) =
    // 620; a 1000×600 one gives 920×520. Either way the origin puts the panel's centre on the
    // visible frame's centre.
    const double w = std::min(visible.width() - screenMargin, width);
    const double h = std::min(visible.height() - screenMargin, height);
    panel.setFrame(CGRect(visible.midX() - w / 2, visible.midY() - h / 2, w, h), true);
}

}  // namespace kelvo
