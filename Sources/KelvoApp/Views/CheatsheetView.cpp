/*
 * Builds the cheat sheet as one vertical stack: a header with the mark, title and note, then a
 * scrolling three-column grid with one stacked block per key-reference section, then a footer.
 * Dividers separate the three parts, and a translucent background lies behind all of them. The
 * grid reads the sections from the model each time it is built. The footer repeats the cheat-sheet
 * shortcut's own keys, found by ownKeys, as a small badge followed by "again to close". When there
 * are no such keys, the footer holds only its spacer.
 */
#include "KelvoApp/Views/CheatsheetView.h"

#include "Base/Text/UnicodeText.h"
#include "KelvoApp/Views/CheatsheetRow.h"
#include "KelvoApp/Views/ChromeMark.h"
#include "KelvoApp/Views/Palette.h"
#include "Platform/SwiftUI/Image.h"
#include "Platform/SwiftUI/ScrollView.h"
#include "Platform/SwiftUI/Shape.h"
#include "Platform/SwiftUI/Text.h"

namespace kelvo {

using namespace SwiftUI;

// Every column is the same GridItem, copied columnCount times, so the grid takes its number of
// columns from the size of this vector.
CheatsheetView::CheatsheetView(const CheatsheetModel& model)
    : model(model), columns(columnCount, column()) {}

GridItem CheatsheetView::column() {
    // The columns are flexible, with a minimum of only 10 points and no maximum, so they share the
    // width left after the spacing between them.
    GridItem made = GridItem::flexible(columnMinimumWidth, infinity, columnSpacing);
    // The sections of one row start on one line, however long each is.
    made.alignment = Alignment::topLeading();
    return made;
}

std::optional<std::string> CheatsheetView::ownKeys(
    const std::vector<KeyReference::Section>& sections) {
    // Walks sections and entries in order and stops at the first entry bound to the cheat-sheet
    // shortcut, so later entries for that shortcut are never read. Example: caps
    // {{"⌥","/"},{"⌃","/"}} give "⌥/": only the first chord, with its caps joined without a
    // separator.
    for (const KeyReference::Section& section : sections) {
        for (const KeyReference::Entry& entry : section.entries) {
            if (entry.shortcut != Shortcut::cheatsheet) continue;
            // If the first matching entry has no chord, the search ends with none rather than
            // going on to later entries.
            if (entry.caps.empty()) return std::nullopt;
            std::string keys;
            for (const std::string& cap : entry.caps.front())
                keys += cap;
            return keys;
        }
    }
    return std::nullopt;
}

View CheatsheetView::body() const {
    // Each divider gets the palette's stroke as an overlay to tint it. The background ignores the
    // safe area, so it reaches the window's edges.
    return VStack(HorizontalAlignment::leading, 0,
                  {header(), Divider().overlay(Palette::stroke().view()), grid(),
                   Divider().overlay(Palette::stroke().view()), footer()})
        .background(Palette::background().opacity(backgroundOpacity).view().ignoresSafeArea());
}

View CheatsheetView::header() const {
    std::vector<View> content;
    // The mark appears only when ChromeMark yields an image; otherwise the title starts the row.
    if (const NSImageRef& mark = ChromeMark::image())
        content.push_back(View(Image(mark).resizable()).frame(markSide, markSide));
    content.push_back(Text("Shortcuts")
                          .font(Font::system(titleSize, Font::Weight::semibold))
                          .foregroundColor(Palette::title()));
    // The spacer pushes the note to the right-hand edge of the header.
    content.push_back(Spacer());
    content.push_back(Text("Every one of these is rebindable in Settings ▸ Shortcuts")
                          .font(Font::system(noteSize))
                          .foregroundColor(Palette::dim()));
    return HStack(VerticalAlignment::center, headerSpacing, std::move(content))
        .padding(Edges::horizontal(), edgePadding)
        .padding(Edges::vertical(), headerPadding);
}

View CheatsheetView::section(const KeyReference::Section& section) {
    std::vector<View> content{Text(UnicodeText::uppercased(section.title))
                                  .font(Font::system(sectionTitleSize, Font::Weight::semibold))
                                  .tracking(sectionTitleTracking)
                                  .foregroundColor(Palette::accent())};
    for (const KeyReference::Entry& entry : section.entries)
        content.push_back(View(CheatsheetRow{entry}).id(entry.id));
    return VStack(HorizontalAlignment::leading, sectionSpacing, std::move(content))
        .id(section.title);
}

View CheatsheetView::grid() const {
    std::vector<View> cells;
    // Each section becomes one cell. The grid fills its rows three cells at a time, and the column
    // alignment keeps the cells of a row on one top line.
    for (const KeyReference::Section& each : model.sections.get())
        cells.push_back(section(each));
    return ScrollView(LazyVGrid(columns, HorizontalAlignment::leading, rowSpacing, std::move(cells))
                          .padding(Edges::horizontal(), edgePadding)
                          .padding(Edges::vertical(), gridPadding),
                      true);
}

View CheatsheetView::footer() const {
    std::vector<View> content{Spacer()};
    // Without keys for the cheat-sheet shortcut, the badge and "again to close" are left out and
    // only the spacer remains.
    if (const auto keys = ownKeys(model.sections.get())) {
        // The rounded plate behind the key badge, filled with white at 7% opacity.
        const Shape plate = RoundedRectangle(badgeCornerRadius, RoundedCornerStyle::continuous);
        content.push_back(
            View(Text(*keys)
                     .font(Font::system(badgeTextSize, Font::Weight::medium, Font::Design::rounded))
                     .foregroundColor(Palette::label()))
                .padding(Edges::horizontal(), badgePaddingAcross)
                .padding(Edges::vertical(), badgePaddingDown)
                .background(plate.fill(Color::white().opacity(badgeFillOpacity))));
        content.push_back(
            Text("again to close").font(Font::system(noteSize)).foregroundColor(Palette::dim()));
    }
    return HStack(VerticalAlignment::center, footerSpacing, std::move(content))
        .padding(Edges::horizontal(), edgePadding)
        .padding(Edges::vertical(), footerPadding);
}

}  // namespace kelvo
