/*
 * Implements AppPlatform's queries and commands over the application framework, the window server
 * and the kernel: screens, running and frontmost applications, launching and activating, pointer
 * and button state, on-screen windows, the main menu, alerts and the Accessibility trust check.
 * The three observe methods register for notifications. The two token lists are the object's only
 * state.
 */
#pragma once

#include <vector>

#include "Base/Foundation/NSNotificationCenter.h"
#include "KelvoApp/Interfaces/AppPlatform.h"

namespace kelvo {

/// The coordinator's platform as the program has it: the application framework (the shared
/// application with its activation policy and main menu, alerts, screens, the workspace), the
/// window server, the Accessibility trust check and the kernel's boot time.
class FrameworkPlatform : public AppPlatform {
  public:
    // Notification names are given as plain strings, so observers are matched only on these exact
    // spellings.
    static constexpr const char* screenParametersNotification =
        "NSApplicationDidChangeScreenParametersNotification";
    static constexpr const char* willTerminateNotification =
        "NSApplicationWillTerminateNotification";

    FrameworkPlatform() = default;
    ~FrameworkPlatform() override;
    // Copying is deleted so the notification tokens stay with exactly one platform object.
    FrameworkPlatform(const FrameworkPlatform&) = delete;
    FrameworkPlatform& operator=(const FrameworkPlatform&) = delete;

    std::vector<ScreenDescription> screens() const override;
    std::optional<ScreenDescription> menuBarScreen() const override;
    std::optional<std::string> frontmostBundleID() const override;
    std::vector<RunningApplication> runningApplications() const override;
    std::optional<std::filesystem::path> urlForApplication(
        const std::string& bundleID) const override;
    void openApplication(const std::filesystem::path& url, OpenFailure failed) override;
    void activate(int pid) override;
    bool isLeftMouseButtonDown() const override;
    std::optional<CGPoint> pointerLocation() const override;
    std::vector<ScreenWindow> onScreenWindows() const override;
    void setActivationPolicy(ActivationPolicy policy) override;
    bool hasMainMenu() const override;
    void setMainMenu(const std::vector<MenuItem>& menus) override;
    void activateIgnoringOtherApps() override;
    bool isProcessTrusted(bool prompt) override;
    int runAlert(const AlertRequest& alert) override;
    int processIdentifier() const override;
    std::optional<std::string> mainBundleIdentifier() const override;
    double bootTime() const override;
    void observeApplicationHiding(ApplicationHandler hidden, ApplicationHandler unhidden) override;
    void observeScreenParameters(std::function<void()> changed) override;
    void observeWillTerminate(std::function<void()> terminating) override;

  private:
    // Tokens for the observer registrations, kept in two separate lists.
    std::vector<NSNotificationToken> workspaceTokens_;
    std::vector<NSNotificationToken> defaultTokens_;
};

}  // namespace kelvo
