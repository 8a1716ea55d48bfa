#pragma once

#include "data/CourseEntries.h"
#include "store/DocumentStore.h"

/// Where every kind of record lives. A record of a collection is `.Document(id)`, with the id that the comment names.
namespace Paths {

/// Class records, by class document id.
inline CollectionReference Classes(const AccountStore& store) {
    return store.Collection("classes");
}
/// Pending student records by e-mail and activated ones by uid, side by side.
inline CollectionReference Students(const DocumentReference& classRecord) {
    return classRecord.Collection("students");
}
inline DocumentReference Student(const AccountStore& store, const QString& classDocId, const QString& uidOrEmail) {
    return Students(Classes(store).Document(classDocId)).Document(uidOrEmail);
}
/// Chapter progress records, by admin chapter id.
inline CollectionReference ChapterProgress(const DocumentReference& student) {
    return student.Collection("chapterProgress");
}
/// Lesson progress records, by global lesson id; the empty ones that registration lays down go by admin lesson id.
inline CollectionReference LessonProgress(const DocumentReference& chapterProgress) {
    return chapterProgress.Collection("lessonProgress");
}
/// Test history records, by `TestHistoryRecord::Id`.
inline CollectionReference TestHistory(const DocumentReference& student) {
    return student.Collection("testHistory");
}
/// Activity log entries, by ids that the store makes.
inline CollectionReference ActivityLogs(const AccountStore& store) {
    return store.Collection("activity_logs");
}

/// A teacher's course: chapter-content entries, by admin chapter id.
inline CourseEntries ChapterContent(const AccountStore& store, const QString& adminId) {
    return CourseEntries(store.Collection("admins").Document(adminId).Collection("chapter-content"));
}
/// Test list entries.
inline CourseEntries PreTests(const DocumentReference& chapterContent) {
    return CourseEntries(chapterContent.Collection("preTest"));
}
inline CourseEntries PostTests(const DocumentReference& chapterContent) {
    return CourseEntries(chapterContent.Collection("postTest"));
}
/// Lesson-content entries, by admin lesson id.
inline CourseEntries LessonContent(const DocumentReference& chapterContent) {
    return CourseEntries(chapterContent.Collection("lessons"));
}
inline DocumentReference Chapter(const AccountStore& store, const QString& globalChapterId) {
    return store.Collection("chapters").Document(globalChapterId);
}
inline DocumentReference Lesson(const AccountStore& store, const QString& globalChapterId,
                                const QString& globalLessonId) {
    return Chapter(store, globalChapterId).Collection("lessons").Document(globalLessonId);
}
inline DocumentReference Question(const AccountStore& store, const QString& questionId) {
    return store.Collection("questions").Document(questionId);
}

/// Live session records, by session id.
inline CollectionReference GameSessions(const AccountStore& store) {
    return store.Collection("gameSessions");
}
/// Participant records, by uid.
inline CollectionReference Participants(const DocumentReference& session) {
    return session.Collection("participants");
}
inline DocumentReference Answer(const DocumentReference& session, int questionIndex, const QString& uid) {
    return session.Collection("answers").Document(QString::number(questionIndex) + '_' + uid);
}

}  // namespace Paths
