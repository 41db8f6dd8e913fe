// KelvoApp as a process beside `kelvo-sim serve`, taking windows that open one after another
// (a person restoring a browsing session, a build opening terminals): from the first window's
// opening to the last frame write that places them, on a desktop laid out as a split tree and on
// one laid out as a main window and a stack, with the frame writes and layout passes that took.
// Each figure comes with a calibration taken in the same run: one bare process start, so that a
// figure reads as a ratio to it on a machine under any load. Every process a benchmark starts is
// ended by its pid when the benchmark ends, pass or fail.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "KelvoScene.h"

namespace kelvo {
namespace {

/// How long the windows stay still before the last change counts as the end of the placing.
constexpr auto stillAfterwards = std::chrono::milliseconds(200);
/// How many bare process starts the calibration takes the median of.
constexpr int calibrationStarts = 5;
/// The text with which Kelvo logs a layout pass's writes.
const std::string wroteLine = "layout: wrote ";

/// The layouts a desktop can have; the benchmark's second argument.
const char* const configurations[] = {
    R"({"defaultLayoutMode":"bsp"})",
    R"({"defaultLayoutMode":"masterStack"})",
};

/// One start of a program that does nothing, to its end: the calibration of a process
/// benchmark, which pays for process starts, scheduling and context switches as Kelvo and the
/// desktop do.
Milliseconds bareProcessStart() {
    const auto started = Clock::now();
    testing::ChildProcess bare({"/bin/true"});
    if (!bare.waitForExit()) throw std::runtime_error("/bin/true did not end");
    return Milliseconds(Clock::now() - started);
}

/// The median of a few bare process starts, in milliseconds.
double medianBareProcessStart() {
    std::vector<double> times;
    for (int i = 0; i < calibrationStarts; ++i)
        times.push_back(bareProcessStart().count());
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

/// The frame writes and the layout passes Kelvo logged in standard error's text.
struct LoggedPasses {
    long writes = 0;
    long passes = 0;

    static LoggedPasses in(const std::string& text) {
        LoggedPasses logged;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(wroteLine);
            if (at == std::string::npos) continue;
            logged.writes += std::stol(line.substr(at + wroteLine.size()));
            logged.passes += 1;
        }
        return logged;
    }
};

/// How often the wait for the windows' placing asks Kelvo and the desktop again, at most; each
/// look asks Kelvo's main thread for the layout, so it does not look every millisecond.
constexpr auto placingLook = std::chrono::milliseconds(20);

/// The frames the layout wants for the windows, when Kelvo manages and tiles every one of them.
std::optional<std::map<std::uint32_t, CGRect>> wantedFrames(
    KelvoProcess& kelvo, const std::vector<sim::WindowNumber>& numbers) {
    const auto reply = kelvo.state(std::vector<WindowID>(numbers.begin(), numbers.end()));
    if (!reply.ok || !reply.windows || reply.windows->size() != numbers.size()) return {};
    std::map<std::uint32_t, CGRect> wanted;
    for (const auto& window : *reply.windows) {
        if (!window.desktop || window.floating || !window.frame) return {};
        wanted[window.id] = window.frame->rect();
    }
    return wanted;
}

/// Where the desktop shows each of the windows.
std::map<std::uint32_t, CGRect> shownFrames(sim::DesktopClient& desktop) {
    std::map<std::uint32_t, CGRect> shown;
    for (const sim::WindowInfo& window : desktop.windows())
        shown[window.number] = window.frame;
    return shown;
}

/// How many of the wanted frames the desktop shows elsewhere: anywhere else, or, with a slack,
/// more than that far off in an edge or a length.
int offTheirFrames(const std::map<std::uint32_t, CGRect>& wanted,
                   const std::map<std::uint32_t, CGRect>& shown, double slack = 0) {
    int off = 0;
    for (const auto& [number, want] : wanted) {
        const auto it = shown.find(number);
        const auto near = [slack](double a, double b) { return std::fabs(a - b) <= slack; };
        const bool placed = it != shown.end() && near(it->second.minX(), want.minX()) &&
                            near(it->second.minY(), want.minY()) &&
                            near(it->second.width(), want.width()) &&
                            near(it->second.height(), want.height());
        if (!placed) ++off;
    }
    return off;
}

/// Whether Kelvo tiles every one of the windows and the desktop shows each within a point of
/// the frame the layout wants (within the reconciler's tolerance, so that a window left a point
/// off still counts as placed and the wait ends).
bool allPlaced(KelvoProcess& kelvo, sim::DesktopClient& desktop,
               const std::vector<sim::WindowNumber>& numbers) {
    const auto wanted = wantedFrames(kelvo, numbers);
    return wanted && offTheirFrames(*wanted, shownFrames(desktop), 1) == 0;
}

/// How many pairs of the windows overlap on the desktop.
int overlappingPairs(const std::map<std::uint32_t, CGRect>& shown,
                     const std::vector<sim::WindowNumber>& numbers) {
    std::vector<CGRect> frames;
    for (const sim::WindowNumber number : numbers) {
        if (const auto it = shown.find(number); it != shown.end()) frames.push_back(it->second);
    }
    int pairs = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const CGRect& a = frames[i];
            const CGRect& b = frames[j];
            const bool overlap = a.minX() < b.maxX() && b.minX() < a.maxX() &&
                                 a.minY() < b.maxY() && b.minY() < a.maxY();
            if (overlap) ++pairs;
        }
    }
    return pairs;
}

