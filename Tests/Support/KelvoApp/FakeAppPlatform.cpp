/*
 * Implements the scripted platform's out-of-line calls. Queries answer from the public fields,
 * actions append a short text to `requests`, and several calls also echo a line to `recordFD`
 * through `note`. Opening, alerts and trust prompts follow the scripted `openFailures`,
 * `alertAnswers` and `promptGrants`.
 */
#include "Support/KelvoApp/FakeAppPlatform.h"

#include "Base/Foundation/FileSystem.h"

namespace kelvo {

ScreenDescription FakeAppPlatform::screen(double width, double height, std::uint32_t number,
                                          double x, double y) {
    // The visible frame keeps the origin and loses 25 points of height: `screen(1440, 900)` gives
    // a visible frame of 1440 by 875 at (0, 0).
    return ScreenDescription{CGRect(x, y, width, height), CGRect(x, y, width, height - 25), number};
}

void FakeAppPlatform::note(const std::string& call) const {
    // Silent while `recordFD` is negative, its default.
    if (recordFD >= 0) writeAll(recordFD, "[platform] " + call + "\n");
}

std::optional<ScreenDescription> FakeAppPlatform::menuBarScreen() const {
    note("menuBarScreen");
    // An index past the end of `screenList` is treated like having no menu-bar screen.
    if (!menuBarIndex || *menuBarIndex >= screenList.size()) return std::nullopt;
    return screenList[*menuBarIndex];
}

std::optional<std::filesystem::path> FakeAppPlatform::urlForApplication(
    const std::string& bundle) const {
    const auto found = installed.find(bundle);
    if (found == installed.end()) return std::nullopt;
    return found->second;
}

void FakeAppPlatform::openApplication(const std::filesystem::path& url, OpenFailure failed) {
    requests.push_back("open(" + url.string() + ")");
    const auto failure = openFailures.find(url);
    // The open is recorded even when it fails; a scripted failure calls `failed` at once, and only
    // if a callback was passed.
    if (failure != openFailures.end() && failed) failed(failure->second);
}

void FakeAppPlatform::activate(int which) {
    requests.push_back("activate(" + std::to_string(which) + ")");
}

void FakeAppPlatform::setActivationPolicy(ActivationPolicy policy) {
    note(policy == ActivationPolicy::regular ? "policy(regular)" : "policy(accessory)");
    requests.push_back(policy == ActivationPolicy::regular ? "policy(regular)"
                                                           : "policy(accessory)");
}

void FakeAppPlatform::setMainMenu(const std::vector<MenuItem>& menus) {
    mainMenu = true;
    menusSet.push_back(menus);
    requests.push_back("setMainMenu");
}

void FakeAppPlatform::activateIgnoringOtherApps() {
    requests.push_back("activateSelf");
}

bool FakeAppPlatform::isProcessTrusted(bool prompt) {
    note(prompt ? "isProcessTrusted(prompt)" : "isProcessTrusted");
    if (prompt) {
        requests.push_back("trustPrompt");
        // Trust changes only on a prompting check with `promptGrants` set; once granted it stays
        // true.
        if (promptGrants) trusted = true;
    }
    return trusted;
}

int FakeAppPlatform::runAlert(const AlertRequest& alert) {
    note("runAlert " + alert.message);
    alerts.push_back(alert);
    // Answers are used front first, one per alert; once they run out, each alert returns 1001.
    if (alertAnswers.empty()) return 1001;
    const int answer = alertAnswers.front();
    alertAnswers.erase(alertAnswers.begin());
    return answer;
}

}  // namespace kelvo
