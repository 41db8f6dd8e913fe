/*
 * Tests how the coordinator decides focus and how its own windows behave, using a fixture started
 * with two windows from different applications. After a focus claim, a check is scheduled on the
 * fake clock. If the claimed window's application is still not in front 1.2 seconds later, a
 * "FOCUS DID NOT LAND" decision is logged, and a later claim cancels the earlier check. Activation
 * and focus events are fed in directly to check each decision line: following an application to
 * its desktop, standing the border down for a foreign front application, and ignoring focus
 * changes behind the front one. The settings window and guide belong to desktop 1, and presence
 * requests follow whether any of them are open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KelvoApp/Input/AppPresence.h"
#include "KelvoApp/Input/FocusBorder.h"
#include "Support/KelvoApp/CoordinatorFixture.h"
#include "Support/KelvoApp/DecisionLog.h"

namespace kelvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class FocusTest : public CoordinatorFixture {
  protected:
    void SetUp() override { startWithTwoWindows(); }
};

TEST_F(FocusTest, AClaimThatDoesNotLandIsReportedAfterOnePointTwoSeconds) {
    platform.front = "com.example.app";
    coordinator->focus.claimFocus(WindowID(2), true);
    // At 1.19 seconds the check has not run. At 1.21 it has, and it names both bundles. The window
    // still holds focus in the bridge, so only the report shows that the keyboard did not follow.
    settle(1.19);
    EXPECT_THAT(decisions(), IsEmpty());
    settle(0.02);
    EXPECT_THAT(decisions(), ElementsAre("  FOCUS DID NOT LAND: asked for com.example.other, but "
                                         "com.example.app still has the keyboard. The border is "
                                         "pointing at a window that cannot be typed into."));
    EXPECT_EQ(bridge->fake.focusedWindow(), WindowID(2));
}

TEST_F(FocusTest, NothingInFrontIsNamedNothing) {
    // With no front application the report names "nothing" as holding the keyboard.
    platform.front.reset();
    coordinator->focus.claimFocus(WindowID(2), true);
    settle(1.3);
    EXPECT_THAT(decisions(), ElementsAre("  FOCUS DID NOT LAND: asked for com.example.other, but "
                                         "nothing still has the keyboard. The border is pointing "
                                         "at a window that cannot be typed into."));
}

TEST_F(FocusTest, ALaterClaimSilencesTheFirstVerification) {
    platform.front = "com.example.zzz";
    coordinator->focus.claimFocus(WindowID(2), true);
    // The first claim's check would fall due at 1.2 seconds, within the 1.3 in all. The second
    // claim cancels it, and only 0.8 seconds have passed since the second claim, so its own check
    // has not run yet.
    settle(0.5);
    coordinator->focus.claimFocus(WindowID(1), true);
    settle(0.8);
    EXPECT_THAT(decisions(), IsEmpty());
}

TEST_F(FocusTest, AClaimOfAnUnnamedWindowSchedulesNoVerification) {
    platform.front = "com.example.app";
    coordinator->windowNames.forget(WindowID(2));
    const std::size_t pending = clock.pendingCount();
    coordinator->focus.claimFocus(WindowID(2), true);
    // What is due now (the application updating its windows after the border moved) runs;
    // a verification would still wait.
    clock.runUntilIdle();
    EXPECT_LE(clock.pendingCount(), pending + 1);
    // Without a name, a failed claim could not be reported, so no report appears even after 2
    // seconds.
    settle(2);
    EXPECT_THAT(decisions(), IsEmpty());
}

/// The system's own bundle identifier is that of the first window's application.
class OwnApplicationFocusTest : public CoordinatorFixture {
  protected:
    void SetUp() override {
        // Setting the platform's own bundle identifier makes window 1 one of the coordinator's own
        // windows, which a claim does not verify.
        platform.bundleID = "com.example.app";
        startWithTwoWindows();
    }
};

TEST_F(OwnApplicationFocusTest, AClaimOfAnOwnWindowSchedulesNoVerification) {
    platform.front = "com.example.other";
    const std::size_t pending = clock.pendingCount();
    coordinator->focus.claimFocus(WindowID(1), true);
    clock.runUntilIdle();
    EXPECT_LE(clock.pendingCount(), pending + 1);
    settle(2);
    EXPECT_THAT(decisions(), IsEmpty());
}

TEST_F(FocusTest, AnExpectedActivationOfAnUnmanagedWindowChangesNothing) {
    // The store is told to expect this activation, so the event is only logged as expected. Window
    // 40 is not managed and focus is left as it was.
    coordinator->storeWiring.store().expectActivation("com.example.third");
    const auto before = coordinator->focus.focused();
    coordinator->focus.eventActivated(WindowID(40), std::string("com.example.third"));
    EXPECT_EQ(coordinator->focus.focused(), before);
    EXPECT_THAT(decisions(), ElementsAre("event activated win#40 ? com.example.third",
                                         "  expected - com.example.third is what Kelvo asked "
                                         "for; nothing to decide"));
}

TEST_F(FocusTest, AnActivationOfAnApplicationLivingOnAnotherDesktopIsFollowed) {
    coordinator->focus.acceptFocus(WindowID(2));
    // Window 2 is thrown to desktop 3 and desktop 1 is shown again, so its application lives only
    // on desktop 3, as the occupied set {1, 3} confirms.
    coordinator->commands.dispatch(Command::throwTo(3));
    settle();
    coordinator->commands.dispatch(Command::switchTo(1));
    settle();
    EXPECT_EQ(coordinator->ownWindows.desktopModel().occupied.get(), (std::set<int>{1, 3}));
    const int shown = coordinator->ownWindows.switchDisplay().generation();
    markLog();
    coordinator->focus.eventActivated(WindowID(2), std::string("com.example.other"));
    settle();
    EXPECT_EQ(coordinator->storeWiring.store().activeDesktop(), 3);
    EXPECT_EQ(coordinator->focus.focused(), WindowID(2));
    EXPECT_THAT(decisions(),
                Contains("  com.example.other lives on desktop 3 - following it there rather than "
                         "bringing win#2 com.example.other here"));
    // Following the activation shows the switch display exactly once more, labelled with the new
    // desktop.
    EXPECT_EQ(coordinator->ownWindows.switchDisplay().generation(), shown + 1);
    EXPECT_EQ(coordinator->ownWindows.switchDisplay().label->stringValue(), "3");
}

TEST_F(FocusTest, AForeignApplicationInFrontStandsTheBorderDownUntilFocusComesBack) {
    coordinator->configuration.store().update(
        [](Config& c) { c.hideFocusBorderOnForeignFront = true; });
    coordinator->focus.acceptFocus(WindowID(1));
    ASSERT_TRUE(coordinator->border.isShown());
    coordinator->focus.eventActivated(std::nullopt, std::string("com.example.foreign"));
    EXPECT_TRUE(coordinator->focus.frontIsForeign());
    EXPECT_FALSE(coordinator->border.isShown());
    EXPECT_THAT(decisions(),
                Contains("  com.example.foreign is in front and Kelvo manages nothing of it here "
                         "- the border and the menu bar name stand down until focus comes back"));
    markLog();
    // A second foreign application in front while already standing down logs no new stand-down
    // line. Only a focus event on a managed window brings the border back.
    coordinator->focus.eventActivated(std::nullopt, std::string("com.example.second"));
    EXPECT_THAT(decisions(), Not(Contains(::testing::HasSubstr("stand down"))));
    coordinator->focus.eventFocused(WindowID(1));
    EXPECT_FALSE(coordinator->focus.frontIsForeign());
    EXPECT_TRUE(coordinator->border.isShown());
}

TEST_F(FocusTest, AFocusChangeInsideAnApplicationBehindTheFrontOneLeavesTheKeyboardWhereItIs) {
    coordinator->focus.acceptFocus(WindowID(1));
    platform.front = "com.example.app";
    markLog();
    // The front application is window 1's, so window 2's focus change happens behind it and is not
    // taken.
    coordinator->focus.eventFocused(WindowID(2));
    EXPECT_EQ(coordinator->focus.focused(), WindowID(1));
    EXPECT_THAT(decisions(), Contains("  win#2 com.example.other was focused within its "
                                      "application, which is not in front - the keyboard stays "
                                      "where it is"));
    // In front, the same change is the person's.
    platform.front = "com.example.other";
    coordinator->focus.eventFocused(WindowID(2));
    EXPECT_EQ(coordinator->focus.focused(), WindowID(2));
}

TEST_F(FocusTest, AFocusKelvoAskedForIsNotTakenOnceThePersonSentTheWindowToTheDock) {
    coordinator->focus.claimFocus(WindowID(1), true);
    // The window is minimized after focus was claimed for it, so a late focus event for it must
    // not restore focus.
    coordinator->storeWiring.store().windowMinimized(WindowID(1));
    coordinator->focus.windowMinimized(WindowID(1));
    ASSERT_EQ(coordinator->focus.focused(), std::nullopt);
    coordinator->focus.eventFocused(WindowID(1));
    EXPECT_EQ(coordinator->focus.focused(), std::nullopt);
}

TEST_F(FocusTest, ReseedingWithNothingOnTheDesktopClearsTheFocus) {
    // Desktop 5 has no windows, so reseeding finds nothing, clearing focus and hiding the border.
    coordinator->commands.dispatch(Command::switchTo(5));
    settle();
    EXPECT_FALSE(coordinator->focus.focused().has_value());
    EXPECT_FALSE(coordinator->border.isShown());
}

TEST_F(FocusTest, TheSettingsWindowLeavesWithItsDesktopAndEndsARecording) {
    coordinator->ownWindows.showSettings();
    // A shortcut recording is in progress when the settings window's desktop is left, and leaving
    // it ends the recording.
    coordinator->ownWindows.settingsWindow().model.beginRecording(Shortcut::focusLeft);
    ASSERT_TRUE(coordinator->commands.recordingShortcut());
    markLog();
    coordinator->commands.dispatch(Command::switchTo(2));
    EXPECT_FALSE(coordinator->ownWindows.settingsWindow().window->isVisible());
    EXPECT_FALSE(coordinator->commands.recordingShortcut());
    EXPECT_THAT(decisions(), Contains("  the settings window belongs to desktop 1 - hiding it "
                                      "until you go back there"));
    coordinator->commands.dispatch(Command::switchTo(1));
    EXPECT_TRUE(coordinator->ownWindows.settingsWindow().window->isVisible());
    EXPECT_THAT(decisions(),
                Contains("  the settings window belongs to desktop 1 - showing it again"));
}

TEST_F(FocusTest, TheGuideLeavesWithItsDesktopToo) {
    coordinator->ownWindows.showGuide();
    markLog();
    coordinator->commands.dispatch(Command::switchTo(4));
    EXPECT_FALSE(coordinator->ownWindows.guideWindow().window->isVisible());
    EXPECT_THAT(decisions(),
                Contains("  the guide belongs to desktop 1 - hiding it until you go back there"));
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

class PresenceTest : public CoordinatorFixture {};

TEST_F(PresenceTest, TheOwnWindowsPutTheApplicationInTheDockWhileOneIsOpen) {
    ASSERT_TRUE(start());
    // Requests from start-up are cleared, so the list holds only what opening and closing the own
    // windows asks for.
    platform.requests.clear();
    coordinator->ownWindows.showSettings();
    coordinator->ownWindows.showGuide();
    coordinator->ownWindows.showSettings();
    coordinator->ownWindows.settingsWindow().close();
    // Only the first window opened changes the activation policy and activates the application.
    // Reopening settings or closing it while the guide is still open sends nothing. Closing the
    // guide, the last one, returns to accessory and leaves no open windows.
    EXPECT_THAT(platform.requests,
                ::testing::ElementsAre("policy(regular)", "setMainMenu", "activateSelf"));
    coordinator->ownWindows.guideWindow().close();
    EXPECT_EQ(platform.requests.back(), "policy(accessory)");
    EXPECT_EQ(coordinator->ownWindows.presence().openWindows(), 0);
}

}  // namespace
}  // namespace kelvo
