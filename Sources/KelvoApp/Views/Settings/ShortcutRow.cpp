/*
 * Builds the lines of the Shortcuts list. ShortcutItem names each line and gives it an identity.
 * ShortcutItemView turns an item into a hairline, an uppercase heading, a shortcut row or a clear
 * spacer. A row shows the command's glyph, its keys and its description. For an editable shortcut,
 * the keys become a ShortcutField button that starts recording through SettingsModel, followed by
 * buttons to unbind and reset. The model's recording value decides which row shows "Press keys…".
 */
#include "KelvoApp/Views/Settings/ShortcutRow.h"

#include "Base/Text/UnicodeText.h"
#include "KelvoApp/Settings/SettingsModel.h"
#include "KelvoApp/Views/CommandGlyph.h"
#include "KelvoApp/Views/Palette.h"
#include "KelvoApp/Views/Settings/Card.h"
#include "KelvoApp/Views/Settings/KeyCaps.h"
#include "KelvoApp/Views/Settings/SettingAnchor.h"
#include "KelvoCore/Settings/SettingsCatalog.h"
#include "Platform/SwiftUI/Controls.h"
#include "Platform/SwiftUI/Image.h"
#include "Platform/SwiftUI/Shape.h"
#include "Platform/SwiftUI/Text.h"

