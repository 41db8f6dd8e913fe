// The settings window across processes, driven only through the desktop as a person would: the
// status menu's "Settings…" opens it, Kelvo is a regular application while it is open and an
// accessory one again once its close button is pressed, also after it was shown twice; each
// tab shows its page after a click on its sidebar button; the search finds a setting on
// another tab and reveals its row; switches, sliders, colours and rule lists write the
// configuration file; a system tweak turned off puts its key back as another client reads it,
// kind and all; a recorded chord rebinds a shortcut at once; the settings file goes out
// and comes back in through scripted panels and alert answers; a bundled Kelvo registers as a
// login item.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "Base/JSON/JSONDecoder.h"
#include "Support/Base/TestFiles.h"
#include "Support/EndToEnd/EndToEndTest.h"
#include "Support/EndToEnd/OwnInterface.h"

namespace kelvo::testing {
namespace {

constexpr int regularPolicy = 0;
constexpr int accessoryPolicy = 1;

class SettingsWindowTest : public EndToEndTest {
  protected:
    OwnInterface ui() { return OwnInterface(desktop(), kelvo().pid()); }

    std::optional<int> kelvoPolicy() {
        for (const auto& line : desktop().lines({"apps"})) {
            const JSONValue app = JSONNode::parse(line);
            if (app["pid"] == kelvo().pid()) return app["activationPolicy"].get<int>();
        }
        return std::nullopt;
    }
    bool becomes(int policy) {
        return eventually([&] { return kelvoPolicy() == policy; });
    }
    std::optional<DesktopWindow> settingsWindow() {
        std::optional<DesktopWindow> found;
        eventually([&] {
            for (const auto& each : windows())
                if (each.pid == kelvo().pid() && each.title == "Kelvo Settings" && each.onScreen)
                    found = each;
            return found.has_value();
        });
        return found;
    }
    /// Picks "Settings…" in the status menu and waits for the window.
    std::optional<DesktopWindow> openSettings() {
        if (!ui().pickFromStatusMenu("Settings…")) return std::nullopt;
        return settingsWindow();
    }
    /// Clicks the tab's sidebar button and waits until its page shows the row `firstRow`.
    bool showTab(const std::string& tab, const std::string& firstRow) {
        const auto button = ui().awaitIdentifier("tab." + tab);
        return button && ui().click(*button) && ui().awaitIdentifier(firstRow).has_value();
    }
    /// The first element of that role inside the row with this setting id.
    std::optional<InterfaceElement> control(const std::string& row, const std::string& role) {
        std::optional<InterfaceElement> found;
        eventually([&] {
            const auto all = ui().elements();
            const auto owner = std::find_if(all.begin(), all.end(),
                                            [&](const auto& e) { return e.identifier == row; });
            if (owner == all.end()) return false;
            for (auto each = owner; each != all.end(); ++each) {
                if (each->role == role && owner->frame.contains(each->frame.origin)) {
                    found = *each;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    bool clickControl(const std::string& row, const std::string& role) {
        const auto found = control(row, role);
        return found && ui().click(*found);
    }

    std::filesystem::path configFile() const { return kelvoFolder() / "config.json"; }
    /// The configuration file as far as it is written now; null when it is not (yet) JSON.
    JSONValue config() const {
        try {
            return JSONNode::parse(fileContents(configFile()));
        } catch (const std::exception&) {
            return JSONValue();
        }
    }
    /// Waits until the configuration file meets the condition.
    template <class Condition>
    bool configBecomes(Condition condition,
                       std::chrono::milliseconds wait = ChildProcess::generousWait) {
        return eventually(
            [&] {
                const JSONValue now = config();
                return now.is_object() && condition(now);
            },
            wait);
    }
};

TEST_F(SettingsWindowTest, EachTabShowsItsPageTheSearchRevealsASettingAndClosingLeavesTheDock) {
    startKelvo();
    ASSERT_TRUE(becomes(accessoryPolicy));
    const auto shown = openSettings();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(becomes(regularPolicy));
    struct Page {
        const char* tab;
        const char* firstCard;
        const char* firstRow;
    };
    const Page pages[] = {
        {"tiling", "WINDOWS", "defaultLayoutMode"},     {"focus", "FOCUS BORDER", "focusBorder"},
        {"shortcuts", "MODIFIER", "primaryModifier"},   {"launcher", "LAUNCHER", "showLauncher"},
        {"system", "SYSTEM", "tweak.windowAnimations"}, {"about", "KELVO", "version"},
        {"general", "DESKTOPS", "desktopCount"}};
    const auto pictures = std::filesystem::path(KELVO_PICTURES_DIR) / "settings-tabs";
    std::filesystem::create_directories(pictures);
    for (const Page& page : pages) {
        ASSERT_TRUE(showTab(page.tab, page.firstRow)) << page.tab;
        // The page begins with its first card's title, then that card's first row.
        const auto all = ui().elements();
        const auto scroll = std::find_if(
            all.begin(), all.end(), [](const auto& e) { return e.identifier == "settings.page"; });
        ASSERT_TRUE(scroll != all.end() && scroll + 2 < all.end()) << page.tab;
        EXPECT_EQ(scroll[1].label, page.firstCard) << page.tab;
        EXPECT_EQ(scroll[2].identifier, page.firstRow) << page.tab;
        const auto file = pictures / (std::string(page.tab) + ".png");
        EXPECT_EQ(desktop().run({"screenshot", file.string()}).status, 0) << page.tab;
    }

    // ⌘K and a word: the drop-down lists the setting with its tab and card; Escape empties the
    // field and takes the drop-down away.
    const auto query = [&]() -> std::optional<std::string> {
        for (const auto& e : ui().elements())
            if (e.role == "textField") return e.value;
        return std::nullopt;
    };
    const std::string foundIn = "Shortcuts › Shortcuts";
    ASSERT_TRUE(key("cmd+k"));
    ASSERT_EQ(desktop().run({"type", "reset"}).status, 0);
    ASSERT_TRUE(ui().awaitLabel(foundIn, "text"));
    EXPECT_TRUE(ui().awaitLabel("Reset every shortcut", "text"));
    ASSERT_TRUE(key("escape"));
    EXPECT_TRUE(eventually([&] { return query() == "" && !interfaceShows(foundIn); }));

    // Return opens the found setting: its tab is shown and its row, far down the page, is
    // scrolled into view.
    ASSERT_TRUE(key("cmd+k"));
    ASSERT_EQ(desktop().run({"type", "reset"}).status, 0);
    ASSERT_TRUE(ui().awaitLabel(foundIn, "text"));
    ASSERT_TRUE(key("return"));
    const auto page = ui().awaitIdentifier("settings.page");
    ASSERT_TRUE(page);
    const auto revealed = ui().await([&](const InterfaceElement& e) {
        return e.identifier == "resetShortcuts" && e.frame.minY() >= page->frame.minY() &&
               e.frame.maxY() <= page->frame.maxY();
    });
    EXPECT_TRUE(revealed) << "the row was not scrolled into view";
    EXPECT_EQ(query(), "");

    // Shown a second time while it is open, it counts once: one close leaves the Dock.
    EXPECT_TRUE(openSettings());
    ASSERT_EQ(desktop().run({"close", std::to_string(shown->number)}).status, 0);
    EXPECT_TRUE(becomes(accessoryPolicy));
    EXPECT_TRUE(eventually([&] {
        const auto listed = window(shown->number);
        return listed && !listed->onScreen;
    }));
    // Opened again, it is the same window.
    const auto again = openSettings();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->number, shown->number);
    EXPECT_TRUE(becomes(regularPolicy));
}

TEST_F(SettingsWindowTest,
       SwitchesSlidersColoursAndRulesWriteTheFileAndItHoldsAChangeMadeJustBeforeClosing) {
    open(notes, CGRect(100, 100, 600, 400));
    open(browser, CGRect(700, 100, 600, 400));
    startKelvo();
    const auto shown = openSettings();
    ASSERT_TRUE(shown);

    // A switch, on by default.
    ASSERT_TRUE(clickControl("switchHUD", "switch"));
    EXPECT_TRUE(configBecomes([](const JSONValue& c) { return c["showSwitchHUD"] == false; }))
        << fileContents(configFile());

    // A click three quarters along a gap slider's track stores a whole number near 48.
    ASSERT_TRUE(showTab("tiling", "defaultLayoutMode"));
    const auto track = control("innerGap", "slider");
    ASSERT_TRUE(track);
    ASSERT_TRUE(
        ui().click({track->frame.minX() + track->frame.width() * 0.75, track->frame.midY()}));
    double inner = 0;
    EXPECT_TRUE(configBecomes([&](const JSONValue& c) {
        inner = c["gaps"]["inner"].get<double>();
        return inner > 0;
    })) << fileContents(configFile());
    EXPECT_NEAR(inner, 48, 3);
    EXPECT_EQ(inner, std::round(inner));

    // The float rules' "Add…" menu offers the running applications not yet listed.
    const auto addMenu = [&] {
        const auto menu = control("floatRules", "popUpButton");
        std::vector<std::string> titles;
        if (!menu || !ui().click(*menu)) return titles;
        eventually([&] { return !(titles = ui().menuTitles()).empty(); });
        return titles;
    };
    ASSERT_EQ(addMenu(), (std::vector<std::string>{"Browser", "Notes"}));
    ASSERT_EQ(desktop().run({"menu", "pick", "Notes"}).status, 0);
    EXPECT_TRUE(configBecomes([](const JSONValue& c) {
        return c["floatBundleIDs"] == JSONValue::array({notes});
    })) << fileContents(configFile());
    // A fixture is no installed application: the rule is named by its identifier.
    EXPECT_TRUE(ui().awaitLabel("not installed", "text"));
    EXPECT_EQ(addMenu(), (std::vector<std::string>{"Browser"}));
    ASSERT_TRUE(key("escape"));
    ASSERT_TRUE(eventually([&] { return ui().menuTitles().empty(); }));
    const auto remove = ui().await([](const InterfaceElement& e) {
        return e.role == "button" && e.toolTip == "Remove com.example.notes";
    });
    ASSERT_TRUE(remove);
    ASSERT_TRUE(ui().click(*remove));
    EXPECT_TRUE(configBecomes([](const JSONValue& c) {
        return c["floatBundleIDs"] == JSONValue::array();
    })) << fileContents(configFile());

    // The colour well opens the colour panel, whose pick the desktop answers.
    ASSERT_TRUE(showTab("focus", "focusBorder"));
    ASSERT_EQ(desktop().run({"answer-colours", "#3a7bff"}).status, 0);
    ASSERT_TRUE(clickControl("focusBorderColour", "colorWell"));
    EXPECT_TRUE(configBecomes([](const JSONValue& c) {
        return c["focusBorderColor"] == "#3A7BFF";
    })) << fileContents(configFile());
    EXPECT_TRUE(ui().awaitLabel("#3A7BFF", "text"));

    // A change and at once the close button: the file holds the change by the time Kelvo logs
    // the close. (Which write put it there, the flush of the close or the store's own 0.4 s
    // later, the main loop's order decides; the controller's suite tells them apart.)
    const auto logged = kelvo().logMessages().size();
    ASSERT_TRUE(clickControl("focusBorder", "switch"));
    ASSERT_EQ(desktop().run({"close", std::to_string(shown->number)}).status, 0);
    const auto closeLogged = [&] {
        const auto messages = kelvo().logMessages();
        return std::find(messages.begin() + static_cast<long>(logged), messages.end(),
                         "settings window closed") != messages.end();
    };
    // The log is read before the file: a write that precedes the log line is on disk by then.
    std::optional<bool> writtenAtClose;
    ASSERT_TRUE(eventually([&] {
        if (closeLogged()) writtenAtClose = config()["showFocusBorder"] == false;
        return writtenAtClose.has_value();
    }));
    EXPECT_TRUE(*writtenAtClose) << fileContents(configFile());
}

// Each tweak turned on and off on the System page puts its key back as another client of the
// desktop then reads it: an integer as an integer, a real as a real, a bool, a string, an unset
// key unset; a key holding a date is not touched at all.
TEST_F(SettingsWindowTest, ATweakTurnedOffPutsTheKeyBackAsItWasFoundKindAndAll) {
    const std::string global = ".GlobalPreferences";
    const std::string dock = "com.apple.dock";
    struct Key {
        const char* tweak;
        std::string domain;
        const char* key;
        const char* found;  // as the desktop's wire writes it; empty for an unset key
    };
    const Key keys[] = {
        {"dockAutohideDelay", dock, "autohide-delay", R"({"integer":1})"},
        {"dockAutohideTime", dock, "autohide-time-modifier", R"({"real":0.5})"},
        {"pressAndHold", global, "ApplePressAndHoldEnabled", R"({"bool":true})"},
        {"windowResizeTime", global, "NSWindowResizeTime", R"({"string":"0.2"})"},
        {"windowAnimations", global, "NSAutomaticWindowAnimationsEnabled", ""},
    };
    const auto read = [&](const Key& k) {
        return desktop().run({"preference", k.domain, k.key}).output;
    };
    const auto hasRecord = [&](const char* tweak) {
        return [tweak](const JSONValue& c) {
            return c.contains("systemTweaks") && c["systemTweaks"].contains(tweak);
        };
    };
    for (const Key& k : keys) {
        if (!*k.found) continue;
        ASSERT_EQ(desktop().run({"preference", k.domain, k.key, k.found}).status, 0);
    }
    startKelvo();
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(showTab("system", "tweak.windowAnimations"));

    for (const Key& k : keys) {
        ASSERT_TRUE(clickControl(std::string("tweak.") + k.tweak, "switch")) << k.tweak;
        ASSERT_TRUE(configBecomes(hasRecord(k.tweak))) << k.tweak;
        EXPECT_NE(read(k), std::string(k.found) + (*k.found ? "\n" : "")) << k.tweak;
    }
    for (const Key& k : keys) {
        ASSERT_TRUE(clickControl(std::string("tweak.") + k.tweak, "switch")) << k.tweak;
        ASSERT_TRUE(configBecomes([&](const JSONValue& c) { return !hasRecord(k.tweak)(c); }))
            << k.tweak;
        EXPECT_EQ(read(k), std::string(k.found) + (*k.found ? "\n" : "")) << k.tweak;
    }

    // A date cannot be written back, so its tweak leaves it alone and stays off.
    const Key& dated = keys[4];
    const std::string date = R"({"date":700000000})";
    ASSERT_EQ(desktop().run({"preference", dated.domain, dated.key, date}).status, 0);
    ASSERT_TRUE(clickControl("tweak.windowAnimations", "switch"));
    EXPECT_TRUE(
        ui().awaitLabel("NSGlobalDomain NSAutomaticWindowAnimationsEnabled already holds "
                        "a value Kelvo cannot describe, so it will not overwrite "
                        "something it could not put back. Left alone."));
    EXPECT_EQ(read(dated), date + "\n");
    EXPECT_FALSE(hasRecord("windowAnimations")(config()));
}

TEST_F(SettingsWindowTest, AClickInTheWindowBringsKelvoForwardAndTheKeysFollowIt) {
    // Notes floats in a corner, clear of the settings window in the middle of the screen.
    writeConfig(R"({"floatBundleIDs":["com.example.notes"]})");
    open(notes, CGRect(20, 800, 300, 200));
    startKelvo();
    const auto shown = openSettings();
    ASSERT_TRUE(shown);
    ASSERT_EQ(desktop().run({"activate", std::to_string(pidOf(notes))}).status, 0);
    ASSERT_TRUE(comesToFront(pidOf(notes)));

    ASSERT_TRUE(ui().click({shown->frame.midX(), shown->frame.midY()}));
    EXPECT_TRUE(comesToFront(kelvo().pid()));
    // ⌘N is no key of the settings window, and Notes, behind it, does not hear it.
    ASSERT_TRUE(key("cmd+n"));
    ASSERT_TRUE(key("cmd+k"));
    ASSERT_EQ(desktop().run({"type", "reset"}).status, 0);
    EXPECT_TRUE(ui().awaitLabel("Shortcuts › Shortcuts", "text")) << "the search took no keys";
    EXPECT_EQ(windowsOf(notes).size(), 1u) << "Notes took the keys";
}

TEST_F(SettingsWindowTest, AFloatRuleFloatsTheRunningApplicationsWindowsWhereTheyAreTiled) {
    const std::uint32_t one = open(notes, CGRect(100, 100, 600, 400), FixtureQuirk::plain, "One");
    const std::uint32_t two = open(notes, CGRect(700, 100, 600, 400), FixtureQuirk::plain, "Two");
    const std::uint32_t page = open(browser, CGRect(300, 300, 600, 400));
    startKelvo();
    ASSERT_TRUE(settled({one, two, page}));
    // Kelvo's focus is on Notes when the person opens the settings.
    ASSERT_EQ(desktop().run({"activate", std::to_string(pidOf(notes))}).status, 0);
    ASSERT_TRUE(eventuallyState(
        {}, [&](const KelvoTestReply& r) { return r.focused == one || r.focused == two; }));
    const CGRect oneTiled = window(one)->frame, twoTiled = window(two)->frame;
    const auto shown = openSettings();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(showTab("tiling", "defaultLayoutMode"));
    const auto add = control("floatRules", "popUpButton");
    ASSERT_TRUE(add && ui().click(*add));
    ASSERT_TRUE(eventually([&] { return !ui().menuTitles().empty(); }));
    const std::size_t mark = kelvo().logMessages().size();
    ASSERT_EQ(desktop().run({"menu", "pick", "Notes"}).status, 0);

    // Both float where they were tiled; the browser, alone in the layout, fills the screen.
    ASSERT_TRUE(eventuallyState({one, two}, [](const KelvoTestReply& reply) {
        return reply.windows && reply.windows->size() == 2 &&
               std::all_of(reply.windows->begin(), reply.windows->end(),
                           [](const auto& w) { return w.floating; });
    }));
    EXPECT_TRUE(eventually([&] { return tilesFillTheScreen({page}); }));
    EXPECT_TRUE(settled({page}));
    EXPECT_EQ(window(one)->frame, oneTiled);
    EXPECT_EQ(window(two)->frame, twoTiled) << "stretched before it floated";
    // The person is still in the settings window: Kelvo is in front and takes the keys.
    EXPECT_EQ(frontProcess(), kelvo().pid());
    ASSERT_TRUE(key("cmd+k"));
    ASSERT_EQ(desktop().run({"type", "reset"}).status, 0);
    EXPECT_TRUE(ui().awaitLabel("Shortcuts › Shortcuts", "text")) << "the search took no keys";

    // The rule's passes are the lines from its first to the one closing the window, which is
    // logged after them all. Counted from a mark taken before the pick, they would take in the
    // lines of earlier passes that reach the log file later than the mark was taken.
    const auto ruleApplied = kelvo().waitForLog("rule now floats", mark);
    ASSERT_TRUE(ruleApplied);
    ASSERT_EQ(desktop().run({"close", std::to_string(shown->number)}).status, 0);
    const auto closed = kelvo().waitForLine("settings window closed", *ruleApplied);
    ASSERT_TRUE(closed);
    const auto messages = kelvo().logMessages();
    EXPECT_EQ(std::count_if(messages.begin() + static_cast<long>(*ruleApplied),
                            messages.begin() + static_cast<long>(*closed),
                            [](const std::string& m) {
                                return m.find("layout: wrote") != std::string::npos;
                            }),
              1)
        << "the rest of the desktop was not laid out once";
}

// Kelvo's own windows hand the keyboard back and offer only what exists: closing the last of
// them brings back the application that was in front, unless the person brought another one
// forward meanwhile; the launcher does not offer Kelvo, even while Kelvo is a regular
// application with its settings window open.
TEST_F(SettingsWindowTest, ClosingTheLastOwnWindowGivesTheKeysBackAndTheLauncherNeverOffersKelvo) {
    writeConfig(R"({"guideSeen":true})");
    open(notes, CGRect(100, 100, 600, 400));
    open(browser, CGRect(700, 100, 600, 400));
    startKelvo();
    ASSERT_EQ(desktop().run({"activate", std::to_string(pidOf(notes))}).status, 0);
    ASSERT_TRUE(comesToFront(pidOf(notes)));

    const auto shown = openSettings();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(comesToFront(kelvo().pid()));
    ASSERT_EQ(desktop().run({"close", std::to_string(shown->number)}).status, 0);
    EXPECT_TRUE(comesToFront(pidOf(notes))) << "the keys stayed with Kelvo, which has no window";

    // The guide too; and with both open, only the last close gives the keys back.
    ASSERT_TRUE(ui().pickFromStatusMenu("Guide…"));
    ASSERT_TRUE(comesToFront(kelvo().pid()));
    ASSERT_TRUE(openSettings());
    ASSERT_EQ(desktop().run({"close", std::to_string(shown->number)}).status, 0);
    ASSERT_TRUE(kelvo().waitForLine("settings window closed"));
    EXPECT_EQ(frontProcess(), kelvo().pid()) << "the guide is still open";
    const auto guide = ui().awaitIdentifier("close");
    ASSERT_TRUE(guide);
    ASSERT_EQ(desktop().run({"close", std::to_string(guide->window)}).status, 0);
    EXPECT_TRUE(comesToFront(pidOf(notes)));

    // The person brings the browser forward while the window is open: it keeps the keys.
    ASSERT_TRUE(openSettings());
    ASSERT_EQ(desktop().run({"activate", std::to_string(pidOf(browser))}).status, 0);
    ASSERT_TRUE(comesToFront(pidOf(browser)));
    const auto mark = kelvo().logMessages().size();
    ASSERT_EQ(desktop().run({"close", std::to_string(shown->number)}).status, 0);
    ASSERT_TRUE(kelvo().waitForLine("settings window closed", mark));
    ASSERT_TRUE(kelvo().ping().ok);
    EXPECT_EQ(frontProcess(), pidOf(browser));

    // With the settings window left open on desktop 1, the launcher on desktop 2 lists the
    // running applications, and not Kelvo.
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(key("alt+2"));
    ASSERT_TRUE(eventually([&] { return kelvo().state().activeDesktop == 2; }));
    ASSERT_TRUE(key("alt+space"));
    const auto row = ui().awaitLabel("Notes");
    ASSERT_TRUE(row) << "the launcher's rows did not appear";
    std::vector<std::string> rows;
    for (const auto& e : ui().elements())
        if (e.window == row->window && e.role == "text") rows.push_back(e.label);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Browser"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Kelvo"), rows.end()) << "Kelvo is offered";
}

// The search offers a row only while its page shows it: the hand-set desktops once a desktop
// has a layout of its own.
TEST_F(SettingsWindowTest, TheSearchOffersOnlyTheRowsItsPagesShowNow) {
    startKelvo();
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(key("cmd+k"));
    ASSERT_EQ(desktop().run({"type", "desktops"}).status, 0);
    // The drop-down lists each match with its tab and card.
    ASSERT_TRUE(ui().awaitLabel("General › Desktops", "text"));
    EXPECT_FALSE(interfaceShows("Desktops set by hand")) << "offered a row its page does not show";
    ASSERT_TRUE(key("escape"));

    // ⌥⇧M gives desktop 1 a layout of its own: the row is on its page, and found there.
    ASSERT_TRUE(key("alt+shift+m"));
    ASSERT_TRUE(eventually([&] { return config().contains("layoutModes"); }));
    ASSERT_TRUE(key("cmd+k"));
    ASSERT_EQ(desktop().run({"type", "set by hand"}).status, 0);
    ASSERT_TRUE(ui().awaitLabel("Desktops set by hand", "text"));
    ASSERT_TRUE(key("return"));
    EXPECT_TRUE(ui().awaitIdentifier("handSetDesktops"));
}

// A rule removed takes effect at once: the windows the float rule took out of the layout are
// tiled again (the one the person floated by hand stays floating), and the ignored
// application's window is adopted.
TEST_F(SettingsWindowTest, RemovingARuleTilesWhatItFloatedAndAdoptsWhatItIgnored) {
    writeConfig(R"({"guideSeen":true,"ignoreBundleIDs":["com.example.browser"]})");
    const std::uint32_t one = open(notes, CGRect(100, 100, 600, 400), FixtureQuirk::plain, "One");
    const std::uint32_t two = open(notes, CGRect(700, 100, 600, 400), FixtureQuirk::plain, "Two");
    const std::uint32_t page = open(browser, CGRect(300, 500, 600, 400));
    startKelvo();
    ASSERT_TRUE(settled({one, two}));
    const auto floating = [&](std::uint32_t w) {
        return eventuallyState({w}, [](const KelvoTestReply& r) {
            return r.windows && r.windows->size() == 1 && r.windows->front().floating;
        });
    };
    const auto tiled = [&](std::uint32_t w) {
        return eventuallyState({w}, [](const KelvoTestReply& r) {
            return r.windows && r.windows->size() == 1 && r.windows->front().desktop &&
                   !r.windows->front().floating;
        });
    };
    ASSERT_TRUE(tiled(one));
    // Near its top, clear of the ignored browser's window, which Kelvo leaves where it is.
    const CGRect twoFrame = window(two)->frame;
    ASSERT_EQ(desktop()
                  .run({"click", std::to_string(twoFrame.midX()),
                        std::to_string(twoFrame.minY() + 100), "--mods", "alt+shift"})
                  .status,
              0);
    ASSERT_TRUE(floating(two));

    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(showTab("tiling", "defaultLayoutMode"));
    const auto add = control("floatRules", "popUpButton");
    ASSERT_TRUE(add && ui().click(*add));
    ASSERT_TRUE(eventually([&] { return !ui().menuTitles().empty(); }));
    ASSERT_EQ(desktop().run({"menu", "pick", "Notes"}).status, 0);
    ASSERT_TRUE(floating(one));

    const auto removeButton = [&](const std::string& bundleID) {
        return ui().await([&](const InterfaceElement& e) {
            return e.role == "button" && e.toolTip == "Remove " + bundleID;
        });
    };
    const auto unfloat = removeButton(notes);
    ASSERT_TRUE(unfloat && ui().click(*unfloat));
    EXPECT_TRUE(tiled(one)) << "the window the rule floated stayed out of the layout";
    EXPECT_TRUE(floating(two)) << "the window floated by hand was tiled";

    const auto unignore = removeButton(browser);
    ASSERT_TRUE(unignore && ui().click(*unignore));
    EXPECT_TRUE(tiled(page)) << "the ignored application's window was not adopted";
}

// An import that names more applications in a rule list than the list holds is refused whole,
// with a notice that says so.
TEST_F(SettingsWindowTest, AnImportNamingMoreApplicationsThanARuleListHoldsIsRefused) {
    startKelvo();
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(showTab("about", "version"));
    TemporaryFolder files;
    const auto large = files / "large.json";
    {
        std::ofstream out(large);
        out << R"({"desktopCount": 4, "ignoreBundleIDs": [)";
        for (int i = 0; i < 201; ++i)
            out << (i ? "," : "") << "\"com.example.app" << i << "\"";
        out << "]}";
    }
    ASSERT_EQ(desktop().run({"answer-panels", large.string()}).status, 0);
    ASSERT_TRUE(ui().press("Import…"));
    EXPECT_TRUE(
        ui().awaitLabel("That file names 201 ignored applications, more than the 200 a rule "
                        "list can hold. Nothing was changed."));
    ASSERT_TRUE(kelvo().ping().ok);
    EXPECT_FALSE(config().is_object() && config()["desktopCount"] == 4)
        << fileContents(configFile());
}

// A chord refused while the person records a row far down the scrolled page: the refusal shows
// in sight, and the row the person is at stays where it was.
TEST_F(SettingsWindowTest, ARefusedChordShowsInSightAndTheRecordedRowStaysInPlace) {
    startKelvo();
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(showTab("shortcuts", "primaryModifier"));
    const auto page = ui().awaitIdentifier("settings.page");
    ASSERT_TRUE(page);
    const auto area = ui().await([](const InterfaceElement& e) { return e.role == "scrollArea"; });
    ASSERT_TRUE(area);
    // The wheel brings the Windows section's rows to the middle of the page.
    ASSERT_EQ(desktop()
                  .run({"scroll", std::to_string(static_cast<int>(area->frame.midX())),
                        std::to_string(static_cast<int>(area->frame.midY())), "1000"})
                  .status,
              0);
    const auto row = ui().await([&](const InterfaceElement& e) {
        return e.identifier == "key.zoom" && e.frame.minY() >= area->frame.minY() &&
               e.frame.maxY() <= area->frame.maxY();
    });
    ASSERT_TRUE(row) << "the page did not scroll the row into sight";
    ASSERT_TRUE(clickControl("key.zoom", "button"));
    ASSERT_TRUE(ui().awaitLabel("Press keys…"));
    ASSERT_TRUE(key("alt+g"));
    const std::string refusal = "Lay out as a grid already has that. Clear it there first.";
    const auto shown = ui().awaitLabel(refusal, "text");
    ASSERT_TRUE(shown) << "no refusal";
    EXPECT_GE(shown->frame.minY(), area->frame.minY()) << "the refusal is out of sight";
    EXPECT_LE(shown->frame.maxY(), area->frame.maxY()) << "the refusal is out of sight";
    const auto after = ui().awaitIdentifier("key.zoom");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->frame.minY(), row->frame.minY()) << "the recorded row moved";
}

TEST_F(SettingsWindowTest, ARecordedChordRebindsTheShortcutAndWorksAtOnce) {
    startKelvo();
    ASSERT_TRUE(openSettings());
    ASSERT_TRUE(showTab("shortcuts", "primaryModifier"));

    // Focus right is ⌥L by default; the new chord is ⌃⌥U, which nothing else holds. The chord
    // follows the click at once: Kelvo takes them in order, so the recording has begun when the
    // key comes, however long the page takes to show "Press keys…".
    ASSERT_TRUE(clickControl("key.focusRight", "button"));
    ASSERT_TRUE(key("ctrl+alt+u"));
    const bool recorded = configBecomes([](const JSONValue& c) {
        return c.contains("shortcuts") && c["shortcuts"].contains("focusRight");
    });
    ASSERT_TRUE(recorded) << fileContents(configFile());
    EXPECT_EQ(config()["shortcuts"]["focusRight"],
              JSONNode::parse(R"({"command":false,"control":true,"keyCode":32,"option":true,)"
                              R"("shift":false})"));

    // The page shows the rebound row (its reset button comes alive) once it is drawn again; a
    // reply to a ping then says Kelvo's main loop is free, so the key tap answers in time.
    const auto reset = ui().await([](const InterfaceElement& e) {
        return e.toolTip && e.toolTip->starts_with("Put Focus right") && e.enabled;
    });
    ASSERT_TRUE(reset);
    ASSERT_TRUE(kelvo().ping().ok);

    // The old chord does nothing now; the new one moves the focus, with the window still open.
    // Kelvo takes the keys in the order they are pressed, so once the line of a third chord is
    // written the commands of the first two are too: the lines are counted up to it, not when
    // the first of them is written, which could leave a second one still to come.
    const std::string focusRight = "cmd focus(KelvoCore.Direction.right)";
    const std::string focusLeft = "cmd focus(KelvoCore.Direction.left)";
    const auto mark = kelvo().logMessages().size();
    ASSERT_TRUE(key("alt+l"));
    ASSERT_TRUE(key("ctrl+alt+u"));
    ASSERT_TRUE(key("alt+h"));
    const auto last = kelvo().waitForLog(focusLeft, mark);
    ASSERT_TRUE(last) << "the keys after the recording did nothing";
    const auto messages = kelvo().logMessages();
    EXPECT_EQ(std::count_if(messages.begin() + static_cast<long>(mark),
                            messages.begin() + static_cast<long>(*last),
                            [&](const std::string& m) { return m.find(focusRight) == 0; }),
              1)
        << "the recorded chord did nothing, or the old chord still works";

    // Its reset button puts the default back.
    ASSERT_TRUE(ui().click(*reset));
    EXPECT_TRUE(configBecomes([](const JSONValue& c) {
        return c.contains("shortcuts") && c["shortcuts"].empty();
    })) << fileContents(configFile());
}

TEST_F(SettingsWindowTest, ABundledKelvoRegistersItsLoginItemAndMovesItsSettingsFileAround) {
    // Kelvo started from inside an application bundle runs as that bundle.
    TemporaryFolder files;
    const auto executable = files / "Kelvo.app" / "Contents" / "MacOS" / "KelvoApp";
    std::filesystem::create_directories(executable.parent_path());
    std::filesystem::create_hard_link(KELVO_APP_PROGRAM, executable);
    ASSERT_EQ(desktop().run({"login-item", "com.skarvelt.kelvo", "approval"}).status, 0);
    startKelvoFrom(executable);
    ASSERT_TRUE(openSettings());

    // The login item waits for approval, which the row sends the person to give.
    ASSERT_TRUE(ui().awaitLabel("Off. Kelvo has to be started by hand after each restart."));
    const auto toggle = control("openAtLogin", "switch");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->enabled);
    ASSERT_TRUE(ui().click(*toggle));
    EXPECT_TRUE(ui().awaitLabel("needs approval", "text"));
    ASSERT_TRUE(ui().press("Open Login Items…"));
    const auto opened = [&](const std::string& url) {
        return eventually([&] {
            const auto all = desktop().lines({"opened"});
            return std::find(all.begin(), all.end(), url) != all.end();
        });
    };
    EXPECT_TRUE(opened("x-apple.systempreferences:com.apple.LoginItems-Settings.extension"));
    EXPECT_EQ(desktop().lines({"login-items"}),
              (std::vector<std::string>{"com.skarvelt.kelvo requiresApproval approval"}));

