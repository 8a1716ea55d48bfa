#include "data/ProgressSkeleton.h"

#include <QSet>

#include "data/Paths.h"
#include "data/ProgressRecords.h"
#include "platform/Log.h"

namespace {

Task<QSet<QString>> IdsIn(CollectionReference collection) {
    QSet<QString> ids;
    for (const DocumentSnapshot& document : co_await collection.Get()) ids.insert(document.Id());
    co_return ids;
}

}  // namespace

Task<> CompleteProgressSkeleton(CourseEntries course, DocumentReference student, Clock& clock) {
    const QSet<QString> chaptersThere = co_await IdsIn(Paths::ChapterProgress(student));
    int added = 0;
    for (const DocumentSnapshot& chapter : co_await course.Get()) {
        const DocumentReference progress = Paths::ChapterProgress(student).Document(chapter.Id());
        QSet<QString> lessonsThere;
        if (chaptersThere.contains(chapter.Id())) {
            lessonsThere = co_await IdsIn(Paths::LessonProgress(progress));
        } else {
            co_await progress.Set(ChapterProgressRecord::FieldsFor(0, clock.Now()));
            ++added;
        }
        for (const DocumentSnapshot& lesson : co_await Paths::LessonContent(chapter.Reference()).Get()) {
            if (lessonsThere.contains(lesson.Id())) continue;
            co_await Paths::LessonProgress(progress).Document(lesson.Id()).Set({});
            ++added;
        }
    }
    if (added > 0) Log::Info("Added {0} missing progress records under {1}", added, student.Path());
}
