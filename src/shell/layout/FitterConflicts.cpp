// How `ContentSizeFitterController` finds conflicts and settles them.

#include "shell/layout/CSFGroup.h"

// False for an empty list, since `all_of` holds when there is nothing to test.
bool ContentSizeFitterController::HasActiveConflicts() const {
    return !std::ranges::all_of(activeConflicts, &CSFConflict::isResolved);
}

void ContentSizeFitterController::ForceConflictDetection() {
    DetectConflicts();
    ResolveConflicts();
}

// The first pass comes one interval after the start. Clearing `autoDetectConflicts` ends the loop,
// but a wait already begun is still followed by one last pass.
Task<> ContentSizeFitterController::DetectPeriodically() {
    while (autoDetectConflicts) {
        co_await Seconds(conflictDetectionInterval);
        ForceConflictDetection();
    }
}

// Starts from an empty list, so earlier `isResolved` marks are lost and a conflict that persists
// is settled again. One fitter can give two entries, one with the fitter above it and one with its
// layout group.
void ContentSizeFitterController::DetectConflicts() {
    activeConflicts.clear();
    for (const CSFData& data : csfDataMap) {
        if (!data.csf || !data.csf->IsEnabled()) continue;
        const QSizeF size = data.rectTransform.Size();
        if (data.parentCSF && data.parentCSF->IsEnabled()) {
            activeConflicts.push_back({data.parentCSF, data.csf, ConflictType::ParentChildConflict, size});
            if (logConflictDetails) {
                Note(Format("Detected parent-child conflict: {0} -> {1}", NameOf(data.parentCSF), NameOf(data.csf)));
            }
        }
        if (data.ConflictsWithParentGroup()) {
            activeConflicts.push_back({data.csf, nullptr, ConflictType::LayoutGroupConflict, size});
            if (logConflictDetails) {
                Note(Format("Detected layout group conflict: {0} in {1}", NameOf(data.csf),
                            NameOf(data.parentLayoutGroup)));
            }
        }
    }
    if (!activeConflicts.empty()) Note(Format("Detected {0} CSF conflicts", activeConflicts.size()));
}

void ContentSizeFitterController::ResolveConflicts() {
    for (CSFConflict& conflict : activeConflicts) {
        // The mark is set before the mode is applied, so a second call without a new detection
        // skips the conflict. The primary may have been destroyed since it was detected.
        if (std::exchange(conflict.isResolved, true) || !conflict.primary) continue;
        // The primary's group chooses the mode, which for a nested pair is the group of the parent
        // fitter.
        const CSFGroup* group = GroupOf(conflict.primary);
        switch (group ? group->conflictResolution : defaultResolution) {
        case ConflictResolution::DisableConflicting:
            DisableConflicting(conflict);
            break;
        case ConflictResolution::ModifySettings:
            ModifySettings(conflict);
            break;
        case ConflictResolution::TemporaryDisable:
            StartRoutine(DisableTemporarily(conflict.primary));
            break;
        case ConflictResolution::ManualControl:
            Note("Manual resolution required for conflict: " + NameOf(conflict.primary), Log::Level::Warning);
            break;
        }
    }
    // One rebuild serves all the conflicts of the pass, and covers every registered fitter rather
    // than just those in conflict.
    if (!activeConflicts.empty() && !isRebuilding) StartRoutine(RebuildAfterDelay());
}

// A fitter from a primary group stays on against one that is not. If neither is primary, the
// higher priority stays on and a tie favours the parent: priorities 2 and 2 disable the child, 1
// and 2 the parent. Two primary groups leave both on. A layout group conflict has no secondary, so
// this mode changes nothing there.
void ContentSizeFitterController::DisableConflicting(const CSFConflict& conflict) {
    const auto disable = [this](ContentSizeFitter* fitter, const QString& line) {
        if (!fitter) return;
        // Without this mark OnDestroy would leave the fitter off.
        if (CSFData* data = DataOf(fitter)) data->isModified = true;
        fitter->SetEnabled(false);
        Note(line + NameOf(fitter));
    };
    // A fitter without a group is weighed with these defaults: not primary, priority 0.
    const CSFGroup none;
    const auto groupOf = [&](const ContentSizeFitter* fitter) -> const CSFGroup& {
        const CSFGroup* group = GroupOf(fitter);
        return group ? *group : none;
    };
    const CSFGroup& first = groupOf(conflict.primary);
    const CSFGroup& second = groupOf(conflict.secondary);

    if (first.isPrimary) {
        if (!second.isPrimary) disable(conflict.secondary, "Disabled secondary CSF to resolve conflict: ");
    } else if (second.isPrimary) {
        disable(conflict.primary, "Disabled primary CSF to resolve conflict: ");
    } else if (conflict.secondary) {
        disable(first.priority >= second.priority ? conflict.secondary : conflict.primary,
                "Disabled lower priority CSF: ");
    }
}

// For a nested pair this drops the child's horizontal fit and keeps its vertical one. For a layout
// group it drops just the axes that the group sizes: under a vertical group that controls height,
// the vertical fit becomes Unconstrained and the horizontal one stays.
void ContentSizeFitterController::ModifySettings(const CSFConflict& conflict) {
    const bool nested = conflict.type == ConflictType::ParentChildConflict;
    CSFData* data = DataOf(nested ? conflict.secondary : conflict.primary);
    if (!data) return;
    const Qt::Orientations axes = nested ? Qt::Horizontal : data->AxesOfParentGroup();
    // The group is read anew here, so it may have stopped controlling child sizes since the
    // detection.
    if (!axes) return;

    constexpr auto off = ContentSizeFitter::FitMode::Unconstrained;
    data->csf->SetFits(axes.testFlag(Qt::Horizontal) ? off : data->csf->horizontalFit,
                       axes.testFlag(Qt::Vertical) ? off : data->csf->verticalFit);
    data->isModified = true;
    const char* line = nested                   ? "Modified child CSF to resolve parent-child conflict: "
                       : axes == Qt::Vertical   ? "Modified CSF vertical fit for layout group compatibility: "
                       : axes == Qt::Horizontal ? "Modified CSF horizontal fit for layout group compatibility: "
                                                : "Modified CSF for grid layout compatibility: ";
    Note(line + NameOf(data->csf));
}

Task<> ContentSizeFitterController::DisableTemporarily(QPointer<ContentSizeFitter> fitter) {
    // A fitter in two conflicts is off already for the second, which must not remember that as its state.
    if (!fitter->IsEnabled()) co_return;
    fitter->SetEnabled(false);
    // The guard runs on every way out, also when the coroutine is destroyed during a wait. The
    // fitter may be gone by then, hence the test.
    const auto restore = qScopeGuard([&] {
        if (fitter) fitter->SetEnabled(true);
    });
    co_await EndOfFrame();
    // Has to come before the guard turns the fitter on again, so that this flush happens without
    // it.
    GetEngine().Layouts().Flush();
    co_await EndOfFrame();
    if (fitter) Note("Temporarily disabled CSF for conflict resolution: " + NameOf(fitter));
}
