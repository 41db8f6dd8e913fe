/*
 * Keeps the workspace state: each window's record (home desktop, own display, parking, floating
 * and dock flags), one layout tree per pane keyed by desktop and display, the zoomed window of
 * each desktop, and the configuration with its desktop count held in range. A configuration or
 * display change first brings the records into line and then calls applyLayout once. On a
 * configuration change, windows move off desktops that went. On a display change, windows are
 * pinned to the managed display, windows of displays that went are re-homed, and parked windows
 * are reparked if the parking corner moved. Trees are copied out, edited and stored back, so a
 * pane without a tree reads as an empty one. The display model and the reconciler are built in the
 * constructor and hold lambdas that capture this store.
 */
#include "KelvoCore/Store/WorkspaceStore.h"

#include <algorithm>
#include <sstream>

namespace kelvo {

namespace {

// Clamping in 64 bits before narrowing keeps the result between the store's minimum and maximum
// for any 64-bit count, so the cast to int cannot wrap.
int clampedDesktopCount(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, WorkspaceStore::minimumDesktopCount,
                                                     WorkspaceStore::maximumDesktopCount));
}

template <class Numbers>
std::string spaced(const Numbers& numbers) {
    // Joins items with single spaces: a WindowID by its raw number, a string as it is, anything
    // else through std::to_string. An empty range gives an empty string.
    std::string text;
    for (const auto& n : numbers) {
        if (!text.empty()) text += " ";
        if constexpr (std::is_same_v<std::decay_t<decltype(n)>, WindowID>) {
            text += std::to_string(n.raw);
        } else if constexpr (std::is_same_v<std::decay_t<decltype(n)>, std::string>) {
            text += n;
        } else {
            text += std::to_string(n);
        }
    }
    return text;
}

/// Empty, one leaf, or a main window on the first side: anything but a split whose first child
/// is itself a split.
bool hasMainAndStackShape(const LayoutTree& tree) {
    // Only the root's first child is checked, so the second side may be split any number of times
    // and still count.
    return !tree.root || tree.root->isLeaf() || tree.root->first()->isLeaf();
}

}  // namespace

// reconciler_ is built from *bridge_, so it relies on bridge_ being initialised before it.
WorkspaceStore::WorkspaceStore(const Config& config, std::shared_ptr<WindowBridging> bridge,
                               const CGRect& screen)
    : bridge_(std::move(bridge)),
      reconciler_(*bridge_),
      displays_(screen, [this]() -> std::optional<CGPoint> {
          // The pointer is asked through queries at each call, so a pointerLocation set after
          // construction is still seen; none set means no pointer.
          if (!queries.pointerLocation) return std::nullopt;
          return queries.pointerLocation();
      }) {
    state_.config = config;
    // Every configured field is kept except the desktop count, which is clamped.
    state_.config.desktopCount = clampedDesktopCount(config.desktopCount);
    // The reconciler undoes a write that leaves a window out of reach. Reach is judged against
    // whatever displays this store holds when the check runs.
    reconciler_.setReachable(
        [this](const CGRect& frame) { return displays_.isWithinReach(frame); });
}

WorkspaceStore::~WorkspaceStore() = default;

std::function<void()> WorkspaceStore::weakly(std::function<void()> work) const {
    // The wrapped work holds only a weak reference to liveness_, so once that owner is gone the
    // work is skipped instead of running against a destroyed store.
    std::weak_ptr<int> alive = liveness_;
    return [alive, work = std::move(work)]() {
        if (alive.lock()) work();
    };
}

int WorkspaceStore::desktopCount() const {
    return static_cast<int>(state_.config.desktopCount);
}

// ---- Configuration ---------------------------------------------------------------------------

