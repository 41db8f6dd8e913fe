#include "Platform/SwiftUI/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Base/Foundation/DispatchTime.h"
#include "Platform/SwiftUI/LayoutServices.h"
#include "Platform/SwiftUI/ModifierNode.h"

namespace SwiftUI {

namespace {

/// The path of the reader a scroll view answers to.
struct ScrollReaderKey {
    using Value = std::string;
    static Value defaultValue() { return {}; }
};

/// The part of the content the innermost scroll view around shows, in the root's coordinates;
/// none outside a scroll view.
struct ScrollVisibleKey {
    using Value = std::optional<CGRect>;
    static Value defaultValue() { return std::nullopt; }
};

/// Where a scroll view is, and where it is going.
struct ScrollPosition {
    CGFloat offset = 0;
    CGFloat from = 0;
    CGFloat to = 0;
    DispatchTime start;
    std::optional<Animation> animation;
    /// The content's height in the last pass; none before the first.
    std::optional<CGFloat> contentHeight;
    /// The view (by its identity) that stood first in sight in the last pass, and how far below
    /// the top of the visible part it stood.
    std::string anchor;
    CGFloat anchorTop = 0;
};

class ClipPaint final : public LayoutPaint {
  public:
    void paint(const LayoutNode& node, const PaintTarget& target) const override {
        target.context.saveGState();
        target.context.clip(node.frame);
        paintChildren(node, PaintTarget{target.context, target.visible.intersection(node.frame)});
        target.context.restoreGState();
    }
};

class ScrollViewNode final : public ViewNode {
  public:
    explicit ScrollViewNode(View content) : content_(std::move(content)) {}

    CGSize sizeThatFits(const ProposedViewSize& proposal,
                        const EnvironmentValues& environment) const override {
        const CGSize content =
            measure(content_, ProposedViewSize{proposal.width, std::nullopt}, inner(environment));
        return {proposal.width.value_or(content.width), proposal.height.value_or(content.height)};
    }

    void place(const CGRect& frame, const EnvironmentValues& environment,
               LayoutNode& parent) const override {
        const EnvironmentValues content = inner(environment);
        const CGSize size =
            measure(content_, ProposedViewSize{frame.size.width, std::nullopt}, content);
        const CGFloat most = std::max(size.height - frame.size.height, 0.0);
        CGFloat offset = 0;
        LayoutServices* services = environment.services;
        if (services) {
            ScrollPosition& position =
                services->stored(environment.key("#scroll"), ScrollPosition{});
            if (!follow(position, frame, size, content, environment))
                keepAnchorInPlace(position, size, content, *services);
            offset = position.offset = std::clamp(position.offset, 0.0, most);
            position.contentHeight = size.height;
        }
        LayoutNode& node = wrapNode(parent, NodeKind::scrollView, frame, environment);
        if (services) node.onScroll = wheel(*services, environment.key("#scroll"), most);
        node.clipsChildren = true;
        node.element = AccessibilityElement{"scrollArea", "", std::nullopt};
        node.paint = std::make_shared<ClipPaint>();
        EnvironmentValues shown = content;
        shown.set<ScrollVisibleKey>(frame);
        placeView(content_,
                  CGRect(frame.origin.x, frame.origin.y - offset, size.width, size.height), shown,
                  node);
        if (services) {
            noteAnchor(services->stored(environment.key("#scroll"), ScrollPosition{}), frame, node);
        }
        liftPinned(node, frame);
    }

  private:
    /// The wheel moves the content at once, as far as it goes, and ends a scroll on its way.
    static std::function<void(CGFloat)> wheel(LayoutServices& services, std::string key,
                                              CGFloat most) {
        return [&services, key = std::move(key), most](CGFloat deltaY) {
            ScrollPosition& position = services.stored(key, ScrollPosition{});
            position.animation.reset();
            position.offset = std::clamp(position.offset - deltaY, 0.0, most);
            services.needsFrame();
        };
    }

    static EnvironmentValues inner(const EnvironmentValues& environment) {
        EnvironmentValues result = environment.child("content");
        result.stackAxis.reset();
        return result;
    }

    /// When content above the part in sight grew or shrank, the view that stood first in sight
    /// stays where it stood: what the person is looking at does not jump. At the very top the
    /// content is left to grow downwards, so that what appears there is seen.
    void keepAnchorInPlace(ScrollPosition& position, CGSize size, const EnvironmentValues& content,
                           LayoutServices& services) const {
        if (!position.contentHeight || *position.contentHeight == size.height) return;
        if (position.anchor.empty() || position.offset <= 0) return;
        LayoutNode probe;
        LayoutServices::Trial trial(services);
        placeView(content_, CGRect(0, 0, size.width, size.height), content, probe);
        if (const LayoutNode* found = probe.findIdentifier(position.anchor))
            position.offset = found->frame.minY() - position.anchorTop;
    }

    /// Moves each pinned view whose place lies above the part in sight to the top of that
    /// part, as the scroll view's last child: drawn over the content and never culled with
    /// the ancestors it left out of sight. Its place keeps an empty node of its size.
    static void liftPinned(LayoutNode& scroll, const CGRect& frame) {
        std::vector<LayoutNode> lifted;
        const std::function<void(LayoutNode&)> visit = [&](LayoutNode& node) {
            if (node.pinnedInScroll && node.frame.minY() < frame.minY()) {
                LayoutNode moved = node;
                shift(moved, frame.minY() - node.frame.minY());
                lifted.push_back(std::move(moved));
                const CGRect place = node.frame;
                node = LayoutNode(node.children.get_allocator());
                node.frame = place;
                return;
            }
            for (LayoutNode& child : node.children)
                visit(child);
        };
        for (LayoutNode& content : scroll.children)
            visit(content);
        for (LayoutNode& moved : lifted)
            scroll.add(std::move(moved));
    }

