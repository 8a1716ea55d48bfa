/*
 * Opens scenes with one fitter nested in another and checks which fits or fitters the controller
 * switches off, when it gives them back and in what order it rebuilds them. The tests get scene
 * and controller together from OpenWith; detection then comes either with time or through
 * ForceConflictDetection. Results are read from the fitters, the conflict count and the log. A
 * scene opened by one case is replaced by the next, so fitters are looked up by name each time.
 */
#include "app_support/AppTest.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "shell/layout/CSFGroup.h"

namespace {

using enum ContentSizeFitter::FitMode;

class FitterController : public AppTest {
protected:
    // The settings go inside the controller and outerGroup beside the outer fitter. The log is
    // cleared before the scene opens, so that lines the controller writes while it starts can
    // still be checked.
    ContentSizeFitterController& OpenWith(const QString& settings, const QString& outerGroup = {}) {
        log.Clear();
        OpenQml(Format(R"(
            component Fitter: ContentSizeFitter {
                horizontalFit: ContentSizeFitter.PreferredSize; verticalFit: ContentSizeFitter.PreferredSize }
            Item { id: host; ContentSizeFitterController { {0} } }
            Item { id: outer; Fitter { id: outerFitter } {1}
                   Item { id: inner; implicitHeight: 30; Fitter { id: innerFitter } } })",
                       settings, outerGroup));
        return BehaviourOf<ContentSizeFitterController>();
    }
    ContentSizeFitter& FitterOf(const QString& name) const { return *Find(name).Get<ContentSizeFitter>(); }
};

TEST_F(FitterController, SwitchesOffConflictingFitsAndRestoresThem) {
    auto& controller = OpenWith("", "VerticalLayoutGroup { childControlHeight: true }");
    EXPECT_TRUE(log.Contains("[CSFController] Auto-detected 2 Content Size Fitters"));
    // Checks both sides of the one-second mark: no conflict is counted after 0.9 s, two are after
    // another 0.1 s.
    Wait(0.9);
    EXPECT_EQ(controller.GetActiveConflictCount(), 0);
    Wait(0.1);
    EXPECT_EQ(controller.GetActiveConflictCount(), 2);
    // The count can be 2 while HasActiveConflicts is false, so neither can stand in for the other.
    EXPECT_FALSE(controller.HasActiveConflicts());
    EXPECT_TRUE(log.Contains("Modified CSF vertical fit for layout group compatibility: inner"));
    EXPECT_EQ(FitterOf("inner").horizontalFit, Unconstrained);
    EXPECT_EQ(FitterOf("inner").verticalFit, Unconstrained);
    Wait(1);
    EXPECT_EQ(controller.GetActiveConflictCount(), 1) << "nested fitters stay a conflict";

    // Removing the controller gives the fits back, and the step comes first so that the removal
    // has had a frame.
    Find("host").Destroy();
    Step();
    EXPECT_EQ(FitterOf("inner").verticalFit, PreferredSize);
}

TEST_F(FitterController, DisablesTheWeakerOfTwoNestedFittersUntilItGoes) {
    // At equal priority the inner fitter gives way; otherwise the lower priority does, so an outer
    // 2 loses to an inner 5. A primary group outranks priority 5 from either side.
    const struct {
        const char* outer;
        const char* inner;
        QString disabled;
    } cases[] = {{"priority: 0", "priority: 0", "inner"},
                 {"priority: 2", "priority: 5", "outer"},
                 {"isPrimary: true", "priority: 5", "inner"},
                 {"priority: 5", "isPrimary: true", "outer"},
                 {"isPrimary: true", "isPrimary: true", ""}};
    for (const auto& [outer, inner, disabled] : cases) {
        SCOPED_TRACE(Format("outer {0}, inner {1}", outer, inner));
        // Only the outer fitter's group asks for DisableConflicting, yet the inner fitter can be
        // the one that is disabled.
        OpenWith(Format(R"(csfGroups: [
            CSFGroup { contentSizeFitters: [outerFitter]; conflictResolution: ContentSizeFitterController.DisableConflicting; {0} },
            CSFGroup { contentSizeFitters: [innerFitter]; {1} }])",
                        outer, inner))
            .ForceConflictDetection();
        for (const QString name : {"outer", "inner"})
            EXPECT_EQ(FitterOf(name).IsEnabled(), name != disabled) << outer << inner;
        Find("host").Destroy();
        Step();
        EXPECT_TRUE(FitterOf("outer").IsEnabled() && FitterOf("inner").IsEnabled());
    }
}

TEST_F(FitterController, DisablesForTwoFrameEndsOrOnlyWarns) {
    auto& controller =
        OpenWith("autoDetectConflicts: false; defaultResolution: ContentSizeFitterController.TemporaryDisable");
    controller.ForceConflictDetection();
    Step();
    EXPECT_FALSE(FitterOf("outer").IsEnabled());
    Step();
    EXPECT_TRUE(FitterOf("outer").IsEnabled());

    // The scene declares no group of its own, so the fitters are reached through the one named
    // "Auto-Detected", here and when it is switched off below.
    controller.SetConflictResolution("Auto-Detected", ContentSizeFitterController::ConflictResolution::ManualControl);
    controller.ForceConflictDetection();
    EXPECT_THAT(log.Lines(Log::Level::Warning),
                testing::ElementsAre("[CSFController] Manual resolution required for conflict: outer"));
    controller.EnableCSFGroup("Auto-Detected", false);
    controller.ForceConflictDetection();
    EXPECT_EQ(controller.GetActiveConflictCount(), 0);
}

TEST_F(FitterController, RebuildsInTheOrderOfItsStrategy) {
    // The names stand in the order in which the heights are put back. PriorityBased starts with
    // the inner fitter because its group has priority 1 and the outer's sets none.
    const std::pair<const char*, QStringList> cases[] = {{"ChildrenFirst", {"inner", "outer"}},
                                                         {"ParentFirst", {"outer", "inner"}},
                                                         {"PriorityBased", {"inner", "outer"}},
                                                         {"Simultaneous", {"outer", "inner"}}};
    for (const auto& [strategy, expected] : cases) {
        auto& controller = OpenWith(Format(R"(rebuildStrategy: ContentSizeFitterController.{0}; csfGroups: [
            CSFGroup { contentSizeFitters: [outerFitter] },
            CSFGroup { contentSizeFitters: [innerFitter]; priority: 1 }])",
                                           strategy));
        controller.ForceConflictDetection();
        Step();
        QStringList rebuilt;
        for (const QString name : {"outer", "inner"}) {
            Find(name).Item()->setHeight(777);  // Only a rebuild puts this back.
            // Connected after setHeight, so that the change to 777 isn't recorded itself. The name
            // is captured by value because the loop variable is gone when the signal comes; the
            // list outlives the wait and can be a reference.
            QObject::connect(Find(name), &QQuickItem::heightChanged, &controller, [&, name] { rebuilt << name; });
        }
        Wait(0.2);
        EXPECT_EQ(rebuilt, expected) << strategy;
    }
}

}  // namespace
