#pragma once

#include "course/topics/LevelList.h"

/// What a lesson card leads to: the lesson's description, its slides, and the way to its levels.
class LessonOverview : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    REFERENCE(ClassContext, context)
    REFERENCE(TopicsPanels, panels)
    REFERENCE(LevelList, levelList)
    ELEMENT(Button, startLessonButton)
    ELEMENT(Button, skipButton)

    /// Takes the two global ids and the lesson-content entry. The buttons work once this lesson has been read.
    void Open(const QString& chapterId, const QString& lessonId, const DocumentReference& adminRef);

private:
    Task<> ViewLessons(QString chapterId, QString lessonId, DocumentReference adminRef);
    void BindButtons(const QString& lessonTitle, const DocumentReference& adminRef);
    Task<> StartSlides();

    ReplaceableLoad load{this};
};