namespace kelvo {

using namespace SwiftUI;

std::string ShortcutItem::id() const {
    // Each id carries a prefix for its kind, so a separator, heading and tail made from the same
    // section title still differ.
    switch (kind) {
        case Kind::separator:
            return "sep." + title;
        case Kind::heading:
            return "head." + title;
        case Kind::row:
            // A row's id is the catalog's shortcut prefix plus the entry id. The same id anchors
            // the row below. A row without an entry gets just the prefix.
            return std::string(SettingsCatalog::shortcutPrefix) + (entry ? entry->id : "");
        case Kind::tail:
            return "tail." + title;
    }
    // Reached only for a kind value outside the four cases.
    return title;
}

View ShortcutItemView::body() const {
    switch (item.kind) {
        case ShortcutItem::Kind::separator:
            return Hairline();
        case ShortcutItem::Kind::heading:
            return Text(UnicodeText::uppercased(item.title))
                .font(Font::system(headingSize, Font::Weight::semibold))
                .tracking(headingTracking)
                .foregroundColor(Palette::dim())
                .frame(FlexibleFrame{.maxWidth = infinity, .alignment = Alignment::leading()})
                .padding(EdgeInsets{15, 16, 7, 16});
        case ShortcutItem::Kind::row:
            // A row item without an entry draws nothing.
            if (!item.entry) return EmptyView();
            // The anchor uses the item's id, and the accessibility label is the entry's
            // description.
            return settingAnchor(ShortcutRow{*item.entry, model}, item.id())
                .accessibilityLabel(item.entry->what);
        case ShortcutItem::Kind::tail:
            // A clear block of tailHeight with no set width, leaving space at the foot of each
            // section.
            return Color::clear().view().frame(std::nullopt, tailHeight);
    }
    return EmptyView();
}

View ShortcutField::body() const {
    std::vector<View> content;
    // The states are checked in this order: recording wins, then an empty caps list shows "Not
    // set", and otherwise the chords are shown.
    if (recording) {
        content.push_back(
            Text("Press keys…").font(Font::system(textSize)).foregroundColor(Palette::accent()));
    } else if (caps.empty()) {
        content.push_back(
            Text("Not set").font(Font::system(textSize)).foregroundColor(Palette::dim()));
    } else {
        content.push_back(ChordChips{caps});
    }
    content.push_back(Spacer());
    const Shape plate = RoundedRectangle(cornerRadius, RoundedCornerStyle::continuous);
    const View label =
        HStack(VerticalAlignment::center, spacing, std::move(content))
            .padding(EdgeInsets{4, 7, 4, 7})
            // The plate keeps the row's width: three keys either side of "or" need the room the
            // inset and the spacer leave at the right, and the caps take it rather than widen it.
            .frame(FlexibleFrame{
                .minWidth = 0, .maxWidth = infinity, .alignment = Alignment::leading()})
            .background(plate.fill(recording ? Palette::accent().opacity(0.14)
                                             : Color::white().opacity(0.035)))
            .overlay(
                plate.stroke(recording ? Palette::accent().opacity(0.7) : Palette::stroke(), 1))
            .contentShape(Rectangle());
    // The plain style makes the plate drawn above the button's whole look; the rectangular content
    // shape makes the whole plate clickable, spacer included.
    return Button(label, action).buttonStyle(ButtonStyle::plain);
}

bool ShortcutRow::isRecording() const {
    // A row without a shortcut is never recording. The first test stops an empty recording value
    // from matching this row's empty shortcut, since two empty optionals compare equal.
    return entry.shortcut && model.recording.get() == entry.shortcut;
}

View ShortcutRow::body() const {
    // Top alignment keeps the glyph and keys on the first line of a description that wraps.
    // fixedSize(false, true) lets the text wrap downward instead of truncating.
    return HStack(VerticalAlignment::top, spacing,
                  {glyph(), keys(),
                   Text(entry.what)
                       .font(Font::system(12))
                       .foregroundColor(Palette::label())
                       .fixedSize(false, true)
                       .padding(Edges::top(), 1.5),
                   Spacer()})
        .padding(EdgeInsets{verticalInset, horizontalInset, verticalInset, horizontalInset});
}

View ShortcutRow::glyph() const {
    const View picture =
        entry.glyph ? View(CommandGlyph(*entry.glyph))
                    : Color::clear().view().frame(CommandGlyph::width, CommandGlyph::height);
    return picture.padding(Edges::top(), 1);
}

View ShortcutRow::keys() const {
    // An entry with no shortcut shows its caps read-only. The clear block of buttonsWidth stands
    // in for the buttons, so its description lines up with the editable rows.
    if (!entry.shortcut) {
        return HStack(
            VerticalAlignment::top, spacing,
            {ChordChips{entry.caps}.body().frame(keysWidth, std::nullopt, Alignment::leading()),
             Color::clear().view().frame(buttonsWidth, 1)});
    }
    // The closures capture the model's address and a copy of the shortcut, not the row, because
    // the row is a temporary built inside ShortcutItemView::body.
    SettingsModel* owner = &model;
    const Shortcut shortcut = *entry.shortcut;
    const View field = ShortcutField{entry.caps, isRecording(),
                                     [owner, shortcut] { owner->beginRecording(shortcut); }}
                           .body()
                           .frame(keysWidth, std::nullopt, Alignment::leading());
    return HStack(VerticalAlignment::top, spacing, {field, buttons(shortcut)});
}

View ShortcutRow::buttons(Shortcut shortcut) const {
    SettingsModel* owner = &model;
    auto iconButton = [](const std::string& symbol, std::function<void()> action, bool enabled,
                         const std::string& tooltip) {
        return Button(Image::systemName(symbol)
                          .font(Font::system(buttonSize))
                          .foregroundColor(Palette::dim()),
                      std::move(action))
            .buttonStyle(ButtonStyle::plain)
            .help(tooltip)
            .disabled(!enabled)
            .opacity(enabled ? 1 : fadedOpacity);
    };
    // Unbind is enabled only while the shortcut has caps. Reset is enabled only while the
    // configuration holds an override for this shortcut.
    const bool bound = !entry.caps.empty();
    const bool overridden = model.config().shortcuts.override(shortcut).has_value();
    return HStack(VerticalAlignment::center, 4,
                  {iconButton(
                       "xmark.circle.fill", [owner, shortcut] { owner->clearShortcut(shortcut); },
                       bound, "Unbind " + title(shortcut)),
                   iconButton(
                       "arrow.counterclockwise.circle.fill",
                       [owner, shortcut] { owner->resetShortcut(shortcut); }, overridden,
                       "Put " + title(shortcut) + " back to Kelvo's own keys")})
        .frame(buttonsWidth, std::nullopt, Alignment::leading())
        .padding(Edges::top(), 3);
}

}  // namespace kelvo