    static void shift(LayoutNode& node, CGFloat dy) {
        node.frame.origin.y += dy;
        if (node.contentShape) node.contentShape->origin.y += dy;
        for (LayoutNode& child : node.children)
            shift(child, dy);
    }

    /// Remembers the first view with an identity that stands in sight, below the top edge.
    static void noteAnchor(ScrollPosition& position, const CGRect& frame,
                           const LayoutNode& scroll) {
        const auto inSight = [&](const LayoutNode& node) {
            return !node.identifier.empty() && node.frame.minY() >= frame.minY() &&
                   node.frame.minY() < frame.maxY();
        };
        const LayoutNode* first = nullptr;
        for (const LayoutNode& content : scroll.children)
            if (!first) first = content.find(inSight);
        position.anchor = first ? first->identifier : std::string();
        position.anchorTop = first ? first->frame.minY() - frame.minY() : 0;
    }

    /// Takes a scroll asked of the reader around, and moves along an animated one; true when
    /// the scroll view moves for either.
    bool follow(ScrollPosition& position, const CGRect& frame, CGSize size,
                const EnvironmentValues& content, const EnvironmentValues& environment) const {
        LayoutServices& services = *environment.services;
        const std::string reader = environment.get<ScrollReaderKey>();
        bool moved = false;
        if (const std::optional<ScrollTarget> target =
                reader.empty() ? std::nullopt : services.takeScroll(reader)) {
            LayoutNode probe;
            LayoutServices::Trial trial(services);
            placeView(content_, CGRect(0, 0, size.width, size.height), content, probe);
            if (const LayoutNode* found = probe.findIdentifier(target->identifier)) {
                const CGFloat wanted = found->frame.minY() +
                                       found->frame.height() * target->anchor.y -
                                       frame.size.height * target->anchor.y;
                position.from = position.offset;
                position.to =
                    std::clamp(wanted, 0.0, std::max(size.height - frame.size.height, 0.0));
                position.start = DispatchTime::now();
                position.animation = target->animation;
                position.offset = position.animation ? position.from : position.to;
                moved = true;
            }
        }
        if (position.animation) {
            moved = true;
            const double progress =
                position.animation->progress(secondsBetween(position.start, DispatchTime::now()));
            position.offset = position.from + (position.to - position.from) * progress;
            if (progress >= 1) {
                position.animation.reset();
            } else {
                services.needsFrame();
            }
        }
        return moved;
    }

    View content_;
};

class ScrollViewReaderNode final : public BuildingNode {
  public:
    explicit ScrollViewReaderNode(std::function<View(const ScrollViewProxy&)> content)
        : BuildingNode(true), content_(std::move(content)) {}

  protected:
    View build(const EnvironmentValues& environment) const override {
        return content_(ScrollViewProxy(environment.services, environment.key("#reader")));
    }
    EnvironmentValues inner(const EnvironmentValues& environment) const override {
        EnvironmentValues result = environment;
        result.set<ScrollReaderKey>(environment.key("#reader"));
        return result;
    }

  private:
    std::function<View(const ScrollViewProxy&)> content_;
};

class PinnedNode final : public ViewNode {
  public:
    PinnedNode(View content, View pinned)
        : content_(std::move(content)), pinned_(std::move(pinned)) {}

    CGSize sizeThatFits(const ProposedViewSize& proposal,
                        const EnvironmentValues& environment) const override {
        return measure(content_, proposal, environment);
    }
    std::optional<CGFloat> firstBaseline(CGSize size,
                                         const EnvironmentValues& environment) const override {
        return baselineOf(content_, size, environment);
    }
    void place(const CGRect& frame, const EnvironmentValues& environment,
               LayoutNode& parent) const override {
        const std::optional<CGRect> visible = environment.get<ScrollVisibleKey>();
        if (!visible || frame.minY() >= visible->minY()) {
            placeView(content_, frame, environment, parent);
            return;
        }
        // The scroll view lifts it to the top of what it shows once everything is placed.
        LayoutNode& node = wrapNode(parent, NodeKind::empty, frame, environment);
        node.pinnedInScroll = true;
        placeView(pinned_, frame, environment, node);
    }

  private:
    View content_;
    View pinned_;
};

}  // namespace

void ScrollViewProxy::scrollTo(const std::string& identifier, UnitPoint anchor,
                               std::optional<Animation> animation) const {
    if (!services_) return;
    services_->requestScroll(path_, ScrollTarget{identifier, anchor, animation});
    services_->needsFrame();
}

View ScrollView(View content, bool) {
    return View(std::make_shared<ScrollViewNode>(std::move(content)));
}

View ScrollViewReader(std::function<View(const ScrollViewProxy&)> content) {
    return View(std::make_shared<ScrollViewReaderNode>(std::move(content)));
}

View PinnedInScroll(View content, View pinned) {
    return View(std::make_shared<PinnedNode>(std::move(content), std::move(pinned)));
}

}  // namespace SwiftUI
