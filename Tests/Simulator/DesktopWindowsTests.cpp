#include <gtest/gtest.h>

#include "Support/Platform/DesktopFixture.h"

namespace sim {
namespace {

using DesktopWindowsTest = kelvo::DesktopFixture;

TEST_F(DesktopWindowsTest, AFocusedWindowSentToTheDockHandsTheFocusToItsApplicationsNextWindow) {
    const Pid editor = launch("com.example.editor", true);
    const WindowNumber back = open(editor, CGRect(0, 30, 400, 300));
    const WindowNumber front = open(editor, CGRect(400, 30, 400, 300));
    ASSERT_EQ(desktop->focusedWindow(editor), front);
    desktop->setMinimized(front, true);
    EXPECT_EQ(desktop->focusedWindow(editor), back);
    // The last window leaves the application in front with no window focused.
    desktop->setMinimized(back, true);
    EXPECT_EQ(desktop->focusedWindow(editor), std::nullopt);
    EXPECT_EQ(desktop->frontmost(), editor);
}

/// A person's drag, in four moves of the pointer.
void drag(Desktop& desktop, CGPoint from, CGPoint to) {
    desktop.drag(from, to, 4);
}

TEST_F(DesktopWindowsTest, APressInTheTitleBarCarriesTheWindowAlongWithEveryMoveOfThePointer) {
    const Pid editor = launch("com.example.editor", true);
    const WindowNumber window = open(editor, CGRect(100, 100, 400, 300));
    std::vector<CGRect> seen;
    const ClientID watcher = desktop->attach([&](const DesktopEvent& event) {
        const auto* notification = std::get_if<ObserverNotification>(&event);
        if (notification && notification->name == "AXWindowMoved")
            seen.push_back(desktop->window(window)->frame);
    });
    const ObserverID observer = desktop->createObserver(watcher, editor).observer;
    desktop->addNotification(observer, desktop->applicationElement(editor), "AXWindowMoved");

    drag(*desktop, CGPoint{250, 110}, CGPoint{650, 410});

    EXPECT_EQ(desktop->window(window)->frame, CGRect(500, 400, 400, 300));
    ASSERT_EQ(seen.size(), 4u) << "one move for each of the pointer's";
    EXPECT_EQ(seen[0], CGRect(200, 175, 400, 300));
    // A press in its content carries nothing.
    drag(*desktop, CGPoint{700, 600}, CGPoint{300, 300});
    EXPECT_EQ(desktop->window(window)->frame, CGRect(500, 400, 400, 300));
    desktop->detach(watcher);
}

TEST_F(DesktopWindowsTest, APressOnAnEdgeOrACornerResizesTheWindowFromThereWithinItsSizes) {
    const Pid editor = launch("com.example.editor", true);
    sim::WindowSpec limited;
    limited.minimumSize = CGSize{300, 200};
    limited.maximumSize = CGSize{700, 500};
    const WindowNumber window = open(editor, CGRect(100, 100, 400, 300), limited);

    drag(*desktop, CGPoint{498, 250}, CGPoint{598, 250});  // the right edge
    EXPECT_EQ(desktop->window(window)->frame, CGRect(100, 100, 500, 300));
    drag(*desktop, CGPoint{101, 398}, CGPoint{-399, 698});  // the bottom left corner, far out
    EXPECT_EQ(desktop->window(window)->frame, CGRect(-100, 100, 700, 500)) << "its most";
    drag(*desktop, CGPoint{300, 101}, CGPoint{300, 551});  // the top edge, far down
    EXPECT_EQ(desktop->window(window)->frame, CGRect(-100, 400, 700, 200)) << "its least";

    // A window whose size cannot change is carried from its top edge instead.
    sim::WindowSpec fixed;
    fixed.sizeSettable = false;
    const WindowNumber still = open(editor, CGRect(800, 100, 400, 300), fixed);
    drag(*desktop, CGPoint{1000, 101}, CGPoint{1000, 151});
    EXPECT_EQ(desktop->window(still)->frame, CGRect(800, 150, 400, 300));
}

// The window server keeps every window at least its title bar whole (28 high, its three buttons
// and their margins 68 wide) and that title bar below the menu bar of its display: what asks
// for less comes back as the platform answers it, larger or lower. Below and right of a
// display a window may go, as far as a window manager parks it.
TEST_F(DesktopWindowsTest, AWindowKeepsItsTitleBarWholeAndBelowTheMenuBar) {
    const Pid editor = launch("com.example.editor", true);
    const WindowNumber window = open(editor, CGRect(100, 10, 30, 10));
    EXPECT_EQ(desktop->window(window)->frame, CGRect(100, 25, 68, 28)) << "opened so";

    const ElementID element = desktop->window(window)->element;
    const double timeout = Desktop::defaultMessagingTimeout;
    desktop->setAttribute(element, "AXSize", CGSize{524, 4}, timeout);
    EXPECT_EQ(desktop->window(window)->frame, CGRect(100, 25, 524, 28));
    desktop->setAttribute(element, "AXPosition", CGPoint{0, 21}, timeout);
    EXPECT_EQ(desktop->window(window)->frame, CGRect(0, 25, 524, 28));
    desktop->moveWindow(window, CGRect(200, -300, 8, 430));
    EXPECT_EQ(desktop->window(window)->frame, CGRect(200, 25, 68, 430)) << "nor by itself";

    // Carried up by its title bar, it stops at the menu bar; its edge stops at its least size.
    desktop->drag(CGPoint{234, 50}, CGPoint{234, 20}, 2);
    EXPECT_EQ(desktop->window(window)->frame, CGRect(200, 25, 68, 430));
    desktop->drag(CGPoint{201, 300}, CGPoint{401, 300}, 2);
    EXPECT_EQ(desktop->window(window)->frame, CGRect(200, 25, 68, 430));

    // Parked one point inside the display's bottom right corner, it stays there.
    desktop->setAttribute(element, "AXPosition", CGPoint{1439, 899}, timeout);
    EXPECT_EQ(desktop->window(window)->frame, CGRect(1439, 899, 68, 430));
}

}  // namespace
}  // namespace sim
