/*
 * Declares the manager that updates the layouts of nested panels in a set order. Each panel has a
 * config, given by the scene or made by detection, and a `PanelHierarchy` recorded from its tree.
 * The two are matched by the root item, and an update needs both: the hierarchy says what to mark,
 * the config says in which order, with what delay and which kinds of layout.
 */
#pragma once

#include <QQmlListProperty>
#include <map>

#include "engine/Behaviour.h"
#include "platform/Log.h"

// Declared without its definition, since NestedPanelConfig.h includes this header for
// `UpdateOrder`.
class NestedPanelConfig;

/// Makes nested layout groups and size fitters settle, by marking a panel's layouts one level at a time.
class NestedPanelManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<NestedPanelConfig> panelConfigs READ PanelConfigs)
    Q_MOC_INCLUDE("shell/layout/NestedPanelConfig.h")

public:
    enum class UpdateOrder { ChildrenFirst, ParentFirst, Simultaneous, Manual };
    Q_ENUM(UpdateOrder)

    struct PanelHierarchy {
        Element rootPanel;
        std::vector<Element> allChildren;
        std::vector<Element> layoutGroups;
        std::vector<Element> contentSizeFitters;
        std::vector<std::vector<Element>> leveledChildren;  ///< Level 0 holds the root.
        // The index of the last level, so 0 for a root without children.
        int maxDepth = 0;
    };

    SETTING(bool, autoDetectPanels, true)
    SETTING(double, updateDelay, 0.1)
    SETTING(UpdateOrder, defaultUpdateOrder, UpdateOrder::ChildrenFirst)
    SETTING(bool, enableContinuousUpdates, false)
    SETTING(double, continuousUpdateInterval, 1)
    SETTING(bool, enableLogging, true)
    SETTING(bool, showPanelHierarchy, false)

    Q_INVOKABLE void UpdateAllPanels() { UpdatePanels(true); }
    Q_INVOKABLE void RemoveNestedPanel(QQuickItem* rootPanel);
    Q_INVOKABLE void SetContinuousUpdates(bool enabled);
    // Without `customOrder` the order in the panel's config applies. A panel that has no config is
    // logged and not updated.
    void UpdateNestedPanel(const Element& rootPanel, std::optional<UpdateOrder> customOrder = {});

private:
    QQmlListProperty<NestedPanelConfig> PanelConfigs() { return {this, &panelConfigs}; }
    void Start() override;

    void DetectPanels();
    void BuildHierarchies();
    void LogHierarchy(const PanelHierarchy& hierarchy) const;
    [[nodiscard]] NestedPanelConfig* ConfigOf(const Element& rootPanel) const;
    void UpdatePanels(bool includingManual);
    Task<> UpdatePanel(PanelHierarchy hierarchy, const NestedPanelConfig* config, UpdateOrder order);
    Task<> UpdateContinuously();
    void Note(const QString& line, Log::Level level = Log::Level::Information) const;

    QList<NestedPanelConfig*> panelConfigs;
    std::map<QQuickItem*, PanelHierarchy> panelHierarchies;
    // Kept so that `SetContinuousUpdates` can stop the loop even in the middle of a wait.
    Routine continuousRoutine;
};
