// The orders in which `ContentSizeFitterController` has its fitters' layouts rebuilt.

#include <map>

#include "shell/layout/CSFGroup.h"

// Does not look at `isRebuilding`, so it can run alongside `RebuildAfterDelay`.
void ContentSizeFitterController::RebuildGroupLayout(CSFGroup* group, bool childrenFirst) {
    if (group) StartRoutine(MarkBatches(OneByOne(group->contentSizeFitters, childrenFirst), enableAsyncRebuild));
}

Task<> ContentSizeFitterController::RebuildAfterDelay() {
    isRebuilding = true;
    co_await Seconds(rebuildDelay);
    Fitters all;
    // Entries whose fitters are gone add null pointers, which `OneByOne` and `MarkBatches` pass
    // over.
    for (const CSFData& data : csfDataMap) all.append(data.csf);
    switch (rebuildStrategy) {
    case RebuildStrategy::ChildrenFirst:
    case RebuildStrategy::ParentFirst:
        co_await MarkBatches(OneByOne(all, rebuildStrategy == RebuildStrategy::ChildrenFirst), enableAsyncRebuild);
        break;
    case RebuildStrategy::PriorityBased:
        co_await MarkBatches(ByPriority(), enableAsyncRebuild);
        break;
    case RebuildStrategy::Simultaneous:
        // A single batch that always waits for the frame end, whatever `enableAsyncRebuild` says.
        co_await MarkBatches({all}, true);
        break;
    }
    isRebuilding = false;
}

auto ContentSizeFitterController::OneByOne(Fitters fitters, bool childrenFirst) -> std::vector<Fitters> {
    fitters.removeIf([this](const ContentSizeFitter* fitter) { return !DataOf(fitter) || !fitter->IsEnabled(); });
    // Negating the level puts the deepest first: levels 1, 3, 2 get the keys -1, -3, -2 and come
    // out as 3, 2, 1. Fitters on the same level keep their order in the list.
    std::ranges::stable_sort(fitters, {}, [&](const ContentSizeFitter* fitter) {
        return DataOf(fitter)->hierarchyLevel * (childrenFirst ? -1 : 1);
    });
    std::vector<Fitters> batches;
    for (const auto& fitter : fitters) batches.push_back({fitter});
    return batches;
}

// The highest priority comes first, and groups of equal priority share a batch: 5, 0 and 5 give
// two batches. Fitters that are in no group are left out.
auto ContentSizeFitterController::ByPriority() const -> std::vector<Fitters> {
    std::map<int, Fitters, std::greater<>> pooled;
    for (const CSFGroup* group : csfGroups) pooled[group->priority] += group->contentSizeFitters;
    std::vector<Fitters> batches;
    for (const auto& [priority, fitters] : pooled) batches.push_back(fitters);
    return batches;
}

Task<> ContentSizeFitterController::MarkBatches(std::vector<Fitters> batches, bool waitAfterEach) {
    for (const Fitters& batch : batches) {
        for (const ContentSizeFitter* fitter : batch) {
            // Tested here for each fitter, since one can be destroyed or disabled while earlier
            // batches wait, and `ByPriority` does not filter its lists.
            if (DataOf(fitter) && fitter->IsEnabled()) GetEngine().Layouts().Mark(fitter->Item());
        }
        if (waitAfterEach) co_await EndOfFrame();
    }
    GetEngine().Layouts().Flush();
}
