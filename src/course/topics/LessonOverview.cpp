/*
 * Leads from a lesson card to the lesson's slides or its levels. Open clears what the previous
 * lesson left, switches the panels and starts a load that reads the chapter and then the lesson.
 * Once both are there, the load fills the texts, puts the slides into SceneData for the next scene
 * and binds the two buttons. Until then the buttons do nothing.
 */
#include "course/topics/LessonOverview.h"

#include "data/CourseRecords.h"
#include "data/LevelData.h"
#include "data/SceneData.h"
#include "platform/Log.h"
#include "shell/navigation/SceneNames.h"

void LessonOverview::Open(const QString& chapterId, const QString& lessonId, const DocumentReference& adminRef) {
    Log::Info("Clicked lesson {0} of chapter {1}", lessonId, chapterId);
    // Should this lesson fail to load, nothing may be left that leads into the previous one.
    for (const Button& button : {startLessonButton, skipButton}) {
        button.OnClick({});
        button.SetInteractable(false);
    }
    // This also ends a level list that is still loading, which could otherwise go on adding the
    // previous lesson's buttons.
    levelList->Clear();
    panels->ClearLessonOverview();

    panels->ShowOnly(panels->viewLessonPanel);
    panels->actualLessonPanel.Show();
    // Replaces a load that is still running, so that after two quick clicks the first lesson
    // cannot bind its buttons over the second's.
    load.Start(ViewLessons(chapterId, lessonId, adminRef));
    LevelData::levelLessonId = lessonId;
}

Task<> LessonOverview::ViewLessons(QString chapterId, QString lessonId, DocumentReference adminRef) {
    const CacheFirstFetch fetch = context->TopicsFetch();
    try {
        const auto chapter =
            co_await fetch.GetDocumentCacheFirst(Paths::Chapter(AccountStore(context->Store()), chapterId));
        // Leaving early, here or below, keeps the buttons locked as Open set them.
        if (!chapter || !chapter->Exists()) co_return;
        const QString chapterTitle = ChapterRecord{*chapter}.Title();

        const auto record =
            co_await fetch.GetDocumentCacheFirst(Paths::Lesson(AccountStore(context->Store()), chapterId, lessonId));
        if (!record || !record->Exists()) co_return;
        const LessonRecord lesson{*record};
        panels->overviewLessonTitle.SetText(lesson.Title());
        panels->overviewLessonDesc.SetText(lesson.Description());
        panels->overviewChapterTitle.SetText(chapterTitle);

        // From the texts to the buttons there is no wait, so what is shown and what the slides
        // scene will read belong to the same lesson.
        SceneData::lessonSlides = lesson.Slides();
        SceneData::lessonTitle = lesson.Title();
        Log::Info("✅ Retrieved slides count: {0}", SceneData::lessonSlides.size());
        // Comes last because StartSlides takes the slides from SceneData and not from a copy of
        // its own.
        BindButtons(lesson.Title(), adminRef);
    } catch (const Failure& failure) {
        Log::Error("Error loading lesson: {0}", failure.what());
    }
}

void LessonOverview::BindButtons(const QString& lessonTitle, const DocumentReference& adminRef) {
    if (!startLessonButton) Log::Error("❌ Start Lesson Button is not assigned in Inspector!");
    startLessonButton.OnClick([this] { StartRoutine(StartSlides()); });
    startLessonButton.SetInteractable(true);
    // Title and reference are captured as copies: the parameters refer to values of a load that
    // has ended by the time of the click.
    skipButton.OnClick([this, lessonTitle, adminRef] { levelList->LoadLevelsData(lessonTitle, adminRef); });
    skipButton.SetInteractable(true);
}

Task<> LessonOverview::StartSlides() {
    // The student stays on the overview, where the other button still leads to the levels.
    if (SceneData::lessonSlides.isEmpty()) co_return Log::Warning("No slides found for this lesson.");
    try {
        co_await Scenes().LoadAsync(SceneName::lessonSlides);
    } catch (const Failure& failure) {
        Log::Error("❌ Failed to load LessonSlidesScene: {0}", failure.what());
    }
}
