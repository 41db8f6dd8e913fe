/*
 * Starts the simulator server as its own process and reaches it through several kinds of client:
 * command-line verbs through DesktopProcess::run and lines, Manager clients that register and
 * collect pushed events, fixture application processes driven by FixtureProcess requests, and raw
 * SocketConnection objects or sockets. Together they check listings, event taps across processes,
 * the end of clients and of the server, malformed wire input, displays, drags, activation rules,
 * timeouts for slow applications, and how many requests the client side sends, read from the
 * server's per-client served count. Each test gets a fresh server with one 1440x900 display from
 * the fixture member; tests needing other arguments start further DesktopProcess instances.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <set>

#include "Base/JSON/JSONWriter.h"
#include "KelvoCore/Keys/KeyCode.h"
#include "Platform/Quartz/CGEvent.h"
#include "Simulator/Server/UnixSocket.h"
#include "Support/Simulator/Manager.h"
#include "Support/Tools/FixtureProcess.h"

namespace sim::testing {
namespace {

using kelvo::FixtureQuirk;
using kelvo::JSONNode;
using kelvo::JSONValue;

class ServerProcessTest : public ::testing::Test {
  protected:
    DesktopProcess desktop{KELVO_SIM_PROGRAM, {"--display", "1440x900"}};

    // Parses each line a listing verb prints into a JSONValue, for tests that compare fields
    // rather than exact text.
    std::vector<JSONValue> jsonLines(std::vector<std::string> verb) {
        std::vector<JSONValue> values;
        for (const auto& line : desktop.lines(std::move(verb)))
            values.push_back(JSONNode::parse(line));
        return values;
    }
    // Asks the manager's connection for the "receivedInput" call with the given pid and decodes
    // its "events" array, the input events recorded for that process.
    std::vector<InputEvent> receivedInput(Manager& manager, Pid pid) {
        return JSONNode(manager.connection->lines().call("receivedInput", {{"pid", pid}}))
            .decode<std::vector<InputEvent>>("events");
    }
    // True when any event is a key-down with the given key code; used with eventually to wait
    // until a key has landed.
    static bool gotKeyDown(const std::vector<InputEvent>& events, std::uint16_t code) {
        return std::any_of(events.begin(), events.end(), [&](const InputEvent& e) {
            return e.type == inputKeyDown && e.keyCode == code;
        });
    }
};

TEST_F(ServerProcessTest, WindowsAreListedFrontToBackWithTheirFields) {
    FixtureProcess fixture(desktop);
    const Pid pid = *fixture.request(kelvo::FixtureRequest::ping()).pid;
    EXPECT_EQ(pid, fixture.process().pid());
    const auto back = fixture.openWindow(FixtureQuirk::plain, CGRect(10, 40, 300, 200));
    const auto front = fixture.openWindow(FixtureQuirk::plain, CGRect(50, 80, 640, 480));
    // Windows are listed front to back, so the later-opened window comes first.
    const auto lines = desktop.lines({"windows"});
    ASSERT_EQ(lines.size(), 2u);
    // Exact text, so keys are sorted and every field is present: layer 0, not minimized and on
    // screen for a plain window.
    EXPECT_EQ(lines[0], R"({"bundleID":"com.kelvo.fixture","frame":{"height":480,"width":640,)"
                        R"("x":50,"y":80},"layer":0,"minimized":false,"number":)" +
                            std::to_string(front) + R"(,"onScreen":true,"pid":)" +
                            std::to_string(pid) + R"(,"title":"plain"})");
    EXPECT_EQ(JSONNode::parse(lines[1])["number"], back);
}

TEST_F(ServerProcessTest, DisplaysAndApplicationsAreListed) {
    DesktopProcess two(KELVO_SIM_PROGRAM, {"--display", "1440x900", "--display", "1920x1080"});
    const auto displays = two.lines({"displays"});
    ASSERT_EQ(displays.size(), 2u);
    // The visible frame is the frame less the 25-point menu bar at the top: y 25 and height 900 −
    // 25 = 875.
    EXPECT_EQ(displays[0], R"({"frame":{"height":900,"width":1440,"x":0,"y":0},"id":1,)"
                           R"("visibleFrame":{"height":875,"width":1440,"x":0,"y":25}})");
    // The second display sits to the right of the first, starting at x 1440, the first display's
    // width.
    EXPECT_EQ(JSONNode::parse(displays[1])["frame"],
              (JSONValue{{"height", 1080}, {"width", 1920}, {"x", 1440}, {"y", 0}}));

    FixtureProcess fixture(two, {"--bundle-id", "com.example.notes", "--name", "Notes"});
    fixture.request(kelvo::FixtureRequest::ping());
    const auto apps = two.lines({"apps"});
    ASSERT_EQ(apps.size(), 1u);
    const auto app = JSONNode::parse(apps[0]);
    EXPECT_EQ(app["bundleID"], "com.example.notes");
    EXPECT_EQ(app["name"], "Notes");
    EXPECT_EQ(app["pid"], fixture.process().pid());
    // Compared with the canonical path of the fixture program, so the listed path has symlinks and
    // relative parts resolved.
    EXPECT_EQ(app["executablePath"], std::filesystem::canonical(KELVO_FIXTURE_PROGRAM).string());
}

TEST_F(ServerProcessTest, AKeyChordReachesATapInAnotherProcessWhichSwallowsOrPassesIt) {
    FixtureProcess fixture(desktop);
    const Pid front = fixture.process().pid();
    // Brings the fixture forward so the chords typed below are delivered to it.
    fixture.request({"activate", {}, {}, {}, {}, {}, {}, {}, {}});
    Manager manager(desktop);
    // Returning no event swallows the delivery; returning the event passes it on to the frontmost
    // application.
    manager.tapPolicy = [](const TapEventDelivery& d) {
        // The manager keeps alt+1 for itself and lets everything else through.
        if (d.event.keyCode == kelvo::KeyCode::one) return TapAnswer{d.delivery, std::nullopt};
        return TapAnswer{d.delivery, d.event};
    };
    TapSpec spec;
    // Only key-down events are tapped.
    spec.eventsOfInterest = CGEventMaskBit(kCGEventKeyDown);
    ASSERT_NE(manager.connection->createTap(spec), 0u);

    EXPECT_EQ(desktop.run({"key", "alt+1"}).status, 0);
    EXPECT_EQ(desktop.run({"key", "alt+2"}).status, 0);
    // Waiting for code 19, the key-down of the second chord, means both chords have gone through
    // the tap, so the absence of 18, the first chord's, can then be checked.
    ASSERT_TRUE(eventually([&] { return gotKeyDown(receivedInput(manager, front), 19); }));
    const auto events = receivedInput(manager, front);
    EXPECT_FALSE(gotKeyDown(events, 18));
    const auto seen = manager.takeEvents();
    std::vector<std::uint16_t> tapped;
    for (const auto& event : seen) {
        if (const auto* d = std::get_if<TapEventDelivery>(&event)) {
            tapped.push_back(d->event.keyCode);
            // Each tapped key-down carries the alt flag of its chord.
            EXPECT_EQ(d->event.flags, kCGEventFlagMaskAlternate);
        }
    }
    EXPECT_EQ(tapped, (std::vector<std::uint16_t>{18, 19}));
}

TEST_F(ServerProcessTest, ATapThatIsSlowToAnswerIsDisabledWhileTheServerGoesOnServing) {
    FixtureProcess fixture(desktop);
    const Pid front = fixture.process().pid();
    fixture.request({"activate", {}, {}, {}, {}, {}, {}, {}, {}});
    Manager manager(desktop);
    TapSpec spec;
    spec.eventsOfInterest = CGEventMaskBit(kCGEventKeyDown);
    // Unlike the previous test, this manager sets no tapPolicy, and the test relies on the key's
    // delivery staying unanswered until the server gives up on the tap.
    const TapID tap = manager.connection->createTap(spec);
    EXPECT_EQ(desktop.run({"key", "alt+1"}).status, 0);
    // The key waits for the manager, and the desktop answers everyone else meanwhile.
    EXPECT_EQ(desktop.run({"windows"}).status, 0);
    EXPECT_EQ(fixture.request(kelvo::FixtureRequest::list()).ok, true);
    // waitForEvent yields the first pushed event matching the predicate, or nothing; here the
    // notice that the tap was disabled by timeout.
    const auto disabled = manager.waitForEvent([](const DesktopEvent& event) {
        const auto* d = std::get_if<TapEventDelivery>(&event);
        return d && d->event.type == inputTapDisabledByTimeout;
    });
    ASSERT_TRUE(disabled);
    EXPECT_EQ(std::get<TapEventDelivery>(*disabled).tap, tap);
    EXPECT_FALSE(manager.connection->isTapEnabled(tap));
    // Once the tap is disabled, the held key-down (code 18) still reaches the fixture, so the
    // event is passed on rather than dropped.
    EXPECT_TRUE(eventually([&] { return gotKeyDown(receivedInput(manager, front), 18); }));
}

TEST_F(ServerProcessTest, AKilledClientsApplicationAndWindowsAreGone) {
    Manager manager(desktop);
    auto fixture = std::make_unique<FixtureProcess>(desktop);
    const Pid pid = fixture->process().pid();
    fixture->openWindow(FixtureQuirk::plain, CGRect(0, 30, 400, 300));
    fixture->openWindow(FixtureQuirk::clampsSize, CGRect(50, 60, 500, 400));
    ASSERT_EQ(desktop.lines({"windows"}).size(), 2u);
    fixture->process().signal(SIGKILL);
    // waitForExit reports death by a signal as 128 plus the signal number.
    EXPECT_EQ(fixture->process().waitForExit(), 128 + SIGKILL);
    // Retried because the server learns of the closed connection on its own time, not before the
    // kill returns.
    EXPECT_TRUE(eventually([&] { return desktop.lines({"windows"}).empty(); }));
    const auto terminated = manager.waitForEvent([&](const DesktopEvent& event) {
        const auto* n = std::get_if<WorkspaceNotification>(&event);
        return n && n->kind == WorkspaceNotification::Kind::terminated && n->pid == pid;
    });
    EXPECT_TRUE(terminated);
    const auto app = manager.connection->application(pid);
    // The killed application may be forgotten or kept marked terminated; the test accepts either.
    EXPECT_TRUE(!app || app->terminated);
}

TEST_F(ServerProcessTest, TwoServersOnTwoSocketsAreIndependent) {
    DesktopProcess other(KELVO_SIM_PROGRAM, {"--display", "800x600"});
    FixtureProcess fixture(desktop);
    fixture.openWindow(FixtureQuirk::plain, CGRect(0, 30, 400, 300));
    EXPECT_EQ(desktop.lines({"windows"}).size(), 1u);
    EXPECT_TRUE(other.lines({"windows"}).empty());
    EXPECT_EQ(JSONNode::parse(other.lines({"displays"})[0])["frame"]["width"], 800);
    // Shutting one server down exits it with status 0 and removes its socket file, while the other
    // keeps its window.
    EXPECT_EQ(other.run({"shutdown"}).status, 0);
    EXPECT_EQ(other.server().waitForExit(), 0);
    EXPECT_FALSE(std::filesystem::exists(other.socketPath()));
    EXPECT_EQ(desktop.lines({"windows"}).size(), 1u);
}

TEST_F(ServerProcessTest, SignalsEndTheServerCleanlyAndTakeTheSocketAlong) {
    for (int signal : {SIGTERM, SIGINT}) {
        // A fresh server for each signal, since each one ends the server it is sent to.
        DesktopProcess served(KELVO_SIM_PROGRAM);
        FixtureProcess fixture(served);
        fixture.request(kelvo::FixtureRequest::ping());
        served.server().signal(signal);
        EXPECT_EQ(served.server().waitForExit(), 0) << signal;
        EXPECT_FALSE(std::filesystem::exists(served.socketPath()));
        // Its clients see the desktop go.
        EXPECT_EQ(fixture.process().waitForExit(), 1);
    }
}

TEST_F(ServerProcessTest, BadInputGetsAnErrorOrAClosedConnectionNeverACrash) {
    const int fd = UnixSocket::connect(desktop.socketPath());
    // A server that stopped answering fails the test instead of hanging it.
    const timeval bound{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof(bound));
    // Reads a byte at a time up to a newline and drops it; on timeout or end of stream it returns
    // what it has, so a missing reply shows as a mismatch.
    auto readLine = [&]() {
        std::string line;
        char c;
        while (::recv(fd, &c, 1, 0) == 1 && c != '\n')
            line += c;
        return line;
    };
    UnixSocket::sendAll(fd, "not json\n");
    // The request could not be read, so the error carries no id.
    EXPECT_EQ(readLine(), R"({"error":"unreadable request: not json"})");
    // One send carries three lines, the middle one empty; the empty line gets no reply, so the
    // next two replies answer the unknown op and the key's bad arguments, each echoing its id.
    UnixSocket::sendAll(fd,
                        "{\"id\":1,\"op\":\"nope\"}\n\n{\"id\":2,\"op\":\"key\",\"args\":{}}\n");
    EXPECT_EQ(readLine(), R"({"error":"unknown op nope","id":1})");
    // Only the prefix is checked, leaving the rest of the message to the argument decoder.
    EXPECT_EQ(readLine().rfind(R"({"error":"bad arguments for key: )", 0), 0u);
    // A line ending in "\r\n" is still read as one request.
    UnixSocket::sendAll(fd, "{\"id\":3,\"op\":\"displays\"}\r\n");
    EXPECT_EQ(JSONNode::parse(readLine())["id"], 3);
    // 2 << 20 is 2 × 1,048,576 = 2,097,152 bytes with no newline, more than the server takes as
    // one line; it answers "line too long" and then closes.
    UnixSocket::sendAll(fd, std::string(2 << 20, 'x'));
    EXPECT_EQ(readLine(), R"({"error":"line too long"})");
    // Then the server closes: the stream ends, or the connection is reset when part of the line
    // was still unread in the server's buffer as it closed, which depends on how far it had read
    // by then.
    char c;
    const auto end = ::recv(fd, &c, 1, 0);
    const int error = end < 0 ? errno : 0;
    EXPECT_TRUE(end == 0 || error == ECONNRESET) << end << ": " << std::strerror(error);
    ::close(fd);

    // A connection that sends half a request and closes leaves the server serving, and since no
    // client was registered the "apps" listing stays empty.
    const int half = UnixSocket::connect(desktop.socketPath());
    UnixSocket::sendAll(half, R"({"id":1,"op":"registerClient","args":{"na)");
    ::close(half);
    EXPECT_EQ(desktop.run({"displays"}).status, 0);
    EXPECT_TRUE(desktop.server().isRunning());
    EXPECT_TRUE(desktop.lines({"apps"}).empty());
}

TEST_F(ServerProcessTest, AScreenshotIsAPictureOfTheWholeDesktop) {
    FixtureProcess fixture(desktop);
    fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 600, 400));
    EXPECT_EQ(desktop.run({"pointer", "300", "200"}).status, 0);
    const auto path = (std::filesystem::path(desktop.socketPath()).parent_path() / "shot.png");
    ASSERT_EQ(desktop.run({"screenshot", path.string()}).status, 0);
    std::ifstream file(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so its width sits at offset 16 and its height at offset 20, each 4 bytes big-endian.
    std::string header(24, '\0');
    file.read(header.data(), 24);
    EXPECT_EQ(header.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Assembles four bytes most significant first, going through uint8_t so bytes of 0x80 and
    // above are not sign-extended.
    auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(header[at])) << 24) |
               (std::uint32_t(std::uint8_t(header[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(header[at + 2])) << 8) | std::uint8_t(header[at + 3]);
    };
    // The picture covers the whole 1440x900 display, not just the window.
    EXPECT_EQ(bigEndian(16), 1440u);
    EXPECT_EQ(bigEndian(20), 900u);
    // An unwritable path is a failure while running (1), not a usage error (2).
    EXPECT_EQ(desktop.run({"screenshot", "/nonexistent-folder/x.png"}).status, 1);
}

// A person plugs a display in, arranges it and unplugs it: every client hears of it, and the
// windows on it go where the platform takes them; what the platform cannot have is refused.
TEST_F(ServerProcessTest, DisplaysArePluggedInArrangedAndUnpluggedFromTheCommandLine) {
    FixtureProcess fixture(desktop);
    Manager manager(desktop);
    const auto added = desktop.run({"display", "add", "1280x800"});
    ASSERT_EQ(added.status, 0);
    // The add verb prints the new display's id.
    EXPECT_EQ(added.output, "2\n");
    EXPECT_TRUE(manager.waitForEvent([](const DesktopEvent& event) {
        return std::holds_alternative<ScreenParametersChanged>(event);
    }));
    ASSERT_EQ(manager.connection->displays().size(), 2u);
    // The new display is placed right of the first, at x 1440.
    EXPECT_EQ(manager.connection->displays()[1].frame, CGRect(1440, 0, 1280, 800));
    const auto window = fixture.openWindow(FixtureQuirk::plain, CGRect(1540, 100, 400, 300));

    EXPECT_EQ(desktop.run({"display", "move", "2", "-1280", "100"}).status, 0);
    // Moving display 2 from (1440, 0) to (−1280, 100) shifts it by (−2720, 100), and its window
    // moves with it: (1540, 100) becomes (−1180, 200).
    EXPECT_EQ(fixture.report(window)->frame, kelvo::WireRect(CGRect(-1180, 200, 400, 300)));
    // A position that would overlap display 1 is refused while running (1).
    EXPECT_EQ(desktop.run({"display", "move", "2", "100", "100"}).status, 1) << "overlapping";
    EXPECT_EQ(desktop.run({"display", "add", "800x600", "0", "0"}).status, 1) << "overlapping";
    // A size of 90x600 is refused as a usage error (2).
    EXPECT_EQ(desktop.run({"display", "add", "90x600"}).status, 2);
    // No display has id 7, so removal fails with 1.
    EXPECT_EQ(desktop.run({"display", "remove", "7"}).status, 1);

    EXPECT_EQ(desktop.run({"display", "remove", "2"}).status, 0);
    // The window lands at (100, 100), which equals its offset within the removed display, (−1180 +
    // 1280, 200 − 100), taken from display 1's origin.
    EXPECT_EQ(fixture.report(window)->frame, kelvo::WireRect(CGRect(100, 100, 400, 300)));
    EXPECT_EQ(desktop.lines({"displays"}).size(), 1u);
    EXPECT_EQ(desktop.run({"display", "remove", "1"}).status, 1) << "the only one";
}

// The issue's own example: a drag from the title bar of a window at (100, 100) 400 × 300.
TEST_F(ServerProcessTest, ADragFromATitleBarCarriesTheWindowAndOneFromAnEdgeResizesIt) {
    FixtureProcess fixture(desktop);
    const auto window = fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 400, 300));
    // The drag moves by (400, 300), so the title-bar press at (250, 110) carries the window from
    // (100, 100) to (500, 400).
    EXPECT_EQ(desktop.run({"drag", "250", "110", "650", "410"}).status, 0);
    EXPECT_EQ(fixture.report(window)->frame, kelvo::WireRect(CGRect(500, 400, 400, 300)));
    // The moved window's right edge is at x 500 + 400 = 900, so a press at 899 grabs it and 100
    // points of drag widen it from 400 to 500.
    EXPECT_EQ(desktop.run({"drag", "899", "550", "999", "550"}).status, 0);
    EXPECT_EQ(fixture.report(window)->frame, kelvo::WireRect(CGRect(500, 400, 500, 300)));
}

TEST_F(ServerProcessTest, PointerClickActivateHideAndTrust) {
    FixtureProcess fixture(desktop);
    fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 400, 300));
    Manager manager(desktop);
    EXPECT_EQ(desktop.run({"pointer", "300", "200"}).status, 0);
    EXPECT_EQ(manager.connection->pointerLocation(), (CGPoint{300, 200}));
    EXPECT_FALSE(*fixture.request(kelvo::FixtureRequest::list()).appActive);
    // The click at (150, 150) lands in the fixture's window and brings its application forward;
    // afterwards modifierFlags reports the --mods given.
    EXPECT_EQ(desktop.run({"click", "150", "150", "--mods", "alt+shift"}).status, 0);
    EXPECT_TRUE(*fixture.request(kelvo::FixtureRequest::list()).appActive);
    EXPECT_EQ(manager.connection->modifierFlags(),
              kCGEventFlagMaskAlternate | kCGEventFlagMaskShift);
    // A drag ends where it was asked to, with the button up.
    EXPECT_EQ(desktop.run({"drag", "150", "150", "250", "180"}).status, 0);
    EXPECT_EQ(manager.connection->pointerLocation(), (CGPoint{250, 180}));
    EXPECT_EQ(manager.connection->pressedMouseButtons(), 0u);
    // A drag needs both its start and its end, so two numbers are a usage error.
    EXPECT_EQ(desktop.run({"drag", "150", "150"}).status, 2);

    // Activating the manager takes the front from the fixture.
    EXPECT_EQ(desktop.run({"activate", std::to_string(manager.pid)}).status, 0);
    EXPECT_FALSE(*fixture.request(kelvo::FixtureRequest::list()).appActive);
    EXPECT_EQ(desktop.run({"activate", std::to_string(fixture.process().pid())}).status, 0);
    EXPECT_TRUE(*fixture.request(kelvo::FixtureRequest::list()).appActive);

    // Hidden and shown from outside, as a person does with the application's menu or the Dock.
    const std::string fixturePid = std::to_string(fixture.process().pid());
    EXPECT_EQ(desktop.run({"hide", fixturePid}).status, 0);
    EXPECT_TRUE(*fixture.request(kelvo::FixtureRequest::list()).appHidden);
    EXPECT_EQ(desktop.run({"unhide", fixturePid}).status, 0);
    EXPECT_FALSE(*fixture.request(kelvo::FixtureRequest::list()).appHidden);

    // The server starts with clients trusted unless started with --untrusted; the trust verb
    // switches it either way.
    EXPECT_TRUE(manager.connection->isTrusted());
    EXPECT_EQ(desktop.run({"trust", "no"}).status, 0);
    EXPECT_FALSE(manager.connection->isTrusted());
    EXPECT_EQ(desktop.run({"trust", "yes"}).status, 0);
    EXPECT_TRUE(manager.connection->isTrusted());
}

// What the command line does to the way applications come to the front: one that declines
// stays back whichever way another process asks, until a person brings it; another follows
// the next activation of one on request, as a person clicking it right then.
TEST_F(ServerProcessTest, AnApplicationDeclinesActivationsOrFollowsOneOnRequest) {
    FixtureProcess fixture(desktop);
    fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 400, 300));
    const Pid pid = fixture.process().pid();
    const std::string fixturePid = std::to_string(pid);
    Manager manager(desktop);
    const auto active = [&] { return *fixture.request(kelvo::FixtureRequest::list()).appActive; };

    // While declining, neither activateApplication nor setting AXFrontmost brings the fixture
    // forward, yet the activate verb does.
    ASSERT_EQ(desktop.run({"decline-activation", fixturePid, "yes"}).status, 0);
    EXPECT_FALSE(manager.connection->activateApplication(pid, false));
    manager.connection->setAttribute(manager.connection->applicationElement(pid), "AXFrontmost",
                                     true, 0.25);
    EXPECT_FALSE(active());
    ASSERT_EQ(desktop.run({"activate", fixturePid}).status, 0);
    EXPECT_TRUE(active()) << "a person brings it forward";
    // The manager is put back in front first, so the activation after declining is turned off has
    // something to change.
    ASSERT_EQ(desktop.run({"activate", std::to_string(manager.pid)}).status, 0);
    ASSERT_EQ(desktop.run({"decline-activation", fixturePid, "no"}).status, 0);
    EXPECT_TRUE(manager.connection->activateApplication(pid, false));
    EXPECT_TRUE(active());

    // With --after, the manager's activation waits for the fixture's next one and then takes the
    // front, as the next two assertions show: it follows once only.
    ASSERT_EQ(desktop.run({"activate", std::to_string(manager.pid), "--after", fixturePid}).status,
              0);
    manager.connection->activateApplication(pid, false);
    EXPECT_EQ(manager.connection->frontmostApplication(), manager.pid) << "did not follow";
    manager.connection->activateApplication(pid, false);
    EXPECT_EQ(manager.connection->frontmostApplication(), pid) << "followed more than once";

    // Declining needs yes or no, and an application cannot be ordered against itself: usage errors
    // (2); an unknown pid fails while running (1).
    EXPECT_EQ(desktop.run({"decline-activation", fixturePid}).status, 2);
    EXPECT_EQ(desktop.run({"decline-activation", fixturePid, "maybe"}).status, 2);
    EXPECT_EQ(desktop.run({"activate", fixturePid, "--before", fixturePid}).status, 2);
    EXPECT_EQ(desktop.run({"decline-activation", "99999", "yes"}).status, 1);
    EXPECT_EQ(desktop.run({"activate", fixturePid, "--after", "99999"}).status, 1);
}

TEST_F(ServerProcessTest, TheBootTimeIsTheMachinesUnlessAnotherIsGiven) {
    // The boot time is given in seconds since the epoch; --untrusted starts the server with
    // clients untrusted.
    DesktopProcess rebooted(KELVO_SIM_PROGRAM, {"--boot-time", "1700000000", "--untrusted"});
    Manager later(rebooted);
    EXPECT_EQ(later.connection->bootTime(), 1700000000);
    EXPECT_FALSE(later.connection->isTrusted());

    Manager manager(desktop);
    // /proc/stat holds a "btime" line with the machine's boot time in seconds since the epoch; the
    // file is read word by word until that key and then the number after it.
    std::ifstream stat("/proc/stat");
    double machine = 0;
    for (std::string key; stat >> key;) {
        if (key == "btime") {
            stat >> machine;
            break;
        }
    }
    ASSERT_GT(machine, 0);
    // A 2-second tolerance allows for the server reading the boot time its own way.
    EXPECT_NEAR(manager.connection->bootTime(), machine, 2.0);
}

TEST_F(ServerProcessTest, PreferencesWrittenByOneClientAreReadByAnother) {
    Manager writer(desktop);
    Manager reader(desktop);
    const auto dock = "com.apple.dock";
    writer.connection->writePreference(dock, "autohide-time-modifier",
                                       PreferenceData::makeReal(0.5));
    // Synchronizing the writer makes the value readable by another client.
    EXPECT_TRUE(writer.connection->synchronizePreferences(dock));
    EXPECT_EQ(reader.connection->copyPreference(dock, "autohide-time-modifier"),
              PreferenceData::makeReal(0.5));
    // Writing no value removes the key, and the writer then reads nothing back.
    reader.connection->writePreference(dock, "autohide-time-modifier", std::nullopt);
    EXPECT_EQ(writer.connection->copyPreference(dock, "autohide-time-modifier"), std::nullopt);
}

TEST_F(ServerProcessTest, ASinkThatAsksTheDesktopBackIsAnswered) {
    // A workspace notice asks about its application while the reader must read the reply.
    auto connection = std::make_shared<SocketConnection>(desktop.socketPath());
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<std::string> launchedName;
    // The name is published under the mutex and signalled, because the test waits for it with a
    // 20-second bound instead of assuming when the notice comes.
    connection->setEventSink([&](const DesktopEvent& event) {
        const auto* notice = std::get_if<WorkspaceNotification>(&event);
        if (!notice || notice->kind != WorkspaceNotification::Kind::launched) return;
        const auto app = connection->application(notice->pid);
        std::lock_guard lock(mutex);
        launchedName = app ? app->name : "none";
        answered.notify_all();
    });
    ApplicationSpec self;
    self.name = "Watcher";
    // Registering launches this client, and the launched notice about itself is what the sink
    // answers, so the name read back is its own.
    connection->registerClient(self);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return launchedName.has_value(); }));
    EXPECT_EQ(*launchedName, "Watcher");
    lock.unlock();
    // The sink captures locals of this test by reference, so it is cleared before they go out of
    // scope.
    connection->setEventSink(nullptr);
}

TEST_F(ServerProcessTest, RunningApplicationsAreAskedForOnceAndAgainOnlyAfterWorkspaceNews) {
    auto connection = std::make_shared<SocketConnection>(desktop.socketPath());
    ApplicationSpec self;
    self.bundleID = "com.example.counted";
    const Pid pid = connection->registerClient(self);
    // Each count is a request too, and comes after every news pushed before it.
    const auto served = [&] { return connection->client().requestsServed(pid); };

    std::uint64_t before = served();
    EXPECT_EQ(connection->runningApplications().size(), 1u);
    EXPECT_EQ(connection->runningApplications().size(), 1u);
    EXPECT_EQ(connection->application(pid)->bundleID, "com.example.counted");
    // Two list calls and a lookup cost one request, so the client reuses the list it fetched until
    // something changes it.
    EXPECT_EQ(served() - before, 2u) << "one list, then this count";

    auto other = std::make_shared<SocketConnection>(desktop.socketPath());
    ApplicationSpec second;
    second.bundleID = "com.example.other";
    const Pid otherPid = other->registerClient(second);
    before = served();
    // The other client's launch made the kept list stale, so it is fetched again.
    ASSERT_EQ(connection->runningApplications().size(), 2u) << "the launch made the list stale";
    connection->hideApplication(otherPid);
    EXPECT_TRUE(connection->application(otherPid)->hidden)
        << "the hide's news came before its reply";
    // List, hide, list again because the hide's news made it stale, then the count: 4.
    EXPECT_EQ(served() - before, 4u) << "list, hide, list, count";

    // Dropping the other connection ends its client; the list shrinks once the server notices, and
    // the departed application is still found, marked terminated.
    other.reset();
    ASSERT_TRUE(eventually([&] { return connection->runningApplications().size() == 1; }));
    const auto gone = connection->application(otherPid);
    ASSERT_TRUE(gone.has_value()) << "a departed application is still known";
    EXPECT_TRUE(gone->terminated);
    EXPECT_EQ(gone->bundleID, "com.example.other");
}

TEST_F(ServerProcessTest, TheQuestionWhetherTheDesktopIsThereIsAnsweredAndNotCounted) {
    auto connection = std::make_shared<SocketConnection>(desktop.socketPath());
    const Pid pid = connection->registerClient(ApplicationSpec{});
    const std::uint64_t before = connection->client().requestsServed(pid);
    // The ping is answered with an empty object and is not counted, so only the count request
    // advances the total.
    EXPECT_EQ(connection->lines().call("ping"), JSONValue::object());
    EXPECT_EQ(connection->client().requestsServed(pid) - before, 1u) << "this count alone";
}

TEST_F(ServerProcessTest, TheDisplaysAreAskedForOnceWhileTheyStayTheSame) {
    auto connection = std::make_shared<SocketConnection>(desktop.socketPath());
    const Pid pid = connection->registerClient(ApplicationSpec{});
    const std::uint64_t before = connection->client().requestsServed(pid);
    const auto first = connection->displays();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(connection->displays().front().frame, first.front().frame);
    // The second displays call reuses the first answer, so one list and the count make 2.
    EXPECT_EQ(connection->client().requestsServed(pid) - before, 2u) << "one list, then this count";
}

TEST_F(ServerProcessTest, AnAlertOfAClientIsAnsweredWithTheButtonTheCommandLinePresses) {
    Manager manager(desktop);
    const AlertSpec alert{
        "Kelvo needs Accessibility access", "Click Continue → then Done.", {"Continue", "Quit"}};
    // Answers are button return codes counting from 1000 for the first button, so "Quit", the
    // second, gives 1001; with the script used up the next alert gets 1000.
    ASSERT_EQ(desktop.run({"answer-alerts", "Quit"}).status, 0);
    EXPECT_EQ(manager.connection->runAlert(alert), 1001);
    EXPECT_EQ(manager.connection->runAlert(alert), 1000);
    const auto shown = jsonLines({"alerts"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(JSONNode(shown[0]).decode<AlertRecord>(), (AlertRecord{manager.pid, alert, 1001}));
    EXPECT_EQ(shown[1]["answer"], 1000);
}

TEST_F(ServerProcessTest, ASlowOrHungApplicationAnswersLateWhileEveryoneElseIsServed) {
    using Seconds = std::chrono::duration<double>;
    FixtureProcess fixture(desktop);
    fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 400, 300));
    const std::string fixturePid = std::to_string(fixture.process().pid());
    Manager manager(desktop);
    const ElementID app = manager.connection->applicationElement(fixture.process().pid());
    // Times a copy of the application's AXWindows attribute with the given timeout and returns its
    // error and the elapsed seconds.
    const auto read = [&](double timeout) {
        const auto start = std::chrono::steady_clock::now();
        const AccessError error =
            manager.connection->copyAttribute(app, "AXWindows", timeout).error;
        return std::make_pair(error, Seconds(std::chrono::steady_clock::now() - start).count());
    };

    // Late, within the caller's timeout: answered when the answer comes.
    ASSERT_EQ(desktop.run({"slow", fixturePid, "0.5"}).status, 0);
    auto [error, took] = read(3.0);
    EXPECT_EQ(error, AccessError::success);
    EXPECT_GE(took, 0.5);
    // Later than the timeout: the call fails when the timeout runs out.
    std::tie(error, took) = read(0.25);
    EXPECT_EQ(error, AccessError::cannotComplete);
    EXPECT_GE(took, 0.25);

    // Never: the call waits its whole timeout while the desktop serves every other client.
    Manager other(desktop);
    ASSERT_EQ(desktop.run({"hang", fixturePid}).status, 0);
    // Run on another thread so the test can meanwhile show that other clients, and the fixture's
    // own requests, are served.
    auto held = std::async(std::launch::async, [&] { return read(4.0); });
    EXPECT_EQ(other.connection->displays().size(), 1u);
    EXPECT_FALSE(other.connection->windowList(0, 0).empty());
    EXPECT_TRUE(fixture.request(kelvo::FixtureRequest::list()).ok);
    // After those three requests the held read is still waiting.
    EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    std::tie(error, took) = held.get();
    EXPECT_EQ(error, AccessError::cannotComplete);
    EXPECT_GE(took, 4.0);

    ASSERT_EQ(desktop.run({"unhang", fixturePid}).status, 0);
    // After unhang, a read with a 0.25-second timeout succeeds, though half a second of slowness
    // was set before the hang.
    std::tie(error, took) = read(0.25);
    EXPECT_EQ(error, AccessError::success);

    // A negative or missing delay is a usage error (2); an unknown pid fails while running (1).
    EXPECT_EQ(desktop.run({"slow", fixturePid, "-1"}).status, 2);
    EXPECT_EQ(desktop.run({"slow", fixturePid}).status, 2);
    EXPECT_EQ(desktop.run({"hang", "99999"}).status, 1);
    EXPECT_EQ(desktop.run({"slow", "99999", "1"}).status, 1);
}

TEST_F(ServerProcessTest, CommandLineMistakesAreToldWithTheirStatus) {
    // Status 2 marks a usage error, 1 a well-formed command that fails while running, such as an
    // unknown pid or no server, and 0 success, as for help.
    EXPECT_EQ(desktop.run({}).status, 2);
    EXPECT_EQ(desktop.run({"frobnicate"}).status, 2);
    EXPECT_EQ(desktop.run({"key", "alt+nothing"}).status, 2);
    EXPECT_EQ(desktop.run({"key"}).status, 2);
    EXPECT_EQ(desktop.run({"click", "1"}).status, 2);
    EXPECT_EQ(desktop.run({"click", "1", "x"}).status, 2);
    EXPECT_EQ(desktop.run({"trust", "maybe"}).status, 2);
    EXPECT_EQ(desktop.run({"answer-alerts"}).status, 2);
    EXPECT_EQ(desktop.run({"alerts", "now"}).status, 2);
    EXPECT_EQ(desktop.run({"activate", "99999"}).status, 1);
    EXPECT_EQ(desktop.run({"hide", "99999"}).status, 1);
    EXPECT_EQ(desktop.run({"unhide"}).status, 2);
    // A 10x10 display is refused as a usage error before any server starts.
    EXPECT_EQ(desktop.run({"serve", "--display", "10x10"}).status, 2);
    EXPECT_EQ(desktop.run({"help"}).status, 0);
    // Nothing serves at the path the environment names.
    ChildProcess lost({KELVO_SIM_PROGRAM, "windows"},
                      {{"KELVO_SIM_SOCKET", desktop.socketPath() + ".missing"}});
    EXPECT_EQ(lost.waitForExit(), 1);
    // A second server on a path that is served is refused and leaves the first alone.
    ChildProcess second({KELVO_SIM_PROGRAM, "serve", "--socket", desktop.socketPath()});
    EXPECT_EQ(second.waitForExit(), 1);
    // The first server still answers after the refused second one.
    EXPECT_EQ(desktop.run({"windows"}).status, 0);
}

}  // namespace
}  // namespace sim::testing
