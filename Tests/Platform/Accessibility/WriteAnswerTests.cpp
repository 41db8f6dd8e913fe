/*
 * Tests what a window does when frame, minimize and full-screen attributes are written to it
 * through the Accessibility calls on the fixture's desktop. Each test fills in a WindowSpec whose
 * `answer` fields pick a behaviour: a landing delay, refusals, clamping, aspect keeping or staying
 * inside the visible frame. It then opens an 800×600 window at (100,100) through `windowWith`,
 * writes attributes and reads the frame back. Late writes land only when the fixture's manual
 * `clock` is advanced, so those tests step it and check the frame before and after.
 */
#include <gtest/gtest.h>

#include "Support/Platform/AccessibilityTestSupport.h"
#include "Support/Platform/DesktopFixture.h"

namespace kelvo {
namespace {

// How windows answer frame writes, as seen through the Accessibility stand-in.
class WriteAnswerTests : public DesktopFixture {
  protected:
    // Every expected frame below starts from this rectangle; the number is kept in `number` so a
    // test can also reach the window through `desktop` calls such as closeWindow or setFullScreen.
    AXUIElementRef windowWith(const sim::WindowSpec& spec) {
        number = open(app, CGRect(100, 100, 800, 600), spec);
        return windowElement(app, number);
    }

