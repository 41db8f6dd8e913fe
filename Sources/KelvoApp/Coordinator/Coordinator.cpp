/*
 * Builds the coordinator's services and wires them together. Each service gets references to the
 * shared pieces it needs, and a Callbacks struct of lambdas for what it must ask of services it
 * holds no reference to. Each lambda captures this and reaches its member only when called, so
 * services call one another through the coordinator. The destructor stops the services that call
 * back into the coordinator, then flushes the process log.
 */
#include "KelvoApp/Coordinator/Coordinator.h"

namespace kelvo {

Coordinator::Coordinator(CoordinatorProcess process)
    : process_(std::move(process)),
      processLog(process_.standardError),
      configuration(process_, processLog, windowNames, storeWiring, focus, commands, ownWindows,
                    {
                        .followLauncher = [this](bool shown) { launcher.follow(shown); },
                        .restyleBorder = [this](const Config& next) { border.restyle(next); },
                        .startPointerFocus = [this] { pointerFocus.start(); },
                        .stopPointerFocus = [this] { pointerFocus.stop(); },
                        .adoptApplication =
                            [this](const std::string& bundleID) {
                                // Used when a configuration change stops ignoring an application,
                                // so its already open windows can be adopted.
                                windowEvents.adoptApplicationWindows(bundleID);
                            },
                    }),
      storeWiring(process_, processLog, windowNames, border,
                  {
                      .afterLaterWork =
                          [this] {
                              // After the store's deferred work, the focused window may have left
                              // the shown desktop; it is moved first, so the status item's name
                              // and the border that follow reflect the new focus.
                              focus.keepFocusOnShownDesktop();
                              focus.focusNameRefresh();
                          },
                      .flash = [this](int desktop) { ownWindows.flash(desktop); },
                      .adopted = [this](WindowID w) { windowEvents.adopted(w); },
                      .changeConfig =
                          [this](const std::function<void(Config&)>& change) {
                              // Changes are made through the configuration store, not on the
                              // configuration in force.
                              configuration.store().update(change);
                          },
                      .displaysChanged =
                          [this] {
                              // When the displays change, a desktop may stop being shown; focus is
                              // settled before the desktop display is redrawn, so the redraw sees
                              // the final focus.
                              focus.keepFocusOnShownDesktop();
                              ownWindows.desktopRefresh();
                          },
                  }),
      ownWindows(process_, processLog, storeWiring, configuration,
                 {.quit = [this] { startup.quitFromMenu(); }}),
      border(processLog, windowNames, storeWiring, configuration,
             {
                 .focused = [this] { return focus.focused(); },
                 .frontIsForeign = [this] { return focus.frontIsForeign(); },
             }),
      windowEvents(process_, processLog, windowNames, storeWiring, focus,
                   {
                       .updateBorder = [this] { border.update(); },
                       .borderFollowsMove = [this](WindowID w) { border.followMove(w); },
                       .desktopRefresh = [this] { ownWindows.desktopRefresh(); },
                   }),
      launcher(process_, processLog, windowNames, storeWiring, configuration, focus, ownWindows,
               {.hideBorder = [this] { border.hide(); }}),
      commands(process_, processLog, windowNames, storeWiring, configuration, focus, ownWindows,
               {
                   .hideBorder = [this] { border.hide(); },
                   .borderWindowNumber = [this] { return border.windowNumber(); },
                   .toggleLauncher = [this] { launcher.toggle(); },
               }),
      pointerFocus(
          process_, processLog, storeWiring, configuration,
          {
              .focused = [this] { return focus.focused(); },
              .claimFocus = [this](WindowID w, bool raising) { focus.claimFocus(w, raising); },
              .ownWindowHasKeyboard = [this] { return ownWindows.ownWindowHasKeyboard(); },
          }),
      focus(process_, processLog, windowNames, storeWiring, configuration, ownWindows,
            {
                .updateBorder = [this] { border.update(); },
                .hideBorder = [this] { border.hide(); },
                .adopt =
                    [this](WindowID w) {
                        // Focus's adopt callback serves a window that reported focus but was never
                        // announced; the fixed arguments are what beginAdoption gets for such a
                        // window.
                        windowEvents.beginAdoption(w, 0, std::nullopt, false, false);
                    },
                .adoptWindowlessFront =
                    [this](const std::optional<std::string>& bundle) {
                        // An application came to the front without naming a window; window events
                        // adopt what of it can be adopted.
                        windowEvents.adoptWindowlessFront(bundle);
                    },
            }),
      startup(process_, processLog, windowNames, configuration, storeWiring, ownWindows, border,
              windowEvents, launcher, commands, pointerFocus, focus) {}

Coordinator::~Coordinator() {
    // The services that call back into the coordinator go first.
    pointerFocus.release();
    commands.release();
    windowEvents.stop();
    // Flushed last, after the services have stopped, so anything they log while stopping is
    // written too.
    processLog.flush();
}

}  // namespace kelvo
