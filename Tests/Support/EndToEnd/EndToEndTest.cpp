/*
 * Runs end-to-end tests against three kinds of process: a simulated desktop started by the
 * constructor, fixture applications started lazily per bundle identifier, and Kelvo launched on
 * request. Desktop queries run a `kelvo-sim` verb such as windows, displays, apps or ui and parse
 * one JSON object per output line. Kelvo's own view comes from its "state" request. Checks such as
 * `settled` and `tilesFillTheScreen` compare the two views. Methods that read `kelvo_` need
 * `startKelvo` or `startKelvoFrom` to have run first, and waits go through `eventually`, which
 * polls a predicate.
 */
#include "Support/EndToEnd/EndToEndTest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "Base/JSON/JSONDecoder.h"
#include "KelvoCore/Wire/WireRect.h"

namespace kelvo::testing {

namespace {

// Decodes the node as a wire rectangle and converts it to the geometry type the tests compare.
CGRect rectOf(const JSONNode& node) {
    return node.decode<WireRect>().rect();
}

// Takes the text after the last dot and capitalises it, so "com.example.notes" gives "Notes", a
// string with no dot is used whole, and a trailing dot gives an empty name.
std::string nameOf(const std::string& bundleID) {
    const auto dot = bundleID.rfind('.');
    std::string name = dot == std::string::npos ? bundleID : bundleID.substr(dot + 1);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(name[0]));
    return name;
}

}  // namespace

// `folder_` is declared before `desktop_`, so the temporary folder exists before the desktop
// starts.
EndToEndTest::EndToEndTest(std::vector<std::string> serveArguments)
    : desktop_(startDesktop(std::move(serveArguments))) {}

std::unique_ptr<DesktopProcess> EndToEndTest::startDesktop(
    std::vector<std::string> serveArguments) {
    // An empty argument list means one 1920x1080 display, both here and when restarting.
    if (serveArguments.empty()) serveArguments = {"--display", "1920x1080"};
    return std::make_unique<DesktopProcess>(KELVO_SIM_PROGRAM, serveArguments);
}

void EndToEndTest::restartDesktop(std::vector<std::string> serveArguments) {
    // Kelvo and the fixtures run beside the desktop, so they are ended before it. `folder_` and
    // `launches_` are left alone, so Kelvo's files survive and the next launch gets a fresh home
    // number.
    kelvo_.reset();
    apps_.clear();
    desktop_.reset();
    desktop_ = startDesktop(std::move(serveArguments));
}

void EndToEndTest::TearDown() {
    // Adds nothing when the test passed or Kelvo never started.
    if (!HasFailure() || !kelvo_) return;
    const auto messages = kelvo_->logMessages();
    // With 40 messages this prints indices 25 to 39, and with 4 messages it prints all 4.
    const std::size_t shown = std::min<std::size_t>(messages.size(), lastLogLines);
    std::string tail;
    for (std::size_t i = messages.size() - shown; i < messages.size(); ++i)
        tail += "    " + messages[i] + "\n";
    ADD_FAILURE() << "the end of Kelvo's log"
                  << (kelvo_->responsive() ? "" : " (it stopped answering)") << ":\n"
                  << tail;
}

sim::testing::FixtureProcess& EndToEndTest::app(const std::string& bundleID) {
    // `operator[]` inserts an empty pointer on first lookup, so the new fixture is stored straight
    // into the map.
    auto& slot = apps_[bundleID];
    if (!slot) {
        slot = std::make_unique<sim::testing::FixtureProcess>(
            *desktop_,
            std::vector<std::string>{"--bundle-id", bundleID, "--name", nameOf(bundleID)});
        // The ping only records a non-fatal failure, so a fixture that does not answer is still
        // kept and returned.
        const auto reply = slot->request(FixtureRequest::ping());
        EXPECT_TRUE(reply.ok) << bundleID << " did not start";
    }
    return *slot;
}

std::uint32_t EndToEndTest::open(const std::string& bundleID, const CGRect& frame,
                                 FixtureQuirk quirk, const std::string& title) {
    auto& fixture = app(bundleID);
    auto request = fixture.open(quirk, frame);
    // An empty title leaves the title the fixture's open request already carries.
    if (!title.empty()) request.title = title;
    const auto reply = fixture.request(request);
    EXPECT_TRUE(reply.ok && reply.window) << bundleID << " could not open a window";
    // A reply without a window yields 0, and the wait below then looks for window 0.
    const std::uint32_t number = reply.window.value_or(0);
    // Re-lists the desktop's windows on each poll until this number shows up.
    EXPECT_TRUE(eventually([&] { return window(number).has_value(); }))
        << "window " << number << " never appeared";
    return number;
}

void EndToEndTest::tell(const std::string& bundleID, FixtureRequest request) {
    const auto reply = app(bundleID).request(request);
    EXPECT_TRUE(reply.ok) << request.op << " to " << bundleID << ": "
                          << reply.error.value_or("no error text");
}

