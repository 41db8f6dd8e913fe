#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KelvoApp/Interfaces/AppPlatform.h"

namespace kelvo {

/// Keeps the application out of the Dock and the application switcher while none of its own
/// windows is open, and makes it a regular application with a main menu while one is. The
/// application in front when the first of those windows opened gets the keyboard back when
/// the last one closes, unless the person brought another one forward meanwhile.
class AppPresence {
  public:
    explicit AppPresence(AppPlatform& platform) : platform_(platform) {}

    /// Called before one of the windows takes the front: the first one notes the application
    /// in front, to give it back the front when the last one closes.
    void windowOpening();
    void windowOpened() { openWindowsChanged(1); }
    void windowClosed();
    void openWindowsChanged(int change);
    void installMenu();
    int openWindows() const { return openWindows_; }

    /// The application menu and the Edit menu.
    static std::vector<MenuItem> mainMenu();

    /// Announces an activation that Kelvo itself brings about, so that it is not taken as the
    /// person's.
    std::function<void(const std::string& bundleID)> expectActivation;

  private:
    /// The application in front now, other than this one; none when this one is in front or
    /// nothing is.
    std::optional<RunningApplication> frontApplication() const;
    /// The last window closed: the application that was in front before the first opened comes
    /// forward again, while this one still holds the front.
    void giveTheFrontBack();

    AppPlatform& platform_;
    int openWindows_ = 0;
    std::optional<RunningApplication> frontBefore_;
};

}  // namespace kelvo
