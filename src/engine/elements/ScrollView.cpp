#include "engine/elements/ScrollView.h"

#include <algorithm>

void ScrollView::ScrollTo(double position) const {
    const double furthest = std::max(0.0, Read("contentHeight").toDouble() - Height());
    Write("contentY", Read("originY").toDouble() + std::clamp(position, 0.0, furthest));
}

void ScrollIntoView(Element element) {
    for (Element above = element.Parent(); above; above = above.Parent()) {
        if (!above.Item()->inherits("QQuickFlickable")) continue;
        const auto view = above.As<ScrollView>();
        const QRectF place = element.Item()->mapRectToItem(view, {{}, element.Size()});
        // Of an element that is taller than the view, the top is shown.
        const double distance = std::min(place.top(), std::max(0.0, place.bottom() - view.Height()));
        if (distance != 0) view.ScrollTo(view.Position() + distance);
    }
}
