/*
 * End-to-end tests that start Kelvo against a simulated desktop, check how it adopts and tiles
 * windows that are already open, and check that each tested way of ending it leaves every window
 * on a display. The tested ways are the quit command, SIGTERM, SIGINT and a terminate request from
 * the desktop. openThree opens the fixture windows before Kelvo starts. parkDesktopOne is called
 * only after settled, and leaves desktop 1's windows parked so the later display check has
 * something to undo. Further tests cover a restart restoring the last session, a refused second
 * instance, a missing desktop and an unreadable configuration.
 */
#include <signal.h>

#include "Support/EndToEnd/EndToEndTest.h"
#include "Support/Simulator/Manager.h"

namespace kelvo::testing {
namespace {

// A newcomer starts Kelvo on a desktop that already has windows, looks at the result, and
// quits it in each of the ways there are; every way leaves every window on a display.
class StartAndQuitTest : public EndToEndTest {
  protected:
    /// Three windows of two applications, opened before Kelvo starts.
    std::vector<std::uint32_t> openThree() {
        return {open(notes, CGRect(120, 120, 700, 500), FixtureQuirk::plain, "Shopping list"),
                open(notes, CGRect(300, 260, 640, 480), FixtureQuirk::plain, "Ideas"),
                open(browser, CGRect(520, 180, 900, 640), FixtureQuirk::plain, "Start page")};
    }