    ASSERT_TRUE(showTab("about", "version"));
    EXPECT_TRUE(ui().awaitLabel("Bundled.", "text"));

    // Export through the save panel: the settings without the tweaks and the recents.
    const auto exported = files / "kelvo-settings.json";
    ASSERT_EQ(desktop().run({"answer-panels", exported.string()}).status, 0);
    ASSERT_TRUE(ui().press("Export…"));
    EXPECT_TRUE(ui().awaitLabel("Settings written to kelvo-settings.json."));
    const JSONValue written = JSONNode::parse(fileContents(exported));
    EXPECT_EQ(written["desktopCount"], 9);
    EXPECT_FALSE(written.contains("systemTweaks"));
    EXPECT_FALSE(written.contains("launcherRecents"));

    // Import through the open panel; a file that is no settings file changes nothing.
    const auto four = files / "four.json";
    std::ofstream(four) << R"({"desktopCount": 4})";
    ASSERT_EQ(desktop().run({"answer-panels", four.string()}).status, 0);
    ASSERT_TRUE(ui().press("Import…"));
    EXPECT_TRUE(configBecomes([](const JSONValue& c) { return c["desktopCount"] == 4; }))
        << fileContents(configFile());
    EXPECT_TRUE(ui().awaitLabel(
        "Settings replaced with four.json. Your system tweaks were left as they are."));
    const auto list = files / "list.json";
    std::ofstream(list) << "[1, 2]";
    ASSERT_EQ(desktop().run({"answer-panels", list.string()}).status, 0);
    ASSERT_TRUE(ui().press("Import…"));
    EXPECT_TRUE(ui().awaitLabel("That file is not a Kelvo settings file."));

    // Restoring asks first: "Cancel" keeps everything, "Restore defaults" restores.
    const auto alertsShown = [&] { return desktop().lines({"alerts"}).size(); };
    ASSERT_EQ(desktop().run({"answer-alerts", "Cancel"}).status, 0);
    ASSERT_TRUE(ui().press("Restore…"));
    ASSERT_TRUE(eventually([&] { return alertsShown() == 1; }));
    EXPECT_NE(
        desktop().lines({"alerts"}).at(0).find("Put every Kelvo setting back to its default?"),
        std::string::npos);
    ASSERT_EQ(desktop().run({"answer-alerts", "Restore defaults"}).status, 0);
    ASSERT_TRUE(ui().press("Restore…"));
    ASSERT_TRUE(eventually([&] { return alertsShown() == 2; }));
    EXPECT_TRUE(configBecomes([](const JSONValue& c) {
        return c["desktopCount"] == 9 && c["guideSeen"] == false;
    })) << fileContents(configFile());
    EXPECT_TRUE(
        ui().awaitLabel("Every setting is back to Kelvo's defaults. The system tweaks were "
                        "not touched. Revert those on the System tab."));

    // "Show in Finder" reveals the configuration file, which exists now.
    ASSERT_TRUE(ui().press("Show in Finder"));
    EXPECT_TRUE(opened("file://" + configFile().string()));
}

}  // namespace
}  // namespace kelvo::testing
