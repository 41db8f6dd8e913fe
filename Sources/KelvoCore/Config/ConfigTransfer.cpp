/*
 * Turns a configuration into the bytes of a settings file and back, and turns every refusal into a
 * Failure that carries the sentence the user sees. Export encodes the whole configuration and
 * removes the record keys. Import parses the bytes, requires a JSON object naming at least one
 * setting key, decodes it, puts back the current machine's records, and then checks the rule
 * lists. The records always come from the current configuration, so neither import nor defaults
 * carries them from elsewhere.
 */
#include "KelvoCore/Config/ConfigTransfer.h"

#include <algorithm>
#include <utility>

#include "Base/JSON/JSONWriter.h"
#include "KelvoCore/Config/NothingChanged.h"
#include "KelvoCore/Launcher/LauncherRecents.h"

namespace kelvo {

ConfigTransfer::Failure::Failure(Kind kind, std::string reason)
    : std::runtime_error(messageFor(kind, reason)), kind_(kind), reason_(std::move(reason)) {}

// Only the unreadable and too-many-rules sentences embed the reason; the other two kinds ignore
// it.
std::string ConfigTransfer::Failure::messageFor(Kind kind, const std::string& reason) {
    switch (kind) {
        case Kind::unreadable:
            return NothingChanged::after("That file could not be read: " + reason);
        case Kind::notASettingsFile:
            return "That file is not a Kelvo settings file.";
        case Kind::noSettingsInside:
            return "That file has no Kelvo settings in it, so nothing was changed.";
        case Kind::tooManyRules:
            return NothingChanged::after("That file names " + reason + ", more than the " +
                                         std::to_string(largestRuleList) + " a rule list can hold");
    }
    // Reached only for a value outside the four declared kinds.
    return "";
}

const std::set<std::string>& ConfigTransfer::settingKeys() {
    static const std::set<std::string> keys = {
        "desktopCount",
        "gaps",
        "floatBundleIDs",
        "ignoreBundleIDs",
        "stashDesktop",
        "defaultLayoutMode",
        "layoutModes",
        "clickToFloat",
        "showSwitchHUD",
        "primaryModifier",
        "shortcuts",
        "terminalBundleID",
        "showFocusBorder",
        "focusFollowsCursor",
        "focusFollowsCursorDelay",
        "focusBorderColor",
        "focusBorderOpacity",
        "focusBorderCornerRadius",
        "hideFocusBorderOnForeignFront",
        "followActivationToDesktop",
        "showLauncher",
        "showFocusedAppName",
        "launcherVimMode",
        "guideSeen",
    };
    return keys;
}

const std::set<std::string>& ConfigTransfer::recordKeys() {
    static const std::set<std::string> keys = {"systemTweaks", "launcherRecents"};
    return keys;
}

std::string ConfigTransfer::exportSettings(const Config& config) {
    JSONValue object = encodeJSON(config);
    for (const std::string& key : recordKeys())
        object.erase(key);
    return JSONWriter::write(object, JSONWriter::prettyPrinted());
}

// Both machine records come from the current configuration, whatever the imported file decoded for
// them; the recents pass through LauncherRecents::cleaned first.
Config ConfigTransfer::keepingRecords(Config config, const Config& current) {
    config.systemTweaks = current.systemTweaks;
    config.launcherRecents = LauncherRecents::cleaned(current.launcherRecents);
    return config;
}

Config ConfigTransfer::importSettings(std::string_view bytes, const Config& current) {
    JSONValue document;
    // Any parse failure, such as empty bytes, becomes notASettingsFile rather than an unreadable
    // with a reason.
    try {
        document = JSONNode::parse(bytes);
    } catch (const DecodingError&) {
        throw Failure::notASettingsFile();
    }
    if (!document.is_object()) throw Failure::notASettingsFile();
    // One known setting key is enough for the file to count; the remaining keys are left to the
    // decoder.
    const std::vector<std::string> keys = JSONNode(document).keys();
    if (std::none_of(keys.begin(), keys.end(),
                     [](const std::string& key) { return settingKeys().count(key) > 0; })) {
        throw Failure::noSettingsInside();
    }
    Config imported;
    try {
        // Catching every std::exception, not only DecodingError, is what keeps Failure the only
        // thing import throws.
        imported = keepingRecords(JSONNode(document).decode<Config>(), current);
    } catch (const std::exception& error) {
        throw Failure::unreadable(reason(error));
    }
    // Runs after decoding, so the limit applies to the lists the configuration actually holds; the
    // example given below is traced with 201 ids.
    checkRuleLists(imported);
    return imported;
}

void ConfigTransfer::checkRuleLists(const Config& config) {
    const std::pair<const TextSet*, const char*> lists[] = {
        {&config.floatBundleIDs, " floating applications"},
        {&config.ignoreBundleIDs, " ignored applications"}};
    // The floating list is checked first, so when both lists are too long only the floating one is
    // reported, as in "201 floating applications".
    for (const auto& [list, what] : lists) {
        if (list->size() > largestRuleList) {
            throw Failure::tooManyRules(std::to_string(list->size()) + what);
        }
    }
}

Config ConfigTransfer::defaults(const Config& keeping) {
    return keepingRecords(Config::defaults(), keeping);
}

std::string ConfigTransfer::decodingReason(const DecodingError& error) {
    switch (error.kind()) {
        case DecodingError::Kind::typeMismatch:
        case DecodingError::Kind::valueNotFound:
            return error.pathText() + " is the wrong kind of value";
        case DecodingError::Kind::keyNotFound:
            return error.missingKey() + " is missing";
        case DecodingError::Kind::dataCorrupted:
            // An empty coding path means the error concerns the document as a whole rather than a
            // key inside it.
            if (error.codingPath().empty()) return "it is not valid JSON";
            return error.pathText() + " is not valid";
    }
    return "it is not in the expected format";
}

std::string ConfigTransfer::reason(const std::exception& error) {
    if (const auto* decoding = dynamic_cast<const DecodingError*>(&error)) {
        return decodingReason(*decoding);
    }
    // Errors other than DecodingError give their own what() text unchanged as the reason.
    return error.what();
}

}  // namespace kelvo
