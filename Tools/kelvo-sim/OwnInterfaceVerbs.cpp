/*
 * Maps the verbs of the system's own interface to deferred actions on a desktop client: panels,
 * colours, opened URLs, login items, reduce-motion and preferences. ownInterfaceAction checks each
 * verb's arguments up front and throws UsageError on a bad one. It returns an empty function when
 * the verb is none of these, leaving the verb to the caller. Listing verbs print one line per
 * record on out_, with records as JSON through printLine. preferenceAction reads, writes or
 * removes a single preference.
 */
#include <optional>
#include <ostream>

#include "Base/JSON/JSONDecoder.h"
#include "PrintedLine.h"
#include "SimCommandLine.h"
#include "Simulator/Desktop.h"
#include "Simulator/Server/DesktopMessages.h"

// The verbs of the system's own interface: file and colour panels answered as a person would,
// what was shown and opened, the desktop's accessibility settings and the user's preferences.

namespace kelvo_sim {

namespace {

template <class T>
void printRecords(const std::vector<T>& records, std::ostream& out) {
    // Prints one line per record, in the order the desktop returns them, and nothing when there
    // are none.
    for (const auto& record : records)
        printLine(out, kelvo::encodeJSON(record));
}

/// A preference value as the desktop's wire writes it, {"integer": 1} say, from the text.
sim::PreferenceData preferenceValue(const std::string& text) {
    try {
        // The text is parsed as JSON, then decoded into PreferenceData; a decoding failure becomes
        // a usage error quoting the text.
        return kelvo::JSONNode(kelvo::JSONNode::parse(text)).decode<sim::PreferenceData>();
    } catch (const kelvo::DecodingError&) {
        throw SimCommandLine::UsageError{"not a preference value: " + text};
    }
}

bool isPanelAnswer(const std::string& answer) {
    // Accepts the cancel marker or any text starting with '/'; whether the path exists is not
    // checked.
    return answer == sim::filePanelCancelled || answer.starts_with('/');
}

}  // namespace

std::string SimCommandLine::ownInterfaceUsage() {
    return "       kelvo-sim answer-panels PATH|cancel...   answers to the next file panels\n"
           "       kelvo-sim panels                 the file panels shown, oldest first\n"
           "       kelvo-sim answer-colours HEX...  colours picked in the next colour panels\n"
           "       kelvo-sim colours                the colour panels shown, oldest first\n"
           "       kelvo-sim opened                 the URLs opened or revealed, one a line\n"
           "       kelvo-sim setting reduce-motion yes|no\n"
           "       kelvo-sim preference DOMAIN KEY [VALUE|--remove]\n"
           "                                        reads the key (nothing when unset), or "
           "writes\n"
           "                                        VALUE: {\"integer\":1}, {\"real\":0.5}, "
           "{\"bool\":true}...\n"
           "       kelvo-sim login-item BUNDLEID allow|approval|refuse|missing\n"
           "                                        how the desktop answers its login-item "
           "requests\n"
           "       kelvo-sim login-items            each login item: identifier, status, policy\n";
}

std::function<void(sim::DesktopClient&)> SimCommandLine::ownInterfaceAction(
    const std::string& verb, const std::vector<std::string>& rest) {
    using Desktop = sim::DesktopClient;
    if (verb == "panels" || verb == "colours" || verb == "opened" || verb == "login-items") {
        // The listing verbs take no arguments; they are checked together before dispatch.
        if (!rest.empty()) throw UsageError{"wrong number of arguments for " + verb};
    }
    if (verb == "panels")
        return [this](Desktop& desktop) { printRecords(desktop.filePanels(), out_); };
    if (verb == "colours")
        return [this](Desktop& desktop) { printRecords(desktop.colorPanels(), out_); };
    if (verb == "opened") {
        return [this](Desktop& desktop) {
            for (const std::string& url : desktop.openedURLs())
                out_ << url << '\n';
        };
    }
    if (verb == "login-items") {
        return [this](Desktop& desktop) {
            for (const std::string& line : desktop.loginItems())
                out_ << line << '\n';
        };
    }
    if (verb == "login-item") {
        // The policy is only checked here; setLoginItemPolicy is handed the text as typed.
        if (rest.size() != 2 || !sim::loginItemPolicyFromString(rest[1]))
            throw UsageError{"usage: login-item BUNDLEID allow|approval|refuse|missing"};
        return [rest](Desktop& desktop) { desktop.setLoginItemPolicy(rest[0], rest[1]); };
    }
    if (verb == "answer-panels") {
        if (rest.empty()) throw UsageError{"answer-panels takes a path or cancel"};
        // Every answer is checked before the action is built, so one bad answer queues none of
        // them.
        for (const std::string& answer : rest) {
            if (!isPanelAnswer(answer))
                throw UsageError{"not an absolute path or cancel: " + answer};
        }
        return [rest](Desktop& desktop) { desktop.answerFilePanels(rest); };
    }
    if (verb == "answer-colours") {
        if (rest.empty()) throw UsageError{"answer-colours takes a colour such as #3A7BFF"};
        std::vector<std::string> colors;
        for (const std::string& text : rest) {
            // Colours are normalized here, and the desktop receives the normalized forms, not the
            // text as typed.
            const auto color = sim::Desktop::normalizedColor(text);
            if (!color) throw UsageError{"not a colour: " + text};
            colors.push_back(*color);
        }
        return [colors](Desktop& desktop) { desktop.answerColorPanels(colors); };
    }
    if (verb == "setting") {
        if (rest.size() != 2 || rest[0] != "reduce-motion" || (rest[1] != "yes" && rest[1] != "no"))
            throw UsageError{"usage: setting reduce-motion yes|no"};
        return [on = rest[1] == "yes"](Desktop& desktop) { desktop.setReduceMotion(on); };
    }
    if (verb == "preference") return preferenceAction(rest);
    // An empty function means the verb belongs to none of these cases.
    return {};
}

std::function<void(sim::DesktopClient&)> SimCommandLine::preferenceAction(
    const std::vector<std::string>& rest) {
    using Desktop = sim::DesktopClient;
    if (rest.size() != 2 && rest.size() != 3)
        throw UsageError{"usage: preference DOMAIN KEY [VALUE|--remove]"};
    if (rest.size() == 2) {
        // When the key is unset nothing is printed, so empty output means unset.
        return [this, domain = rest[0], key = rest[1]](Desktop& desktop) {
            if (const auto value = desktop.copyPreference(domain, key))
                printLine(out_, kelvo::encodeJSON(*value));
        };
    }
    std::optional<sim::PreferenceData> value;
    // `--remove` leaves the value empty, which writePreference receives as a removal. Each write
    // or removal is followed by synchronizing its domain.
    if (rest[2] != "--remove") value = preferenceValue(rest[2]);
    return [domain = rest[0], key = rest[1], value](Desktop& desktop) {
        desktop.writePreference(domain, key, value);
        desktop.synchronizePreferences(domain);
    };
}

}  // namespace kelvo_sim
