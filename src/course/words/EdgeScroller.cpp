/*
 * One routine does the scrolling and asks for the direction anew each frame. Follow updates the
 * view and pointer that it reads, so a chip held still keeps scrolling.
 */
#include "course/words/EdgeScroller.h"

#include "course/words/DropSlot.h"

namespace {

constexpr double edgeDepth = 70;
constexpr double unitsPerSecond = 900;

}  // namespace

void EdgeScroller::Follow(Element bank, QPointF position) {
    view = ScrollView::Around(bank);
    pointer = position;
    if (!scrolling.IsRunning()) scrolling = owner.StartRoutine(Scroll());
}

int EdgeScroller::Direction() const {
    if (!view) return 0;
    const double held = view.Item()->mapFromScene(pointer).y();
    for (const DropSlot* blank : view.GetInChildren<DropSlot>()) {
        const QRectF place = blank->Item()->mapRectToItem(view, blank->Item()->boundingRect());
        if (held < edgeDepth && place.top() < 0) return -1;
        // In a view 600 high, a chip held at 540 is past 530, so a blank that ends at 640 gives 1.
        if (held > view.Height() - edgeDepth && place.bottom() > view.Height()) return 1;
    }
    return 0;
}

Task<> EdgeScroller::Scroll() {
    while (Direction() != 0) {
        const float seconds = co_await owner.NextFrame();
        view.ScrollTo(view.Position() + Direction() * unitsPerSecond * seconds);
    }
}
