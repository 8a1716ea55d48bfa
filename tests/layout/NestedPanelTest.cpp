/*
 * Nests one vertical layout group in another and checks the order and pace at which the manager
 * updates them, on request and continuously. OpenWith builds the scene, and the tests then follow
 * an update through the log and through the position of the leaf inside the inner group.
 */
#include "app_support/AppTest.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "shell/layout/NestedPanelManager.h"

namespace {

class NestedPanels : public AppTest {
protected:
    NestedPanelManager& OpenWith(const QString& settings) {
        OpenQml(Format(R"(NestedPanelManager { {0} }
            Item { id: outer; VerticalLayoutGroup {}
                Item { Item { id: inner; VerticalLayoutGroup {} Item { id: leaf; height: 10 } } } })",
                       settings));
        return BehaviourOf<NestedPanelManager>();
    }
};

TEST_F(NestedPanels, AreFoundAndUpdatedLevelByLevel) {
    using enum NestedPanelManager::UpdateOrder;
    // The inner group is at level 2 of 3, and a level takes 0.1 s.
    const struct {
        NestedPanelManager::UpdateOrder order;
        // Seconds from the request. Levels 0 to 3 make four steps, 0.4 s in all: children first
        // reaches level 2 as its second step, at 0.1, and parent first as its third, at 0.2.
        double innerMarkedAt;
        double doneAt;
    } cases[] = {{ChildrenFirst, 0.1, 0.4}, {ParentFirst, 0.2, 0.4}, {Simultaneous, 0, 0.1}};
    for (const auto& [order, innerMarkedAt, doneAt] : cases) {
        SCOPED_TRACE(QVariant::fromValue(order).toString());
        log.Clear();
        auto& manager = OpenWith("showPanelHierarchy: true");
        EXPECT_EQ(log.Count("[NestedPanelManager] Auto-detected nested panel: outer"), 1);
        EXPECT_TRUE(log.Contains("  Max Depth: 3"));

        // The new padding works as a marker: the leaf's y turns 7 once the inner group has been
        // laid out again.
        Find("inner").Get<VerticalLayoutGroup>()->padding.setTop(7);
        const double start = device.clock.Elapsed();
        manager.UpdateNestedPanel(Find("outer"), order);
        WaitUntil([&] { return Find("leaf").Item()->y() == 7; });
        // Allows from 0.01 s before the planned time to 0.05 s after it, as the change shows only
        // some frames after the marking.
        EXPECT_NEAR(device.clock.Elapsed() - start, innerMarkedAt + 0.02, 0.03);
        WaitUntil([&] { return log.Contains("Completed update for panel: outer"); });
        EXPECT_NEAR(device.clock.Elapsed() - start, doneAt + 0.03, 0.05);
    }
}

TEST_F(NestedPanels, ContinuousUpdatesSkipManualPanelsAndRemovedOnes) {
    auto& manager = OpenWith(R"(enableContinuousUpdates: true; panelConfigs: [
        NestedPanelConfig { rootPanel: inner; updateOrder: NestedPanelManager.Manual },
        NestedPanelConfig { rootPanel: outer }, NestedPanelConfig { rootPanel: outer }])");
    Wait(1.1);
    EXPECT_EQ(log.Count("Updating nested panel: outer with order: ChildrenFirst"), 2);
    EXPECT_FALSE(log.Contains("nested panel: inner"));

    // With continuous updates off, UpdateAllPanels still serves the manual inner panel. The
    // removed outer one gets two warnings and no update, so its count stays at 2.
    manager.SetContinuousUpdates(false);
    manager.RemoveNestedPanel(Find("outer"));
    manager.UpdateAllPanels();
    manager.UpdateNestedPanel(Find("outer"));
    Wait(2);
    EXPECT_EQ(log.Count("Updating nested panel: outer"), 2);
    EXPECT_TRUE(log.Contains("Completed update for panel: inner"));
    EXPECT_THAT(log.Lines(Log::Level::Warning),
                testing::ElementsAre("[NestedPanelManager] Panel outer not found in hierarchies. Initializing...",
                                     "[NestedPanelManager] No configuration found for panel outer"));
}

}  // namespace
