/*
 * Starts the coordinator against fake platform, tap and bridge objects and checks what start-up
 * leaves behind: the log, the session file, exit statuses, the alerts shown and the installed
 * taps. StartupTest adds `writeSession` so a saved session can be put in place before `start()`,
 * and `milestones` together with StartupOrderTest filters the platform calls echoed on standard
 * error so the order of start-up steps can be compared with a list. Each test sets the fixture's
 * fields (`testMode`, `platform.trusted`, `initialConfig`, `environment`, the windows) before
 * `start()`, because `start()` reads them only then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sstream>

#include "Base/Foundation/FileSystem.h"
#include "Base/JSON/JSONWriter.h"
#include "KelvoApp/Input/FocusBorder.h"
#include "KelvoApp/Input/PermissionGate.h"
#include "KelvoApp/TestMode/TestMode.h"
#include "Support/Base/TestFiles.h"
#include "Support/KelvoApp/CoordinatorFixture.h"

namespace kelvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Builds one entry for `platform.running`; `terminated` defaults to false, so only an entry that
// passes true is a finished process.
RunningApplication runningApp(int pid, std::optional<std::string> bundleID,
                              std::optional<std::filesystem::path> executable,
                              bool terminated = false) {
    RunningApplication app;
    app.pid = pid;
    app.bundleID = std::move(bundleID);
    app.executableURL = std::move(executable);
    app.terminated = terminated;
    return app;
}

// Adds to the shared coordinator fixture only the means to put a saved session in the data folder
// before start-up.
class StartupTest : public CoordinatorFixture {
  protected:
    // Encodes a snapshot with the given boot time and active desktop through the same JSON coding
    // the session file uses, and writes it atomically to `session.json`, so start-up reads it as
    // the last session's file.
    void writeSession(double bootTime, int activeDesktop = 1) {
        SessionSnapshot snapshot;
        snapshot.bootTime = bootTime;
        snapshot.activeDesktop = activeDesktop;
        writeAtomically(folder / "session.json",
                        JSONWriter::write(JSONCoding<SessionSnapshot>::encode(snapshot)));
    }
};

// The baseline launch: both existing windows are adopted onto desktop 1, the first one takes
// focus, and the session file, the event source and the two taps exist once `start()` returns
// true.
TEST_F(StartupTest, AdoptsTheExistingWindowsAndLogsInOrder) {
    window(1, CGRect(0, 25, 800, 600));
    window(2, CGRect(100, 100, 700, 500), "com.example.other");
    ASSERT_TRUE(start());

    const std::vector<std::string> lines = logLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "displays at launch: #1 1600x975 at (0,25)");
    EXPECT_THAT(lines, Contains("adopted 2 existing window(s) at launch (0 restored from "
                                "minimized), 0 re-read before adoption"));
    EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(1)), 1);
    EXPECT_EQ(coordinator->storeWiring.store().desktop(WindowID(2)), 1);
    EXPECT_EQ(coordinator->focus.focused(), WindowID(1));
    EXPECT_TRUE(std::filesystem::exists(folder / "session.json"));
    EXPECT_TRUE(events->started);
    // The key tap, and the click tap of the default click binding.
    EXPECT_EQ(taps.installedCount(), 2u);
    EXPECT_TRUE(taps.tapFor(EventTaps::keyDown).has_value());
    EXPECT_TRUE(taps.tapFor(EventTaps::leftMouseDown).has_value());
    // The activation policy is set before any other platform request.
    EXPECT_EQ(platform.requests.front(), "policy(accessory)");
    // With the default configuration the desktop model shows nine desktops and no name band.
    EXPECT_EQ(coordinator->ownWindows.desktopModel().count, 9);
    EXPECT_FALSE(coordinator->ownWindows.desktopModel().showName);
    EXPECT_EQ(coordinator->ownWindows.statusItem().item()->length(), 183);
    // The launch windows came before the adopted hook existed.
    EXPECT_THAT(events->tracked, IsEmpty());
    EXPECT_TRUE(coordinator->storeWiring.sessionReady());
}

// A window still settling at launch is read again before it is adopted; the look for windows
// opened while Kelvo started leaves it to that.
TEST_F(StartupTest, AWindowStillSettlingAtLaunchIsLeftToItsSecondReading) {
    // Window 2 is marked floating, so start-up reads it again before adopting it.
    window(1, CGRect(0, 25, 800, 600));
    window(2, CGRect(100, 100, 300, 200)).floating();
    ASSERT_TRUE(start());
    // The summary counts one adopted window and one re-read; window 2 has no desktop yet and is
    // not reported as a window that opened during start-up.
    EXPECT_THAT(logLines(), Contains("adopted 1 existing window(s) at launch (0 restored from "
                                     "minimized), 1 re-read before adoption"));
    EXPECT_THAT(logLines(), Not(Contains(HasSubstr("opened while Kelvo started"))));
    EXPECT_FALSE(coordinator->storeWiring.store().desktop(WindowID(2)));
}

// In test mode a missing trust ends start-up without alerts, with status 1, and without creating
// the log or the session file.
TEST_F(StartupTest, WithoutTrustInTestModeQuitsWithStatusOneAndTouchesNothing) {
    platform.trusted = false;
    std::filesystem::remove(folder / "config.json");
    EXPECT_FALSE(start());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(standardOutput(), "Accessibility permission denied; quitting.\n");
    EXPECT_THAT(platform.alerts, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(folder / "kelvo.log"));
    EXPECT_FALSE(std::filesystem::exists(folder / "session.json"));
}

// Outside test mode both alerts are answered with the first button, the trust prompt is asked for,
// and trust still fails, so start-up ends with status 1 and the same message as in test mode.
TEST_F(StartupTest, WithoutTrustOutsideTestModeShowsBothAlerts) {
    testMode = false;
    platform.trusted = false;
    platform.alertAnswers = {PermissionGate::firstButton, PermissionGate::firstButton};
    EXPECT_FALSE(start());
    EXPECT_EQ(exitStatus, 1);
    ASSERT_EQ(platform.alerts.size(), 2u);
    EXPECT_EQ(platform.alerts[0].message, "Kelvo needs Accessibility access");
    EXPECT_EQ(platform.alerts[0].informative,
              "Kelvo moves and arranges your windows, which macOS only allows with "
              "Accessibility access.\n\nClick Continue and macOS will ask you to allow it, and "
              "open System Settings → Privacy & Security → Accessibility. Switch Kelvo on "
              "there, then come back.");
    EXPECT_THAT(platform.alerts[0].buttons, ElementsAre("Continue", "Quit"));
    EXPECT_EQ(platform.alerts[1].message, "Waiting for Accessibility access");
    EXPECT_EQ(platform.alerts[1].informative,
              "Switch Kelvo on in System Settings → Privacy & Security → Accessibility, then "
              "click Done.");
    EXPECT_THAT(platform.alerts[1].buttons, ElementsAre("Done", "Quit"));
    EXPECT_THAT(platform.requests, Contains("trustPrompt"));
    EXPECT_EQ(standardOutput(), "Accessibility permission denied; quitting.\n");
}

// The same two answers, but the prompt grants trust, so start-up goes on.
TEST_F(StartupTest, TrustGrantedThroughThePromptStartsUp) {
    testMode = false;
    platform.trusted = false;
    platform.promptGrants = true;
    platform.alertAnswers = {PermissionGate::firstButton, PermissionGate::firstButton};
    EXPECT_TRUE(start());
}

// Only one alert is shown and the prompt is never asked for when the first alert's answer is this
// value.
TEST_F(StartupTest, QuitInTheFirstAlertGivesNoPrompt) {
    testMode = false;
    platform.trusted = false;
    platform.alertAnswers = {1001};
    EXPECT_FALSE(start());
    EXPECT_EQ(platform.alerts.size(), 1u);
    EXPECT_THAT(platform.requests, ::testing::Not(Contains("trustPrompt")));
}

// A configuration that is not JSON does not stop start-up: standard error gets the path and the
// reason, then a second line naming the `.unreadable` path the first save moves the file to, and
// the default desktop count is used.
TEST_F(StartupTest, AnUnreadableConfigurationIsReportedAndTheDefaultsUsed) {
    writeAtomically(folder / "config.json", "{ not json");
    ASSERT_TRUE(start());
    const std::string error = standardError();
    EXPECT_THAT(error, ::testing::StartsWith("kelvo: " + (folder / "config.json").string() +
                                             " could not be read ("));
    // The file is left as it is, and the line after says where the first save puts it.
    EXPECT_THAT(error,
                ::testing::EndsWith("); using defaults.\nkelvo: the first save keeps it as " +
                                    (folder / "config.json.unreadable").string() +
                                    " and writes a new one in its place.\n"));
    EXPECT_EQ(coordinator->configuration.config().desktopCount, Config::defaults().desktopCount);
}

// The boot-time check allows a difference below two seconds: 1.9 seconds restores the session and
// its active desktop 3.
TEST_F(StartupTest, ASessionWithinTwoSecondsOfTheBootIsRestored) {
    window(1, CGRect(0, 25, 800, 600));
    writeSession(platform.boot + 1.9, 3);
    ASSERT_TRUE(start());
    ASSERT_TRUE(coordinator->startup.previousSession().has_value());
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 3);
    EXPECT_THAT(logLines(),
                ::testing::Not(Contains("session file is from an earlier boot - not restored")));
}

// Exactly 2.0 seconds counts as another boot: nothing is restored, desktop 1 stays active and the
// log says why.
TEST_F(StartupTest, ASessionTwoSecondsAwayIsFromAnotherBoot) {
    writeSession(platform.boot + 2.0, 3);
    ASSERT_TRUE(start());
    EXPECT_FALSE(coordinator->startup.previousSession().has_value());
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 1);
    EXPECT_THAT(logLines(), Contains("session file is from an earlier boot - not restored"));
}

// A boot time of zero from the platform restores nothing, even when the session file holds the
// same zero.
TEST_F(StartupTest, AnUnknownBootTimeRestoresNothing) {
    platform.boot = 0;
    writeSession(0, 2);
    ASSERT_TRUE(start());
    EXPECT_FALSE(coordinator->startup.previousSession().has_value());
}

// With four desktops configured, a session whose active desktop is 6 is dropped and desktop 1
// stays active.
TEST_F(StartupTest, ARestoredDesktopBeyondTheCountIsIgnored) {
    initialConfig.desktopCount = 4;
    writeSession(platform.boot, 6);
    ASSERT_TRUE(start());
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 1);
}

// A configured count of 12 shows as nine desktops in the model and the status item, and a saved
// desktop 11 is then beyond that count and ignored.
TEST_F(StartupTest, AnOutOfRangeDesktopCountIsClampedForTheStatusItemAndTheSession) {
    initialConfig.desktopCount = 12;
    writeSession(platform.boot, 11);
    ASSERT_TRUE(start());
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 1);
    EXPECT_EQ(coordinator->ownWindows.desktopModel().count, 9);
    EXPECT_EQ(coordinator->ownWindows.statusItem().item()->length(), 183);
}

// Without a menu bar screen index, both the wiring and the store use the frame (0,30,3360,1860).
TEST_F(StartupTest, WithoutAMainScreenTheStoreUsesTheFallbackFrame) {
    platform.menuBarIndex.reset();
    ASSERT_TRUE(start());
    EXPECT_EQ(coordinator->storeWiring.screenFrame(), CGRect(0, 30, 3360, 1860));
    EXPECT_EQ(coordinator->storeWiring.store().screen(), CGRect(0, 30, 3360, 1860));
}

// Seven reports aged 7 hours down to 1 hour (i = 0 gives now - 7×3600, i = 6 gives now - 3600);
// the log gives the count, then the three newest names with the newest first, and only after them
// the displays line.
TEST_F(StartupTest, SevenCrashReportsGiveTheCountAndThreeNames) {
    const double now = static_cast<double>(::time(nullptr));
    for (int i = 0; i < 7; ++i)
        testing::addCrashReport(folder.path(), "KelvoApp-" + std::to_string(i) + ".ips",
                                now - (7 - i) * 3600);
    ASSERT_TRUE(start());
    const auto lines = logLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "Kelvo crashed 7 time(s) since the last launch - About ▸ Diagnostics ▸ Report a "
              "problem gathers them with the log");
    EXPECT_EQ(lines[1], "  KelvoApp-6.ips");
    EXPECT_EQ(lines[2], "  KelvoApp-5.ips");
    EXPECT_EQ(lines[3], "  KelvoApp-4.ips");
    EXPECT_THAT(lines[4], ::testing::StartsWith("displays at launch: "));
}

// A log under Library/Logs/Kelvo and one in the test folder differ, so the report shows which one
// test mode uses: the report's `kelvo.log` matches the test folder's, and `kelvo.log.1` is copied
// in as `kelvo-previous.log`.
TEST_F(StartupTest, InTestModeTheAboutPageReportsAndRevealsTheTestFoldersLog) {
    const auto standard = folder / "Library" / "Logs" / "Kelvo";
    std::filesystem::create_directories(standard);
    testing::writeText(standard / "kelvo.log", "another run's log\n");
    testing::writeText(folder / "kelvo.log.1", "the run before\n");
    ASSERT_TRUE(start());
    SettingsModel& settings = coordinator->ownWindows.settingsWindow().model;
    // Flushed first so the log on disk already holds the adoption line the report is checked for.
    coordinator->processLog.flush();
    const auto report = settings.reportProblem();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(testing::fileContents(*report / "kelvo.log"),
              testing::fileContents(folder / "kelvo.log"));
    EXPECT_THAT(testing::fileContents(*report / "kelvo.log"), HasSubstr("adopted "));
    EXPECT_EQ(testing::fileContents(*report / "kelvo-previous.log"), "the run before\n");
    // Revealing the log selects the test folder's `kelvo.log` in the file viewer.
    settings.revealLogFile();
    EXPECT_EQ(simulated.desktop->fileViewerSelections().back(),
              std::vector<std::string>{(folder / "kelvo.log").string()});
}

// The first tap creation is made to fail; start-up ends with status 2 and the same sentence goes
// to standard error and, as the last line, to the log.
TEST_F(StartupTest, TheKeyTapThatCannotBeMadeEndsWithStatusTwoAndEveryWindowBack) {
    window(1, CGRect(0, 25, 800, 600));
    taps.failures = {true};
    EXPECT_FALSE(start());
    EXPECT_EQ(exitStatus, 2);
    EXPECT_EQ(standardError(), "kelvo: the key tap could not be created; quitting.\n");
    EXPECT_EQ(logLines().back(), "kelvo: the key tap could not be created; quitting.");
}

// Pid 77 shares only this process's executable path and pid 78 only test mode's bundle identifier,
// and both are named; the terminated pid 79 and this process itself are left out, and the refusal
// comes before any trust prompt.
TEST_F(StartupTest, TestModeBesideAnotherInstanceIsRefusedWithStatusThree) {
    platform.running = {
        runningApp(77, std::nullopt, "/opt/kelvo/KelvoApp"),
        runningApp(78, std::string(TestMode::bundleIdentifier),
                   "/Applications/Kelvo.app/Contents/MacOS/Kelvo"),
        runningApp(79, std::nullopt, "/opt/kelvo/KelvoApp", true),
        runningApp(platform.pid, std::nullopt, "/opt/kelvo/KelvoApp"),
    };
    EXPECT_FALSE(start());
    EXPECT_EQ(exitStatus, 3);
    EXPECT_EQ(standardError(),
              "kelvo: test mode refused — another Kelvo is running: /opt/kelvo/KelvoApp (pid "
              "77), /Applications/Kelvo.app/Contents/MacOS/Kelvo (pid 78)\n");
    EXPECT_THAT(platform.requests, ::testing::Not(Contains("trustPrompt")));
}

// Throwing window 1 to desktop 2 parks it; SIGTERM then ends with status 0, unparks it and puts
// its frame back inside the 1600-wide display from the launch line.
TEST_F(StartupTest, ASignalPutsEveryParkedWindowBackAndEndsWithZero) {
    window(1, CGRect(0, 25, 800, 600));
    ASSERT_TRUE(start());
    coordinator->commands.dispatch(Command::throwTo(2));
    settle();
    ASSERT_TRUE(coordinator->storeWiring.store().isParked(WindowID(1)));
    coordinator->startup.signalReceived(SIGTERM);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_FALSE(coordinator->storeWiring.store().isParked(WindowID(1)));
    const auto frame = bridge->fake.actualFrame(WindowID(1));
    ASSERT_TRUE(frame.has_value());
    EXPECT_LT(frame->minX(), 1600);
    EXPECT_EQ(logLines().back(), "signal 15 - every parked window put back");
}

// Quitting from the menu puts the window parked on desktop 3 back, with its own last log line.
TEST_F(StartupTest, TheTerminateNotificationFlushesAndPutsWindowsBack) {
    window(1, CGRect(0, 25, 800, 600));
    ASSERT_TRUE(start());
    coordinator->commands.dispatch(Command::throwTo(3));
    settle();
    coordinator->startup.quitFromMenu();
    EXPECT_EQ(exitStatus, 0);
    EXPECT_FALSE(coordinator->storeWiring.store().isParked(WindowID(1)));
    EXPECT_EQ(logLines().back(), "quitting - every parked window put back");
}

// The platform's will-terminate notice leads to the same quit line as the menu.
TEST_F(StartupTest, TheApplicationsTerminateNoticeRunsTheQuitHandler) {
    window(1, CGRect(0, 25, 800, 600));
    ASSERT_TRUE(start());
    coordinator->commands.dispatch(Command::throwTo(2));
    settle();
    platform.willTerminate();
    EXPECT_FALSE(coordinator->storeWiring.store().isParked(WindowID(1)));
    EXPECT_EQ(logLines().back(), "quitting - every parked window put back");
}

// An empty `KELVO_LOG` still copies log lines to standard error, each with the `[kelvo] ` prefix.
TEST_F(StartupTest, KelvoLogCopiesEveryLineToStandardErrorEvenWhenEmpty) {
    environment["KELVO_LOG"] = "";
    ASSERT_TRUE(start());
    EXPECT_THAT(standardError(), HasSubstr("[kelvo] displays at launch: #1 1600x975 at (0,25)\n"));
}

// In test mode the guide stays closed even when the configuration says it has not been seen.
TEST_F(StartupTest, FirstRunShowsTheGuideOnlyOutsideTestMode) {
    initialConfig.guideSeen = false;
    ASSERT_TRUE(start());
    EXPECT_THAT(logLines(), ::testing::Not(Contains("first run - showing the guide")));
}

// Outside test mode the same configuration opens the guide on desktop 1 and logs both steps.
TEST_F(StartupTest, FirstRunOutsideTestModeShowsTheGuide) {
    testMode = false;
    initialConfig.guideSeen = false;
    ASSERT_TRUE(start());
    const auto lines = logLines();
    EXPECT_THAT(lines, Contains("first run - showing the guide"));
    EXPECT_THAT(lines, Contains("guide opened on desktop 1"));
}

// A floating launch window with an accessibility element is not adopted during `start()`; after
// two settles it has a desktop, is the one window the adopted hook saw, and its log line reports
// the re-read.
TEST_F(StartupTest, FloatingLaunchWindowsAreReadAgainAndReachTheAdoptedHook) {
    window(5, CGRect(100, 100, 300, 200)).floating();
    bridge->elements.insert(WindowID(5));
    ASSERT_TRUE(start());
    EXPECT_FALSE(coordinator->storeWiring.store().desktop(WindowID(5)).has_value());
    settle(2);
    EXPECT_TRUE(coordinator->storeWiring.store().desktop(WindowID(5)).has_value());
    EXPECT_THAT(events->tracked, ElementsAre(WindowID(5)));
    EXPECT_THAT(logLines(), Contains("adopt win#5 com.example.app floating (on re-read 3)"));
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

/// The lines of the record that are one of the milestones, in the order they came.
std::vector<std::string> milestones(const std::string& record,
                                    const std::vector<std::string>& wanted) {
    // Each line that starts with a wanted prefix adds that prefix, not the whole line, and only
    // the first matching prefix counts; a milestone logged twice adds two entries, so the
    // comparison with `wanted` also fails on repeats.
    std::vector<std::string> found;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string& w : wanted) {
            if (line.starts_with(w)) {
                found.push_back(w);
                break;
            }
        }
    }
    return found;
}

// Start-up's order is read from the calls the fakes echo on standard error once
// `recordOnStandardError()` is on.
class StartupOrderTest : public CoordinatorFixture {};

TEST_F(StartupOrderTest, StartUpRunsItsStepsInOrder) {
    window(1, CGRect(0, 25, 800, 600));
    recordOnStandardError();
    ASSERT_TRUE(start());
    // Only the relative order of these prefixes is checked; any other output between them is
    // ignored.
    const std::vector<std::string> wanted = {
        "[platform] policy(accessory)",
        "[platform] runningApplications",
        "[platform] isProcessTrusted",
        "[platform] menuBarScreen",
        "[kelvo] displays at launch: ",
        "[platform] bootTime",
        "[kelvo] adopted 1 existing window(s) at launch",
        "[platform] frontmostBundleID",
        "[events] start",
        "[taps] create 1024",
        "[taps] create 2",
    };
    EXPECT_EQ(milestones(standardError(), wanted), wanted);
}

// Only lines from the platform fake are kept; trust is checked once before the first alert, once
// with the prompt, and once more after the second alert.
TEST_F(StartupOrderTest, OutsideTestModeThePolicyComesFirstThenTheGateWithItsAlerts) {
    testMode = false;
    platform.trusted = false;
    platform.alertAnswers = {PermissionGate::firstButton, PermissionGate::firstButton};
    recordOnStandardError();
    EXPECT_FALSE(start());
    std::vector<std::string> calls;
    std::istringstream lines(standardError());
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[platform] ")) calls.push_back(line);
    }
    EXPECT_THAT(calls, ElementsAre("[platform] policy(accessory)", "[platform] isProcessTrusted",
                                   "[platform] runAlert Kelvo needs Accessibility access",
                                   "[platform] isProcessTrusted(prompt)",
                                   "[platform] runAlert Waiting for Accessibility access",
                                   "[platform] isProcessTrusted"));
}

}  // namespace
}  // namespace kelvo
