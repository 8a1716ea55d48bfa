#pragma once

#include "shell/layout/NestedPanelManager.h"

/// Fitters that a scene names along with a panel. The manager carries them and does not read them.
class PanelFitterGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    SETTING(QString, groupName)
    SETTING(QVariantList, contentSizeFitters)
    SETTING(int, updatePriority, 0)
    SETTING(bool, disableInConflict, false)
};

/// One panel that a `NestedPanelManager` looks after.
class NestedPanelConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<PanelFitterGroup> csfGroups READ Groups)

public:
    using QObject::QObject;

    ELEMENT(Panel, rootPanel)
    SETTING(NestedPanelManager::UpdateOrder, updateOrder, NestedPanelManager::UpdateOrder::ChildrenFirst)
    SETTING(bool, manageContentSizeFitters, true)
    SETTING(bool, manageLayoutGroups, true)
    SETTING(double, customUpdateDelay, 0.1)

private:
    QQmlListProperty<PanelFitterGroup> Groups() { return {this, &csfGroups}; }
    QList<PanelFitterGroup*> csfGroups;
};
