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

}  // namespace
}  // namespace sim