    /// Sends the focused window to desktop 2 and shows desktop 2, so that the windows left on
    /// desktop 1 are parked; the numbers of the parked windows.
    std::vector<std::uint32_t> parkDesktopOne(const std::vector<std::uint32_t>& all) {
        EXPECT_TRUE(kelvo().command(Command::throwTo(2)).ok);
        EXPECT_TRUE(kelvo().command(Command::switchTo(2)).ok);
        std::vector<std::uint32_t> parked;
        // eventuallyState retries the predicate, so parked is cleared on each try and ends up
        // holding only the desktop-1 windows of the last reply. The wait also needs the
        // description to stop showing an empty parked list, which means parking has been reported.
        EXPECT_TRUE(eventuallyState(all, [&](const KelvoTestReply& r) {
            parked.clear();
            for (const auto& w : *r.windows)
                if (w.desktop == 1) parked.push_back(w.id);
            return r.activeDesktop == 2 && !parked.empty() &&
                   r.description->find("parked=[]") == std::string::npos;
        }));
        EXPECT_TRUE(settled(all));
        // This proves parking really took windows off the display, so the later
        // everyWindowOnADisplay checks show that quitting restored them.
        EXPECT_FALSE(everyWindowOnADisplay()) << "desktop 1's windows should be parked";
        return parked;
    }
};

TEST_F(StartAndQuitTest, ExistingWindowsAreAdoptedAndTiledSideBySide) {
    const auto all = openThree();
    auto& k = startKelvo();
    // With three windows opened beforehand, the launch log must count exactly 3 adopted, none
    // restored from minimized and none re-read.
    EXPECT_TRUE(k.waitForLog(
        "adopted 3 existing window(s) at launch (0 restored from minimized), 0 re-read before "
        "adoption"));
    EXPECT_TRUE(k.waitForLog("displays at launch: #1 1920x1055 at (0,25)"));
    ASSERT_TRUE(settled(all));

    // The bounds check uses the visible frame of the first display, the one the launch log
    // reports.
    const auto screen = displays().at(0).visibleFrame;
    const auto placed = records(all);
    ASSERT_EQ(placed.size(), 3u);
    for (const auto& w : placed) {
        EXPECT_EQ(w.desktop, 1);
        EXPECT_FALSE(w.floating);
        ASSERT_TRUE(w.frame);
        const CGRect frame = w.frame->rect();
        // The intersection equals the frame only when the frame lies wholly inside the visible
        // area.
        EXPECT_TRUE(screen.intersection(frame) == frame)
            << "window " << w.id << " leaves the screen";
        // This compares the real window frame with its recorded tile through near rather than
        // exact equality.
        EXPECT_TRUE(near(window(w.id)->frame, frame)) << "window " << w.id << " is not on its tile";
    }
    // Every unordered pair is checked once; for three windows that is (0,1), (0,2) and (1,2). An
    // empty intersection for each pair means the tiles do not overlap.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_TRUE(placed[i].frame->rect().intersection(placed[j].frame->rect()).isEmpty())
                << placed[i].id << " and " << placed[j].id << " overlap";
    const auto state = k.state();
    // The description lists desktop 1's windows in the order openThree opened them, each with its
    // application's bundle identifier.
    EXPECT_NE(
        state.description->find("desktops: 1=[" + std::to_string(all[0]) + "(com.example.notes) " +
                                std::to_string(all[1]) + "(com.example.notes) " +
                                std::to_string(all[2]) + "(com.example.browser)]"),
        std::string::npos)
        << *state.description;
    // Starting must have written the session file that a restart reads back.
    EXPECT_TRUE(std::filesystem::exists(kelvoFolder() / "session.json"));
}

TEST_F(StartAndQuitTest, QuitPutsEveryParkedWindowBack) {
    const auto all = openThree();
    auto& k = startKelvo();
    ASSERT_TRUE(settled(all));
    parkDesktopOne(all);
    // quit returns Kelvo's exit status, which must be zero.
    EXPECT_EQ(k.quit(), 0);
    EXPECT_TRUE(k.waitForLog("quitting - every parked window put back"));
    EXPECT_TRUE(everyWindowOnADisplay());
}

TEST_F(StartAndQuitTest, SigtermPutsEveryParkedWindowBackAndExitsWithStatusZero) {
    const auto all = openThree();
    auto& k = startKelvo();
    ASSERT_TRUE(settled(all));
    parkDesktopOne(all);
    k.process().signal(SIGTERM);
    EXPECT_EQ(k.process().waitForExit(), 0);
    // 15 is SIGTERM's signal number, as it appears in the log.
    EXPECT_TRUE(k.waitForLog("signal 15 - every parked window put back"));
    EXPECT_TRUE(everyWindowOnADisplay());
}

TEST_F(StartAndQuitTest, SigintEndsTheSameWay) {
    const auto all = openThree();
    auto& k = startKelvo();
    ASSERT_TRUE(settled(all));
    parkDesktopOne(all);
    k.process().signal(SIGINT);
    EXPECT_EQ(k.process().waitForExit(), 0);
    // 2 is SIGINT's signal number.
    EXPECT_TRUE(k.waitForLog("signal 2 - every parked window put back"));
    EXPECT_TRUE(everyWindowOnADisplay());
}

TEST_F(StartAndQuitTest, AQuitAskedByTheDesktopEndsTheApplicationTheSameWay) {
    const auto all = openThree();
    auto& k = startKelvo();
    ASSERT_TRUE(settled(all));
    parkDesktopOne(all);
    // A separate connection to the same simulated desktop plays the part of whoever asks Kelvo to
    // terminate.
    sim::testing::Manager asker(desktop());
    EXPECT_TRUE(asker.connection->terminateApplication(k.pid()));
    EXPECT_EQ(k.process().waitForExit(), 0);
    EXPECT_TRUE(k.waitForLog("quitting - every parked window put back"));
    EXPECT_TRUE(everyWindowOnADisplay());
}

TEST_F(StartAndQuitTest, ARestartBringsBackTheDesktopsOfTheLastSession) {
    const auto all = openThree();
    auto& first = startKelvo();
    ASSERT_TRUE(settled(all));
    const auto parked = parkDesktopOne(all);
    // The records are taken while the first instance still runs, so they hold the desktops the
    // session saves on quit.
    const auto before = records(all);
    EXPECT_EQ(first.quit(), 0);

    auto& second = startKelvo();
    // The log line begins with a count, so only the text after it is matched.
    EXPECT_TRUE(
        second.waitForLog(" window(s) to the desktops and panes the last session left "
                          "them in"));
    const auto after = records(all);
    ASSERT_EQ(after.size(), before.size());
    // records returns the windows in the order of all, so entries with the same index describe the
    // same window.
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].desktop, before[i].desktop) << "window " << after[i].id;
    // The session also remembers that desktop 2 was showing.
    EXPECT_TRUE(eventuallyState({}, [](const auto& r) { return r.activeDesktop == 2; }));
    EXPECT_TRUE(settled(all));
    EXPECT_EQ(second.quit(), 0);
    EXPECT_TRUE(everyWindowOnADisplay());
}

