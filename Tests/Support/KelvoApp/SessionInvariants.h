#pragma once

#include <set>
#include <string>
#include <vector>

#include "KelvoApp/Coordinator/Coordinator.h"
#include "Simulator/Desktop.h"

namespace kelvo {

/// The rules a person relies on after every step, checked against what the simulated desktop
/// shows and what the coordinator holds. Each check gives one line per window or pane that
/// breaks it, starting with the rule's name; empty when it holds.
class SessionInvariants {
  public:
    /// What the person did that takes windows off screen on purpose.
    struct Intent {
        std::set<sim::WindowNumber> minimized;
        std::set<std::string> hiddenApps;
    };

    /// Less of a window than this in either dimension (or all of a smaller one) on a display
    /// leaves it out of reach: the parking corner shows a point of it.
    static constexpr double reachable = 40;
    /// Tiled windows that share this much or less of an edge do not overlap.
    static constexpr double overlapTolerance = 2;

    SessionInvariants(const sim::Desktop& desktop, const Coordinator& coordinator,
                      const Intent& intent, sim::Pid ownPid);

    /// All four rules of a running system.
    std::vector<std::string> whileRunning() const;
    /// Every window of a shown desktop that the person did not minimize or hide lies on a
    /// display.
    std::vector<std::string> shownWindowsReachable() const;
    /// The focused window is on a shown desktop, on screen, not minimized, its application in
    /// front (unless the system's own window, or a window in full screen, has the keyboard, or
    /// no application is in front).
    std::vector<std::string> focusReachable() const;
    /// Tiled windows of one shown pane never overlap and lie inside the display's visible area;
    /// windows that keep their own frame and those in full screen are left out.
    std::vector<std::string> tilesApart() const;
    /// Every window is in the model exactly once, and the model holds no other.
    std::vector<std::string> modelComplete() const;

    /// After a quit: every window the person did not minimize is on a display.
    static std::vector<std::string> afterQuit(const sim::Desktop& desktop, const Intent& intent,
                                              sim::Pid ownPid);

  private:
    /// The windows of applications, not the system's own.
    static std::vector<sim::WindowInfo> applicationWindows(const sim::Desktop& desktop,
                                                           sim::Pid ownPid);
    static bool onADisplay(const sim::Desktop& desktop, const CGRect& frame);
    /// The display the window lives on in the model.
    std::uint32_t displayOf(WindowID w) const;
    /// Whether the window's desktop is the one its display shows, not emptied by show desktop.
    bool onShownDesktop(WindowID w) const;
    /// A managed window in full screen: with the keys, its own space is in front.
    bool fullScreenWithTheKeys(WindowID w, const sim::WindowInfo& window) const;
    /// Kelvo knows that application is in front and shows no focus while it is.
    bool standsDownFor(sim::Pid front) const;
    /// Whether the front application's focused window is in full screen.
    bool keysInFullScreen(sim::Pid front) const;
    bool hiddenByPerson(const sim::WindowInfo& window) const;
    /// A window that refuses to move or resize, or clamps its size: no layout can hold it to a
    /// tile, so it is not held to one.
    static bool keepsItsOwnFrame(const sim::WindowInfo& window);
    static std::string describe(const sim::WindowInfo& window);

    const sim::Desktop& desktop_;
    const Coordinator& coordinator_;
    const WorkspaceStore& store_;
    const Intent& intent_;
    sim::Pid ownPid_;
};

}  // namespace kelvo
