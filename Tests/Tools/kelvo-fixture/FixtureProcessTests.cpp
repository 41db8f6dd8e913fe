/*
 * Drives kelvo-fixture end to end. Each test starts a simulated desktop process on a 1440 by 900
 * display, a fixture process joined to it, and a Manager that reads and writes windows through the
 * desktop's accessibility connection. Requests go over the fixture's standard input. The tests
 * then check the outcome twice: in the fixture's own reply or report, and in what the Manager or
 * the desktop lists. A window number, frame or state must therefore agree on both sides, and
 * changes the fixture makes later are awaited with eventually.
 */
#include <gtest/gtest.h>

#include "Support/Simulator/Manager.h"
#include "Support/Tools/FixtureProcess.h"

namespace sim::testing {
namespace {

using kelvo::FixtureQuirk;
using kelvo::FixtureReply;
using kelvo::FixtureRequest;

class FixtureProcessTest : public ::testing::Test {
  protected:
    // Declared first, because the fixture and the manager below are both built from it, and
    // members are constructed in declaration order.
    DesktopProcess desktop{KELVO_SIM_PROGRAM, {"--display", "1440x900"}};
    FixtureProcess fixture{desktop};
    Manager manager{desktop};

    /// Writes a frame attribute the way a window manager does; the Accessibility error.
    AccessError write(WindowNumber number, const std::string& attribute, AttributeValue value) {
        // A window the Manager does not know yields invalidElement without touching the
        // connection.
        const auto window = manager.window(number);
        if (!window) return AccessError::invalidElement;
        return manager.connection->setAttribute(window->element, attribute, value, 0.25);
    }
    // An unknown window gives an empty rect, so a missing window fails a frame comparison instead
    // of dereferencing nothing.
    CGRect frameOf(WindowNumber number) {
        const auto window = manager.window(number);
        return window ? window->frame : CGRect();
    }
};

TEST_F(FixtureProcessTest, TheProtocolAnswersEveryLineButEmptyOnes) {
    const auto ping = fixture.request(FixtureRequest::ping());
    EXPECT_TRUE(ping.ok);
    EXPECT_EQ(ping.pid, fixture.process().pid());
    // No reply may come for an empty line. Had one come, the next request would read it in place
    // of the ping's answer, and the comparison below would fail.
    fixture.process().writeLine("");
    EXPECT_EQ(fixture.request(FixtureRequest::ping()), ping);
    // Both a cut-off object and a line of spaces are refused, and the line is echoed back after
    // the problem.
    EXPECT_EQ(fixture.send("{\"op\":"),
              FixtureReply::failure("unreadable request: not one JSON object: {\"op\":"));
    EXPECT_EQ(fixture.send("   "),
              FixtureReply::failure("unreadable request: not one JSON object:    "));
    // Quirk names are case-sensitive: "ClampsSize" is refused, and the message lists every
    // accepted quirk before echoing the line.
    EXPECT_EQ(fixture.send(R"({"op":"open","quirk":"ClampsSize"})"),
              FixtureReply::failure(
                  R"(unreadable request: the field "quirk" holds "ClampsSize", which is no quirk )"
                  R"((the quirks are plain, refusesPosition, clampsSize, nonResizable, )"
                  R"(selfMinimizes, selfHides, fixedAspect, absentFromAXWindows): )"
                  R"({"op":"open","quirk":"ClampsSize"})"));
    EXPECT_EQ(fixture.request(about("PING")),
              FixtureReply::failure("unknown op PING (kelvo-fixture --help lists the operations)"));
    EXPECT_EQ(fixture.request(about("close", 4242)), FixtureReply::failure("no such window 4242"));
    EXPECT_EQ(fixture.request(about("move")), FixtureReply::failure("move needs a window"));
    // A zero width fails first. After the width is made valid, a negative after is checked on its
    // own.
    auto bad = fixture.open(FixtureQuirk::plain, CGRect(0, 0, 0, 100));
    EXPECT_EQ(fixture.request(bad), FixtureReply::failure("width and height must be positive"));
    bad.width = 100;
    bad.after = -1;
    EXPECT_EQ(fixture.request(bad), FixtureReply::failure("after must be >= 0"));
    // A fresh fixture lists no windows and is neither active nor hidden.
    const auto list = fixture.request(FixtureRequest::list());
    EXPECT_TRUE(list.ok);
    EXPECT_EQ(list.windows, std::vector<kelvo::FixtureWindowReport>{});
    EXPECT_EQ(list.appActive, false);
    EXPECT_EQ(list.appHidden, false);
}

// ⌃⌘F in the application: its window takes the whole display, and comes back where it was.
TEST_F(FixtureProcessTest, TheApplicationTakesItsWindowIntoFullScreenAndOutOfIt) {
    const WindowNumber window = fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 400, 300));
    EXPECT_TRUE(fixture.fullScreen(window, true).ok);
    EXPECT_TRUE(manager.window(window)->fullScreen);
    // In full screen the window covers the whole 1440 by 900 display from its origin.
    EXPECT_EQ(frameOf(window), CGRect(0, 0, 1440, 900));
    EXPECT_TRUE(fixture.fullScreen(window, false).ok);
    EXPECT_FALSE(manager.window(window)->fullScreen);
    // Leaving full screen restores the frame the window had before, 100, 100, 400 by 300.
    EXPECT_EQ(frameOf(window), CGRect(100, 100, 400, 300));
    // Sent through about, the request has no on field, and the fixture refuses it.
    EXPECT_EQ(fixture.request(about("fullScreen", window)),
              FixtureReply::failure("fullScreen needs on: true or false"));
    EXPECT_EQ(fixture.fullScreen(4242, true), FixtureReply::failure("no such window 4242"));
}

