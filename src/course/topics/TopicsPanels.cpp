/*
 * Switches the topics screen between its panels by hiding the ones that are not wanted and showing
 * one, and empties the texts that would otherwise carry over to the next view.
 */
#include "course/topics/TopicsPanels.h"

void TopicsPanels::SetAllPanelsInactive(const Panel& kept) const {
    for (const Panel& other : {coloredPanel, viewLessonPanel, actualLessonPanel, viewLevelsPanel, levelOverview,
                               testOverviewPanel, questionTypespanel, dragDropPanel, resultPanel, testNotAvailable}) {
        // Compared by item, since the loop holds copies of the panel handles.
        if (other.Item() != kept.Item()) other.Hide();
    }
}

void TopicsPanels::ShowOnly(const Panel& panel) const {
    SetAllPanelsInactive(panel);
    panel.Show();
}

void TopicsPanels::ClearLessonOverview() const {
    for (const Label& label : {overviewChapterTitle, overviewLessonTitle, overviewLessonDesc}) label.SetText({});
}

void TopicsPanels::ResetUITexts() const {
    ClearLessonOverview();
    for (const Label& label : {testTitle, levelsLessonTitle, levelOverviewTitle}) label.SetText({});
}

void TopicsPanels::ShowNotAvailable(const QString& head, const QString& sub) const {
    notAvailableHead.SetText(head);
    notAvailableSub.SetText(sub);
    // Opens over the current panel; nothing is hidden.
    testNotAvailable.Show();
}

void TopicsPanels::BackToLessonPanel() const {
    ResetUITexts();
    ShowOnly(viewLessonPanel);
}

void TopicsPanels::CloseLevelOverview() const {
    // Unlike ResetUITexts, this leaves levelsLessonTitle and levelOverviewTitle as they are.
    ClearLessonOverview();
    testTitle.SetText({});
    ShowOnly(viewLevelsPanel);
}
