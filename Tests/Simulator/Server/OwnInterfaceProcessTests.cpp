/*
 * Runs the simulator as its own server process with one 1440x900 display and checks what it does
 * for a client's own interface: file and colour panels, the shared pasteboard, opened URLs and the
 * reduce-motion setting. A Manager registers as a client and makes the requests over its
 * connection. desktop.run sends command-line verbs that script panel answers or change settings,
 * and desktop.lines lists what clients were shown, one JSON object a line. Answers are scripted
 * before the panels they answer and are handed out in order.
 */
#include <gtest/gtest.h>

#include "Simulator/Server/DesktopMessages.h"
#include "Support/Simulator/DesktopProcess.h"
#include "Support/Simulator/Manager.h"

namespace sim::testing {
namespace {

using kelvo::JSONNode;
using kelvo::JSONValue;

class OwnInterfaceProcessTest : public ::testing::Test {
  protected:
    // A new server is started for each test, so answers scripted and panels recorded in one test
    // are not seen by the next.
    DesktopProcess desktop{KELVO_SIM_PROGRAM, {"--display", "1440x900"}};
};

TEST_F(OwnInterfaceProcessTest, FilePanelsOfAClientAreAnsweredAsTheCommandLineScripted) {
    Manager manager(desktop);
    // Scripts answers for the client's coming file panels, a path and a cancel; status 0 means the
    // verb and its arguments were accepted.
    ASSERT_EQ(desktop.run({"answer-panels", "/tmp/out/kelvo", "cancel"}).status, 0);
    FilePanelSpec save;
    save.title = "Export Kelvo settings";
    save.nameFieldStringValue = "kelvo-settings.json";
    save.allowedContentTypes = {{"public.json", "json"}};
    save.canCreateDirectories = true;
    save.sheetOf = 104;
    // The scripted path has no extension, and the answer comes back with ".json" appended, the
    // extension of the panel's one allowed content type.
    EXPECT_EQ(manager.connection->runFilePanel(save), "/tmp/out/kelvo.json");
    FilePanelSpec open;
    open.kind = FilePanelSpec::Kind::open;
    EXPECT_EQ(manager.connection->runFilePanel(open), std::nullopt);
    EXPECT_EQ(manager.connection->runFilePanel(open), std::nullopt);

    const auto lines = desktop.lines({"panels"});
    ASSERT_EQ(lines.size(), 3u);
    // The first record is compared as exact text, so its keys come out sorted and every field of
    // the spec is written, defaults included, such as canChooseFiles true and
    // allowsMultipleSelection false.
    EXPECT_EQ(lines[0],
              R"({"answer":"/tmp/out/kelvo.json","owner":)" + std::to_string(manager.pid) +
                  R"(,"panel":{"allowedContentTypes":[{"extension":"json","identifier":)"
                  R"("public.json"}],"allowsMultipleSelection":false,"canChooseDirectories":)"
                  R"(false,"canChooseFiles":true,"canCreateDirectories":true,"kind":"save",)"
                  R"("nameFieldStringValue":"kelvo-settings.json","sheetOf":104,"title":)"
                  R"("Export Kelvo settings"}})");
    // Both later calls return no path; the second panel's record decodes to its owner, its spec
    // and no answer, while the third's carries the answer "cancel".
    EXPECT_EQ(JSONNode(JSONNode::parse(lines[1])).decode<FilePanelRecord>(),
              (FilePanelRecord{manager.pid, open, std::nullopt}));
    EXPECT_EQ(JSONNode::parse(lines[2])["answer"], "cancel");
}

TEST_F(OwnInterfaceProcessTest, ColourPanelsGetTheScriptedPicksInOrder) {
    Manager manager(desktop);
    ASSERT_EQ(desktop.run({"answer-colours", "#3a7bff", "00FF00"}).status, 0);
    // Picks are handed out in scripted order and written as upper-case hex with a leading '#', so
    // "#3a7bff" comes back "#3A7BFF" and "00FF00" comes back "#00FF00".
    EXPECT_EQ(manager.connection->showColorPanel({"#FFFFFF", false}), "#3A7BFF");
    EXPECT_EQ(manager.connection->showColorPanel({"#3A7BFF", false}), "#00FF00");
    // With both picks used, a third panel gets no colour, and its record lacks the "picked" key.
    EXPECT_EQ(manager.connection->showColorPanel({"#00FF00", true}), std::nullopt);
    const auto shown = desktop.lines({"colours"});
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(JSONNode::parse(shown[0]),
              (JSONValue{{"owner", manager.pid},
                         {"panel", {{"color", "#FFFFFF"}, {"showsAlpha", false}}},
                         {"picked", "#3A7BFF"}}));
    EXPECT_FALSE(JSONNode::parse(shown[2]).contains("picked"));
}

TEST_F(OwnInterfaceProcessTest, TheOnePasteboardIsSharedByEveryClient) {
    Manager copier(desktop);
    Manager paster(desktop);
    EXPECT_EQ(paster.connection->pasteboardString(), std::nullopt);
    copier.connection->clearPasteboard();
    EXPECT_TRUE(copier.connection->setPasteboardString("from the copier"));
    EXPECT_EQ(paster.connection->pasteboardString(), "from the copier");
}

TEST_F(OwnInterfaceProcessTest, OpenedURLsAreListedOneALineAndReduceMotionIsASetting) {
    Manager manager(desktop);
    EXPECT_TRUE(manager.connection->openURL(
        "x-apple.systempreferences:com.apple.preference.universalaccess?Seeing_Display"));
    manager.connection->activateFileViewer({"/Users/me/kelvo.json"});
    // A URL and a revealed file are both listed under "opened" in call order, the file as a file
    // URL.
    EXPECT_EQ(desktop.lines({"opened"}),
              (std::vector<std::string>{
                  "x-apple.systempreferences:com.apple.preference.universalaccess?Seeing_Display",
                  "file:///Users/me/kelvo.json"}));

    EXPECT_FALSE(manager.connection->reduceMotion());
    // The value follows the verb on the same connection, without reconnecting.
    ASSERT_EQ(desktop.run({"setting", "reduce-motion", "yes"}).status, 0);
    EXPECT_TRUE(manager.connection->reduceMotion());
    ASSERT_EQ(desktop.run({"setting", "reduce-motion", "no"}).status, 0);
    EXPECT_FALSE(manager.connection->reduceMotion());
}

TEST_F(OwnInterfaceProcessTest, MistakesInTheVerbsAreToldWithTheirStatus) {
    // Status 2 marks a verb whose arguments are missing or malformed: a relative answer path, a
    // colour such as "#12345" or "red", an argument to a listing verb, a setting with no value, a
    // value other than yes or no, or an unknown setting.
    EXPECT_EQ(desktop.run({"answer-panels"}).status, 2);
    EXPECT_EQ(desktop.run({"answer-panels", "relative/path.json"}).status, 2);
    EXPECT_EQ(desktop.run({"answer-colours"}).status, 2);
    EXPECT_EQ(desktop.run({"answer-colours", "#12345"}).status, 2);
    EXPECT_EQ(desktop.run({"answer-colours", "red"}).status, 2);
    EXPECT_EQ(desktop.run({"panels", "all"}).status, 2);
    EXPECT_EQ(desktop.run({"opened", "now"}).status, 2);
    EXPECT_EQ(desktop.run({"setting", "reduce-motion"}).status, 2);
    EXPECT_EQ(desktop.run({"setting", "reduce-motion", "maybe"}).status, 2);
    EXPECT_EQ(desktop.run({"setting", "dark-mode", "yes"}).status, 2);
    // Nothing was scripted or shown by the mistakes.
    EXPECT_TRUE(desktop.lines({"panels"}).empty());
    EXPECT_TRUE(desktop.lines({"colours"}).empty());
}

}  // namespace
}  // namespace sim::testing