TEST_F(FixtureProcessTest, AHugeLineIsRefusedAndTheNextOneAnswered) {
    // 3 << 20 is 3,145,728 bytes of '{'. The ping answered afterwards shows that the fixture
    // dropped the rest of that line and is back in step.
    EXPECT_EQ(fixture.send(std::string(3 << 20, '{')), FixtureReply::failure("line too long"));
    EXPECT_TRUE(fixture.request(FixtureRequest::ping()).ok);
    // A last request without its line feed is still answered before the input ends.
    fixture.process().write(R"({"op":"ping"})");
    // Closing input ends the stream. The unterminated ping is still answered, and then the process
    // exits with 0.
    fixture.process().closeInput();
    const auto last = fixture.process().readLine();
    ASSERT_TRUE(last);
    EXPECT_EQ(kelvo::WireLine::decode<FixtureReply>(*last)->pid, fixture.process().pid());
    EXPECT_EQ(fixture.process().waitForExit(), 0);
}

TEST_F(FixtureProcessTest, AWindowNumberIsTheSameEverywhereAndALateWindowIsNamedAtOnce) {
    auto request = fixture.open(FixtureQuirk::plain, CGRect(10, 40, 300, 200));
    // after delays the window's creation by 0.3 s, yet the reply already carries its number.
    request.after = 0.3;
    const auto reply = fixture.request(request);
    ASSERT_TRUE(reply.window);
    const WindowNumber late = *reply.window;
    // The fixture is asked first, then the desktop: while the desktop does not list the window,
    // it was not there for the fixture's list either. Where the 0.3 s have already passed by
    // then (a busy machine), the list may rightly hold it.
    const auto early = fixture.request(FixtureRequest::list());
    EXPECT_TRUE(manager.window(late) || early.windows->empty());
    // Polls until the late window appears on the desktop.
    ASSERT_TRUE(eventually([&] { return manager.window(late).has_value(); }));
    const auto report = fixture.report(late);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->frame, kelvo::WireRect(10, 40, 300, 200));
    EXPECT_EQ(report->title, "plain");
    const auto now = fixture.openWindow(FixtureQuirk::plain, CGRect(0, 30, 100, 100));
    EXPECT_NE(now, late);
    // Two windows are open, and the desktop's first row is expected to be the one opened last.
    const auto listed = desktop.lines({"windows"});
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_NE(listed[0].find("\"number\":" + std::to_string(now)), std::string::npos);
}

TEST_F(FixtureProcessTest, ThePlainWindowTakesEveryWrite) {
    const auto number = fixture.openWindow(FixtureQuirk::plain, CGRect(100, 100, 800, 600));
    EXPECT_EQ(write(number, "AXPosition", CGPoint{0, 25}), AccessError::success);
    EXPECT_EQ(write(number, "AXSize", CGSize{720, 875}), AccessError::success);
    EXPECT_EQ(frameOf(number), CGRect(0, 25, 720, 875));
    // The fixture's own report shows the same frame that the accessibility writes produced.
    EXPECT_EQ(fixture.report(number)->frame, kelvo::WireRect(0, 25, 720, 875));
}

