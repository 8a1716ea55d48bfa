/*
 * Settles the layouts of nested panels by marking them in batches spread over time. Start finds
 * panels if asked to, records the tree under each one, and may start a loop that updates them at
 * intervals. An update takes the recorded tree and the panel's config, splits the tree into
 * batches by the chosen order, marks and flushes these one after the other, and ends with a
 * rebuild of the root. Elements added after a tree was recorded are not in its batches.
 */
#include "shell/layout/NestedPanelManager.h"

#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutGroup.h"
#include "shell/layout/NestedPanelConfig.h"
#include "shell/layout/SceneElements.h"

namespace {

using PanelHierarchy = NestedPanelManager::PanelHierarchy;

bool HasLayout(const Element& element) {
    return element.Get<LayoutGroup>() || element.Get<ContentSizeFitter>();
}

PanelHierarchy BuildHierarchy(const Element& root) {
    PanelHierarchy hierarchy{.rootPanel = root, .allChildren = DeclaredDescendants(root)};
    for (const auto* group : root.GetInChildren<LayoutGroup>()) hierarchy.layoutGroups.emplace_back(group->Item());
    for (const auto* fitter : root.GetInChildren<ContentSizeFitter>()) {
        hierarchy.contentSizeFitters.emplace_back(fitter->Item());
    }
    // Goes breadth first, with one list for each depth. A root with two children, one of which has
    // a child of its own, gives lists of 1, 2 and 1 elements, so `maxDepth` is 2. An empty level
    // ends the loop and is not stored.
    for (std::vector<Element> level{root}; !level.empty();) {
        hierarchy.leveledChildren.push_back(std::exchange(level, {}));
        for (const Element& element : hierarchy.leveledChildren.back()) {
            std::ranges::copy(DeclaredChildren(element), std::back_inserter(level));
        }
    }
    hierarchy.maxDepth = static_cast<int>(hierarchy.leveledChildren.size()) - 1;
    return hierarchy;
}

/// The elements that an update marks, one batch after the other.
std::vector<std::vector<Element>> BatchesFor(const PanelHierarchy& hierarchy, NestedPanelManager::UpdateOrder order) {
    using enum NestedPanelManager::UpdateOrder;
    const auto& levels = hierarchy.leveledChildren;
    // Reversing the levels puts the deepest elements first and the root last.
    if (order == ChildrenFirst) return {levels.rbegin(), levels.rend()};
    if (order == ParentFirst) return levels;
    // Without batches, an update in this order does nothing but the closing rebuild of the root.
    if (order == Manual) return {};
    // What remains is Simultaneous, a single batch. An element with both a group and a fitter is
    // in it twice.
    std::vector<Element> all = hierarchy.layoutGroups;
    std::ranges::copy(hierarchy.contentSizeFitters, std::back_inserter(all));
    return {all};
}

}  // namespace

// Detection has to come first, because `BuildHierarchies` covers only the roots that are in
// `panelConfigs`.
void NestedPanelManager::Start() {
    if (autoDetectPanels) DetectPanels();
    BuildHierarchies();
    if (enableContinuousUpdates) continuousRoutine = StartRoutine(UpdateContinuously());
}

void NestedPanelManager::RemoveNestedPanel(QQuickItem* rootPanel) {
    panelConfigs.removeIf([&](const NestedPanelConfig* config) { return config->rootPanel.Item() == rootPanel; });
    panelHierarchies.erase(rootPanel);
    Note("Removed nested panel: " + Element(rootPanel).Name());
}

void NestedPanelManager::SetContinuousUpdates(bool enabled) {
    enableContinuousUpdates = enabled;
    // The old loop is stopped in either case, so that enabling twice does not leave two loops
    // running.
    continuousRoutine.Stop();
    if (enabled) continuousRoutine = StartRoutine(UpdateContinuously());
    Note(Format("Continuous updates {0}", enabled ? "enabled" : "disabled"));
}

void NestedPanelManager::UpdateNestedPanel(const Element& rootPanel, std::optional<UpdateOrder> customOrder) {
    // Indexing the map adds an empty entry for an unknown root, and the empty `rootPanel` in it
    // shows that the tree has yet to be built.
    PanelHierarchy& hierarchy = panelHierarchies[rootPanel];
    if (!hierarchy.rootPanel) {
        Note(Format("Panel {0} not found in hierarchies. Initializing...", rootPanel.Name()), Log::Level::Warning);
        hierarchy = BuildHierarchy(rootPanel);
    }
    const NestedPanelConfig* config = ConfigOf(rootPanel);
    if (!config) return Note("No configuration found for panel " + rootPanel.Name(), Log::Level::Warning);
    // Returns before the update is complete, as the batches and their delays run in the routine.
    StartRoutine(UpdatePanel(hierarchy, config, customOrder.value_or(config->updateOrder)));
}

