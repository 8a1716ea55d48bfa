/*
 * Fills the chapter page through two separate loads, one for the header and cards and one for the
 * progress bar. The card load first settles what the student may open, then reads the chapter, and
 * then adds pre-tests, lessons and post-tests in turn. Content comes through a cache-first fetch,
 * while the locks come from the checks in Access. The ids of the last load are kept, so that
 * Reload can repeat it.
 */
#include "course/topics/ChapterPage.h"

#include "course/topics/Access.h"
#include "course/topics/ChapterProgress.h"
#include "data/CourseRecords.h"
#include "data/LevelData.h"
#include "platform/Log.h"

void ChapterPage::Load(const QString& adminChapterId, const QString& chapterId) {
    LoadLessonsFromStore(adminChapterId, chapterId);
    LoadBar(adminChapterId);
}

// Runs in its own replaceable load, so that refreshing the bar alone does not end a card load that
// is still running.
void ChapterPage::LoadBar(const QString& adminChapterId) {
    barLoad.Start(ShowChapterProgress(context->Rechecks(), context->Course(), adminChapterId, chapterProgressSlider,
                                      topicProgress));
}

Future<> ChapterPage::LoadLessonsFromStore(const QString& adminChapterId, const QString& chapterId) {
    saveChapId = adminChapterId;
    // Both ids are set before the load starts, so Reload repeats the newest chapter even when its
    // load is still running or has failed.
    testHistoryChapId = chapterId;
    LevelData::AdminId = context->currentAdminId;
    return cardsLoad.Start(LoadCards(adminChapterId, chapterId));
}

void ChapterPage::Clear() {
    // Stopped first, or a running load could add cards to the emptied page. The saved ids stay, so
    // Reload still works after this.
    cardsLoad.Stop();
    topicTitle.SetText({});
    topicDesc.SetText({});
    lessonContent.DestroyChildren();
}

Task<> ChapterPage::LoadCards(QString adminChapterId, QString chapterId) {
    // Taken once, so that the checks and the content entries of one load belong to the same
    // student and class, whatever the context holds after a wait.
    const StudentCourse course = context->Course();
    if (course.uid.isEmpty()) co_return;
    Log::Info("Loading the lessons of chapter {0} ({1})", adminChapterId, chapterId);
    try {
        // Both locks are settled before a card is made. The checks turn a failed read into false,
        // so the page can still be built from the cache, with those cards locked.
        const bool canAccessLessons = co_await CanAccessLesson(course, chapterId);
        const bool canAccessPosttest = co_await CanAccessPosttest(course, chapterId, adminChapterId);

        const auto record = co_await context->TopicsFetch().GetDocumentCacheFirst(
            Paths::Chapter(AccountStore(context->Store()), chapterId));
        if (!record || !record->Exists()) co_return Log::Warning("⚠ Chapter not found.");
        const ChapterRecord chapter{*record};
        const QString title = chapter.Title("Untitled Chapter");
        currentChapterLabel = chapter.Label();
        topicTitle.SetText(title);
        topicDesc.SetText(chapter.Description());

        // The old cards go only now that the chapter has been read. A missing chapter or a failed
        // read before this point leaves the page as it was.
        lessonContent.DestroyChildren();
        LevelData::levelChapterId = adminChapterId;
        const DocumentReference entry = course.chapterContent.Document(adminChapterId);
        // Awaited one after another because cards are added to the panel in the order of their
        // making. The pre-test is open without a check, as it is what opens the rest.
        co_await AddTestCards(TestKind::Pretest, Paths::PreTests(entry), title, true);
        co_await AddLessonCards(Paths::LessonContent(entry), chapterId, canAccessLessons);
        co_await AddTestCards(TestKind::Posttest, Paths::PostTests(entry), title, canAccessPosttest);
    } catch (const Failure& failure) {
        Log::Error("Error loading lessons: {0}", failure.what());
    }
}

Task<> ChapterPage::AddTestCards(TestKind kind, CourseEntries tests, QString chapterTitle, bool isOpen) {
    const CacheFirstFetch fetch = context->TopicsFetch();
    const auto entries = co_await fetch.GetCollectionCacheFirst(tests);
    // Without a list this group stays empty, and LoadCards goes on to the next one.
    if (!entries) co_return;
    for (const DocumentSnapshot& entry : *entries) {
        const auto record = co_await fetch.GetDocumentCacheFirst(entry.Reference());
        if (!record || !record->Exists()) continue;
        // The list may come from the cache, and the one pre-test attempt must not go to questions that were replaced.
        const QStringList items = TestListEntry{*record}.Items();
        const Button card = kind == TestKind::Pretest
                                ? AddCard(pretestTemplate, "pretest-title", NameOf(kind), isOpen)
                                : AddCard(posttestTemplate, "posttest-title", NameOf(kind), isOpen);
        // The click holds copies, because this coroutine has ended long before the card is
        // clicked.
        card.OnClick([this, kind, chapterTitle, items] { testOverview->Open(kind, chapterTitle, items); });
    }
}

Task<> ChapterPage::AddLessonCards(CourseEntries lessons, QString chapterId, bool isOpen) {
    const CacheFirstFetch fetch = context->TopicsFetch();
    const auto entries = co_await fetch.GetCollectionCacheFirst(lessons);
    if (!entries) co_return;
    for (const DocumentSnapshot& entry : *entries) {
        LevelData::levelLessonDocId = entry.Id();
        // Two ids are in play: the global one finds the lesson's title, while the entry's
        // reference leads to this class's levels. The click hands on both.
        const QString lessonId = LessonContentEntry{entry}.GlobalLessonId();
        const auto record =
            co_await fetch.GetDocumentCacheFirst(Paths::Lesson(AccountStore(context->Store()), chapterId, lessonId));
        if (!record || !record->Exists()) continue;
        AddCard(lessonTemplate, "lesson-title", LessonRecord{*record}.RequiredTitle(), isOpen)
            .OnClick([this, chapterId, lessonId, adminRef = entry.Reference()] {
                lessonOverview->Open(chapterId, lessonId, adminRef);
            });
    }
}

Button ChapterPage::AddCard(const Template& card, const QString& labelName, const QString& title, bool isOpen) const {
    const auto button = card.Instantiate(lessonContent).As<Button>();
    button.Find<Label>(labelName).SetText(title);
    // The callers bind a click to locked cards too, so this flag is what holds them shut.
    button.SetInteractable(isOpen);
    return button;
}