TEST_F(FixtureProcessTest, RefusesPositionSaysSuccessAndStaysPut) {
    const auto number =
        fixture.openWindow(FixtureQuirk::refusesPosition, CGRect(100, 100, 800, 600));
    // Both writes report success. The position stays at 100, 100, while the size takes 500 by 400.
    EXPECT_EQ(write(number, "AXPosition", CGPoint{0, 25}), AccessError::success);
    EXPECT_EQ(write(number, "AXSize", CGSize{500, 400}), AccessError::success);
    EXPECT_EQ(frameOf(number), CGRect(100, 100, 500, 400));
}

TEST_F(FixtureProcessTest, ClampsSizeKeepsItsMinimum) {
    // Opened at 200 by 100, the window is already grown to 480 by 360. 300 by 200 is below that
    // minimum and changes nothing, while 700 by 500 is taken.
    const auto number = fixture.openWindow(FixtureQuirk::clampsSize, CGRect(100, 100, 200, 100));
    EXPECT_EQ(frameOf(number).size, (CGSize{480, 360}));
    write(number, "AXSize", CGSize{300, 200});
    EXPECT_EQ(frameOf(number).size, (CGSize{480, 360}));
    write(number, "AXSize", CGSize{700, 500});
    EXPECT_EQ(frameOf(number).size, (CGSize{700, 500}));
}

TEST_F(FixtureProcessTest, NonResizableMovesButKeepsItsSize) {
    const auto number = fixture.openWindow(FixtureQuirk::nonResizable, CGRect(100, 100, 800, 600));
    const auto element = manager.window(number)->element;
    // AXSize answers without error but is not settable; AXPosition is settable.
    const auto settable = manager.connection->isAttributeSettable(element, "AXSize", 0.25);
    EXPECT_EQ(settable.error, AccessError::success);
    EXPECT_FALSE(settable.settable);
    EXPECT_TRUE(manager.connection->isAttributeSettable(element, "AXPosition", 0.25).settable);
    write(number, "AXSize", CGSize{400, 300});
    write(number, "AXPosition", CGPoint{20, 40});
    // The size write is ignored and the move is taken, giving 20, 40 with the size still 800 by
    // 600.
    EXPECT_EQ(frameOf(number), CGRect(20, 40, 800, 600));
}

TEST_F(FixtureProcessTest, SelfMinimizesOnceSomethingElsePlacesIt) {
    const auto number = fixture.openWindow(FixtureQuirk::selfMinimizes, CGRect(100, 100, 800, 600));
    // Its own moves do not count.
    FixtureRequest move = about("move", number);
    move.x = 150;
    // Only x is set, so the move changes x alone, and the fixture's own moves leave the window in
    // place.
    EXPECT_TRUE(fixture.request(move).ok);
    EXPECT_FALSE(fixture.report(number)->minimized);
    write(number, "AXPosition", CGPoint{0, 25});
    // Minimising follows the outside write after a delay, so it is polled for.
    EXPECT_TRUE(eventually([&] { return fixture.report(number)->minimized; }));
    const auto report = fixture.report(number);
    EXPECT_FALSE(report->visible);
    EXPECT_TRUE(manager.window(number)->minimized);
}

TEST_F(FixtureProcessTest, SelfHidesOnceSomethingElsePlacesIt) {
    const auto number = fixture.openWindow(FixtureQuirk::selfHides, CGRect(100, 100, 800, 600));
    EXPECT_FALSE(*fixture.request(FixtureRequest::list()).appHidden);
    // An outside size write makes the application hide. The window then reads not visible yet not
    // minimised, so hiding is kept apart from minimising.
    write(number, "AXSize", CGSize{640, 480});
    EXPECT_TRUE(eventually([&] { return *fixture.request(FixtureRequest::list()).appHidden; }));
    EXPECT_FALSE(fixture.report(number)->visible);
    EXPECT_FALSE(fixture.report(number)->minimized);
}

TEST_F(FixtureProcessTest, FixedAspectKeepsItsRatio) {
    const auto number = fixture.openWindow(FixtureQuirk::fixedAspect, CGRect(100, 100, 800, 600));
    write(number, "AXSize", CGSize{400, 400});
    // 800 by 600 is 4:3. Asked for 400 by 400, the width is kept and the height becomes 400 × 3 /
    // 4 = 300.
    EXPECT_EQ(frameOf(number).size, (CGSize{400, 300}));
}

