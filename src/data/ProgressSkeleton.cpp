/*
 * Reads chapters with their lessons as a tree, and fills the gaps in a student's progress records.
 * A caller passes the chapters to a `ReadLessons`, waits with `AwaitEach`, then hands the same
 * chapters and the results to `From`, which pairs them by position. `CompleteProgressSkeleton`
 * takes such an outline and only adds writes to the transaction; it reads nothing itself.
 */
#include "data/ProgressSkeleton.h"

#include "data/Paths.h"
#include "data/ProgressRecords.h"

QList<Future<QuerySnapshot>> ReadBelowEach(const QuerySnapshot& documents,
                                           const std::function<Future<QuerySnapshot>(const DocumentSnapshot&)>& below) {
    QList<Future<QuerySnapshot>> reads;
    for (const DocumentSnapshot& document : documents) reads << below(document);
    return reads;
}

// Waits in list order, whichever answer arrives first, so result n belongs to read n.
Task<QList<QuerySnapshot>> AwaitEach(QList<Future<QuerySnapshot>> reads) {
    QList<QuerySnapshot> snapshots;
    for (const Future<QuerySnapshot>& read : reads) snapshots << co_await read;
    co_return snapshots;
}

QList<Future<QuerySnapshot>> ProgressTree::ReadLessons(const QuerySnapshot& chapters) {
    return ReadBelowEach(
        chapters, [](const DocumentSnapshot& chapter) { return Paths::LessonProgress(chapter.Reference()).Get(); });
}

// `lessons` must hold a snapshot for each chapter, in the same order, since both are indexed
// alike.
ProgressTree ProgressTree::From(const QuerySnapshot& chapters, const QList<QuerySnapshot>& lessons) {
    ProgressTree tree;
    for (qsizetype at = 0; at < chapters.Count(); ++at) tree.chapters << Chapter{chapters.Documents()[at], lessons[at]};
    return tree;
}

QList<Future<QuerySnapshot>> CourseOutline::ReadLessons(const QuerySnapshot& chapters) {
    return ReadBelowEach(
        chapters, [](const DocumentSnapshot& chapter) { return Paths::LessonContent(chapter.Reference()).Get(); });
}

CourseOutline CourseOutline::From(const QuerySnapshot& chapters, const QList<QuerySnapshot>& lessons) {
    CourseOutline outline;
    for (qsizetype at = 0; at < chapters.Count(); ++at) {
        Chapter chapter{chapters.Documents()[at].Id(), {}};
        for (const DocumentSnapshot& lesson : lessons[at]) chapter.lessons << lesson.Id();
        outline.chapters << chapter;
    }
    return outline;
}

// For a new chapter with two lessons, none of them given, this adds one set and two merges and
// returns 3. If the chapter is in `chaptersThere`, it still adds the two merges but returns 0.
int CompleteProgressSkeleton(StoreTransaction& transaction, const CourseOutline& course,
                             const DocumentReference& student, const QHash<QString, QSet<QString>>& given,
                             const QSet<QString>& chaptersThere, const QDateTime& now) {
    int added = 0;
    for (const CourseOutline::Chapter& chapter : course.chapters) {
        const DocumentReference progress = Paths::ChapterProgress(student).Document(chapter.id);
        const bool isThere = chaptersThere.contains(chapter.id);
        // The set writes progress 0, so it must not reach a chapter that has a record or gets one
        // in this transaction.
        if (!given.contains(chapter.id) && !isThere) {
            transaction.Set(progress, ChapterProgressRecord::FieldsFor(0, now));
            ++added;
        }
        const QSet<QString> lessonsGiven = given.value(chapter.id);
        for (const QString& lesson : chapter.lessons) {
            if (lessonsGiven.contains(lesson)) continue;
            // A merge of nothing leaves a record that is there as it is.
            transaction.Merge(Paths::LessonProgress(progress).Document(lesson), {});
            // Below a chapter that is there the lesson record may exist too, so it is written but
            // not counted.
            if (!isThere) ++added;
        }
    }
    return added;
}