void WorkspaceStore::apply(const Config& config) {
    const int oldCount = desktopCount();
    state_.config = config;
    state_.config.desktopCount = clampedDesktopCount(config.desktopCount);
    const int newCount = desktopCount();
    if (newCount < oldCount) {
        // Walks down from the highest possible desktop, not the old count, so every window above
        // the new count lands on the new last desktop. Example: going from 5 desktops to 3 moves
        // desktops 5 and 4 onto desktop 3.
        for (int from = maximumDesktopCount; from > newCount; --from) {
            // As a command: a window that lands on the shown desktop is focused there.
            for (WindowID w : windows(from))
                move(w, newCount, /*asCommand=*/true);
        }
        // If the active desktop no longer exists, the person is switched to the new last desktop
        // before other displays are brought back within the count.
        if (newCount < activeDesktop()) switchTo(newCount, std::nullopt);
        showLastDesktopBeyond(newCount);
    }
    // Layout runs once, whether or not the count shrank, after all records are settled.
    applyLayout();
}

void WorkspaceStore::showLastDesktopBeyond(int count) {
    // Another display still showing a desktop that no longer exists would adopt new windows
    // onto it; it shows the last desktop instead, whose windows from that display come back.
    for (const std::uint32_t display : displays_.showNoDesktopBeyond(count)) {
        // Only windows meant to be visible on the last desktop and homed on this display are
        // unparked; other displays' windows are left as they are.
        std::vector<WindowID> incoming = visibleIntent(count);
        std::erase_if(incoming, [&](WindowID w) { return displayOf(w) != display; });
        unpark(incoming, /*deferringMinimized=*/false);
    }
}

void WorkspaceStore::setOwnBundleID(std::optional<std::string> bundleID) {
    state_.ownBundleID = std::move(bundleID);
}

// ---- Displays --------------------------------------------------------------------------------

bool WorkspaceStore::displaysChanged(const std::vector<Display>& displays) {
    // An identical list changes nothing and skips the layout pass; the return value says whether
    // anything was done.
    if (displays == displays_.displays()) return false;
    // Must run before change(), while the old managed display is still the managed one.
    pinToManagedDisplay();
    // The corner is taken before the displays change so it can be compared afterwards.
    const CGPoint corner = parkingCorner();
    rehome(displays_.change(displays));
    reparkWhereTheCornerMoved(corner);
    applyLayout();
    return true;
}

std::string WorkspaceStore::spacedIDs(const std::set<WindowID>& ids) {
    return spaced(ids);
}

void WorkspaceStore::pinToManagedDisplay() {
    // A window without a display of its own lives on the managed display, and its tree is
    // keyed by that display. Before the managed display can change, such a window is given
    // it explicitly, so that it stays with its tree or is re-homed together with it.
    const std::uint32_t managed = managedDisplayID();
    for (auto& [w, record] : state_.windows) {
        // Only windows without a display of their own are filled in; windows with one keep it.
        if (!record.displayHome) record.displayHome = managed;
    }
}

void WorkspaceStore::rehome(const std::vector<Display>& gone) {
    // Read after change(), so this is the managed display of the new list.
    const std::uint32_t fallback = managedDisplayID();
    // Homeless windows are collected before any is moved, because moving edits records and trees.
    std::vector<std::pair<WindowID, int>> homeless;
    for (const auto& [w, record] : state_.windows) {
        // A window whose display is no longer attached counts as homeless, and so does one without
        // a display of its own when the managed display is gone. Its desktop is kept as it was.
        if (!displays_.isAttached(record.displayHome.value_or(fallback)))
            homeless.emplace_back(w, record.home);
    }
    // Each window is judged as earlier moves have left it: ending a zoom unparks others.
    for (const auto& [w, desktop] : homeless) {
        // The record is looked up again because an earlier move in this loop may have changed it.
        const WindowState* record = stateOf(w);
        if (!record) continue;
        // Where the platform put a window that was shown tells where the person finds it; a
        // parked, minimized or full-screen window's frame tells nothing.
        std::uint32_t target = fallback;
        const bool placedByPlatform =
            !record->isParked() && !record->inTheDock && !record->fullScreened;
        // A shown window goes to the attached display with the largest overlap of its current
        // frame; if none overlaps, or the window was not shown, it goes to the fallback.
        if (const auto frame = placedByPlatform ? bridge_->frame(w) : std::nullopt) {
            target = displays_.holding(*frame).value_or(fallback);
        }
        const auto from = std::find_if(gone.begin(), gone.end(), [&](const Display& d) {
            return d.id == record->displayHome;
        });
        if (from != gone.end() && record->parked) {
            // A floating window comes back where it stood on its display, now on this one.
            const CGRect to = bounds(target);
            // Example: a parked frame at x 2000 on a gone display starting at x 1920, moved to a
            // target starting at x 0, becomes x 80; y shifts the same way.
            CGRect& kept = stateOf(w)->parked->frame;
            kept = kept.offsetBy(to.minX() - from->frame.minX(), to.minY() - from->frame.minY());
        }
        // moveToDisplay ends a zoom this window held and takes it out of one tree and into
        // another.
        moveToDisplay(w, target, desktop);
        // Whether the window is meant to be shown on its desktop at its new display decides
        // between unparking and parking it.
        const std::vector<WindowID> shown = shownIntent(desktop);
        if (std::find(shown.begin(), shown.end(), w) != shown.end()) {
            unpark({w}, /*deferringMinimized=*/false);
        } else {
            park({w});
        }
    }
}

