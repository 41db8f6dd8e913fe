/*
 * Builds the markdown reference of the configuration file from the code itself. The output has
 * three parts: a table of every key with its default and what it takes, a sentence naming the keys
 * whose left-out value differs from the default, and a table of the default shortcuts by section.
 * Defaults come from encoding Config::defaults(), and left-out values from decoding an empty
 * object, so the text follows the code. The hand-written descriptions in keys() are checked
 * against the keys encoding actually yields, and keysTable throws Mismatch when the two disagree.
 * markdown() joins the three parts in order.
 */
#include "ConfigurationReference.h"

#include <algorithm>

#include "Base/JSON/JSONWriter.h"
#include "KelvoCore/Bindings/KeyReference.h"
#include "KelvoCore/Config/Config.h"

namespace kelvo_reference {

using kelvo::Config;
using kelvo::JSONNode;
using kelvo::JSONValue;
using kelvo::JSONWriter;

namespace {

// Writes a limit in the JSON writer's own form, the form the file takes, rather than through
// std::to_string, which always shows six decimals for a double.
std::string number(double value) {
    return JSONWriter::write(JSONValue(value));
}

/// A value as the file holds it, compact and in a code span.
std::string written(const JSONValue& value) {
    return "`" + JSONWriter::write(value, JSONWriter::forPeople()) + "`";
}

/// The record as the file holds it, with the fields that may be left out present too.
JSONValue everyKey(Config config) {
    // Encoding leaves out optional fields that are empty, and the defaults leave these two empty.
    // Giving them any value makes each appear as a key, so the name check below sees them. The
    // values themselves are never read.
    if (!config.stashDesktop) config.stashDesktop = 1;
    if (!config.terminalBundleID) config.terminalBundleID = "";
    return kelvo::encodeJSON(config);
}

// Compares the names as ordered lists, not as sets. keys() must list them in the order the encoded
// record's items() yields them, so a reordering alone also throws. The message lists the names the
// code has, in that order.
void checkAgainstTheCode(const std::vector<ConfigurationReference::Key>& keys) {
    std::vector<std::string> described, coded;
    for (const auto& key : keys)
        described.emplace_back(key.name);
    const JSONValue record = everyKey(Config::defaults());
    for (const auto& [name, value] : record.items())
        coded.push_back(name);
    if (described != coded) {
        std::string text = "the configuration's keys are now:";
        for (const auto& name : coded)
            text += " " + name;
        throw ConfigurationReference::Mismatch(text + " (describe each in kelvo-reference)");
    }
}

}  // namespace

std::vector<ConfigurationReference::Key> ConfigurationReference::keys() {
    // The limits are read from Config, so the descriptions change with them.
    const std::string delay = std::to_string(Config::maxFocusFollowsCursorDelay);
    const std::string radius = number(Config::maxFocusBorderCornerRadius);
    const std::string gap = number(Config::maxGap);
    return {
        {"desktopCount",
         "how many numbered desktops there are: 1 to 9 (other numbers are taken as "
         "the nearest of those)"},
        {"gaps",
         "`{\"inner\": points, \"outer\": points}`: the space between two tiled windows, "
         "and between a window and the display's edge; each 0 to " +
             gap + " points (other numbers are taken as the nearest of those)"},
        {"floatBundleIDs",
         "bundle identifiers whose windows always float (System Settings and "
         "the Finder's save dialog always do)"},
        {"ignoreBundleIDs", "bundle identifiers whose windows Kelvo never manages"},
        {"stashDesktop", "the desktop that takes the windows that cannot be tiled; left out: none"},
        {"defaultLayoutMode",
         "`\"bsp\"` (each new window splits the focused one) or "
         "`\"masterStack\"` (one main window, the rest stacked beside it); "
         "any other value counts as left out"},
        {"layoutModes",
         "desktops laid out otherwise than the default, `{\"2\": \"masterStack\"}`; "
         "⌥⇧M writes here"},
        {"clickToFloat", "⌥⇧-click floats or tiles the window under the pointer"},
        {"showSwitchHUD", "switching desktops shows the desktop's number on the screen"},
        {"primaryModifier",
         "`\"option\"` or `\"control\"`: the modifier of every default "
         "shortcut (⌥ or ⌃); any other text counts as `\"option\"`"},
        {"shortcuts",
         "your own chords, by the names of the shortcuts below: `{\"zoom\": "
         "{\"keyCode\": 3, \"control\": true}}` binds ⌃F, `null` unbinds; a chord "
         "with ⌘ or without ⌥ and ⌃ is dropped"},
        {"terminalBundleID",
         "the terminal that ⌥↩ opens; left out: the first installed one Kelvo knows"},
        {"showFocusBorder", "a border around the focused window"},
        {"focusFollowsCursor", "the window under the pointer takes the focus"},
        {"focusFollowsCursorDelay",
         "milliseconds the pointer rests before the focus follows it: "
         "0 to " +
             delay},
        {"focusBorderColor", "`\"#RRGGBB\"`; a text that is no colour draws white"},
        {"focusBorderOpacity", "0 to 1"},
        {"focusBorderCornerRadius", "points, 0 to " + radius},
        {"hideFocusBorderOnForeignFront",
         "hide the border while an application Kelvo does not "
         "manage is in front"},
        {"followActivationToDesktop",
         "activating an application whose window is on another "
         "desktop shows that desktop"},
        {"showLauncher", "the launcher (⌥Space) finds applications by name"},
        {"showFocusedAppName", "the menu bar shows the focused application's name"},
        {"launcherVimMode", "the launcher opens with its keys in the list: J and K move, I types"},
        {"launcherRecents",
         "kept by Kelvo: the applications last chosen in the launcher, most "
         "recent first, at most 50"},
        {"systemTweaks",
         "kept by Kelvo: the macOS settings a system tweak changed, to put "
         "them back"},
        {"guideSeen", "the first-run guide has been shown"},
    };
}

// Checks the descriptions before writing anything, so a stale list throws instead of producing a
// partial table. Defaults are encoded without everyKey's placeholders, so a key the defaults leave
// empty is not found and shows "left out".
std::string ConfigurationReference::keysTable() {
    const auto described = keys();
    checkAgainstTheCode(described);
    const JSONValue defaults = kelvo::encodeJSON(Config::defaults());
    std::string text = "| key | default | what it takes |\n|---|---|---|\n";
    for (const auto& key : described) {
        const std::string name(key.name);
        const auto found = defaults.find(name);
        text += "| `" + name + "` | " + (found == defaults.end() ? "left out" : written(*found)) +
                " | " + key.values + " |\n";
    }
    return text;
}

// Decoding an empty object and encoding it again gives what each key becomes when the file leaves
// it out; that result is compared with the encoded defaults. Unlike keysTable, this does not check
// keys() against the code.
std::string ConfigurationReference::missingKeys() {
    const JSONValue defaults = kelvo::encodeJSON(Config::defaults());
    const JSONValue empty = kelvo::encodeJSON(JSONNode(JSONValue::object()).decode<Config>());
    std::vector<std::string> differing;
    for (const auto& key : keys()) {
        const std::string name(key.name);
        const auto byDefault = defaults.find(name);
        const auto whenMissing = empty.find(name);
        // The key counts as the same when it is absent from both, or present in both with equal
        // values; present in only one counts as differing.
        const bool same = (byDefault == defaults.end()) == (whenMissing == empty.end()) &&
                          (byDefault == defaults.end() || *byDefault == *whenMissing);
        if (same) continue;
        differing.push_back("`" + name + "` (then " +
                            (whenMissing == empty.end() ? "none" : written(*whenMissing)) + ")");
    }
    std::string text = "A key left out of the file, or `null`, takes its default";
    for (std::size_t i = 0; i < differing.size(); ++i) {
        // Joins the names as a list. With keys a and b differing, this gives ", except `a` (then
        // 1) and `b` (then none)". With one key there is no "and"; with none, the sentence ends
        // right after "default".
        text += (i == 0 ? ", except " : i + 1 == differing.size() ? " and " : ", ") + differing[i];
    }
    return text + ".\n";
}

std::string ConfigurationReference::shortcutsTable() {
    std::string text = "| | keys | what they do | name |\n|---|---|---|---|\n";
    for (const auto& section : kelvo::KeyReference::sections(Config::defaults())) {
        bool first = true;
        for (const auto& entry : section.entries) {
            // An entry without a shortcut has no name the `shortcuts` key could rebind, so it is
            // shown as "fixed".
            const std::string name =
                entry.shortcut ? "`" + kelvo::rawValue(*entry.shortcut) + "`" : "fixed";
            // The section title goes only on the section's first row; later rows leave that cell
            // empty.
            text += "| " + (first ? section.title : std::string()) + " | " + entry.keys() + " | " +
                    entry.what + " | " + name + " |\n";
            first = false;
        }
    }
    return text;
}

// keysTable runs first, so a Mismatch is thrown before any part is built.
std::string ConfigurationReference::markdown() {
    return keysTable() + "\n" + missingKeys() + "\nThe default shortcuts (with `\"option\"` as " +
           "the primary modifier; with `\"control\"` ⌃ takes the place of ⌥):\n\n" +
           shortcutsTable();
}

}  // namespace kelvo_reference
