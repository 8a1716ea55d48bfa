#pragma once

#include "data/CacheFirstFetch.h"
#include "data/Paths.h"
#include "platform/Clock.h"
#include "platform/StoredSettings.h"

/// Who plays which lesson, as it stood when a save began, and the store as their account. Any id may be empty. It is a
/// plain value that refers only to app services, so `BackgroundWork` can carry it.
struct Player {
    /// As the account that began the save.
    AccountStore store;
    StoredSettings& settings;
    const Clock& clock;
    CacheFirstFetch fetch;

    QString uid;
    QString classId;
    QString adminId;
    QString chapterId;  ///< The admin chapter id.
    QString lessonId;   ///< The global lesson id.

    [[nodiscard]] DocumentReference Student() const { return Paths::Student(store, classId, uid); }
    [[nodiscard]] DocumentReference ChapterContent() const {
        return Paths::ChapterContent(store, adminId).Document(chapterId);
    }
    [[nodiscard]] DocumentReference ChapterProgress() const {
        return Paths::ChapterProgress(Student()).Document(chapterId);
    }
    [[nodiscard]] DocumentReference LessonProgress(const QString& globalLessonId) const {
        return Paths::LessonProgress(ChapterProgress()).Document(globalLessonId);
    }
};
