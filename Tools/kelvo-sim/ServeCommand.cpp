/*
 * Parses `serve`'s options and runs a simulated desktop server until it is asked to stop. run
 * builds the Desktop from the options, serves it on the socket, and starts application processes
 * through a BundleProcesses whose ended processes are terminated on the desktop. It then waits in
 * the main loop until a shutdown request, SIGINT or SIGTERM stops it. Setup and teardown run in a
 * fixed order: the dock starts only after the server serves, and the hooks into the processes are
 * cleared before the local objects are destroyed.
 */
#include "ServeCommand.h"

#include <csignal>
#include <memory>
#include <ostream>

#include "Arguments.h"
#include "Base/Foundation/DispatchQueue.h"
#include "Base/Foundation/DispatchSource.h"
#include "Base/Foundation/FileSystem.h"
#include "Base/Foundation/MainLoop.h"
#include "Simulator/Desktop.h"
#include "Simulator/Server/BundleProcesses.h"
#include "Simulator/Server/DesktopAddress.h"
#include "Simulator/Server/DesktopServer.h"
#include "Simulator/Server/DockKeeper.h"
#include "Simulator/Server/UnixSocket.h"

namespace kelvo_sim {

namespace {

double number(const std::string& text, const std::string& what) {
    const auto value = finiteNumber(text);
    if (!value) throw ServeCommand::UsageError("not a number for " + what + ": " + text);
    return *value;
}

CGSize displaySize(const std::string& text) {
    try {
        return kelvo_sim::displaySize(text, "--display");
    } catch (const std::invalid_argument& error) {
        throw ServeCommand::UsageError(error.what());
    }
}

}  // namespace

ServeCommand::Options ServeCommand::parse(const std::vector<std::string>& arguments) {
    Options options;
    // The socket path comes from the environment or the default unless --socket overrides it. For
    // --socket, --root and --boot-time the last value given wins, while each --display adds one
    // more display.
    options.socketPath = sim::DesktopAddress::fromEnvironmentOrDefault();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // value() advances i past the value it returns, so the loop's own ++i lands on the next
        // flag. A flag with no value after it throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(flag + " needs a value");
            return arguments[++i];
        };
        if (flag == "--socket") {
            options.socketPath = value();
        } else if (flag == "--display") {
            options.displays.push_back(displaySize(value()));
        } else if (flag == "--untrusted") {
            options.trusted = false;
        } else if (flag == "--dock") {
            options.dock = true;
        } else if (flag == "--root") {
            options.root = value();
        } else if (flag == "--boot-time") {
            options.bootTime = number(value(), "--boot-time");
        } else {
            throw UsageError("serve does not take " + flag);
        }
    }
    // The default display is added only when no --display was given.
    if (options.displays.empty()) options.displays.push_back(defaultDisplay);
    return options;
}

int ServeCommand::run(const Options& options) {
    auto desktop = std::make_shared<sim::Desktop>();
    // Side by side, left to right, as a person plugs them in.
    for (const CGSize& size : options.displays)
        desktop->plugInDisplay(size);
    desktop->setTrusted(options.trusted);
    if (options.bootTime) desktop->setBootTime(*options.bootTime);
    if (options.root) desktop->setFileSystemRoot(*options.root);

    sim::DesktopServer server(desktop, options.socketPath);
    // Declared after the server, so the processes end before it stops serving them. One that
    // ends is terminated on the desktop as any other, even one that never reached it.
    sim::BundleProcesses processes(options.socketPath,
                                   [desktop](pid_t pid) { desktop->terminate(pid); });
    desktop->setProcessStarter(
        [&processes](const sim::ApplicationBundle& bundle) { return processes.start(bundle); });
    // Reports whether kill succeeded.
    desktop->setProcessSignaller([](sim::Pid pid, int signal) { return ::kill(pid, signal) == 0; });
    // Started once the desktop serves, and ended while it still does.
    std::unique_ptr<sim::DockKeeper> dock;
    auto stop = [] { MainLoop::shared().stop(); };
    // The shutdown request stops the loop through the main queue instead of calling stop directly.
    server.setShutdownHandler([stop] { DispatchQueue::main().async(stop); });
    auto interrupt = DispatchSource::makeSignalSource(SIGINT, DispatchQueue::main());
    auto terminate = DispatchSource::makeSignalSource(SIGTERM, DispatchQueue::main());
    // Each signal source must be resumed before it delivers; both stop the main loop on the main
    // queue.
    for (auto* source : {&interrupt, &terminate}) {
        source->setEventHandler(stop);
        source->resume();
    }
    server.start();
    if (options.dock) {
        dock = std::make_unique<sim::DockKeeper>(
            executablePath().string(), std::vector<std::string>{"dock"}, options.socketPath);
    }
    // std::endl flushes the line, so it appears as soon as the server is serving.
    err_ << "kelvo-sim: serving a desktop at " << options.socketPath << std::endl;
    MainLoop::shared().run();
    interrupt.cancel();
    terminate.cancel();
    // The dock ends before the desktop's hooks are cleared, while the server still serves.
    dock.reset();
    // The process starter holds `processes` by reference, and the desktop is shared with the
    // server and may outlive this scope. Clearing the starter and signaller here leaves the
    // desktop no route into objects about to be destroyed.
    desktop->setProcessStarter(nullptr);
    desktop->setProcessSignaller(nullptr);
    return 0;
}

}  // namespace kelvo_sim
