/*
 * Runs a coordinator inside a test as if it were its own process: files in the temporary folder
 * receive standard output and error, a pipe feeds standard input, and the `environment` map
 * answers environment lookups. `startCoordinator` writes the initial configuration when none
 * exists, hands these streams and a recording exit to the coordinator, and runs the manual clock
 * until idle. `stopCoordinator` closes the pipe's write end so that the test-mode reader finishes
 * before the coordinator is dropped. The log helpers flush the running coordinator's log, read it
 * back, and use the mark from `markLog` to return only lines written since then.
 */
#include "Support/KelvoApp/CoordinatorHarness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Base/Foundation/FileSystem.h"
#include "Base/Foundation/ManualClock.h"
#include "Base/JSON/JSONWriter.h"
#include "KelvoApp/Input/HotkeyService.h"
#include "Support/Base/TestFiles.h"
#include "Support/KelvoAX/LogMessages.h"
#include "Support/KelvoApp/DecisionLog.h"

namespace kelvo {

CoordinatorHarness::CoordinatorHarness() {
    // Both files are truncated once, at construction, and stay open across restarts, so
    // `standardOutput` and `standardError` hold everything every coordinator of this harness
    // wrote.
    output_ = ::open((folder / "stdout").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    error_ = ::open((folder / "stderr").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    openInput();
    // Tests may change `initialConfig` before starting; it is written only when no configuration
    // file exists yet.
    initialConfig = Config::defaults();
    initialConfig.guideSeen = true;
}

void CoordinatorHarness::openInput() {
    // Only the read end is closed here: the constructor and `startCoordinator` call this only
    // while `inputWrite_` is already -1.
    if (inputRead_ >= 0) ::close(inputRead_);
    inputRead_ = -1;
    int pipeEnds[2];
    // If `pipe` fails, `inputRead_` stays -1 and that is what the coordinator gets as its standard
    // input.
    if (::pipe(pipeEnds) == 0) {
        inputRead_ = pipeEnds[0];
        inputWrite_ = pipeEnds[1];
    }
}

void CoordinatorHarness::stopCoordinator() {
    // The reader of test mode ends at the end of its input and queues a termination, which
    // finds the coordinator gone.
    if (inputWrite_ >= 0) ::close(inputWrite_);
    inputWrite_ = -1;
    // Closing the write end first is what lets the reader see the end of its input; without it
    // this wait runs to its limit.
    if (coordinator) coordinator->startup.waitForTestModeReader(10);
    coordinator.reset();
    // Work the coordinator left on the manual clock, such as the termination the reader queued,
    // runs now, after the coordinator is gone.
    if (ManualClock* clock = ManualClock::active()) clock->runUntilIdle();
}

CoordinatorHarness::~CoordinatorHarness() {
    // Stopping first ends the reader and drops the coordinator before the descriptors it was
    // handed are closed.
    stopCoordinator();
    if (inputRead_ >= 0) ::close(inputRead_);
    ::close(output_);
    ::close(error_);
}

bool CoordinatorHarness::startCoordinator(CoordinatorProcess process) {
    // A coordinator started again after the last one stopped reads input of its own.
    if (inputWrite_ < 0) openInput();
    // Outside test mode no variable is set and the configuration is found under HOME, which
    // `home_` points into `folder`.
    if (testMode) environment["KELVO_TEST_CONFIG_DIR"] = folder.path().string();
    const std::filesystem::path configURL =
        testMode ? folder / "config.json" : folder / ".config" / "kelvo" / "config.json";
    if (!std::filesystem::exists(configURL)) {
        std::filesystem::create_directories(configURL.parent_path());
        // Writing only a missing file means a restarted coordinator reads what the previous one
        // left rather than `initialConfig`.
        writeAtomically(configURL, JSONWriter::write(JSONCoding<Config>::encode(initialConfig),
                                                     JSONWriter::prettyPrinted()));
    }
    process.environment = [this](const std::string& name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    process.standardInput = inputRead_;
    process.standardOutput = output_;
    process.standardError = error_;
    // Only the first status is kept; unless `exitStatus` is cleared before another start, an
    // earlier exit makes the next start return false.
    process.exit = [this](int status) {
        if (!exitStatus) exitStatus = status;
    };
    coordinator = std::make_unique<Coordinator>(std::move(process));
    coordinator->start();
    if (ManualClock* clock = ManualClock::active()) clock->runUntilIdle();
    return !exitStatus;
}

std::vector<std::string> CoordinatorHarness::logLines() {
    if (coordinator) coordinator->processLog.flush();
    return testing::logMessages(testMode ? folder / "kelvo.log"
                                         : folder / "Library" / "Logs" / "Kelvo" / "kelvo.log");
}

std::vector<std::string> CoordinatorHarness::newLogLines() {
    std::vector<std::string> lines = logLines();
    // The mark is clamped, so a log shorter than the mark gives an empty result; with a mark of 5
    // and 8 lines, the last 3 come back.
    const auto from = static_cast<std::ptrdiff_t>(std::min(mark_, lines.size()));
    return std::vector<std::string>(lines.begin() + from, lines.end());
}

void CoordinatorHarness::markLog() {
    mark_ = logLines().size();
}

std::vector<std::string> CoordinatorHarness::decisions() {
    return decisionLines(newLogLines());
}

Chord CoordinatorHarness::chordFor(const Command& command) const {
    // A linear scan; the first chord in the table's order bound to the command wins. It
    // dereferences `coordinator`, so one must be running.
    for (const auto& [chord, bound] : coordinator->commands.hotkeys().keymap.table()) {
        if (bound == command) return chord;
    }
    ADD_FAILURE() << "no chord for " << command.description();
    return Chord{};
}

std::string CoordinatorHarness::standardOutput() const {
    return testing::fileContents(folder / "stdout");
}

std::string CoordinatorHarness::standardError() const {
    return testing::fileContents(folder / "stderr");
}

}  // namespace kelvo
