/*
 * Builds the Shortcuts settings page from the SettingsModel's configuration. A card offers a
 * segmented choice of the primary modifier, and a second card lists every shortcut of the key
 * reference, ending with a reset row. The list's header carries the intro and the model's current
 * recording notice. It also carries a caution naming shortcuts that lost their keys, and a caution
 * when something holds ⌥E; each of these two resolves the configuration's shortcuts afresh. Every
 * edit goes through the model.
 */
#include "KelvoApp/Views/Settings/ShortcutsPage.h"

#include "KelvoApp/Settings/SettingsModel.h"
#include "KelvoApp/Views/Banners.h"
#include "KelvoApp/Views/Palette.h"
#include "KelvoApp/Views/Settings/Card.h"
#include "KelvoApp/Views/Settings/SettingRow.h"
#include "KelvoApp/Views/Settings/ValueControls.h"
#include "KelvoCore/Bindings/KeyReference.h"
#include "KelvoCore/Bindings/ShortcutResolution.h"
#include "KelvoCore/Settings/SettingsCatalog.h"
#include "Platform/SwiftUI/ScrollView.h"
#include "Platform/SwiftUI/Shape.h"
#include "Platform/SwiftUI/Text.h"

namespace kelvo {

using namespace SwiftUI;
using ID = SettingsCatalog::SettingID;

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::vector<ShortcutItem> ShortcutsPage::shortcutItems(const Config& config) {
    std::vector<ShortcutItem> items;
    // Example: sections A and B give head.A, A's rows, tail.A, sep.B, head.B, B's rows, tail.B. A
    // separator takes the next section's title, so its id is unique.
    bool first = true;
    for (const KeyReference::Section& section : KeyReference::sections(config)) {
        if (!first) items.push_back(ShortcutItem::separator(section.title));
        first = false;
        items.push_back(ShortcutItem::heading(section.title));
        for (const KeyReference::Entry& entry : section.entries)
            items.push_back(ShortcutItem::row(entry));
        items.push_back(ShortcutItem::tail(section.title));
    }
    return items;
}

std::string ShortcutsPage::displacedShortcuts(const Config& config) {
    const ShortcutResolution resolution = ShortcutResolution::resolve(config);
    const std::vector<Shortcut>& displaced = resolution.displaced();
    std::string text;
    for (std::size_t i = 0; i < displaced.size(); ++i) {
        // The last title is preceded by " and ", the others by ", ". For A, B, C: i=1 adds ", ",
        // and i=2, the last, adds " and ", giving "A", "B" and "C". A single title gets no joiner.
        if (i > 0) text += i + 1 == displaced.size() ? " and " : ", ";
        text += quoted(title(displaced[i]));
    }
    return text;
}

std::optional<std::string> ShortcutsPage::accentCaution(const Config& config) {
    // Asks which shortcut, if any, owns Option with accentKeyCode in the resolved shortcuts; if
    // nothing owns it, there is no caution.
    const std::optional<ShortcutOwner> owner =
        ShortcutResolution::resolve(config).owner(Chord{.keyCode = accentKeyCode, .option = true});
    if (!owner) return std::nullopt;
    return std::string(
               "⌥E is the acute accent on UK, US-International and most European "
               "layouts, so while Kelvo holds it you cannot type é. ") +
           "Give it back with the × beside " + quoted(owner->title()) + " if you need " +
           "the accent.";
}

View ShortcutsPage::body() const {
    return VStack(HorizontalAlignment::leading, 22, {modifierCard(), shortcutsCard()});
}

View ShortcutsPage::modifierCard() const {
    SettingsModel* owner = &model;
    // The binding reads the model's configuration on every get and writes through updateConfig,
    // changing only primaryModifier.
    const Binding<Modifier> primary(
        [owner] { return owner->config().primaryModifier; },
        [owner](const Modifier& chosen) {
            owner->updateConfig([chosen](Config& config) { config.primaryModifier = chosen; });
        });
    return Card(
        "Modifier",
        {SettingRow{
            .entry = SettingsCatalog::entry(ID::primaryModifier),
            .control = Segmented<Modifier>{
                primary, {Modifier::option, Modifier::control}, [](const Modifier& modifier) {
                    // Any value other than option is labelled Control.
                    return std::string(modifier == Modifier::option ? "⌥ Option" : "⌃ Control");
                }}}});
}

View ShortcutsPage::shortcutsCard() const {
    std::vector<View> rows{header()};
    // The items are rebuilt from the current configuration each time the card is built, so a
    // rebind, unbind or reset reshapes the list.
    for (const ShortcutItem& item : shortcutItems(model.config()))
        rows.push_back(ShortcutItemView{item, model});
    rows.push_back(resetRow());
    return Card("Shortcuts", std::move(rows));
}

View ShortcutsPage::header() const {
    const Config& config = model.config();
    std::vector<View> parts{Text(intro)
                                .font(Font::system(introSize))
                                .foregroundColor(Palette::dim())
                                .fixedSize(false, true)};
    // The notice row appears only while the model holds a notice.
    if (const std::optional<std::string>& notice = model.recordNotice.get())
        parts.push_back(recordNotice(*notice));
    // The displaced caution appears only when at least one shortcut is displaced.
    if (const std::string displaced = displacedShortcuts(config); !displaced.empty()) {
        parts.push_back(caution(std::string("Nothing is bound to ") + displaced +
                                ". Something else " +
                                "holds the keys they would use. Record new keys, or reset " +
                                "every shortcut at the foot of this list."));
    }
    if (const std::optional<std::string> accent = accentCaution(config))
        parts.push_back(caution(*accent));
    // Above the rows, so that a refusal kept in sight is drawn over them.
    return VStack(HorizontalAlignment::leading, 10, std::move(parts))
        .padding(EdgeInsets{14, 16, 2, 16})
        .zIndex(1);
}

View ShortcutsPage::recordNotice(const std::string& text) {
    // A refusal comes while the person records a row far down the page, with this header
    // scrolled out of sight: it then shows at the top of the page, on the window's own
    // background, over the rows.
    const View block = kelvo::notice(text);
    // The block is passed twice: once as it is, and once backed by the page background in the
    // banners' corner radius, so rows do not show through the pinned copy.
    return PinnedInScroll(block, block.background(RoundedRectangle(Banners::cornerRadius,
                                                                   RoundedCornerStyle::continuous)
                                                      .fill(Palette::background())));
}

View ShortcutsPage::resetRow() const {
    SettingsModel* owner = &model;
    return SettingRow{
        .entry = SettingsCatalog::entry(ID::resetShortcuts),
        .control = Action{"Reset", [owner] { owner->resetAllShortcuts(); }}.body().disabled(
            model.config().shortcuts.isEmpty())};
}

}  // namespace kelvo