TEST_F(StartAndQuitTest, ASecondInstanceInTestModeIsRefusedWithStatusThree) {
    auto& running = startKelvo();
    KelvoProcess::Options options;
    options.desktop = desktop().environment();
    // The refused instance gets its own test folder, so the checks below can see whether it wrote
    // anything.
    options.testFolder = kelvoFolder() / "second";
    auto second = launchKelvo(options);
    // Status 3 means refusal. The message must name the canonical path of the program and the pid
    // of the instance already running.
    EXPECT_EQ(second->process().waitForExit(), 3);
    EXPECT_EQ(second->standardError(), "kelvo: test mode refused — another Kelvo is running: " +
                                           std::filesystem::canonical(KELVO_APP_PROGRAM).string() +
                                           " (pid " + std::to_string(running.pid()) + ")\n");
    // Refused before anything of its own was touched.
    EXPECT_FALSE(std::filesystem::exists(*options.testFolder / "kelvo.log"));
    EXPECT_FALSE(std::filesystem::exists(*options.testFolder / "config.json"));
    // The running instance must still answer after the refusal.
    EXPECT_TRUE(running.ping().ok);
}

TEST_F(StartAndQuitTest, WithoutADesktopKelvoExitsWithStatusFour) {
    // There are two cases: no socket variable at all, and a socket path in the test folder that
    // this test never creates.
    for (const std::string& socket :
         {std::string("unset"), (kelvoFolder() / "nothing.sock").string()}) {
        KelvoProcess::Options options;
        if (socket != "unset") options.desktop = {{"KELVO_SIM_SOCKET", socket}};
        options.testFolder = kelvoFolder() / "alone";
        auto k = launchKelvo(options);
        EXPECT_EQ(k->process().waitForExit(), 4) << socket;
        const auto error = k->standardError();
        // rfind at position 0 returning 0 means the error text starts with this prefix.
        EXPECT_EQ(error.rfind("kelvo: no desktop to manage: ", 0), 0u) << error;
        // The error must be exactly one line.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_EQ(k->process().readAll(), "") << socket;
    }
}

TEST_F(StartAndQuitTest, AnUnreadableConfigurationIsReportedAndTheDefaultsServe) {
    const auto all = openThree();
    writeConfig("{ this is not JSON");
    auto& k = startKelvo();
    const auto error = k.standardError();
    const std::string path = (kelvoFolder() / "config.json").string();
    EXPECT_EQ(error.rfind("kelvo: " + path + " could not be read (", 0), 0u) << error;
    const std::string tail = "); using defaults.\nkelvo: the first save keeps it as " + path +
                             ".unreadable and writes a new one in its place.\n";
    // The size check runs first because compare throws out_of_range when the start position passes
    // the string's end.
    EXPECT_TRUE(error.size() > tail.size() &&
                error.compare(error.size() - tail.size(), tail.size(), tail) == 0)
        << error;
    EXPECT_TRUE(settled(all));
    // The defaults hold: the default shortcuts work.
    ASSERT_TRUE(key("alt+2"));
    EXPECT_TRUE(eventuallyState({}, [](const auto& r) { return r.activeDesktop == 2; }));
}

}  // namespace
}  // namespace kelvo::testing
