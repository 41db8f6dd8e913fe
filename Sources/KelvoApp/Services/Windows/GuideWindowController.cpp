/*
 * Owns a titled window hosting the guide view, built on first `show` from a guide model over the
 * settings. `show` restarts the model, starts it watching, activates the application and brings
 * the window forward, reporting opening and opened to `presence` only when the window was not
 * already open. The model's callbacks steer the window: `onLeave` closes it, and `onIdealHeight`
 * queues a resize on the main queue that is skipped once the controller is gone. `windowWillClose`
 * undoes `show`: it reports the close, stops watching, marks the guide seen and calls `onClose`.
 */
#include "KelvoApp/Services/Windows/GuideWindowController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Base/Foundation/DispatchQueue.h"
#include "KelvoApp/Input/AppPresence.h"
#include "KelvoApp/Services/Windows/DarkTitledWindow.h"
#include "KelvoApp/Settings/SettingsModel.h"
#include "KelvoApp/Views/Guide/GuideView.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSScreen.h"

namespace kelvo {

namespace {

/// The first screen that meets `rect`, else the main screen; null with neither.
NSScreenRef screenMeeting(const CGRect& rect) {
    for (const NSScreenRef& screen : NSScreen::screens())
        if (screen->frame().intersects(rect)) return screen;
    return NSScreen::mainScreen();
}

}  // namespace

// Both callbacks capture `this`; `model` is a member, so they cannot outlive the controller
// through it.
GuideWindowController::GuideWindowController(SettingsModel& settings) : model(settings) {
    model.onLeave = [this] {
        if (window) window->close();
    };
    model.onIdealHeight = [this](CGFloat height) { scheduleFit(height); };
}

GuideWindowController::~GuideWindowController() {
    *alive_ = false;
    // Detaching the delegate keeps later window notifications from reaching a destroyed
    // controller.
    if (window) window->setDelegate(nullptr);
}

void GuideWindowController::show() {
    model.restart();
    if (!window) makeWindow();
    model.watch();
    // `windowOpening` comes before activation and `windowOpened` after it, and both are skipped
    // when the window is already open.
    if (!open_ && presence) presence->windowOpening();
    NSApplication::sharedApplication().activateIgnoringOtherApps(true);
    // Shown twice in a row is still one open window.
    if (!open_ && presence) presence->windowOpened();
    open_ = true;
    window->makeKeyAndOrderFront(nullptr);
}

void GuideWindowController::makeWindow() {
    hosting = std::make_shared<SwiftUI::NSHostingView>(
        [this] { return GuideView(model, model.settings()).body(); });
    hosting->observe(model);
    hosting->observe(model.settings());
    // With no sizing options the host does not size the window; `fit` sets its height instead.
    hosting->setSizingOptions(SwiftUI::NSHostingSizingOptions::none);

    const NSScreenRef main = NSScreen::mainScreen();
    // The opening height is the main screen's visible height less `openingAllowance`, kept within
    // `minHeight`..`maxHeight`; with no main screen it is `heightWithoutScreen`.
    const CGFloat height =
        main ? std::clamp(main->visibleFrame().height() - openingAllowance, minHeight, maxHeight)
             : heightWithoutScreen;
    window = std::make_unique<NSWindow>(CGRect(0, 0, width, height), darkTitledStyle,
                                        NSBackingStoreBuffered, false);
    dressDarkTitledWindow(*window, title, level, hosting, CGSize{width, height},
                          CGSize{minWidth, minHeight});
    // The width may grow without bound, but a manual resize cannot go past the opening height.
    window->setMaxSize(CGSize{std::numeric_limits<CGFloat>::max(), height});
    placeUnderMenuBar();
    window->setDelegate(this);
}

void GuideWindowController::placeUnderMenuBar() {
    // Without an anchor, or with no screen at all, the window is centred; an anchor off every
    // screen still uses the main screen.
    const std::optional<CGRect> item = anchor ? anchor() : std::nullopt;
    const NSScreenRef screen = item ? screenMeeting(*item) : nullptr;
    if (!screen) {
        window->center();
        return;
    }
    const CGRect visible = screen->visibleFrame();
    const CGRect frame = window->frame();
    // The top edge sits `screenMargin` below the visible top, and the right edge lines up with the
    // item's right edge, kept `screenMargin` inside both sides. Example: item maxX 1400, width
    // 500, visible 0..1440, margin 10 gives x = min(max(900, 10), 930) = 900.
    const CGFloat y = visible.maxY() - frame.height() - screenMargin;
    CGFloat x = item->maxX() - frame.width();
    x = std::max(x, visible.minX() + screenMargin);
    x = std::min(x, visible.maxX() - frame.width() - screenMargin);
    window->setFrame(CGRect(x, y, frame.width(), frame.height()), false);
}

void GuideWindowController::scheduleFit(CGFloat contentHeight) {
    // The queued block holds only a weak reference; once the controller and its `alive_` pointer
    // are destroyed, `lock()` yields null and `fit` is skipped.
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().async([this, alive, contentHeight] {
        if (alive.lock()) fit(contentHeight);
    });
}

void GuideWindowController::fit(CGFloat contentHeight) {
    if (!window) return;
    const CGRect frame = window->frame();
    const NSViewRef& content = window->contentView();
    // The chrome is the title bar and frame above the content view, or the whole frame when there
    // is no content view, and it is never negative.
    const CGFloat chrome =
        std::max(content ? frame.height() - content->frame().height() : frame.height(), 0.0);
    const NSScreenRef screen = screenMeeting(frame);
    const CGFloat cap = screen ? std::min(screen->visibleFrame().height() - fitAllowance, maxHeight)
                               : fitCapWithoutScreen;
    // Example: content 612.4 with chrome 28 gives ceil(640.4) = 641, then at least `minHeight` and
    // at most `cap`.
    const CGFloat target = std::min(std::max(std::ceil(contentHeight + chrome), minHeight), cap);
    // A change of 1 point or less leaves the frame alone.
    if (std::abs(target - frame.height()) <= 1) return;
    // Keeping `maxY` fixed grows or shrinks the window downward. A top above the visible frame is
    // pulled down to it, and the bottom never goes below the visible bottom.
    CGFloat y = frame.maxY() - target;
    if (screen) {
        const CGRect visible = screen->visibleFrame();
        if (frame.maxY() > visible.maxY()) y = visible.maxY() - target;
        if (y < visible.minY()) y = visible.minY();
    }
    window->setFrame(CGRect(frame.minX(), y, frame.width(), target), true, false);
}

void GuideWindowController::close() {
    // Only an open window is closed, by the same path as a user's close, which ends in
    // `windowWillClose`.
    if (window && open_) window->performClose(nullptr);
}

void GuideWindowController::windowWillClose(NSWindow&) {
    if (open_ && presence) presence->windowClosed();
    open_ = false;
    model.stopWatching();
    // Every close, whatever its cause, counts as having seen the guide.
    model.settings().markGuideSeen();
    if (onClose) onClose();
}

void GuideWindowController::orderOut() {
    if (window) window->orderOut(nullptr);
}

void GuideWindowController::orderFront() {
    if (window) window->orderFront(nullptr);
}

bool GuideWindowController::isKey() const {
    // A hidden window that is still marked key does not count.
    return window && window->isVisible() && window->isKeyWindow();
}

}  // namespace kelvo
