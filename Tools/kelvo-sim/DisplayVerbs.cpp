/*
 * Turns the `display` verb's arguments into an action that later adds, removes or moves a display
 * on the desktop client. Every argument is parsed and checked before the action is returned, so a
 * malformed command fails with a UsageError before anything reaches the desktop. The add action
 * prints the id the desktop returns.
 */
#include <charconv>
#include <ostream>
#include <stdexcept>

#include "Arguments.h"
#include "SimCommandLine.h"

// The displays changing under the system as a person changes them: plugged in, unplugged and
// arranged elsewhere.

namespace kelvo_sim {

namespace {

using UsageError = SimCommandLine::UsageError;

sim::DisplayID displayID(const std::string& text) {
    sim::DisplayID value = 0;
    // The whole text must parse as the id's integer type. A sign the type cannot take, trailing
    // text, or an out-of-range value is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw UsageError{"not a display id: " + text};
    return value;
}

}  // namespace

std::string SimCommandLine::displayUsage() {
    return "       kelvo-sim display add WxH [X Y]  a display plugged in with its top left at X Y "
           "(by\n"
           "                                        default right of the rightmost); prints its "
           "id\n"
           "       kelvo-sim display remove ID      unplugged: its windows come over to the "
           "menu-bar display\n"
           "       kelvo-sim display move ID X Y    arranged with its top left at X Y, its "
           "windows with it\n";
}

std::function<void(sim::DesktopClient&)> SimCommandLine::displayAction(
    const std::vector<std::string>& rest) {
    const UsageError usage{
        "usage: display add WxH [X Y] | display remove ID | display move ID X Y"};
    if (rest.empty()) throw usage;
    const std::string& what = rest[0];
    // `add` takes a size alone or a size with both coordinates; three arguments fall through to
    // the usage error.
    if (what == "add" && (rest.size() == 2 || rest.size() == 4)) {
        CGSize size;
        try {
            size = displaySize(rest[1], "display add");
        } catch (const std::invalid_argument& error) {
            // The message already names "display add"; rethrowing it as a UsageError makes the
            // caller report it as a usage mistake.
            throw UsageError{error.what()};
        }
        std::optional<CGPoint> origin;
        if (rest.size() == 4) origin = CGPoint{coordinate(rest[2]), coordinate(rest[3])};
        // Captures this in order to print on out_, so the action must not outlive this
        // SimCommandLine.
        return [this, size, origin](sim::DesktopClient& desktop) {
            out_ << desktop.addDisplay(size, origin) << '\n';
        };
    }
    if (what == "remove" && rest.size() == 2) {
        // displayID runs here, not inside the action, so a bad id throws while the arguments are
        // parsed.
        return
            [id = displayID(rest[1])](sim::DesktopClient& desktop) { desktop.removeDisplay(id); };
    }
    if (what == "move" && rest.size() == 4) {
        return
            [id = displayID(rest[1]), origin = CGPoint{coordinate(rest[2]), coordinate(rest[3])}](
                sim::DesktopClient& desktop) { desktop.moveDisplay(id, origin); };
    }
    throw usage;
}

}  // namespace kelvo_sim
