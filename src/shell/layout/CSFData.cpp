/*
 * Takes down a size fitter's settings and its place among the surrounding layouts once, at
 * construction, then tells from the live fitter and parent group whether both would size the same
 * axis.
 */
#include "shell/layout/CSFData.h"

#include "engine/ScaledCanvas.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/layout/LinearLayoutGroup.h"

CSFData::CSFData(ContentSizeFitter& fitter)
    : csf(&fitter),
      originalHorizontalFit(fitter.horizontalFit),
      originalVerticalFit(fitter.verticalFit),
      originalEnabled(fitter.IsEnabled()),
      rectTransform(fitter.Item()) {
    // The climb ends at the nearest fitter above, so a layout group beyond that fitter is not
    // recorded. A group on the same element as that fitter still is.
    for (Element above = rectTransform.Parent(); above && !parentCSF; above = above.Parent()) {
        if (!parentLayoutGroup) parentLayoutGroup = above.Get<LayoutGroup>();
        parentCSF = above.Get<ContentSizeFitter>();
    }
    for (ContentSizeFitter* below : rectTransform.GetInChildren<ContentSizeFitter>()) {
        if (below != csf) childCSFs.append(below);
    }
    const QQuickItem* canvas = ScaledCanvas::Above(rectTransform.Parent());
    // Counts the ancestors below the canvas: an item directly on the canvas gets 0, its child 1.
    // `OneByOne` sorts by this number.
    for (Element above = rectTransform.Parent(); above.Item() != canvas; above = above.Parent()) ++hierarchyLevel;
}

// A linear group claims only its own direction, and only while it controls child sizes there. A
// grid claims both axes.
Qt::Orientations CSFData::AxesOfParentGroup() const {
    if (const auto* vertical = qobject_cast<VerticalLayoutGroup*>(parentLayoutGroup)) {
        return vertical->childControlHeight ? Qt::Vertical : Qt::Orientations();
    }
    if (const auto* horizontal = qobject_cast<HorizontalLayoutGroup*>(parentLayoutGroup)) {
        return horizontal->childControlWidth ? Qt::Horizontal : Qt::Orientations();
    }
    return qobject_cast<GridLayoutGroup*>(parentLayoutGroup) ? Qt::Horizontal | Qt::Vertical : Qt::Orientations();
}

// Needs a live `csf`, which `DetectConflicts` checks first. It reads the current fits, so an axis
// already set to Unconstrained no longer conflicts.
bool CSFData::ConflictsWithParentGroup() const {
    constexpr auto off = ContentSizeFitter::FitMode::Unconstrained;
    const Qt::Orientations axes = AxesOfParentGroup();
    return (axes.testFlag(Qt::Horizontal) && csf->horizontalFit != off) ||
           (axes.testFlag(Qt::Vertical) && csf->verticalFit != off);
}