void WorkspaceStore::reparkWhereTheCornerMoved(const CGPoint& cornerBefore) {
    // An unchanged corner means the parked windows already sit at it.
    if (parkingCorner() == cornerBefore) return;
    for (WindowID w : state_.windowsWhere(&WindowState::isParked)) {
        // Windows parked by minimizing are not at the corner, so they are left alone.
        if (!stateOf(w)->minimizedToPark()) writeToCorner(w, /*reparking=*/false);
    }
}

// ---- Panes and trees -------------------------------------------------------------------------

WindowState* WorkspaceStore::stateOf(WindowID w) {
    auto it = state_.windows.find(w);
    return it == state_.windows.end() ? nullptr : &it->second;
}

const WindowState* WorkspaceStore::stateOf(WindowID w) const {
    auto it = state_.windows.find(w);
    return it == state_.windows.end() ? nullptr : &it->second;
}

WindowState& WorkspaceStore::manage(WindowID w, int desktop) {
    // operator[] creates a default record for a new window; an existing record keeps every field
    // except its home desktop.
    WindowState& record = state_.windows[w];
    record.home = desktop;
    return record;
}

std::uint32_t WorkspaceStore::displayOf(WindowID w) const {
    const WindowState* record = stateOf(w);
    // A window without a record, or without a display of its own, lives on the managed display, so
    // its pane follows whichever display that is.
    return record && record->displayHome ? *record->displayHome : managedDisplayID();
}

Pane WorkspaceStore::paneOf(WindowID w, int desktop) const {
    return Pane{desktop, displayOf(w)};
}

std::optional<Pane> WorkspaceStore::paneKey(WindowID w) const {
    const WindowState* record = stateOf(w);
    if (!record) return std::nullopt;
    return paneOf(w, record->home);
}

LayoutTree WorkspaceStore::treeOf(const Pane& pane) const {
    auto it = state_.trees.find(pane);
    // Returns a copy. An absent pane gives an empty tree, and edits reach the state only when
    // stored back.
    return it == state_.trees.end() ? LayoutTree() : it->second;
}

void WorkspaceStore::insertIntoTree(WindowID w, int desktop, std::optional<WindowID> focused) {
    const Pane pane = paneOf(w, desktop);
    LayoutTree tree = treeOf(pane);
    // In master-stack mode, a tree of main-and-stack shape takes the new window onto its stack.
    // Any other shape or mode inserts it next to the focused window, sized against the screen.
    if (layoutMode(desktop) == LayoutMode::masterStack && hasMainAndStackShape(tree)) {
        tree.insertIntoStack(w, LayoutTree::defaultMasterRatio);
    } else {
        tree.insert(w, focused, screen());
    }
    // Storing the tree creates the pane's entry if it had none.
    state_.trees[pane] = tree;
}

