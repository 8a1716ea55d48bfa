#pragma once

#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutGroup.h"

/// A size fitter as it was when its controller took it in.
struct CSFData {
    explicit CSFData(ContentSizeFitter& fitter);

    /// The axes that the fitter and its parent layout group would both size, were the fitter to fit them.
    [[nodiscard]] Qt::Orientations AxesOfParentGroup() const;
    [[nodiscard]] bool ConflictsWithParentGroup() const;

    QPointer<ContentSizeFitter> csf;
    ContentSizeFitter::FitMode originalHorizontalFit;
    ContentSizeFitter::FitMode originalVerticalFit;
    bool originalEnabled;
    Element rectTransform;
    QPointer<LayoutGroup> parentLayoutGroup;
    QPointer<ContentSizeFitter> parentCSF;
    QList<QPointer<ContentSizeFitter>> childCSFs;
    int hierarchyLevel = 0;
    bool isModified = false;
};