TEST_F(FixtureProcessTest, AbsentFromAXWindowsIsListedByTheWindowServerOnly) {
    const auto listed = fixture.openWindow(FixtureQuirk::plain, CGRect(0, 30, 300, 300));
    const auto absent =
        fixture.openWindow(FixtureQuirk::absentFromAXWindows, CGRect(100, 100, 800, 600));
    const auto app = manager.connection->applicationElement(fixture.process().pid());
    const auto windows = manager.connection->copyAttribute(app, "AXWindows", 0.25);
    ASSERT_EQ(windows.error, AccessError::success);
    // std::get would throw on another kind of value, which is why the error is asserted first.
    const auto& elements = std::get<std::vector<ElementID>>(windows.value);
    ASSERT_EQ(elements.size(), 1u);
    // AXWindows holds only the plain window, while the window server's on-screen list below still
    // has the absent one.
    EXPECT_EQ(manager.connection->windowNumber(elements[0]).number, listed);
    const auto rows = manager.connection->windowList(windowListOnScreenOnly, 0);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&](const WindowListRow& row) { return row.number == absent; }));
    // The Manager still reaches the absent window by its number, and writes to it take effect.
    EXPECT_EQ(write(absent, "AXPosition", CGPoint{10, 40}), AccessError::success);
    EXPECT_EQ(frameOf(absent).origin, (CGPoint{10, 40}));
}

TEST_F(FixtureProcessTest, TheApplicationMovesMinimizesActivatesHidesAndClosesItsWindows) {
    const auto a = fixture.openWindow(FixtureQuirk::plain, CGRect(0, 30, 300, 300));
    const auto b = fixture.openWindow(FixtureQuirk::plain, CGRect(400, 30, 300, 300));
    FixtureRequest move = about("move", a);
    move.x = 50;
    // Only x and height are set: a goes from 0, 30, 300 by 300 to 50, 30, 300 by 200.
    move.height = 200;
    EXPECT_TRUE(fixture.request(move).ok);
    EXPECT_EQ(frameOf(a), CGRect(50, 30, 300, 200));

    EXPECT_TRUE(fixture.request(about("activate", a)).ok);
    auto list = fixture.request(FixtureRequest::list());
    EXPECT_TRUE(*list.appActive);
    ASSERT_EQ(list.windows->size(), 2u);
    // After activate, a is listed first, as both key and main; b is not key.
    EXPECT_TRUE((*list.windows)[0].key);
    EXPECT_TRUE((*list.windows)[0].main);
    EXPECT_FALSE((*list.windows)[1].key);

    EXPECT_TRUE(fixture.request(about("minimize", b)).ok);
    EXPECT_TRUE(manager.window(b)->minimized);
    EXPECT_TRUE(fixture.request(about("hide")).ok);
    EXPECT_TRUE(*fixture.request(FixtureRequest::list()).appHidden);
    EXPECT_TRUE(fixture.request(about("close", a)).ok);
    EXPECT_FALSE(manager.window(a));
    // Once closed, a's number is unknown to the fixture, so closing it again fails and names that
    // number.
    EXPECT_EQ(fixture.request(about("close", a)),
              FixtureReply::failure("no such window " + std::to_string(a)));
}

TEST_F(FixtureProcessTest, QuitAnswersThenEndsTheApplicationAndItsWindows) {
    fixture.openWindow(FixtureQuirk::plain, CGRect(0, 30, 300, 300));
    // Quit answers ok with every other field empty, then exits with 0. Its windows then leave the
    // desktop's list.
    EXPECT_EQ(fixture.request(FixtureRequest::quit()), FixtureReply(true, {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(fixture.process().waitForExit(), 0);
    EXPECT_TRUE(eventually([&] { return desktop.lines({"windows"}).empty(); }));

    // A second fixture on the same desktop: closing its input also ends it and removes its window.
    FixtureProcess second(desktop);
    second.openWindow(FixtureQuirk::plain, CGRect(0, 30, 300, 300));
    second.process().closeInput();
    EXPECT_EQ(second.process().waitForExit(), 0);
    EXPECT_TRUE(eventually([&] { return desktop.lines({"windows"}).empty(); }));
}

TEST_F(FixtureProcessTest, TerminatedFromOutsideTheApplicationQuits) {
    fixture.request(FixtureRequest::ping());
    // Termination asked for by the Manager ends the fixture with status 0, just as a quit does.
    EXPECT_TRUE(manager.connection->terminateApplication(fixture.process().pid()));
    EXPECT_EQ(fixture.process().waitForExit(), 0);
}

}  // namespace
}  // namespace sim::testing