void WorkspaceStore::removeFromTree(WindowID w, int desktop) {
    const Pane pane = paneOf(w, desktop);
    auto it = state_.trees.find(pane);
    // With no tree, or an empty one, there is nothing to remove, and no empty tree is created.
    if (it == state_.trees.end()) return;
    LayoutTree tree = it->second;
    if (tree.isEmpty()) return;
    const std::vector<WindowID> leaves = tree.windows();
    // Decided before removal, while the tree still holds the window and has its old shape.
    const bool heldAsMainAndStack =
        hasMainAndStackShape(tree) && std::find(leaves.begin(), leaves.end(), w) != leaves.end();
    // The ratio is taken before removal so that rebuilding keeps the main pane's share.
    const double mainRatio = tree.masterRatio().value_or(LayoutTree::defaultMasterRatio);
    tree.remove(w);
    // Example: main A with stack B and C; removing A rebuilds the tree as main B with stack C at
    // the same ratio.
    if (heldAsMainAndStack && layoutMode(desktop) == LayoutMode::masterStack && !tree.isEmpty()) {
        // The next window becomes the main one and the stack closes up.
        tree = LayoutTree::masterStack(tree.windows(), mainRatio);
    }
    it->second = tree;
}

void WorkspaceStore::moveToDisplay(WindowID w, std::uint32_t display, int desktop) {
    if (zoomed(desktop) == w) endZoom(desktop);
    // Removal uses the pane of the old display, so it must happen before displayHome changes.
    removeFromTree(w, desktop);
    if (WindowState* record = stateOf(w)) record->displayHome = display;
    // The hook fires after the record already names the new display.
    fire(hooks.onChangedDisplay, w, display);
    // A full-screen window rejoins a tree when it leaves full screen.
    if (!isFloating(w) && !isFullScreen(w)) insertIntoTree(w, desktop, std::nullopt);
}

void WorkspaceStore::endZoom(int desktop) {
    auto it = state_.zoomedByDesktop.find(desktop);
    if (it == state_.zoomedByDesktop.end()) return;
    const WindowID formerlyZoomed = it->second;
    // The entry is erased before unparking, so the desktop reads as unzoomed from then on.
    state_.zoomedByDesktop.erase(it);
    // Only windows whose own display shows the desktop, whichever display the pointer is on:
    // another display's windows of this desktop are parked there and must stay recorded as
    // parked.
    std::vector<WindowID> others;
    for (WindowID w : shownIntent(desktop)) {
        if (w != formerlyZoomed) others.push_back(w);
    }
    unpark(others, /*deferringMinimized=*/false);
}

std::vector<WindowID> WorkspaceStore::windows(int desktop) const {
    std::vector<WindowID> result;
    for (const auto& [w, record] : state_.windows) {
        if (record.home == desktop) result.push_back(w);
    }
    return result;
}

// Floating windows are the only ones excluded; parked or full-screen windows homed on the desktop
// are included.
std::vector<WindowID> WorkspaceStore::tiled(int desktop) const {
    std::vector<WindowID> result;
    for (const auto& [w, record] : state_.windows) {
        if (record.home == desktop && !record.floating) result.push_back(w);
    }
    return result;
}

// ---- Queries ---------------------------------------------------------------------------------

std::map<WindowID, CGRect> WorkspaceStore::floatingFrames(int desktop) const {
    std::map<WindowID, CGRect> frames;
    for (const auto& [w, record] : state_.windows) {
        // Frames are read live from the bridge. Parked windows and windows whose frame cannot be
        // read are left out.
        if (!record.floating || record.home != desktop || record.isParked()) continue;
        if (auto frame = bridge_->frame(w)) frames[w] = *frame;
    }
    return frames;
}

std::optional<int> WorkspaceStore::desktop(WindowID w) const {
    const WindowState* record = stateOf(w);
    if (!record) return std::nullopt;
    return record->home;
}

std::optional<WindowID> WorkspaceStore::zoomed(int desktop) const {
    auto it = state_.zoomedByDesktop.find(desktop);
    if (it == state_.zoomedByDesktop.end()) return std::nullopt;
    return it->second;
}

std::optional<WindowID> WorkspaceStore::zoomedOn(int desktop, std::uint32_t display) const {
    const std::optional<WindowID> zoom = zoomed(desktop);
    // A zoomed window homed on another display counts as no zoom here.
    if (!zoom || displayOf(*zoom) != display) return std::nullopt;
    return zoom;
}

