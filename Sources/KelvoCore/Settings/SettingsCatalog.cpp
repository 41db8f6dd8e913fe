/*
 * Supplies the rows of the settings window: fixed rows indexed by SettingID, plus rows generated
 * from system tweaks and key reference entries. Ids and their names both come from SettingIDs.def,
 * so an id's numeric value indexes both the name table and the fixed rows. entries gathers fixed
 * rows in id order, hiding any that shows rejects, then tweak rows, then shortcut rows, and sorts
 * them stably by tab. Generated rows get ids made from a prefix and their source's id, plus search
 * keywords built from their data.
 */
#include "KelvoCore/Settings/SettingsCatalog.h"

#include <algorithm>
#include <cctype>

#include "Base/JSON/JSONCoding.h"
#include "KelvoCore/Tweaks/SystemTweakCatalog.h"

namespace kelvo {

namespace {

// Expanded from the same .def as the enum, so entry i names case i.
constexpr auto settingIDNames = std::to_array<const char*>({
#define SETTING_ID(name) #name,
#include "KelvoCore/Settings/SettingIDs.def"
});

/// Words every generated row of its kind is found by, before its own.
constexpr std::array<const char*, 3> tweakKeywords = {"macos", "defaults", "system"};
constexpr std::array<const char*, 4> shortcutKeywordsCommon = {"shortcut", "keybinding", "hotkey",
                                                               "keymap"};
constexpr const char* tweakCard = "System";

// Characters are converted through unsigned char, so bytes above 127 do not reach tolower as
// negative values.
std::string asciiLowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Tabs sort in the declaration order of SettingsTab.
std::size_t tabPosition(SettingsTab tab) {
    return static_cast<std::size_t>(tab);
}

}  // namespace

const std::array<SettingsCatalog::SettingID, SettingsCatalog::settingIDCount>&
SettingsCatalog::allSettingIDs() {
    return settingIDs;
}

std::string SettingsCatalog::rawValue(SettingID id) {
    return settingIDNames[static_cast<std::size_t>(id)];
}

std::optional<SettingsCatalog::SettingID> SettingsCatalog::settingIDFromRawValue(
    const std::string& raw) {
    return caseWithRawValue<SettingID>(allSettingIDs(), raw,
                                       [](SettingID id) { return rawValue(id); });
}

const std::vector<SettingEntry>& SettingsCatalog::fixedRows() {
    // Built once, on the first call; entry(SettingID) depends on this vector holding one row per
    // id in enum order.
    static const std::vector<SettingEntry> rows = makeFixedRows();
    return rows;
}

const SettingEntry& SettingsCatalog::entry(SettingID id) {
    return fixedRows()[static_cast<std::size_t>(id)];
}

SettingEntry SettingsCatalog::entry(const SystemTweak& tweak) {
    // The shared words come first, followed by the tweak's domain and key.
    std::vector<std::string> keywords(tweakKeywords.begin(), tweakKeywords.end());
    keywords.push_back(tweak.domain);
    keywords.push_back(tweak.key);
    return SettingEntry{.id = tweakPrefix + tweak.id,
                        .tab = SettingsTab::system,
                        .card = tweakCard,
                        .title = tweak.title,
                        .detail = tweak.detail,
                        .more = std::nullopt,
                        .caution = tweak.caution,
                        .keywords = std::move(keywords)};
}

SettingEntry SettingsCatalog::entry(const KeyReference::Entry& entry,
                                    const KeyReference::Section& section) {
    return SettingEntry{.id = shortcutPrefix + entry.id,
                        .tab = SettingsTab::shortcuts,
                        .card = section.title,
                        .title = shortcutTitle(entry),
                        .detail = entry.what,
                        .more = std::nullopt,
                        .caution = std::nullopt,
                        .keywords = shortcutKeywords(entry)};
}

std::string SettingsCatalog::shortcutTitle(const KeyReference::Entry& entry) {
    if (entry.shortcut) return title(*entry.shortcut);
    // Without a shortcut the title is the description up to its first period, so "Moves the
    // window. Then..." gives "Moves the window"; with no period, the whole text is used.
    return entry.what.substr(0, entry.what.find('.'));
}

std::vector<std::string> SettingsCatalog::shortcutKeywords(const KeyReference::Entry& entry) {
    std::vector<std::string> keywords(shortcutKeywordsCommon.begin(), shortcutKeywordsCommon.end());
    if (entry.shortcut) keywords.push_back(asciiLowercased(kelvo::rawValue(*entry.shortcut)));
    // Each chord's key caps are joined without separators, so caps {"opt","H"} become the keyword
    // "optH".
    for (const auto& chordCaps : entry.caps) {
        std::string joined;
        for (const std::string& cap : chordCaps)
            joined += cap;
        keywords.push_back(std::move(joined));
    }
    return keywords;
}

bool SettingsCatalog::shows(SettingID id, const Config& config) {
    // Only the hand-set desktops row depends on the configuration.
    return id != SettingID::handSetDesktops || !config.layoutModes.isEmpty();
}

std::vector<SettingEntry> SettingsCatalog::entries(const Config& config) {
    // The search offers only what it can open: a row its page does not show now would open the
    // page with nothing to highlight.
    std::vector<SettingEntry> rows;
    for (SettingID id : allSettingIDs())
        if (shows(id, config)) rows.push_back(entry(id));
    for (const SystemTweak& tweak : SystemTweakCatalog::all())
        rows.push_back(entry(tweak));
    // Sections are read for this configuration, so shortcut rows follow its current bindings.
    for (const KeyReference::Section& section : KeyReference::sections(config)) {
        for (const KeyReference::Entry& e : section.entries)
            rows.push_back(entry(e, section));
    }
    // The stable sort keeps the fixed, tweak and shortcut order within each tab.
    std::stable_sort(rows.begin(), rows.end(), [](const SettingEntry& a, const SettingEntry& b) {
        return tabPosition(a.tab) < tabPosition(b.tab);
    });
    return rows;
}

}  // namespace kelvo
