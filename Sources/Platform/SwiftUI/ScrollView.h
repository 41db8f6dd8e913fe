#pragma once

#include <string>

#include "Platform/SwiftUI/Animation.h"
#include "Platform/SwiftUI/View.h"

namespace SwiftUI {

class LayoutServices;

/// A vertical scroll view: it takes the room it is offered, lays its content out at its own
/// width and any height, and shows the part at its scroll offset, clipped.
View ScrollView(View content, bool showsIndicators = true);

/// Scrolls the scroll views inside a `ScrollViewReader` to the view of an identity.
class ScrollViewProxy {
  public:
    ScrollViewProxy(LayoutServices* services, std::string path)
        : services_(services), path_(std::move(path)) {}

    /// Brings the view whose `id` is `identifier` to `anchor` of the scroll view (its centre
    /// for `UnitPoint::center()`), as far as the content allows, on the next layout; over the
    /// animation's time when one is given. An identity that is not there scrolls nothing.
    void scrollTo(const std::string& identifier, UnitPoint anchor = UnitPoint::top(),
                  std::optional<Animation> animation = std::nullopt) const;

  private:
    LayoutServices* services_;
    std::string path_;
};

View ScrollViewReader(std::function<View(const ScrollViewProxy&)> content);

/// `content` at its place; while that place lies above the part the innermost scroll view
/// around it shows, `pinned` (the same view on a backing, say) at the top of that part instead,
/// so that it stays in sight. Outside a scroll view it is `content`.
View PinnedInScroll(View content, View pinned);

}  // namespace SwiftUI