std::set<int> WorkspaceStore::occupiedDesktops() const {
    std::set<int> desktops;
    for (const auto& [w, record] : state_.windows)
        desktops.insert(record.home);
    return desktops;
}

bool WorkspaceStore::isParked(WindowID w) const {
    return is(w, &WindowState::isParked);
}

std::vector<WindowID> WorkspaceStore::windowsMinimizedToPark() const {
    const auto windows = state_.windowsWhere(&WindowState::minimizedToPark);
    return {windows.begin(), windows.end()};
}
bool WorkspaceStore::isFullScreen(WindowID w) const {
    return is(w, &WindowState::fullScreened);
}
bool WorkspaceStore::isHiddenByUser(const std::string& bundleID) const {
    return state_.userHiddenApps.count(bundleID) > 0;
}
bool WorkspaceStore::isShowingDesktop(int desktop) const {
    return state_.showingDesktop.count(desktop) > 0;
}
bool WorkspaceStore::isDragging() const {
    return std::any_of(state_.windows.begin(), state_.windows.end(),
                       [](const auto& entry) { return entry.second.dragging; });
}
bool WorkspaceStore::isFloating(WindowID w) const {
    return is(w, &WindowState::floating);
}

std::string WorkspaceStore::stateDescription() const {
    std::ostringstream text;
    text << "desktops: ";
    std::vector<std::string> entries;
    // Desktops from 1 up to the count are listed, and empty ones are skipped.
    for (int d = 1; d <= desktopCount(); ++d) {
        const auto ws = windows(d);
        if (ws.empty()) continue;
        std::vector<std::string> named;
        for (WindowID w : ws) {
            // Each window appears as its raw id with its bundle, or "?" when it has none.
            named.push_back(std::to_string(w.raw) + "(" + bundleOf(w).value_or("?") + ")");
        }
        entries.push_back(std::to_string(d) + "=[" + spaced(named) + "]");
    }
    text << (entries.empty() ? "(none)" : spaced(entries));

    std::string zoomList = "nil";
    if (!state_.zoomedByDesktop.empty()) {
        std::vector<std::string> zooms;
        for (const auto& [d, w] : state_.zoomedByDesktop) {
            zooms.push_back(std::to_string(d) + ":" + std::to_string(w.raw));
        }
        zoomList = "[" + spaced(zooms) + "]";
    }
    std::vector<std::string> expected;
    for (const auto& e : state_.expectedFocus)
        expected.push_back(e.description());

    const State& s = state_;
    text << "\nactive=" << activeDesktop() << " parked=["
         << spaced(s.windowsWhere(&WindowState::isParked)) << "] parkRefused=["
         << spaced(s.windowsWhere(&WindowState::parkRefused)) << "] parkMinimized=["
         << spaced(s.windowsWhere(&WindowState::minimizedToPark)) << "] floating=["
         << spaced(s.windowsWhere(&WindowState::floating)) << "] inDock=["
         << spaced(s.windowsWhere(&WindowState::inTheDock)) << "] zoomed=" << zoomList
         << " showingDesktop=[" << spaced(state_.showingDesktop) << "] unmanageable=["
         << spaced(reconciler_.unmanageable()) << "] expected=[" << spaced(expected)
         << "] focus=" << (state_.nativeFocus ? state_.nativeFocus->description() : "nil")
         << " switchParked=[" << spaced(state_.parkedByLastSwitch) << "]";
    return text.str();
}

// ---- Shared geometry -------------------------------------------------------------------------

CGRect WorkspaceStore::centredOnScreen(const CGSize& size) const {
    return centredIn(size, screen());
}

CGRect WorkspaceStore::centredIn(const CGSize& size, const CGRect& area) {
    // Example: a 400×300 size in the area (0, 0, 1000, 800) gives the frame (300, 250, 400, 300).
    return CGRect(area.midX() - size.width / 2, area.midY() - size.height / 2, size.width,
                  size.height);
}

}  // namespace kelvo
