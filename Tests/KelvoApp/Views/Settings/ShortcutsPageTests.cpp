// The Shortcuts page and its rows: the list's sections, the key caps of every chord, the
// unbind and reset buttons, the recording look, and the cautions about lost and shadowing keys.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/Text/UnicodeText.h"
#include "KelvoApp/Views/Palette.h"
#include "KelvoApp/Views/Settings/KeyCaps.h"
#include "KelvoApp/Views/Settings/ShortcutsPage.h"
#include "KelvoCore/Bindings/KeyReference.h"
#include "KelvoCore/Bindings/ShortcutResolution.h"
#include "Support/KelvoApp/SettingsPageFixture.h"
#include "Support/Platform/LaidOutView.h"

namespace kelvo {
namespace {

using namespace SwiftUI;
using Kind = ShortcutItem::Kind;

// Helpers that render ShortcutsPage from the fixture's model and find nodes in the laid-out tree.
class ShortcutsPageTest : public SettingsViewFixture {
  protected:
    void showPage() {
        // The closure rebuilds the body from the model, so each relayout shows the model's current
        // config.
        show([this] { return ShortcutsPage{model}.body(); });
    }
    /// A node of the row of `shortcut` whose tooltip starts with `prefix`.
    const LayoutNode& button(Shortcut shortcut, const std::string& prefix) {
        // Rows are identified as "key." plus the shortcut's raw value. Only nodes with an
        // accessibility element count. A missing button throws with the row's description, so the
        // failure shows what was drawn.
        const LayoutNode& row = id(std::string("key.") + rawValue(shortcut));
        const LayoutNode* found = row.find(
            [&](const LayoutNode& n) { return n.tooltip.starts_with(prefix) && n.element; });
        if (!found) throw std::runtime_error("no " + prefix + "\n" + row.describe());
        return *found;
    }
    void setOverrides(const std::function<void(ShortcutOverrides&)>& change) {
        // The change goes through model.updateConfig on config.shortcuts. The relayout that
        // follows is what makes the tree show it.
        model.updateConfig([&](Config& config) { change(config.shortcuts); });
        relayout();
    }
    /// The text node showing `text`, whatever lines it was broken into.
    const LayoutNode* shown(const std::string& text) const {
        return LaidOutPage::words(graph->tree(), text);
    }
    const LayoutNode* startingWith(const std::string& start) const {
        // Finds the first node in the whole tree whose text has this start. Tests use it mainly to
        // check that a long, possibly wrapped message is gone.
        return graph->tree().find([&](const LayoutNode& n) { return n.text.starts_with(start); });
    }
};

// The item order is: heading, rows, tail, then a separator before the next heading. So the second
// heading is preceded first by a separator and then by the first section's tail.
TEST_F(ShortcutsPageTest, TheListHasEachSectionsHeadingRowsAndTailWithSeparatorsBetween) {
    const std::vector<ShortcutItem> items = ShortcutsPage::shortcutItems(model.config());
    const std::vector<KeyReference::Section> sections = KeyReference::sections(model.config());
    ASSERT_GE(sections.size(), 2u);
    // No separator before the first heading; a tail closes every section.
    EXPECT_EQ(items.front(), ShortcutItem::heading(sections.front().title));
    EXPECT_EQ(items.back(), ShortcutItem::tail(sections.back().title));
    const auto second =
        std::find(items.begin(), items.end(), ShortcutItem::heading(sections[1].title));
    ASSERT_NE(second, items.end());
    EXPECT_EQ((second - 1)->kind, Kind::separator);
    EXPECT_EQ((second - 2)->kind, Kind::tail);

    showPage();
    // Cards in order, every heading upper-cased over the row of each of its shortcuts.
    const LayoutNode* modifierCard = graph->tree().findText("MODIFIER");
    const LayoutNode* shortcutsCard = graph->tree().findText("SHORTCUTS");
    ASSERT_TRUE(modifierCard && shortcutsCard);
    // Cards are compared by their top edge: the modifier card sits above the shortcuts card.
    EXPECT_LT(modifierCard->frame.minY(), shortcutsCard->frame.minY());
    for (const KeyReference::Section& section : sections) {
        EXPECT_TRUE(graph->tree().findText(UnicodeText::uppercased(section.title)));
        for (const KeyReference::Entry& entry : section.entries)
            EXPECT_TRUE(has("key." + entry.id)) << entry.id;
    }
    const LayoutNode* modifier = graph->tree().findRole("segmented");
    ASSERT_TRUE(modifier);
    // The segmented control's value is the selected segment, option by default. Its two texts are
    // the choices in order.
    EXPECT_EQ(modifier->element->value, "⌥ Option");
    EXPECT_THAT(LaidOutPage::texts(*modifier), ::testing::ElementsAre("⌥ Option", "⌃ Control"));
    // The other segment makes control the primary modifier at once.
    click(*modifier->findText("⌃ Control"));
    EXPECT_EQ(store.config().primaryModifier, Modifier::control);
    relayout();
    EXPECT_EQ(graph->tree().findRole("segmented")->element->value, "⌃ Control");
}

TEST_F(ShortcutsPageTest, KeyCapsShowEveryModifierAndOrBetweenChords) {
    // Two chords, of five caps and two caps, laid out at 400 by 40 points. The texts come out in
    // order, with one "or" between the chords.
    const testing::LaidOutView chips(ChordChips{{{"⌘", "⌃", "⌥", "⇧", "E"}, {"⌥", "L"}}},
                                     {400, 40});
    EXPECT_THAT(LaidOutPage::texts(chips.tree()),
                ::testing::ElementsAre("⌘", "⌃", "⌥", "⇧", "E", "or", "⌥", "L"));
}

// Three keys either side of "or" (the move and resize rows) are the widest the defaults have:
// every row of two chords keeps them on one line inside its 182-point field.
TEST_F(ShortcutsPageTest, EveryTwoChordRowKeepsItsCapsOnOneLineInsideItsField) {
    showPage();
    int rows = 0;
    for (const KeyReference::Section& section : KeyReference::sections(model.config())) {
        for (const KeyReference::Entry& entry : section.entries) {
            // Rows with a single chord have no "or" and are skipped.
            if (entry.caps.size() < 2) continue;
            ++rows;
            const LayoutNode* field = id("key." + entry.id).findRole("button");
            ASSERT_TRUE(field) << entry.id;
            EXPECT_NEAR(field->frame.width(), 182, 0.01) << entry.id;
            const LayoutNode* word = field->findText("or");
            ASSERT_TRUE(word) << entry.id;
            // A height under two lines of 10 points means "or" was not broken. Every cap has its
            // middle within 1 point of the middle of "or", so all caps share one line.
            EXPECT_LT(word->frame.height(), 2 * 10) << entry.id << ": \"or\" is broken";
            for (const LayoutNode* text :
                 field->findAll([](const LayoutNode& n) { return n.kind == NodeKind::text; })) {
                EXPECT_NEAR(text->frame.midY(), word->frame.midY(), 1) << entry.id << text->text;
                // Each cap must end at least 6 points inside the field's right edge.
                EXPECT_LE(text->frame.maxX() + 6, field->frame.maxX()) << entry.id << text->text;
            }
        }
    }
    // At least eight rows must have been checked, so a page without two-chord rows cannot pass by
    // skipping them all.
    EXPECT_GE(rows, 8);
}

// By default split is bound to ⌥E. Unbind is usable at full opacity, while the put-back button is
// disabled and faded below 0.5.
TEST_F(ShortcutsPageTest, UnbindAndResetChangeTheKeysAndFadeWhenThereIsNothingToDo) {
    const Shortcut split = Shortcut::split;
    showPage();
    EXPECT_TRUE(id("key.split").findText("⌥") && id("key.split").findText("E"));
    EXPECT_TRUE(button(split, "Unbind ").enabled);
    EXPECT_EQ(button(split, "Unbind ").opacity, 1);
    EXPECT_FALSE(button(split, "Put ").enabled);
    EXPECT_LT(button(split, "Put ").opacity, 0.5);
    EXPECT_EQ(button(split, "Put ").tooltip, "Put " + title(split) + " back to Kelvo's own keys");

    click(button(split, "Unbind "));
    relayout();
    // Unbinding stores a cleared override, which shows "Not set". The two buttons then swap their
    // enabled state and opacity.
    EXPECT_EQ(model.config().shortcuts.override(split), ShortcutOverride::cleared());
    EXPECT_TRUE(id("key.split").findText("Not set"));
    EXPECT_FALSE(id("key.split").findText("E"));
    EXPECT_FALSE(button(split, "Unbind ").enabled);
    EXPECT_LT(button(split, "Unbind ").opacity, 0.5);
    EXPECT_TRUE(button(split, "Put ").enabled);
    EXPECT_EQ(button(split, "Put ").opacity, 1);

    click(button(split, "Put "));
    relayout();
    // Putting back removes the override altogether rather than storing the default keys. The E cap
    // then returns.
    EXPECT_FALSE(model.config().shortcuts.override(split));
    EXPECT_TRUE(id("key.split").findText("E"));
}

TEST_F(ShortcutsPageTest, FixedEntriesShowPlainCapsAlignedWithTheEditableRows) {
    showPage();
    // Fixed entries such as desktopSwitch have no button, because their keys cannot be recorded.
    EXPECT_FALSE(id("key.desktopSwitch").findRole("button"));
    // What each does, in the column after the keys.
    const auto what = [this](const std::string& row) {
        return id(row).find([](const LayoutNode& n) {
            // The description is the 12-point system text. Its left edge matches between a fixed
            // row and an editable row, so both columns line up.
            return n.kind == NodeKind::text && n.font == Font::system(12);
        });
    };
    ASSERT_TRUE(what("key.desktopSwitch") && what("key.split"));
    EXPECT_EQ(what("key.desktopSwitch")->frame.minX(), what("key.split")->frame.minX());
}

TEST_F(ShortcutsPageTest, AClickOnTheKeysRecordsAndOnlyThatRowShowsPressKeys) {
    model.setHotkeysSuspended = [](bool) {};
    // Rotate is cleared first so that the second click below tests a row without keys.
    model.updateConfig([](Config& config) { config.shortcuts.clear(Shortcut::rotate); });
    showPage();
    EXPECT_FALSE(graph->tree().findText("Press keys…"));
    click(*id("key.split").findRole("button"));
    relayout();
    EXPECT_TRUE(id("key.split").findText("Press keys…"));
    // Only the clicked row shows "Press keys…" anywhere in the tree. It also carries the accent
    // colour at 0.7 opacity.
    EXPECT_EQ(
        graph->tree().findAll([](const LayoutNode& n) { return n.text == "Press keys…"; }).size(),
        1u);
    EXPECT_TRUE(id("key.split").find([](const LayoutNode& n) {
        return n.color == Palette::accent().opacity(0.7);
    }));
    // A shortcut without keys asks for them too, instead of saying it has none.
    click(*id("key.rotate").findRole("button"));
    relayout();
    EXPECT_TRUE(id("key.rotate").findText("Press keys…"));
}

TEST_F(ShortcutsPageTest, TheAccentCautionNamesItsHolderAndGoesWhenUnbound) {
    // The caution is checked only with option as the primary modifier, since ⌥E is what collides
    // with the accent.
    ASSERT_EQ(model.config().primaryModifier, Modifier::option);
    showPage();
    EXPECT_TRUE(
        shown("⌥E is the acute accent on UK, US-International and most European layouts, "
              "so while Kelvo holds it you cannot type é. Give it back with the × beside \"" +
              title(Shortcut::split) + "\" if you need the accent."));
    Config control = model.config();
    control.primaryModifier = Modifier::control;
    // With control as the primary modifier, accentCaution gives nothing for the same shortcuts.
    EXPECT_FALSE(ShortcutsPage::accentCaution(control));

    setOverrides([](ShortcutOverrides& overrides) { overrides.clear(Shortcut::split); });
    // Clearing split's keys frees ⌥E, so the caution disappears.
    EXPECT_FALSE(startingWith("⌥E is the acute"));
}

TEST_F(ShortcutsPageTest, DisplacedShortcutsAreQuotedAndJoinedAndReset) {
    // Reads whether the reset button under the list is enabled. It is disabled while no override
    // exists.
    const auto resettable = [this] { return id("resetShortcuts").findRole("button")->enabled; };
    showPage();
    ASSERT_TRUE(id("resetShortcuts").findRole("button"));
    EXPECT_FALSE(resettable());
    EXPECT_FALSE(startingWith("Nothing is bound to "));

    // Three shortcuts take the default chords of three others.
    const ShortcutResolution defaults = ShortcutResolution::resolve(model.config());
    const auto take = [&](Shortcut taker, Shortcut loser) {
        setOverrides([&](ShortcutOverrides& overrides) {
            // Binding the loser's first default chord to the taker leaves the loser displaced.
            overrides.set(defaults.chords(loser).front(), taker);
        });
    };
    take(Shortcut::focusLeft, Shortcut::split);
    // With one shortcut displaced, the message quotes just its title.
    EXPECT_TRUE(shown("Nothing is bound to \"" + title(Shortcut::split) +
                      "\". Something else holds the keys they would use. Record new keys, or "
                      "reset every shortcut at the foot of this list."));
    take(Shortcut::focusDown, Shortcut::rotate);
    take(Shortcut::focusUp, Shortcut::zoom);
    const std::vector<Shortcut> displaced = ShortcutResolution::resolve(model.config()).displaced();
    ASSERT_EQ(displaced.size(), 3u);
    // Three titles are each quoted, with a comma after the first and "and" before the last, in the
    // order displaced() gives.
    EXPECT_EQ(ShortcutsPage::displacedShortcuts(model.config()),
              "\"" + title(displaced[0]) + "\", \"" + title(displaced[1]) + "\" and \"" +
                  title(displaced[2]) + "\"");
    EXPECT_TRUE(resettable());

    // Reset puts every shortcut back at once, without asking.
    click(*id("resetShortcuts").findRole("button"));
    relayout();
    EXPECT_TRUE(model.config().shortcuts.isEmpty());
    EXPECT_FALSE(startingWith("Nothing is bound to "));
    EXPECT_FALSE(resettable());
    EXPECT_TRUE(desktop->alerts().empty());
}

TEST_F(ShortcutsPageTest, TheRecordingNoticeShowsUnderTheDimIntroAboveTheList) {
    // A notice is set before the page is shown, the way recording would leave one.
    model.recordNotice = std::string("⌥L already belongs to Focus right.");
    showPage();
    const LayoutNode* intro = startingWith("Click a shortcut and");
    const LayoutNode* notice = shown("⌥L already belongs to Focus right.");
    ASSERT_TRUE(intro && notice);
    EXPECT_EQ(intro->color, Palette::dim());
    EXPECT_LT(intro->frame.maxY(), notice->frame.minY());
    // Item 1 is the first row after the opening heading, so the notice sits above the whole list.
    EXPECT_LT(notice->frame.maxY(),
              id(ShortcutsPage::shortcutItems(model.config())[1].id()).frame.minY());
    // A warning, not a mere caution.
    EXPECT_TRUE(graph->tree().find(
        [](const LayoutNode& n) { return n.text == "exclamationmark.triangle.fill"; }));
}

}  // namespace
}  // namespace kelvo
