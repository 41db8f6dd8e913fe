/*
 * Acts as a client of the simulated desktop that opens windows with quirks on request and reports
 * on them. start registers the process and subscribes to move and resize notifications on its own
 * application element. Those events arrive on the connection's reader thread in deliver, which
 * records whether the application was moving itself and posts receive to the main queue. handle
 * dispatches each request by name through the operations table to a member, and each member
 * answers a FixtureReply. windows_ maps reserved window numbers to quirk, title and state: open
 * reserves a number, appear opens the window, placed and react let a quirk answer its first
 * outside placement, and list forgets windows the desktop no longer shows.
 */
#include "FixtureApplication.h"

#include <unistd.h>

#include <climits>
#include <cmath>

#include "Base/Foundation/DispatchQueue.h"
#include "Base/Foundation/FileSystem.h"
#include "FixtureQuirks.h"

namespace kelvo_fixture {

using kelvo::FixtureReply;

namespace {

// A successful reply with no other field set; callers add pid, window or windows as their
// operation needs.
FixtureReply done() {
    FixtureReply reply;
    reply.ok = true;
    return reply;
}

// An absent value counts as finite, so a request that leaves a coordinate out passes, and only a
// present NaN or infinity fails.
bool finite(const std::optional<double>& value) {
    return !value || std::isfinite(*value);
}

}  // namespace

FixtureApplication::FixtureApplication(std::shared_ptr<sim::SocketConnection> connection,
                                       Options options)
    : connection_(std::move(connection)), options_(std::move(options)) {}

bool FixtureApplication::start() {
    // The sink is set before registering, so events sent right after registration already reach
    // deliver.
    connection_->setEventSink([this](const sim::DesktopEvent& event) { deliver(event); });
    sim::ApplicationSpec self;
    self.bundleID = options_.bundleID;
    self.name = options_.name;
    self.executablePath = executablePath().string();
    self.pid = static_cast<sim::Pid>(::getpid());
    // A pid of 0 means the desktop did not take the client; start then returns false before
    // setting up ⌘N, the application element or the observer.
    pid_ = connection_->registerClient(self);
    if (pid_ == 0) return false;
    // Lets ⌘N open a new window for this pid, as the help text tells.
    connection_->client().setOpensWindowOnCommandN(pid_, true);
    applicationElement_ = connection_->applicationElement(pid_);
    // The application watches its own windows, to see when something else places them.
    const auto observer = connection_->createObserver(pid_);
    // Watching is best effort: without an observer start still succeeds, but no placement
    // notification arrives, so no quirk ever reacts.
    if (observer.error == sim::AccessError::success) {
        for (const char* name : {"AXWindowMoved", "AXWindowResized"})
            connection_->addNotification(observer.observer, applicationElement_, name);
    }
    return true;
}

void FixtureApplication::deliver(const sim::DesktopEvent& event) {
    // The flag is sampled here, when the event arrives, because the desktop sends the notification
    // before replying to the call inside actItself; by the time the main queue runs receive, the
    // flag may already be cleared.
    const bool ownDoing = movingItself_.load();
    DispatchQueue::main().async([this, event, ownDoing] { receive(event, ownDoing); });
}

void FixtureApplication::receive(const sim::DesktopEvent& event, bool ownDoing) {
    if (std::holds_alternative<sim::TerminateRequested>(event)) {
        // A termination request with no quit handler set is ignored.
        if (quit_) quit_();
        return;
    }
    if (const auto* notification = std::get_if<sim::ObserverNotification>(&event)) {
        // Only notifications that arrived outside actItself count as a placement of the window.
        if (!ownDoing) placed(notification->element);
    }
}

// Built once, on first call; handle looks requests up in it and the help lists it in this same
// order.
const std::vector<FixtureApplication::Operation>& FixtureApplication::operations() {
    static const std::vector<Operation> all = {
        {"ping", "", "answers with the application's pid", &FixtureApplication::ping},
        {"open", "quirk, title, x, y, width, height, after",
         "opens a window (after: seconds before it appears); answers with its number as window",
         &FixtureApplication::open},
        {"list", "",
         "answers with the application's windows, their frames and states, and whether it is "
         "active or hidden",
         &FixtureApplication::list},
        {"move", "window, x, y, width, height",
         "the application moves or resizes its own window (fields left out stay)",
         &FixtureApplication::move},
        {"minimize", "window", "the application minimizes its window",
         &FixtureApplication::minimize},
        {"close", "window", "the application closes its window", &FixtureApplication::close},
        {"activate", "window",
         "the application comes to the front, with that window focused when one is named",
         &FixtureApplication::activate},
        {"hide", "", "the application hides itself", &FixtureApplication::hide},
        {"fullScreen", "window, on",
         "the application takes its window into full screen (on: true) or out of it (false), "
         "as ⌃⌘F does",
         &FixtureApplication::fullScreen},
        {"quit", "", "the application ends once it has answered (as at the end of its input)",
         &FixtureApplication::quit},
    };
    return all;
}

FixtureReply FixtureApplication::handle(const Request& request) {
    for (const auto& operation : operations()) {
        // Calls the matching member through its pointer to member; the first entry with that name
        // wins.
        if (operation.name == request.op) return (this->*operation.answer)(request);
    }
    return FixtureReply::failure("unknown op " + request.op +
                                 " (kelvo-fixture --help lists the operations)");
}

FixtureReply FixtureApplication::ping(const Request&) {
    FixtureReply reply = done();
    reply.pid = pid_;
    return reply;
}

// The reader ends the application once the reply is written.
FixtureReply FixtureApplication::quit(const Request&) {
    return done();
}

std::vector<sim::WindowInfo> FixtureApplication::desktopWindows() {
    return connection_->client().windows();
}

// The flag is cleared on both a normal return and an exception before rethrowing, so a failing
// desktop call does not leave later outside moves taken for the application's own.
void FixtureApplication::actItself(const std::function<void(sim::DesktopClient&)>& act) {
    movingItself_ = true;
    try {
        act(connection_->client());
        movingItself_ = false;
    } catch (...) {
        movingItself_ = false;
        throw;
    }
}

FixtureReply FixtureApplication::open(const Request& request) {
    // A missing after means 0, so the window opens at once; a negative, NaN or infinite after is
    // refused before anything else is checked.
    const double after = request.after.value_or(0);
    if (!std::isfinite(after) || after < 0) return FixtureReply::failure("after must be >= 0");
    if (!finite(request.x) || !finite(request.y) || !finite(request.width) ||
        !finite(request.height)) {
        return FixtureReply::failure("the frame must be finite");
    }
    // Fields left out take the class defaults: with none given the frame is (100, 100, 800, 600);
    // with only width 300 it is (100, 100, 300, 600).
    const CGRect frame(request.x.value_or(defaultX), request.y.value_or(defaultY),
                       request.width.value_or(defaultWidth),
                       request.height.value_or(defaultHeight));
    // Checked after the defaults are filled in, so an explicit width or height of 0 or less is
    // refused.
    if (frame.size.width <= 0 || frame.size.height <= 0) {
        return FixtureReply::failure("width and height must be positive");
    }
    OwnWindow window;
    window.quirk = request.quirk.value_or(kelvo::FixtureQuirk::plain);
    window.title = request.title.value_or("Fixture window");
    sim::WindowNumber number = 0;
    try {
        // The number is known at once, also for a window that appears later.
        number = connection_->client().reserveWindowNumber(std::nullopt);
    } catch (const std::exception& error) {
        return FixtureReply::failure(std::string("the desktop refused: ") + error.what());
    }
    // The entry is recorded before the window appears; until then ownWindow answers "no such
    // window" for this number, while the reply already carries it.
    windows_[number] = window;
    // With after 1.5, appear runs 1.5 seconds later on the main queue and the reply is sent now.
    if (after > 0) {
        DispatchQueue::main().asyncAfter(DispatchTime::now() + after,
                                         [this, number, frame] { appear(number, frame); });
    } else {
        appear(number, frame);
    }
    FixtureReply reply = done();
    reply.window = number;
    return reply;
}

void FixtureApplication::appear(sim::WindowNumber number, const CGRect& frame) {
    const auto found = windows_.find(number);
    // Nothing is done when the entry is gone or has already appeared, so a second call for the
    // same number has no effect.
    if (found == windows_.end() || found->second.appeared) return;
    OwnWindow& window = found->second;
    // The quirk decides the spec the window opens with; the reserved number is put in it so the
    // window takes that number.
    auto spec = FixtureQuirks::windowSpec(window.quirk, window.title, frame);
    spec.number = number;
    try {
        connection_->client().openWindow(spec, std::nullopt);
        window.appeared = true;
        // The element is found by scanning the desktop's windows after opening; if the number is
        // not listed, the element keeps its default value.
        for (const auto& info : desktopWindows()) {
            if (info.number == number) window.element = info.element;
        }
    } catch (const std::exception&) {
        // When the desktop refuses the window, the entry is dropped, so later requests on that
        // number answer "no such window".
        windows_.erase(found);
    }
}

void FixtureApplication::placed(sim::ElementID element) {
    const auto number = numberOf(element);
    if (!number) return;
    // numberOf only returns numbers that are keys of windows_, so at finds the entry.
    OwnWindow& window = windows_.at(*number);
    // Only the first outside placement of a window counts; later ones return here, so a quirk
    // reacts at most once per window.
    if (window.placed) return;
    window.placed = true;
    if (!FixtureQuirks::reactsToPlacement(window.quirk)) return;
    // The number is captured by value and react looks the window up again, since it may be closed
    // before the delay ends.
    DispatchQueue::main().asyncAfter(DispatchTime::now() + FixtureQuirks::reactionDelay,
                                     [this, n = *number] { react(n); });
}

// selfMinimizes minimizes that window and selfHides hides the whole application; any other quirk
// does nothing. Both go through actItself, so the notifications they cause do not count as another
// placement.
void FixtureApplication::react(sim::WindowNumber number) {
    const auto found = windows_.find(number);
    if (found == windows_.end()) return;
    try {
        if (found->second.quirk == kelvo::FixtureQuirk::selfMinimizes) {
            actItself([&](sim::DesktopClient& desktop) { desktop.setMinimized(number, true); });
        } else if (found->second.quirk == kelvo::FixtureQuirk::selfHides) {
            actItself([](sim::DesktopClient& desktop) { desktop.hideSelf(std::nullopt); });
        }
    } catch (const std::exception&) {
        // The window closed meanwhile, or the desktop is gone: nothing to react to.
    }
}

// The element cached by appear is tried first; otherwise the desktop is asked for the element's
// number, which is accepted only when it is one of ours.
std::optional<sim::WindowNumber> FixtureApplication::numberOf(sim::ElementID element) {
    for (const auto& [number, window] : windows_) {
        if (window.appeared && window.element == element) return number;
    }
    const auto reply = connection_->windowNumber(element);
    if (reply.error == sim::AccessError::success && windows_.count(reply.number)) {
        return reply.number;
    }
    return std::nullopt;
}

// The request must name a window that is in windows_ and has appeared; the reason for a refusal is
// written to *error, which callers always pass.
std::optional<sim::WindowNumber> FixtureApplication::ownWindow(const Request& request,
                                                               std::string* error) {
    if (!request.window) {
        *error = request.op + " needs a window";
        return std::nullopt;
    }
    const auto found = windows_.find(*request.window);
    if (found == windows_.end() || !found->second.appeared) {
        *error = "no such window " + std::to_string(*request.window);
        return std::nullopt;
    }
    return *request.window;
}

FixtureReply FixtureApplication::list(const Request&) {
    std::vector<sim::WindowInfo> infos;
    // When the snapshot fails the request answers failure, and windows_ is left as it was.
    try {
        infos = desktopWindows();
    } catch (const std::exception& error) {
        return FixtureReply::failure(std::string("the desktop refused: ") + error.what());
    }
    // Reads an application attribute holding a window element and turns it into a window number;
    // any error, or a value that is no element, gives none.
    auto windowOf = [&](const char* attribute) -> std::optional<sim::WindowNumber> {
        const auto value = connection_->copyAttribute(applicationElement_, attribute, 1.0);
        const auto* element = std::get_if<sim::ElementID>(&value.value);
        if (value.error != sim::AccessError::success || !element) return std::nullopt;
        const auto reply = connection_->windowNumber(*element);
        if (reply.error != sim::AccessError::success) return std::nullopt;
        return reply.number;
    };
    const auto application = connection_->application(pid_);
    // When the desktop knows no such application, it is reported as neither active nor hidden.
    const bool active = application && application->active;
    const auto focused = windowOf("AXFocusedWindow");
    const auto main = windowOf("AXMainWindow");

    std::vector<kelvo::FixtureWindowReport> reports;
    for (const auto& info : infos) {
        const auto found = windows_.find(info.number);
        // Only windows of this pid that are still in windows_ are reported; other desktop windows
        // are skipped.
        if (info.owner != pid_ || found == windows_.end()) continue;
        reports.push_back(kelvo::FixtureWindowReport(
            info.number, found->second.title, found->second.quirk, kelvo::WireRect(info.frame),
            info.onScreen, info.minimized, active && focused == info.number, main == info.number));
    }
    // Windows closed by something else are forgotten.
    std::erase_if(windows_, [&](const auto& entry) {
        // Entries that have not yet appeared are kept, so a window opened with after is not
        // forgotten before it opens.
        return entry.second.appeared &&
               std::none_of(infos.begin(), infos.end(),
                            [&](const auto& info) { return info.number == entry.first; });
    });
    // Sorted by number, so the report does not depend on the desktop's order.
    std::sort(reports.begin(), reports.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    FixtureReply reply = done();
    reply.windows = std::move(reports);
    reply.appActive = active;
    reply.appHidden = application && application->hidden;
    return reply;
}

FixtureReply FixtureApplication::close(const Request& request) {
    std::string error;
    const auto number = ownWindow(request, &error);
    if (!number) return FixtureReply::failure(error);
    try {
        actItself([&](sim::DesktopClient& desktop) { desktop.closeWindow(*number); });
    } catch (const std::exception& failure) {
        return FixtureReply::failure(failure.what());
    }
    // The entry is erased only after the desktop closed the window; when the close fails it stays.
    windows_.erase(*number);
    return done();
}

FixtureReply FixtureApplication::move(const Request& request) {
    std::string error;
    const auto number = ownWindow(request, &error);
    if (!number) return FixtureReply::failure(error);
    if (!finite(request.x) || !finite(request.y) || !finite(request.width) ||
        !finite(request.height)) {
        return FixtureReply::failure("the frame must be finite");
    }
    try {
        CGRect frame;
        // The current frame is read from the desktop; if the window is not listed, frame stays
        // default-constructed.
        for (const auto& info : desktopWindows()) {
            if (info.number == *number) frame = info.frame;
        }
        // Fields left out keep the current values: a window at (100, 100, 800, 600) given only x
        // 50 moves to (50, 100, 800, 600).
        frame = CGRect(request.x.value_or(frame.origin.x), request.y.value_or(frame.origin.y),
                       request.width.value_or(frame.size.width),
                       request.height.value_or(frame.size.height));
        actItself([&](sim::DesktopClient& desktop) { desktop.moveWindow(*number, frame); });
    } catch (const std::exception& failure) {
        return FixtureReply::failure(failure.what());
    }
    return done();
}

FixtureReply FixtureApplication::minimize(const Request& request) {
    std::string error;
    const auto number = ownWindow(request, &error);
    if (!number) return FixtureReply::failure(error);
    try {
        actItself([&](sim::DesktopClient& desktop) { desktop.setMinimized(*number, true); });
    } catch (const std::exception& failure) {
        return FixtureReply::failure(failure.what());
    }
    return done();
}

FixtureReply FixtureApplication::activate(const Request& request) {
    try {
        // The application is brought to the front before the window is checked, so a request
        // naming an unknown window still activates it yet answers failure.
        actItself([](sim::DesktopClient& desktop) { desktop.activateSelf(std::nullopt); });
        if (request.window) {
            std::string error;
            const auto number = ownWindow(request, &error);
            if (!number) return FixtureReply::failure(error);
            actItself([&](sim::DesktopClient& desktop) { desktop.focusWindow(*number); });
        }
    } catch (const std::exception& failure) {
        return FixtureReply::failure(failure.what());
    }
    return done();
}

FixtureReply FixtureApplication::hide(const Request&) {
    try {
        actItself([](sim::DesktopClient& desktop) { desktop.hideSelf(std::nullopt); });
    } catch (const std::exception& failure) {
        return FixtureReply::failure(failure.what());
    }
    return done();
}

FixtureReply FixtureApplication::fullScreen(const Request& request) {
    std::string error;
    const auto number = ownWindow(request, &error);
    if (!number) return FixtureReply::failure(error);
    // on comes from the extra field of Request and must be given; it is checked after the window.
    if (!request.on) return FixtureReply::failure("fullScreen needs on: true or false");
    try {
        actItself(
            [&](sim::DesktopClient& desktop) { desktop.setFullScreen(*number, *request.on); });
    } catch (const std::exception& failure) {
        return FixtureReply::failure(failure.what());
    }
    return done();
}

}  // namespace kelvo_fixture