    // As a member initializer this runs after the DesktopFixture base has been built, so the
    // desktop already exists when the application is launched.
    sim::Pid app = launch("com.example.editor", true);
    sim::WindowNumber number = 0;
};

TEST_F(WriteAnswerTests, AnAcceptingWindowTakesTheFrameAtOnce) {
    const auto window = windowWith({});
    EXPECT_EQ(writePosition(window, CGPoint{0, 25}), kAXErrorSuccess);
    EXPECT_EQ(writeSize(window, CGSize{720, 875}), kAXErrorSuccess);
    EXPECT_EQ(frameOf(window), CGRect(0, 25, 720, 875));
}

TEST_F(WriteAnswerTests, AWriteThatLandsLateReadsTheOldFrameUntilItLands) {
    sim::WindowSpec spec;
    // The write is answered at once, but its effect is scheduled 0.3 seconds later on the manual
    // clock.
    spec.answer.landsAfter = 0.3;
    const auto window = windowWith(spec);
    EXPECT_EQ(writePosition(window, CGPoint{0, 25}), kAXErrorSuccess);
    EXPECT_EQ(frameOf(window)->origin, (CGPoint{100, 100}));
    // After 0.2 of the 0.3 seconds the origin still reads (100,100); the next 0.1 makes the write
    // land, leaving nothing scheduled.
    clock.advance(0.2);
    EXPECT_EQ(frameOf(window)->origin, (CGPoint{100, 100}));
    clock.advance(0.1);
    EXPECT_EQ(frameOf(window)->origin, (CGPoint{0, 25}));
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(WriteAnswerTests, LatePositionAndSizeWritesBothLandEachOnItsOwnAttribute) {
    sim::WindowSpec spec;
    spec.answer.landsAfter = 0.3;
    const auto window = windowWith(spec);
    writePosition(window, CGPoint{0, 25});
    writeSize(window, CGSize{720, 875});
    // A second position write while the first is pending: after 0.3 all three have landed, and the
    // size write is not lost between the two position writes.
    writePosition(window, CGPoint{0, 25});
    clock.advance(0.3);
    EXPECT_EQ(frameOf(window), CGRect(0, 25, 720, 875));
}

TEST_F(WriteAnswerTests, ALateWriteToAWindowClosedMeanwhileIsDropped) {
    sim::WindowSpec spec;
    spec.answer.landsAfter = 0.3;
    const auto window = windowWith(spec);
    writePosition(window, CGPoint{0, 25});
    // The window is closed and a new one is opened under the same number; the pending write
    // belonged to the closed window, so a full second later the new one still has its own origin
    // (5,30).
    desktop->closeWindow(number);
    spec.number = number;
    const auto reused = open(app, CGRect(5, 30, 200, 200), spec);
    clock.advance(1);
    EXPECT_EQ(desktop->window(reused)->frame.origin, (CGPoint{5, 30}));
}

TEST_F(WriteAnswerTests, ASizeWriteIsClampedToTheMinimumAndMaximum) {
    sim::WindowSpec spec;
    spec.minimumSize = CGSize{500, 400};
    // The zero maximum height puts no limit on height: the 850 below comes through unchanged while
    // the width is cut to 1000.
    spec.maximumSize = CGSize{1000, 0};
    const auto window = windowWith(spec);
    // 300×300 is raised in both directions, to the 500×400 minimum.
    EXPECT_EQ(writeSize(window, CGSize{300, 300}), kAXErrorSuccess);
    EXPECT_EQ(frameOf(window)->size, (CGSize{500, 400}));
    writeSize(window, CGSize{1400, 850});
    EXPECT_EQ(frameOf(window)->size, (CGSize{1000, 850}));
}

TEST_F(WriteAnswerTests, ARefusedPositionWriteMovesNothingButSizesStillLand) {
    sim::WindowSpec spec;
    spec.answer.refusesPosition = true;
    const auto window = windowWith(spec);
    // The refusal is silent: success comes back though the origin stays at (100,100).
    EXPECT_EQ(writePosition(window, CGPoint{0, 25}), kAXErrorSuccess);
    EXPECT_EQ(writeSize(window, CGSize{400, 300}), kAXErrorSuccess);
    EXPECT_EQ(frameOf(window), CGRect(100, 100, 400, 300));
}

TEST_F(WriteAnswerTests, ARefusalCanAnswerWithAnError) {
    sim::WindowSpec spec;
    spec.answer.refusesSize = true;
    // The Accessibility call returns the configured error instead of success, and the size stays
    // 800×600.
    spec.answer.refusalError = sim::AccessError::cannotComplete;
    const auto window = windowWith(spec);
    EXPECT_EQ(writeSize(window, CGSize{400, 300}), kAXErrorCannotComplete);
    EXPECT_EQ(frameOf(window)->size, (CGSize{800, 600}));
}

TEST_F(WriteAnswerTests, AWindowKeptInsideTheVisibleFrameIsPushedBack) {
    sim::WindowSpec spec;
    spec.answer.keepsInsideVisibleFrame = true;
    const auto window = windowWith(spec);
    // Parking in the bottom-right corner: the window comes back inside.
    writePosition(window, CGPoint{1439, 899});
    // Pushed back until its right and bottom edges meet the display's: 1440 − 800 = 640 and 900 −
    // 600 = 300.
    EXPECT_EQ(frameOf(window), CGRect(640, 300, 800, 600));
    writePosition(window, CGPoint{0, 0});
    // An origin on the menu bar is pushed down below it.
    EXPECT_EQ(frameOf(window)->origin, (CGPoint{0, sim::Desktop::menuBarHeight}));
}

TEST_F(WriteAnswerTests, AWindowThatKeepsItsAspectFollowsTheWidth) {
    sim::WindowSpec spec;
    spec.answer.keepsAspectRatio = true;
    const auto window = windowWith(spec);
    // 800×600 is 4:3, so a width of 400 gives a height of 300 and the asked 100 is ignored.
    writeSize(window, CGSize{400, 100});
    EXPECT_EQ(frameOf(window)->size, (CGSize{400, 300}));
}

TEST_F(WriteAnswerTests, AFullScreenWindowDoesNotMinimize) {
    const auto window = windowWith({});
    // Full screen makes the frame the whole main display, and the minimize write that follows is
    // ignored.
    desktop->setFullScreen(number, true);
    AXUIElementSetAttributeValue(window, kAXMinimizedAttribute, kCFBooleanTrue);
    EXPECT_FALSE(desktop->window(number)->minimized);
    EXPECT_EQ(frameOf(window), mainDisplay);
}

TEST_F(WriteAnswerTests, AFullScreenWindowDoesNotMove) {
    const auto window = windowWith({});
    desktop->setFullScreen(number, true);
    EXPECT_EQ(frameOf(window), mainDisplay);
    writePosition(window, CGPoint{10, 40});
    EXPECT_EQ(frameOf(window), mainDisplay);
    CFTypeRef value;
    ASSERT_EQ(AXUIElementCopyAttributeValue(window, kAXFullScreenAttribute, &value),
              kAXErrorSuccess);
    EXPECT_TRUE(CFBooleanGetValue(CFCast<CFBoolean>(value)));
    // Leaving full screen through the attribute brings back the frame the window had before it
    // entered.
    EXPECT_EQ(AXUIElementSetAttributeValue(window, kAXFullScreenAttribute, kCFBooleanFalse),
              kAXErrorSuccess);
    EXPECT_EQ(frameOf(window), CGRect(100, 100, 800, 600));
}

TEST_F(WriteAnswerTests, MinimizingThroughAccessibilityTakesTheWindowOffScreen) {
    const auto window = windowWith({});
    EXPECT_EQ(AXUIElementSetAttributeValue(window, kAXMinimizedAttribute, kCFBooleanTrue),
              kAXErrorSuccess);
    EXPECT_TRUE(desktop->window(number)->minimized);
    EXPECT_FALSE(desktop->window(number)->onScreen);
    // It was the application's only window, so the on-screen list is left empty.
    EXPECT_TRUE(desktop->windowList(sim::windowListOnScreenOnly, 0).empty());
    EXPECT_EQ(windowElement(app, number) != nullptr, true);  // still in "AXWindows"
}

TEST_F(WriteAnswerTests, AWriteOfTheWrongKindIsAnIllegalArgument) {
    const auto window = windowWith({});
    EXPECT_EQ(AXUIElementSetAttributeValue(window, kAXPositionAttribute, kCFBooleanTrue),
              kAXErrorIllegalArgument);
    // A null value is refused the same way as a value of the wrong type.
    EXPECT_EQ(AXUIElementSetAttributeValue(window, kAXPositionAttribute, nullptr),
              kAXErrorIllegalArgument);
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST_F(WriteAnswerTests, AnApplicationActsOnItsOwnTime) {
    const auto window = windowWith({});
    // The scheduled action runs only once the clock reaches 0.5 seconds: 0.4 is not enough, and
    // the next 0.1 is.
    desktop->later(0.5, [n = number](sim::Desktop& d) { d.setMinimized(n, true); });
    clock.advance(0.4);
    EXPECT_FALSE(desktop->window(number)->minimized);
    clock.advance(0.1);
    EXPECT_TRUE(desktop->window(number)->minimized);
    (void)window;
}

}  // namespace
}  // namespace kelvo
