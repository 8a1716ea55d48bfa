/*
 * Keeps the registry of size fitters and the groups that decide how their conflicts are settled.
 * Start fills the registry from the groups, first making one group of the scene's fitters if no
 * group lists an entry, and then starts the periodic detection. Callers reach a group by its name
 * and conflict settling reaches it by its member, and in both cases the first match in the list
 * wins. OnDestroy goes through the registered snapshots to undo lasting changes.
 */
#include "shell/layout/ContentSizeFitterController.h"

#include "shell/layout/CSFGroup.h"
#include "shell/layout/SceneElements.h"

void ContentSizeFitterController::Start() {
    csfDataMap.clear();
    const auto fitters = SceneRootOf(Item()).GetInChildren<ContentSizeFitter>();
    // This also holds when there are no groups at all. A group whose entries are all empty still
    // counts as listed and prevents the auto-detection.
    const bool noneListed = std::ranges::all_of(csfGroups, &Fitters::isEmpty, &CSFGroup::contentSizeFitters);
    if (noneListed && !fitters.isEmpty()) {
        auto* group = new CSFGroup(this);
        group->groupName = "Auto-Detected";
        group->conflictResolution = defaultResolution;
        group->contentSizeFitters = {fitters.begin(), fitters.end()};
        csfGroups.append(group);
        Note(Format("Auto-detected {0} Content Size Fitters", fitters.size()));
    }
    for (const CSFGroup* group : csfGroups) Register(*group);
    Note(Format("Initialized CSF controller with {0} Content Size Fitters", csfDataMap.size()));
    if (autoDetectConflicts) StartRoutine(DetectPeriodically());
}

void ContentSizeFitterController::OnDestroy() {
    for (const CSFData& data : csfDataMap) {
        // `DisableConflicting` and `ModifySettings` set `isModified`. A temporary disable does
        // not, because it turns its fitter on again by itself.
        if (!data.csf || !data.isModified) continue;
        data.csf->SetFits(data.originalHorizontalFit, data.originalVerticalFit);
        data.csf->SetEnabled(data.originalEnabled);
        Note("Restored original settings for: " + NameOf(data.csf));
    }
}

void ContentSizeFitterController::AddCSFGroup(CSFGroup* group) {
    if (!group || csfGroups.contains(group)) return;
    // Qt deletes children with their parent, so the group now goes when the controller does,
    // unless it is deleted or given another parent before.
    group->setParent(this);
    csfGroups.append(group);
    Register(*group);
    Note(Format("Added CSF group: {0} with {1} members", group->groupName, group->contentSizeFitters.size()));
}

// The group object itself is not deleted. Conflicts of its fitters then follow another group that
// lists them, or else `defaultResolution`.
void ContentSizeFitterController::RemoveCSFGroup(const QString& groupName) {
    if (csfGroups.removeOne(GroupNamed(groupName))) Note("Removed CSF group: " + groupName);
}

// Applies from the next `ResolveConflicts` on. Conflicts that are already marked as resolved are
// not settled again in the new mode.
void ContentSizeFitterController::SetConflictResolution(const QString& groupName, ConflictResolution resolution) {
    CSFGroup* group = GroupNamed(groupName);
    if (!group) return;
    group->conflictResolution = resolution;
    Note(Format("Set conflict resolution for group {0} to {1}", groupName, EnumName(resolution)));
}

void ContentSizeFitterController::EnableCSFGroup(const QString& groupName, bool enabled) {
    const CSFGroup* group = GroupNamed(groupName);
    if (!group) return;
    for (ContentSizeFitter* fitter : group->contentSizeFitters) {
        if (fitter) fitter->SetEnabled(enabled);
    }
    Note(Format("{0} CSF group: {1}", enabled ? "Enabled" : "Disabled", groupName));
}

// A fitter listed in two groups gets one entry, with its settings as first seen. Growing the
// vector can move its elements, so a pointer from `DataOf` must not be held across this call.
void ContentSizeFitterController::Register(const CSFGroup& group) {
    for (ContentSizeFitter* fitter : group.contentSizeFitters) {
        if (fitter && !DataOf(fitter)) csfDataMap.emplace_back(*fitter);
    }
}

CSFData* ContentSizeFitterController::DataOf(const ContentSizeFitter* fitter) {
    const auto found = std::ranges::find_if(csfDataMap, [&](const CSFData& data) { return data.csf.data() == fitter; });
    // The null test matters: an entry whose fitter is gone holds null too, and a null argument
    // would match it.
    return fitter && found != csfDataMap.end() ? &*found : nullptr;
}

CSFGroup* ContentSizeFitterController::GroupNamed(const QString& name) const {
    const auto found = std::ranges::find(csfGroups, name, &CSFGroup::groupName);
    return found != csfGroups.end() ? *found : nullptr;
}

CSFGroup* ContentSizeFitterController::GroupOf(const ContentSizeFitter* fitter) const {
    const auto holdsIt = [&](const CSFGroup* group) { return group->contentSizeFitters.contains(fitter); };
    const auto found = std::ranges::find_if(csfGroups, holdsIt);
    return found != csfGroups.end() ? *found : nullptr;
}

void ContentSizeFitterController::Note(const QString& line, Log::Level level) const {
    if (enableLogging) Log::Write(level, "[CSFController] " + line);
}
