/*
 * Moves a scrolling view within its content and brings elements into sight, from the innermost
 * view outwards.
 */
#include "engine/elements/ScrollView.h"

#include <algorithm>

ScrollView ScrollView::Around(Element element) {
    const Element above = element.Parent();
    return !above || above.Item()->inherits("QQuickFlickable") ? above.As<ScrollView>() : Around(above);
}

void ScrollView::ScrollTo(double position) const {
    const double furthest = std::max(0.0, Read("contentHeight").toDouble() - Height());
    Write("contentY", Read("originY").toDouble() + std::clamp(position, 0.0, furthest));
}

void ScrollIntoView(Element element) {
    for (auto view = ScrollView::Around(element); view; view = ScrollView::Around(view)) {
        // Measured anew for each view, after the inner ones have scrolled.
        const QRectF place = element.Item()->mapRectToItem(view, {{}, element.Size()});
        // Of an element that is taller than the view, the top is shown.
        const double distance = std::min(place.top(), std::max(0.0, place.bottom() - view.Height()));
        // An element from 250 to 300 in a view 200 high gives 100, one from -30 to 20 gives -30.
        if (distance != 0) view.ScrollTo(view.Position() + distance);
    }
}
