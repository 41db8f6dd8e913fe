/*
 * Checks kelvo-fixture's request parsing, help text and command line without running requests
 * against a desktop. RequestLine::read turns one line into either a request or a problem string,
 * and the tests pin the exact wording of each problem. The help is checked against the operation
 * and quirk tables it is printed from. The program itself is run to check --help and refused
 * arguments, with their output and exit statuses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FixtureApplication.h"
#include "FixtureHelp.h"
#include "FixtureQuirks.h"
#include "RequestLine.h"
#include "Support/Base/ChildProcess.h"

namespace kelvo_fixture {
namespace {

using kelvo::FixtureQuirk;
using ::testing::HasSubstr;

// Fails the test when the line parses, naming the line, and gives the problem text.
std::string problemOf(const std::string& line) {
    const auto read = RequestLine::read(line);
    EXPECT_FALSE(read.request) << line;
    return read.problem;
}

TEST(FixtureRequestLine, ARequestReadsWithEveryField) {
    const auto read = RequestLine::read(
        R"({"after":0.5,"height":4,"op":"open","quirk":"fixedAspect","title":"T","width":3,)"
        R"("window":7,"x":1,"y":2})");
    ASSERT_TRUE(read.request);
    EXPECT_EQ(read.problem, "");
    // The fields map to the constructor's arguments: op, quirk, title, after 0.5, x 1, y 2, width
    // 3, height 4, window 7.
    EXPECT_EQ(*read.request,
              kelvo::FixtureRequest("open", FixtureQuirk::fixedAspect, "T", 0.5, 1, 2, 3, 4, 7));
    // Null stands for a field left out.
    EXPECT_EQ(RequestLine::read(R"({"op":"list","quirk":null})").request,
              kelvo::FixtureRequest::list());
}

TEST(FixtureRequestLine, AMistakeNamesTheFieldThatHoldsIt) {
    EXPECT_EQ(problemOf(R"({"title":"One"})"), R"(the field "op" is missing)");
    // An unknown field is named, followed by every accepted field, on included.
    EXPECT_EQ(problemOf(R"({"op":"open","qirk":"plain"})"),
              R"(no field is named "qirk" (the fields are after, height, on, op, quirk, title, )"
              R"(width, window, x, y))");
    EXPECT_EQ(problemOf(R"({"op":"open","quirk":"clampSize"})"),
              R"(the field "quirk" holds "clampSize", which is no quirk (the quirks are plain, )"
              R"(refusesPosition, clampsSize, nonResizable, selfMinimizes, selfHides, )"
              R"(fixedAspect, absentFromAXWindows))");
    EXPECT_EQ(problemOf(R"({"op":"open","quirk":3})"),
              R"(the field "quirk" is wrong: Expected to decode String but found number instead.)");
    EXPECT_EQ(problemOf(R"({"op":"open","x":"ten"})"),
              R"(the field "x" is wrong: Expected to decode Double but found string instead.)");
    // -1 and 4294967296, which is 2 to the 32nd, both fail as a window number. Only the prefix is
    // checked, since the rest of the message comes from the decoder.
    EXPECT_THAT(problemOf(R"({"op":"close","window":-1})"),
                HasSubstr(R"(the field "window" is wrong: )"));
    EXPECT_THAT(problemOf(R"({"op":"close","window":4294967296})"),
                HasSubstr(R"(the field "window" is wrong: )"));
    EXPECT_EQ(problemOf(R"({"op":7})"),
              R"(the field "op" is wrong: Expected to decode String but found number instead.)");
    // Neither an array nor an object followed by more text counts as one object.
    EXPECT_EQ(problemOf("[1]"), "not one JSON object");
    EXPECT_EQ(problemOf("{\"op\":\"ping\"} x"), "not one JSON object");
}

TEST(FixtureHelp, ListsEveryOperationWithItsFieldsAndEveryQuirkWithWhatItDoes) {
    const std::string help = FixtureHelp::text();
    EXPECT_THAT(help, ::testing::StartsWith(FixtureHelp::usage()));
    // Each operation is listed with its name indented two spaces and followed by a space, with its
    // description and, when it has fields, those fields in brackets.
    for (const auto& operation : FixtureApplication::operations()) {
        EXPECT_THAT(help, HasSubstr("  " + std::string(operation.name) + " ")) << operation.name;
        EXPECT_THAT(help, HasSubstr(std::string(operation.what)));
        if (!operation.fields.empty()) {
            EXPECT_THAT(help, HasSubstr("[" + std::string(operation.fields) + "]"));
        }
    }
    for (const auto quirk : kelvo::fixture_quirk::allCases) {
        EXPECT_THAT(help, HasSubstr("  " + kelvo::rawValue(quirk) + " "));
        EXPECT_THAT(help, HasSubstr(FixtureQuirks::what(quirk)));
    }
    // Two descriptions must carry their numbers, the same 480 by 360 minimum that the clampsSize
    // test sees.
    EXPECT_THAT(FixtureQuirks::what(FixtureQuirk::clampsSize), HasSubstr("480 by 360"));
    EXPECT_THAT(FixtureQuirks::what(FixtureQuirk::selfHides), HasSubstr("0.5 s later"));
}

TEST(FixtureProgram, HelpIsPrintedWithoutADesktopAndAnUnknownArgumentIsRefused) {
    // KELVO_SIM_SOCKET points at a path that does not exist, so the help printed here needs no
    // desktop.
    const std::map<std::string, std::string> nowhere = {{"KELVO_SIM_SOCKET", "/nonexistent"}};
    kelvo::testing::ChildProcess help({KELVO_FIXTURE_PROGRAM, "--help"}, nowhere);
    EXPECT_EQ(help.readAll(), FixtureHelp::text());
    EXPECT_EQ(help.waitForExit(), 0);
    // Run through sh with 2>&1, so standard error is read with the output. "$0" is the fixture
    // path passed after the script. An unknown argument prints the usage and exits with 2.
    kelvo::testing::ChildProcess refused(
        {"/bin/sh", "-c", "exec \"$0\" --hepl 2>&1", KELVO_FIXTURE_PROGRAM}, nowhere);
    EXPECT_EQ(refused.readAll(), "kelvo-fixture: unknown argument --hepl\n" + FixtureHelp::usage());
    EXPECT_EQ(refused.waitForExit(), 2);
    // A flag given last without its value is refused the same way, also with status 2.
    kelvo::testing::ChildProcess valueless(
        {"/bin/sh", "-c", "exec \"$0\" --name Notes --bundle-id 2>&1", KELVO_FIXTURE_PROGRAM},
        nowhere);
    EXPECT_EQ(valueless.readAll(),
              "kelvo-fixture: --bundle-id needs a value\n" + FixtureHelp::usage());
    EXPECT_EQ(valueless.waitForExit(), 2);
}

}  // namespace
}  // namespace kelvo_fixture
