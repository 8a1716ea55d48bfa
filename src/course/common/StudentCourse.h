#pragma once

#include "data/Paths.h"

/// Where a student's results and their teacher's course are kept. A plain value, so `BackgroundWork` can carry it.
struct StudentCourse {
    QString uid;  ///< Empty when nobody is signed in.
    QString classDocId;
    QString adminId;
    DocumentReference student;
    CourseEntries chapterContent;

    [[nodiscard]] static StudentCourse Of(const AccountStore& store, const QString& uid, const QString& classDocId,
                                          const QString& adminId) {
        return {uid, classDocId, adminId, Paths::Student(store, classDocId, uid),
                Paths::ChapterContent(store, adminId)};
    }

    [[nodiscard]] CourseEntries Lessons(const QString& adminChapterId) const {
        return Paths::LessonContent(chapterContent.Document(adminChapterId));
    }
    [[nodiscard]] DocumentReference ChapterProgress(const QString& adminChapterId) const {
        return Paths::ChapterProgress(student).Document(adminChapterId);
    }
    [[nodiscard]] DocumentReference LessonProgress(const QString& adminChapterId, const QString& globalLessonId) const {
        return Paths::LessonProgress(ChapterProgress(adminChapterId)).Document(globalLessonId);
    }
};
