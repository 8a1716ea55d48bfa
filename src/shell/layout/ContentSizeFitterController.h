/*
 * Declares the controller that finds, settles and rebuilds after size fitter conflicts. A pass
 * fills `activeConflicts` from the entries of `csfDataMap`, picks a mode for each conflict through
 * `csfGroups`, and starts a delayed rebuild unless one is running. Callers can change the groups
 * or force a pass between the periodic ones. The entries of `csfDataMap` also hold the settings
 * that are put back at the end.
 */
#pragma once

#include <QQmlListProperty>

#include "platform/Log.h"
#include "shell/layout/CSFData.h"

// Declared without its definition, since CSFGroup.h includes this header for `ConflictResolution`.
class CSFGroup;

/// Keeps the size fitters of its screen from fighting each other, or the layout groups above them. It finds the
/// conflicts at intervals, settles them by their group's mode, and puts back what it changed when it goes.
class ContentSizeFitterController : public Behaviour {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<CSFGroup> csfGroups READ Groups)
    Q_MOC_INCLUDE("shell/layout/CSFGroup.h")

public:
    // The first two leave a fitter changed until OnDestroy, TemporaryDisable switches it off until
    // the second frame end, and ManualControl only logs a warning.
    enum class ConflictResolution { DisableConflicting, ModifySettings, TemporaryDisable, ManualControl };
    Q_ENUM(ConflictResolution)
    enum class RebuildStrategy { ChildrenFirst, ParentFirst, PriorityBased, Simultaneous };
    Q_ENUM(RebuildStrategy)
    enum class ConflictType { ParentChildConflict, SiblingConflict, LayoutGroupConflict, InfiniteResize };

    // In a ParentChildConflict the parent is `primary` and the child `secondary`. In a
    // LayoutGroupConflict the fitter is `primary` and `secondary` is null.
    struct CSFConflict {
        QPointer<ContentSizeFitter> primary;
        QPointer<ContentSizeFitter> secondary;
        ConflictType type;
        QSizeF lastKnownSize;
        int detectionCount = 1;
        // Set once the conflict has been handled, even if its mode changed nothing.
        bool isResolved = false;
    };

    SETTING(bool, autoDetectConflicts, true)
    SETTING(double, conflictDetectionInterval, 1)
    SETTING(ConflictResolution, defaultResolution, ConflictResolution::ModifySettings)
    SETTING(double, rebuildDelay, 0.05)
    SETTING(RebuildStrategy, rebuildStrategy, RebuildStrategy::ChildrenFirst)
    SETTING(bool, enableAsyncRebuild, true)
    SETTING(bool, enableLogging, true)
    SETTING(bool, logConflictDetails, false)

    Q_INVOKABLE void AddCSFGroup(CSFGroup* group);
    /// The group's fitters stay registered.
    Q_INVOKABLE void RemoveCSFGroup(const QString& groupName);
    Q_INVOKABLE void SetConflictResolution(const QString& groupName, ConflictResolution resolution);
    Q_INVOKABLE void EnableCSFGroup(const QString& groupName, bool enabled);
    Q_INVOKABLE void ForceConflictDetection();
    // Works on the list of the last detection, and handles each conflict in it once.
    Q_INVOKABLE void ResolveConflicts();
    Q_INVOKABLE void RebuildGroupLayout(CSFGroup* group, bool childrenFirst);

    /// Of the last pass, resolved or not.
    Q_INVOKABLE int GetActiveConflictCount() const { return static_cast<int>(activeConflicts.size()); }
    // Includes fitters that are gone, because their entries are not taken out one by one.
    Q_INVOKABLE int GetManagedCSFCount() const { return static_cast<int>(csfDataMap.size()); }
    Q_INVOKABLE bool HasActiveConflicts() const;

private:
    using Fitters = QList<QPointer<ContentSizeFitter>>;

    QQmlListProperty<CSFGroup> Groups() { return {this, &csfGroups}; }
    void Start() override;
    void OnDestroy() override;

    void Register(const CSFGroup& group);
    // Null for a null or unregistered fitter. The pointer is good only until `csfDataMap` grows or
    // is cleared.
    [[nodiscard]] CSFData* DataOf(const ContentSizeFitter* fitter);
    [[nodiscard]] CSFGroup* GroupNamed(const QString& name) const;
    [[nodiscard]] CSFGroup* GroupOf(const ContentSizeFitter* fitter) const;
    [[nodiscard]] static QString NameOf(const Behaviour* component) { return Element(component->Item()).Name(); }
    void Note(const QString& line, Log::Level level = Log::Level::Information) const;

    // FitterConflicts.cpp
    Task<> DetectPeriodically();
    void DetectConflicts();
    void DisableConflicting(const CSFConflict& conflict);
    void ModifySettings(const CSFConflict& conflict);
    Task<> DisableTemporarily(QPointer<ContentSizeFitter> fitter);

    // FitterRebuilds.cpp
    Task<> RebuildAfterDelay();
    [[nodiscard]] std::vector<Fitters> OneByOne(Fitters fitters, bool childrenFirst);
    [[nodiscard]] std::vector<Fitters> ByPriority() const;
    Task<> MarkBatches(std::vector<Fitters> batches, bool waitAfterEach);

    QList<CSFGroup*> csfGroups;
    std::vector<CSFData> csfDataMap;
    std::vector<CSFConflict> activeConflicts;
    // True while `RebuildAfterDelay` runs, so that `ResolveConflicts` does not start a second one
    // meanwhile.
    bool isRebuilding = false;
};
