#pragma once

#include <QHash>
#include <QStringList>

/// The chapter and lesson that the student chose, handed from screen to screen. It lasts for the whole run.
struct SceneData {
    /// "viewLessonPanel", together with a `chapter`, makes the topics screen open on that chapter's page.
    static inline QString panelToShow;
    static inline QString chapter;        ///< The admin chapter id.
    static inline QString globalChapter;  ///< The global chapter id.
    /// The addresses of the lesson's slide pictures, in display order.
    static inline QStringList lessonSlides;
    static inline QString lessonTitle;
    /// Global chapter id to the index of its card picture, so that a chapter keeps one picture on every screen.
    static inline QHash<QString, int> topicImageMap;

    /// Back to the state at start, so that the next student on the device inherits nothing.
    static void Clear() {
        panelToShow = chapter = globalChapter = lessonTitle = {};
        lessonSlides.clear();
        topicImageMap.clear();
    }
};
