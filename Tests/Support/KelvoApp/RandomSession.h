#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Base/Foundation/ManualClock.h"
#include "KelvoApp/System/AXWindowEvents.h"
#include "KelvoApp/System/FrameworkPlatform.h"
#include "KelvoApp/System/QuartzEventTaps.h"
#include "Support/KelvoApp/CoordinatorHarness.h"
#include "Support/Simulator/InstalledDesktop.h"

namespace kelvo {

/// A person's session with the whole system in process, made up step by step from a seed: the
/// coordinator over the real bridge and event stream, against a simulated desktop on the manual
/// clock. Each step is something a person or an application does (a shortcut, a click, a window
/// carried by its title bar, a window opened or closed, an application hidden or quit, a display
/// plugged in, arranged elsewhere or unplugged, the configuration changed, the system killed or
/// quit and started again), through the desktop's own operations; once the work it started has
/// settled, the person's invariants are checked. One session at a time: it owns the process's
/// clock and desktop.
class RandomSession {
  public:
    explicit RandomSession(std::uint32_t seed);
    ~RandomSession();
    RandomSession(const RandomSession&) = delete;
    RandomSession& operator=(const RandomSession&) = delete;

    /// Takes the seed, the step and the broken rules of each failing step.
    using FailureSink = std::function<void(const std::string&)>;

    /// Starts the system and runs up to `steps` steps; stops at the first step after which an
    /// invariant is broken, or, with `goOn`, hands it every failing step and goes on. The report
    /// of the first failure (the seed, the step, the steps before it and the state); none when
    /// every step held.
    std::optional<std::string> run(int steps, const FailureSink& goOn = {});

  private:
    /// How an application's windows answer writes of their frames.
    enum class Quirk { none, refusesPosition, clampsSize, landsLate };
    struct App {
        std::string bundleID;
        Quirk quirk = Quirk::none;
        std::optional<sim::Pid> pid;
    };

    // Randomness.
    std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }
    bool chance(std::uint32_t percent) { return pick(100) < percent; }
    template <class T>
    std::optional<T> anyOf(const std::vector<T>& items) {
        if (items.empty()) return std::nullopt;
        return items[pick(static_cast<std::uint32_t>(items.size()))];
    }

    // The system's process.
    bool startSystem();
    /// Ends the process, through its quit (`quitting`) or as a kill, and starts it again on the
    /// same desktop and folder; what a quit left out of reach goes to `stepBroken_`.
    void restart(bool quitting, bool changingConfig);
    WorkspaceStore& store() const;

    // Settling.
    /// Waits until the event stream's thread has handed over everything it was told so far,
    /// running the main queue meanwhile.
    void drainStream();
    /// Waits until the event stream has handed over what the desktop told it so far.
    void waitForStream();
    /// Runs the main queue and the stream until quiet, now.
    void runNow();
    /// Advances the clock through every deadline of the next seconds, draining at each.
    void settle(double seconds = settleSeconds);

    // Steps.
    std::string step();
    std::string pressCommand();
    std::string burst();
    std::string click(bool floating);
    std::string drag();
    std::string openWindow();
    std::string closeWindow();
    std::string hideOrUnhide();
    std::string quitOrRelaunch();
    std::string minimizeOrRestore();
    std::string toggleFullScreen();
    /// Plugs a second display in on one side of the first, or arranges it on another side, or
    /// unplugs it.
    std::string changeDisplays();
    /// Where a display of that size stands beside the first: right of it (side 0), left (1) or
    /// above it (2), top or left edges level.
    CGPoint besideTheFirst(CGSize size, std::uint32_t side) const;
    /// Where a person takes a window of that frame to carry it.
    static CGPoint titleBarOf(const CGRect& frame);
    std::string changeConfig();
    void press(const Chord& chord);
    /// The display of the focused window, none without one.
    std::optional<std::uint32_t> displayOfFocus() const;
    /// The display of the window a throw to the desktop took there, none when none moved.
    std::optional<std::uint32_t> displayThrownFrom(const std::map<WindowID, WindowState>& before,
                                                   int desktop) const;
    /// After a throw from the display: the focus stays on it while it shows a window.
    void keptOnDisplay(std::uint32_t display);
    sim::WindowNumber openWindowOf(App& app);
    /// A frame on a random display, of a random size that fits it.
    CGRect somewhereOnADisplay();
    void randomizeConfig(Config& config);

    // What the person sees.
    std::vector<sim::WindowInfo> applicationWindows() const;
    /// Windows on screen now, front to back.
    std::vector<sim::WindowInfo> visibleWindows() const;
    /// The application window a press there reaches: the top-most one under it.
    std::optional<sim::WindowInfo> topWindowAt(CGPoint at) const;
    /// The window whose minimize button a click there presses: the top-most window under it.
    std::optional<sim::WindowNumber> minimizeButtonAt(CGPoint at) const;

    // Reporting.
    std::string report(const std::string& broken);
    std::string stateText() const;

    static constexpr double settleSeconds = 3.0;
    /// Longer than any window of the session takes to land a write.
    static constexpr double quitLandingSeconds = 1.0;
    /// How many of the log's decisions a report ends with.
    static constexpr std::size_t logTail = 40;
    static constexpr int initialWindows = 7;
    static constexpr int maximumWindows = 16;
    static constexpr std::uint16_t escapeKeyCode = 53;
    /// How far below a window's top a person takes its title bar: below its buttons.
    static constexpr double titleBarGrip = 22;
    /// The pointer's moves in a drag.
    static constexpr int dragMoves = 3;

    std::uint32_t seed_;
    std::mt19937 rng_;
    ManualClock clock_;
    InstalledDesktop installed_{CGRect(0, 0, 1440, 900), InstalledDesktop::ownBundlePath};
    std::shared_ptr<sim::Desktop> desktop_ = installed_.desktop;
    FrameworkPlatform platform_;
    QuartzEventTaps taps_;
    CoordinatorHarness harness_;

    /// The event stream of the running coordinator, and the handler it hands events to.
    AXWindowEvents* events_ = nullptr;
    CoordinatorProcess::EventHandler handle_;
    /// While true, the events the stream hands over wait in `held_`, to arrive late.
    bool holding_ = false;
    std::vector<WindowEvent> held_;

    std::vector<App> apps_;
    std::optional<sim::DisplayID> secondDisplay_;
    std::uint32_t secondSide_ = 0;
    std::set<sim::WindowNumber> minimizedByPerson_;
    std::set<std::string> hiddenByPerson_;
    int stepNumber_ = 0;
    /// What the last step broke that only that step can tell.
    std::vector<std::string> stepBroken_;
    std::vector<std::string> steps_;
};

}  // namespace kelvo