// A panel is an element with a layout that has another layout somewhere below it. With layouts on
// A, its child B and B's child C, B leads to A and C leads to B, so A and B become panels and C
// does not.
void NestedPanelManager::DetectPanels() {
    for (const Element& element : DeclaredDescendants(SceneRootOf(Item()))) {
        if (!HasLayout(element)) continue;
        Element root = element.Parent();
        while (root && !HasLayout(root)) root = root.Parent();
        // Several elements can lead to the same root, and the scene may have listed it already.
        // The first config stays the only one made for it here.
        if (!root || ConfigOf(root)) continue;

        auto* config = new NestedPanelConfig(this);
        config->rootPanel = root;
        config->updateOrder = defaultUpdateOrder;
        config->customUpdateDelay = updateDelay;
        panelConfigs.append(config);
        Note("Auto-detected nested panel: " + root.Name());
    }
}

void NestedPanelManager::BuildHierarchies() {
    panelHierarchies.clear();
    // Configs without a root are skipped, so the number logged below can be smaller than the
    // number of configs.
    for (const NestedPanelConfig* config : panelConfigs) {
        if (!config->rootPanel) continue;
        const PanelHierarchy& hierarchy = panelHierarchies[config->rootPanel] = BuildHierarchy(config->rootPanel);
        if (showPanelHierarchy) LogHierarchy(hierarchy);
    }
    Note(Format("Initialized {0} panel hierarchies", panelHierarchies.size()));
}

void NestedPanelManager::LogHierarchy(const PanelHierarchy& hierarchy) const {
    Note(Format("Panel Hierarchy for {0}:", hierarchy.rootPanel.Name()));
    Note(Format("  Max Depth: {0}", hierarchy.maxDepth));
    Note(Format("  Layout Groups: {0}", hierarchy.layoutGroups.size()));
    Note(Format("  Content Size Fitters: {0}", hierarchy.contentSizeFitters.size()));
    for (int level = 0; level <= hierarchy.maxDepth; ++level) {
        Note(Format("  Level {0}: {1} objects", level, hierarchy.leveledChildren[level].size()));
    }
}

NestedPanelConfig* NestedPanelManager::ConfigOf(const Element& rootPanel) const {
    const auto found = std::ranges::find(panelConfigs, rootPanel.Item(),
                                         [](const NestedPanelConfig* config) { return config->rootPanel.Item(); });
    return found != panelConfigs.end() ? *found : nullptr;
}

// The continuous loop passes false to leave Manual panels alone, while `UpdateAllPanels` passes
// true.
void NestedPanelManager::UpdatePanels(bool includingManual) {
    for (const NestedPanelConfig* config : panelConfigs) {
        if (config->rootPanel && (includingManual || config->updateOrder != UpdateOrder::Manual)) {
            UpdateNestedPanel(config->rootPanel, config->updateOrder);
        }
    }
}

// Takes the hierarchy by value, because its map entry can be erased or replaced during the waits.
Task<> NestedPanelManager::UpdatePanel(PanelHierarchy hierarchy, const NestedPanelConfig* config, UpdateOrder order) {
    const QString name = hierarchy.rootPanel.Name();
    Note(Format("Updating nested panel: {0} with order: {1}", name, EnumName(order)));
    LayoutQueue& layouts = GetEngine().Layouts();
    for (const std::vector<Element>& batch : BatchesFor(hierarchy, order)) {
        for (const Element& element : batch) {
            // The levels hold plain elements as well, which are not marked. A level made up of
            // them still takes its delay.
            if (config->manageLayoutGroups && element.Get<LayoutGroup>()) layouts.Mark(element);
            if (config->manageContentSizeFitters && element.Get<ContentSizeFitter>()) layouts.Mark(element);
        }
        // The delay comes after every batch, the last included: three levels at 0.1 seconds take
        // about 0.3 seconds before the final rebuild.
        co_await Seconds(config->customUpdateDelay);
        layouts.Flush();
    }
    co_await EndOfFrame();
    layouts.RebuildNow(hierarchy.rootPanel);
    Note("Completed update for panel: " + name);
}

// Waits before the first update. `UpdatePanels` only starts the routines, so the interval does not
// include the time they take.
Task<> NestedPanelManager::UpdateContinuously() {
    while (enableContinuousUpdates) {
        co_await Seconds(continuousUpdateInterval);
        UpdatePanels(false);
    }
}

void NestedPanelManager::Note(const QString& line, Log::Level level) const {
    if (enableLogging) Log::Write(level, "[NestedPanelManager] " + line);
}
