#pragma once

#include "course/common/ClassContext.h"
#include "course/common/ReplaceableLoad.h"
#include "course/topics/TopicsPanels.h"
#include "engine/elements/Controls.h"

/// The id of the chapter-content entry that holds a lesson-content entry.
[[nodiscard]] QString AdminChapterIdOf(const DocumentReference& lessonEntry);

/// A lesson's numbered levels, locked or open, and the overview from which one is started.
class LevelList : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    REFERENCE(ClassContext, context)
    REFERENCE(TopicsPanels, panels)
    ELEMENT(Panel, levelsContentParent)
    TEMPLATE(levelButtonTemplate)
    ELEMENT(Button, startLevelButton)

    /// Shows the levels of the lesson-content entry `adminRef`, in place of a list that is still loading.
    void LoadLevelsData(const QString& lessonTitle, const DocumentReference& adminRef);
    /// Also ends a load that is running.
    void Clear();

private:
    struct Level {
        DocumentReference lessonEntry;
        QString lessonTitle;
        QString globalLessonId;
        DocumentReference question;
        QString type;
        int index;
    };

    Task<> Load(QString lessonTitle, DocumentReference adminRef);
    Task<> AddButton(Level level);
    void OpenOverview(const Level& level);
    void StartLevel(const Level& level);

    ReplaceableLoad load{this};
};
