/*
 * Converts screen descriptions from bottom-left, y-up coordinates into top-left window-frame
 * coordinates, all measured from the first screen's top edge. Each screen's area is taken below
 * its menu bar.
 */
#include "KelvoApp/Coordinator/ScreenGeometry.h"

#include <algorithm>

namespace kelvo {

CGRect ScreenGeometry::belowMenuBar(const ScreenDescription& screen, double firstMaxY) {
    const CGRect& f = screen.frame;
    // The menu bar height is the gap between the frame's top and the visible frame's top. For
    // example, a frame top of 1080 and a visible top of 1055 give 25.
    const double menuBar = f.maxY() - screen.visibleFrame.maxY();
    // y = menuBar + (firstMaxY − maxY). For the first screen (maxY 1080, bar 25) this gives y 25
    // and height 1055. A barless screen spanning y 1080…1980 gives y −900, which is above the
    // first screen.
    return CGRect(f.minX(), menuBar + (firstMaxY - f.maxY()), f.width(), f.height() - menuBar);
}

std::optional<CGRect> ScreenGeometry::axScreenFrame(const std::optional<ScreenDescription>& screen,
                                                    const std::vector<ScreenDescription>& screens) {
    if (!screen) return std::nullopt;
    // Measured against the first screen, as every display is; for the first screen this is
    // its own height.
    const double firstMaxY = screens.empty() ? screen->frame.maxY() : screens.front().frame.maxY();
    return belowMenuBar(*screen, firstMaxY);
}

std::vector<CGRect> ScreenGeometry::menuBarStrips(const std::vector<ScreenDescription>& screens) {
    std::vector<CGRect> strips;
    if (screens.empty()) return strips;
    const double p = screens.front().frame.maxY();
    for (const ScreenDescription& s : screens) {
        const CGRect& f = s.frame;
        // Strips use the same flip. A negative bar height is clamped to 0.
        strips.emplace_back(f.minX(), p - f.maxY(), f.width(),
                            std::max(f.maxY() - s.visibleFrame.maxY(), 0.0));
    }
    return strips;
}

std::vector<Display> ScreenGeometry::attachedDisplays(
    const std::vector<ScreenDescription>& screens) {
    std::vector<Display> displays;
    if (screens.empty()) return displays;
    const double p = screens.front().frame.maxY();
    for (const ScreenDescription& s : screens) {
        // Screens with no number get no display.
        if (!s.number) continue;
        displays.emplace_back(*s.number, belowMenuBar(s, p));
    }
    return displays;
}

}  // namespace kelvo
