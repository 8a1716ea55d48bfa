#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Label.h"

/// The views of the topics screen, the texts that are emptied on the way between them, and the message pop-up.
class TopicsPanels : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The chapter list.
    ELEMENT(Panel, coloredPanel)
    /// The chapter page, over which the lesson overview and the test overview open.
    ELEMENT(Panel, viewLessonPanel)
    /// The lesson overview.
    ELEMENT(Panel, actualLessonPanel)
    ELEMENT(Panel, viewLevelsPanel)
    ELEMENT(Panel, levelOverview)
    ELEMENT(Panel, testOverviewPanel)
    ELEMENT(Panel, questionTypespanel)
    ELEMENT(Panel, dragDropPanel)
    ELEMENT(Panel, resultPanel)
    ELEMENT(Panel, testNotAvailable)

    ELEMENT(Label, overviewChapterTitle)
    ELEMENT(Label, overviewLessonTitle)
    ELEMENT(Label, overviewLessonDesc)
    ELEMENT(Label, testTitle)
    ELEMENT(Label, levelsLessonTitle)
    ELEMENT(Label, levelOverviewTitle)
    ELEMENT(Label, notAvailableHead)
    ELEMENT(Label, notAvailableSub)

    /// All but `kept`, which would lose its scroll position and its focus if it were hidden for a moment.
    void SetAllPanelsInactive(const Panel& kept) const;
    /// Shows `panel` and hides every other.
    void ShowOnly(const Panel& panel) const;
    void ClearLessonOverview() const;
    void ResetUITexts() const;

    void ShowNotAvailable(const QString& head, const QString& sub) const;
    Q_INVOKABLE void CloseNotAvailable() const { testNotAvailable.Hide(); }

    Q_INVOKABLE void BackToLessonPanel() const;
    Q_INVOKABLE void CloseLevelOverview() const;
};
