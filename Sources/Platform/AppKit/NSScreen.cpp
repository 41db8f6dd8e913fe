/*
 * Lists the connection's displays as screens, turning their top-left frames into bottom-up ones
 * measured against the first display's height. mainScreen picks the display the connection reports
 * as holding the key window, or else the first one.
 */
#include "Platform/AppKit/NSScreen.h"

#include "Simulator/SharedConnection.h"

namespace {

CGRect flipped(const CGRect& rect, double firstHeight) {
    // With a first height of 900, a menu bar at y 0 with height 25 becomes y 875.
    return CGRect(rect.minX(), firstHeight - rect.maxY(), rect.width(), rect.height());
}

}  // namespace

std::vector<NSScreenRef> NSScreen::screens() {
    const auto displays = sim::SharedConnection::current()->displays();
    std::vector<NSScreenRef> screens;
    if (displays.empty()) return screens;
    const double firstHeight = displays.front().frame.height();
    for (const auto& display : displays) {
        screens.push_back(
            std::make_shared<const NSScreen>(display.id, flipped(display.frame, firstHeight),
                                             flipped(display.visibleFrame, firstHeight)));
    }
    return screens;
}

NSScreenRef NSScreen::mainScreen() {
    const auto all = screens();
    if (all.empty()) return nullptr;
    // If the key window's display is not among the listed screens, the first screen is returned.
    if (const auto key = sim::SharedConnection::current()->keyWindowDisplay()) {
        for (const NSScreenRef& screen : all)
            if (screen->displayID_ == *key) return screen;
    }
    return all.front();
}

CFDictionaryRef NSScreen::deviceDescription() const {
    // The identifier is widened to a 64-bit CFNumber.
    return CFDictionaryCreate({{NSScreenNumber, CFNumberCreate(std::int64_t{displayID_})}});
}