std::unique_ptr<KelvoProcess> EndToEndTest::launchKelvo(const KelvoProcess::Options& options,
                                                        const std::filesystem::path& program) {
    // An empty path falls back to the built program, and the pre-increment names homes "home-1",
    // "home-2" and so on per launch.
    return std::make_unique<KelvoProcess>(program.empty() ? KELVO_APP_PROGRAM : program.string(),
                                          options,
                                          folder_ / ("home-" + std::to_string(++launches_)));
}

KelvoProcess& EndToEndTest::startKelvo(std::map<std::string, std::string> environment) {
    return startKelvoProcess(std::move(environment), {});
}

KelvoProcess& EndToEndTest::startKelvoFrom(const std::filesystem::path& program) {
    return startKelvoProcess({}, program);
}

KelvoProcess& EndToEndTest::startKelvoProcess(std::map<std::string, std::string> environment,
                                              const std::filesystem::path& program) {
    KelvoProcess::Options options;
    // Kelvo gets the desktop's environment so it talks to this simulated desktop.
    options.desktop = desktop_->environment();
    options.testFolder = kelvoFolder();
    options.environment = std::move(environment);
    // Assigning replaces any earlier KelvoProcess, which ends that instance.
    kelvo_ = launchKelvo(options, program);
    const auto reply = kelvo_->ping();
    // A missing ping reply is reported together with Kelvo's standard error, but the process is
    // still returned.
    EXPECT_TRUE(reply.ok) << "Kelvo did not answer ping: " << reply.error.value_or("")
                          << "\nits standard error:\n"
                          << kelvo_->standardError();
    return *kelvo_;
}

void EndToEndTest::writeConfig(const std::string& json) const {
    // Creates the folder first so configuration can be written before Kelvo has ever started.
    std::filesystem::create_directories(kelvoFolder());
    std::ofstream(kelvoFolder() / "config.json") << json;
}

std::vector<DesktopWindow> EndToEndTest::windows() {
    std::vector<DesktopWindow> result;
    for (const auto& line : desktop_->lines({"windows"})) {
        const JSONValue document = JSONNode::parse(line);
        const JSONNode node(document);
        DesktopWindow w;
        w.number = node["number"].integer<std::uint32_t>();
        w.pid = node["pid"].integer<int>();
        // Windows without a bundle identifier keep an empty optional.
        if (auto bundle = node.optional("bundleID")) w.bundleID = bundle->string();
        w.title = node["title"].string();
        w.frame = rectOf(node["frame"]);
        w.minimized = node["minimized"].boolean();
        w.onScreen = node["onScreen"].boolean();
        w.layer = node["layer"].integer<int>();
        result.push_back(w);
    }
    return result;
}

std::optional<DesktopWindow> EndToEndTest::window(std::uint32_t number) {
    for (const auto& w : windows())
        if (w.number == number) return w;
    return std::nullopt;
}

// A window with no bundle identifier never equals a string, so it is never included.
std::vector<DesktopWindow> EndToEndTest::windowsOf(const std::string& bundleID) {
    std::vector<DesktopWindow> found;
    for (const auto& w : windows())
        if (w.bundleID == bundleID) found.push_back(w);
    return found;
}

std::vector<std::string> EndToEndTest::interfaceLabels() {
    std::vector<std::string> found;
    // Lists only the interface elements of Kelvo's pid, so Kelvo must already be running.
    for (const std::string& line :
         desktop_->lines({"ui", "--pid", std::to_string(kelvo_->pid())})) {
        const JSONValue element = JSONNode::parse(line);
        // Elements without a label are skipped.
        if (element.contains("label")) found.push_back(element["label"].get<std::string>());
    }
    return found;
}

bool EndToEndTest::interfaceShows(const std::string& label) {
    const auto found = interfaceLabels();
    return std::find(found.begin(), found.end(), label) != found.end();
}

std::vector<DesktopDisplay> EndToEndTest::displays() {
    std::vector<DesktopDisplay> result;
    for (const auto& line : desktop_->lines({"displays"})) {
        const JSONValue document = JSONNode::parse(line);
        const JSONNode node(document);
        result.push_back({node["id"].integer<std::uint32_t>(), rectOf(node["frame"]),
                          rectOf(node["visibleFrame"])});
    }
    return result;
}

std::string EndToEndTest::frontApplication() {
    for (const std::string& line : desktop_->lines({"apps"})) {
        const JSONValue app = JSONNode::parse(line);
        // An active application with no bundle identifier is passed over, giving "" if no other
        // line matches.
        if (app["active"].get<bool>() && app.contains("bundleID"))
            return app["bundleID"].get<std::string>();
    }
    return "";
}

int EndToEndTest::frontProcess() {
    for (const std::string& line : desktop_->lines({"apps"})) {
        const JSONValue app = JSONNode::parse(line);
        // Returns the pid of the first line marked active.
        if (app["active"].get<bool>()) return app["pid"].get<int>();
    }
    return 0;
}

bool EndToEndTest::comesToFront(int pid) {
    return eventually([&] { return frontProcess() == pid; });
}

bool EndToEndTest::key(const std::string& chord) {
    return desktop_->run({"key", chord}).status == 0;
}

