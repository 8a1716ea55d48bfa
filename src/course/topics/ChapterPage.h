#pragma once

#include "course/topics/LessonOverview.h"
#include "course/topics/TestOverview.h"

/// One chapter: its header, its progress bar, and the cards of its pre-tests, lessons and post-tests.
class ChapterPage : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    REFERENCE(ClassContext, context)
    REFERENCE(TestOverview, testOverview)
    REFERENCE(LessonOverview, lessonOverview)
    ELEMENT(Label, topicTitle)
    ELEMENT(Label, topicDesc)
    ELEMENT(Slider, chapterProgressSlider)
    ELEMENT(Label, topicProgress)
    ELEMENT(Panel, lessonContent)
    TEMPLATE(pretestTemplate)
    TEMPLATE(lessonTemplate)
    TEMPLATE(posttestTemplate)

    // The chapter that was loaded last, as a test's result is saved under it.
    QString saveChapId;         ///< The admin chapter id.
    QString testHistoryChapId;  ///< The global chapter id.
    std::optional<QString> currentChapterLabel;

    /// Loads the cards and the bar. Showing the page is up to the caller.
    void Load(const QString& adminChapterId, const QString& chapterId);
    /// The same again, for when a saved result may have changed what is locked.
    void Reload() { Load(saveChapId, testHistoryChapId); }
    void LoadBar(const QString& adminChapterId);
    /// The header and the cards, in place of a load that is still running. It does not fail.
    Future<> LoadLessonsFromStore(const QString& adminChapterId, const QString& chapterId);
    /// Removes the header and the cards, and ends a load that is running.
    void Clear();

private:
    Task<> LoadCards(QString adminChapterId, QString chapterId);
    Task<> AddTestCards(TestKind kind, CourseEntries tests, QString chapterTitle, bool isOpen);
    Task<> AddLessonCards(CourseEntries lessons, QString chapterId, bool isOpen);
    [[nodiscard]] Button AddCard(const Template& card, const QString& labelName, const QString& title,
                                 bool isOpen) const;

    ReplaceableLoad cardsLoad{this};
    ReplaceableLoad barLoad{this};
};
