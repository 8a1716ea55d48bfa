#pragma once

#include "app_support/ClassTest.h"

/// A student's steps through the sample course, and the results that open its parts.
class CourseTest : public ClassTest {
protected:
    /// Stores a "pretest" or "posttest" result in the chapter with that global id.
    void StoreResult(const QString& chapterId, const QString& testType) {
        server.Set(StudentPath("testHistory/" + testType + "-" + chapterId),
                   {{"chapterId", chapterId}, {"testType", testType}});
    }

    /// Stores wins of the first `count` levels of a lesson: `StoreWins("unit-1", "hello", 2)`.
    void StoreWins(const QString& adminChapterId, const QString& lessonId, int count) {
        Array wins;
        for (int level = 1; level <= count; ++level) wins << Fields{{"levelId", Format("{0}-{1}", lessonId, level)}};
        server.Set(StudentPath("chapterProgress/" + adminChapterId + "/lessonProgress/" + lessonId),
                   {{"completedLevels", wins}});
    }

    /// From anywhere to a chapter's page, by the chapter list.
    void OpenChapter(const QString& title) {
        Open(SceneName::topics);
        if (!IsShown("coloredPanel")) Tap("topicsTab");
        TapText(title);
    }

    /// From the chapter page to a lesson's level list.
    void OpenLevels(const QString& lessonTitle) {
        TapText(lessonTitle);
        Tap("skipButton");
    }

    /// From the level list into the level with that number.
    void StartLevel(int number) {
        TapText(ToText(number));
        Tap("startLevelButton");
    }

    /// The chapter page's cards, in order, each marked when it is locked: "Post-test (locked)".
    [[nodiscard]] QStringList Cards() const {
        QStringList cards;
        for (const Element& card : Find("lessonContent").Children()) {
            cards << TextOf(card) + (IsEnabled(card) ? "" : " (locked)");
        }
        return cards;
    }

    /// For each shown element of that name, whether it can be used.
    [[nodiscard]] QList<bool> Unlocked(const QString& name) const {
        QList<bool> states;
        for (const Element& element : FindAll(name)) states << IsEnabled(element);
        return states;
    }
};