// Gives false without clicking when the window is not listed.
bool EndToEndTest::clickToFocus(std::uint32_t number) {
    const auto listed = window(number);
    if (!listed) return false;
    const CGRect frame = listed->frame;
    // The midpoint is truncated to whole points: x 100 and width 301 give a midX of 250.5, which
    // is sent as 250.
    if (desktop_
            ->run({"click", std::to_string(static_cast<int>(frame.midX())),
                   std::to_string(static_cast<int>(frame.midY()))})
            .status != 0)
        return false;
    // Requests state for no particular windows and polls until Kelvo reports this window as
    // focused.
    return eventuallyState({}, [&](const auto& r) { return r.focused == number; });
}

bool EndToEndTest::near(const CGRect& a, const CGRect& b) {
    // Each of the four components must differ by at most `tolerance`: widths 800 and 801 pass, 800
    // and 802 do not.
    return std::abs(a.origin.x - b.origin.x) <= tolerance &&
           std::abs(a.origin.y - b.origin.y) <= tolerance &&
           std::abs(a.size.width - b.size.width) <= tolerance &&
           std::abs(a.size.height - b.size.height) <= tolerance;
}

std::vector<KelvoTestWindowRecord> EndToEndTest::records(
    const std::vector<std::uint32_t>& numbers) {
    // A reply without a window list gives an empty vector.
    return kelvo_->state(ids(numbers)).windows.value_or(std::vector<KelvoTestWindowRecord>{});
}

CGRect EndToEndTest::tile(std::uint32_t number) {
    const auto r = records({number});
    // A null rectangle results unless exactly one record came back and it has a frame.
    return r.size() == 1 && r[0].frame ? r[0].frame->rect() : CGRect::null();
}

std::pair<std::uint32_t, std::uint32_t> EndToEndTest::leftAndRight(std::uint32_t a,
                                                                   std::uint32_t b) {
    const auto placed = records({a, b});
    const bool tiled = placed.size() == 2 && placed[0].frame && placed[1].frame;
    EXPECT_TRUE(tiled) << "Kelvo has no tile for " << a << " or " << b;
    // Orders by the x of the first record against the second, and equal x keeps the given order.
    if (!tiled || placed[0].frame->x < placed[1].frame->x) return {a, b};
    return {b, a};
}

bool EndToEndTest::settled(const std::vector<std::uint32_t>& numbers) {
    std::vector<DesktopWindow> previous;
    bool still = false;
    eventually([&] {
        const auto reply = kelvo_->state(ids(numbers));
        // A Kelvo that stops answering ends the wait, and `still` keeps its last value.
        if (!kelvo_->responsive()) return true;
        if (!reply.ok || !reply.windows) return false;
        const auto now = windows();
        for (const auto& record : *reply.windows) {
            // Windows on another desktop, or without a tile, are not compared.
            if (record.desktop != reply.activeDesktop || !record.frame) continue;
            const auto it = std::find_if(now.begin(), now.end(),
                                         [&](const auto& w) { return w.number == record.id; });
            // Any placed window away from its tile keeps the polling going and leaves `previous`
            // as it was.
            if (it == now.end() || !near(it->frame, record.frame->rect())) return false;
        }
        // Two equal readings in a row: nothing is still on its way.
        still =
            previous.size() == now.size() &&
            std::equal(now.begin(), now.end(), previous.begin(), [](const auto& a, const auto& b) {
                return a.number == b.number && near(a.frame, b.frame) && a.minimized == b.minimized;
            });
        // Only a reading where every placed window is on its tile becomes the baseline for the
        // next comparison.
        previous = now;
        return still;
    });
    // False when the wait ran out or Kelvo stopped answering before two matching readings.
    return still;
}

bool EndToEndTest::everyWindowOnADisplay() {
    const auto screens = displays();
    for (const auto& w : windows()) {
        // Tests the centre against each display's full frame, not its visible frame.
        const CGPoint centre{w.frame.midX(), w.frame.midY()};
        const bool shown = std::any_of(screens.begin(), screens.end(),
                                       [&](const auto& d) { return d.frame.contains(centre); });
        if (w.minimized || !shown) return false;
    }
    return true;
}

bool EndToEndTest::tilesFillTheScreen(const std::vector<std::uint32_t>& numbers) {
    // `at(0)` throws when the desktop lists no display.
    const CGRect screen = displays().at(0).visibleFrame;
    const auto placed = records(numbers);
    if (placed.size() != numbers.size()) return false;
    double area = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Records keep the requested count, so a record missing its frame fails the check.
        if (!placed[i].frame) return false;
        const CGRect tile = placed[i].frame->rect();
        // A tile lies inside the screen exactly when their intersection is the tile itself.
        if (screen.intersection(tile) != tile) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (!tile.intersection(placed[j].frame->rect()).isEmpty()) return false;
        area += tile.size.width * tile.size.height;
    }
    // With every tile inside the screen and none overlapping, equal total area means full
    // coverage: two 960x1055 tiles on a 1920x1055 visible frame pass.
    return std::abs(area - screen.size.width * screen.size.height) <= tolerance;
}

}  // namespace kelvo::testing