/// From the last of N windows opened one after another, with Kelvo resting on a desktop with
/// none, to the last frame write of the layout that places them all, once they have been still
/// for 200 ms; the desktop is laid out as a split tree (layout 0) or as a main window and a
/// stack (layout 1). `opening_ms` is the time the N openings took and `placed_per_opening` the
/// time to the last write over it; `total_ms` is the time from the first opening to the last
/// write. `bareStart_ms` is the calibration of the same run (the median of five bare process
/// starts, taken just before the windows open) and `placed_per_bareStart` the time to the last
/// write over it. `writes` and `passes` are the frame writes and the layout passes Kelvo logged
/// meanwhile, `writes_per_window` the writes over N, `offFrame` the windows the desktop shows
/// elsewhere than at their wanted frames and `overlaps` the pairs of them that overlap there.
void kelvoOpeningWindows(benchmark::State& state) {
    guarded(state, [&] {
        const int count = static_cast<int>(state.range(0));
        const std::string configuration = configurations[state.range(1)];
        double opening = 0, total = 0, placed = 0, calibration = 0, writes = 0, passes = 0, off = 0,
               overlaps = 0;
        for (auto _ : state) {
            RestingKelvo running(0);
            running.scene.startApplications(count);
            if (!running.start(state, configuration)) return;
            KelvoProcess& kelvo = *running.kelvo;
            FrameWatch& watch = *running.watch;
            const LoggedPasses before = LoggedPasses::in(kelvo.standardError());
            calibration += medianBareProcessStart();

            watch.arm();
            const auto began = Clock::now();
            running.scene.open(count);
            const auto lastOpened = Clock::now();
            const auto numbers = running.scene.windowNumbers();
            const auto placing = [&] { return allPlaced(kelvo, watch.desktop(), numbers); };
            if (!testing::eventually(placing, bound, placingLook) ||
                !watch.quiet(stillAfterwards) || !kelvo.ping().ok) {
                state.SkipWithError("Kelvo never placed the windows");
                return;
            }
            // Kelvo may have kept up with the openings and placed the last before it returned.
            const Milliseconds untilPlaced(std::max(watch.lastChange(), lastOpened) - lastOpened);
            state.SetIterationTime(std::chrono::duration<double>(untilPlaced).count());
            total += Milliseconds(watch.lastChange() - began).count();
            const LoggedPasses after = LoggedPasses::in(kelvo.standardError());
            opening += Milliseconds(lastOpened - began).count();
            placed += untilPlaced.count();
            writes += static_cast<double>(after.writes - before.writes);
            passes += static_cast<double>(after.passes - before.passes);
            const auto shown = shownFrames(watch.desktop());
            const auto wanted = wantedFrames(kelvo, numbers);
            off += wanted ? offTheirFrames(*wanted, shown) : count;
            overlaps += overlappingPairs(shown, numbers);
            kelvo.quit();
        }
        const double runs = static_cast<double>(state.iterations());
        if (runs == 0) return;
        state.counters["opening_ms"] = opening / runs;
        state.counters["total_ms"] = total / runs;
        state.counters["bareStart_ms"] = calibration / runs;
        state.counters["placed_per_opening"] = opening > 0 ? placed / opening : 0;
        state.counters["placed_per_bareStart"] = calibration > 0 ? placed / calibration : 0;
        state.counters["writes"] = writes / runs;
        state.counters["passes"] = passes / runs;
        state.counters["writes_per_window"] = writes / runs / count;
        state.counters["offFrame"] = off / runs;
        state.counters["overlaps"] = overlaps / runs;
    });
}
BENCHMARK(kelvoOpeningWindows)
    ->ArgNames({"windows", "layout"})
    ->ArgsProduct({{10, 100}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The calibration on its own row: one start of a program that does nothing, to its end.
void bareProcessStartToEnd(benchmark::State& state) {
    guarded(state, [&] {
        for (auto _ : state)
            state.SetIterationTime(std::chrono::duration<double>(bareProcessStart()).count());
    });
}
BENCHMARK(bareProcessStartToEnd)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvo
