/*
 * Tests that LauncherCatalog finds application bundles under the fixture's folders and running
 * applications on the simulated desktop, and that AppIcons keeps icons by bundle identifier. Each
 * test first builds bundles with the fixture's bundle and install helpers. It then calls the
 * static catalog methods and checks the keys of the returned map, which iterate in sorted
 * identifier order, along with the entry and url of chosen apps. The catalog reads the fixture's
 * current home folder and file-system root on every call, so moving either changes the next
 * result. The icon tests use a different identifier each, because an icon cached for one
 * identifier is returned again.
 */
#include <gtest/gtest.h>

#include "KelvoApp/Services/Launcher/AppIcons.h"
#include "KelvoApp/Services/Launcher/LauncherCatalog.h"
#include "Support/Platform/InstalledApplicationsFixture.h"

namespace kelvo {
namespace {

using LauncherCatalogTest = InstalledApplicationsFixture;

// Each bundle below is left out for a reason the expected list shows: Far.app is two folders below
// a root, .Hidden.app starts with a dot, Nameless.app is installed with empty contents, and
// Broken.app is an empty folder. Only the four remaining identifiers come back.
TEST_F(LauncherCatalogTest, SearchesEachRootAndItsFoldersOneLevelDeep) {
    bundle(tree.applications, "Editor.app", "com.example.editor");
    bundle(tree.applications / "Utilities", "Disk Tool.app", "com.example.disk");
    bundle(tree.applications / "Games" / "Old", "Far.app", "com.example.far");
    bundle(tree.userApplications, "Mine.app", "com.example.mine");
    bundle(tree.systemApplications, "Clock.app", "com.example.clock");
    bundle(tree.applications, ".Hidden.app", "com.example.hidden");
    tree.install(tree.applications, "Nameless.app", BundleContents{});
    std::filesystem::create_directories(tree.applications / "Broken.app");

    const auto installed = LauncherCatalog::installed();
    std::vector<std::string> found;
    for (const auto& [bundleID, app] : installed)
        found.push_back(bundleID);
    EXPECT_EQ(found, (std::vector<std::string>{"com.example.clock", "com.example.disk",
                                               "com.example.editor", "com.example.mine"}));
    const LauncherApp& disk = installed.at("com.example.disk");
    // An installed app shows its folder name without ".app" and has false as its third field. The
    // running test shows the same field set to true.
    EXPECT_EQ(disk.entry, (LauncherEntry{"com.example.disk", "Disk Tool", false}));
    EXPECT_EQ(disk.url, tree.applications / "Utilities" / "Disk Tool.app");
}

TEST_F(LauncherCatalogTest, TheFirstCopyOfAnIdentifierWins) {
    // Zed.app beats Zulu.app in the same root and also beats Alpha.app in the later user root. So
    // roots are searched in order, and within a root the names are taken alphabetically.
    const auto first = bundle(tree.applications, "Zed.app", "com.example.same");
    bundle(tree.applications, "Zulu.app", "com.example.same");
    bundle(tree.userApplications, "Alpha.app", "com.example.same");
    EXPECT_EQ(LauncherCatalog::installed().at("com.example.same").url, first);
}

// The name is the same "Safari" before and after the viewer is told to show every extension.
TEST_F(LauncherCatalogTest, TheShownNameDropsTheExtensionWhetherTheViewerShowsItOrNot) {
    bundle(tree.applications, "Safari.app", "com.example.safari");
    EXPECT_EQ(LauncherCatalog::installed().at("com.example.safari").entry.name, "Safari");
    showAllExtensions(true);
    EXPECT_EQ(LauncherCatalog::installed().at("com.example.safari").entry.name, "Safari");
}

// Each launch below covers one rule. Editor is launched twice but gives one entry. The accessory
// agent is excluded. Bare has no name and no bundle path. Unnamed has no name but has a path. Gone
// is terminated before the query.
TEST_F(LauncherCatalogTest, RunningCandidatesAreRegularLiveApplicationsFirstOneWinning) {
    const auto agentBundle = bundle(tree.applications, "Agent.app", "com.example.agent");
    const auto editor = launch("com.example.editor");
    launch("com.example.editor");
    sim::ApplicationSpec agent;
    agent.bundleID = "com.example.agent";
    agent.bundlePath = agentBundle.string();
    agent.activationPolicy = sim::ActivationPolicy::accessory;
    desktop->launch(agent);
    sim::ApplicationSpec bare;
    bare.bundleID = "com.example.bare";
    bare.name = "";
    desktop->launch(bare);
    sim::ApplicationSpec unnamed;
    unnamed.bundleID = "com.example.unnamed";
    unnamed.name = "";
    unnamed.bundlePath = (tree.applications / "Unnamed.app").string();
    desktop->launch(unnamed);
    desktop->terminate(launch("com.example.gone"), true);

    const auto running = LauncherCatalog::running();
    std::vector<std::string> found;
    for (const auto& [bundleID, app] : running)
        found.push_back(bundleID);
    EXPECT_EQ(found, (std::vector<std::string>{"com.example.bare", "com.example.editor",
                                               "com.example.unnamed"}));
    // With no name and no bundle path, the identifier doubles as the shown name and the url stays
    // empty.
    EXPECT_EQ(running.at("com.example.bare").entry,
              (LauncherEntry{"com.example.bare", "com.example.bare", true}));
    EXPECT_EQ(running.at("com.example.bare").url, std::nullopt);
    // With an empty name, the name comes from the bundle path, minus ".app".
    EXPECT_EQ(running.at("com.example.unnamed").entry.name, "Unnamed");
    EXPECT_EQ(running.at("com.example.editor").entry.name, "editor");
    // Of the two editor instances, the first one launched supplies the url.
    EXPECT_EQ(desktop->application(editor)->bundlePath, running.at("com.example.editor").url);
    // The agent is no running candidate, but its installed copy still is.
    EXPECT_TRUE(LauncherCatalog::installed().contains("com.example.agent"));
}

TEST_F(LauncherCatalogTest, TheFoldersFollowAHomeFolderOrAMachineThatMoves) {
    // The middle root is computed from the home folder, not copied from tree.userApplications.
    // That is why a new home moves it.
    EXPECT_EQ(LauncherCatalog::roots(),
              (std::vector<std::filesystem::path>{tree.applications, tree.home / "Applications",
                                                  tree.systemApplications}));
    // Freshly made fixture folders hold no bundles, so the catalog starts empty.
    EXPECT_TRUE(LauncherCatalog::installed().empty());

    const ApplicationTree other;  // names its own home while it lives
    bundle(other.userApplications, "Theirs.app", "com.example.theirs");
    // The user root follows `other`'s home at once, without any call to move it.
    EXPECT_TRUE(LauncherCatalog::installed().contains("com.example.theirs"));
    bundle(other.systemApplications, "Clock.app", "com.example.clock");
    // The system root stays under the old file-system root until the desktop is pointed at
    // other.root on the next line.
    EXPECT_FALSE(LauncherCatalog::installed().contains("com.example.clock"));
    desktop->setFileSystemRoot(other.root.string());
    EXPECT_TRUE(LauncherCatalog::installed().contains("com.example.clock"));
}

using AppIconsTest = InstalledApplicationsFixture;

// The first lookup finds nothing and records that. A bundle installed afterwards still gives
// nullptr, because the recorded absence is returned instead of searching again.
TEST_F(AppIconsTest, AnAbsentIconIsRememberedAndNotLookedUpAgain) {
    const std::string id = "com.example.icons.later";
    EXPECT_EQ(AppIcons::icon(id, std::nullopt), nullptr);
    tree.install(tree.applications, "Later.app", BundleContents{.bundleID = id, .icon = true});
    EXPECT_EQ(AppIcons::icon(id, std::nullopt), nullptr);
}

TEST_F(AppIconsTest, TheIconOfTheGivenBundleIsKeptForItsIdentifier) {
    const std::string id = "com.example.icons.own";
    const auto path =
        tree.install(tree.applications, "Own.app", BundleContents{.bundleID = id, .icon = true});
    const auto icon = AppIcons::icon(id, path);
    ASSERT_NE(icon, nullptr);
    // A lookup with no path returns the very pointer cached by the lookup that had one.
    EXPECT_EQ(AppIcons::icon(id, std::nullopt), icon);
    const auto pixel = NSBitmapImageRep(icon->CGImageForScale(1)).colorAtX(4, 4);
    ASSERT_NE(pixel, nullptr);
    // The fixture's bundle icon reads with a blue component above 0.8 at pixel (4, 4) of the
    // scale-1 image.
    EXPECT_GT(pixel->blueComponent(), 0.8);
    // Without an icon of its own a bundle shows the generic one, drawn by the system.
    const auto plain = AppIcons::icon("com.example.icons.plain", tree.applications / "Plain.app");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->size(), (CGSize{128, 128}));
}

}  // namespace
}  // namespace kelvo
