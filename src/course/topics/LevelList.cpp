/*
 * Lists a lesson's levels as numbered buttons and starts the one that is chosen. The load reads
 * the lesson's entry and then its questions one by one, and gives each button its lock from
 * IsLevelUnlocked. A click opens the level's overview, and the start button there copies the level
 * into LevelData before it changes the scene.
 */
#include "course/topics/LevelList.h"

#include "course/topics/Access.h"
#include "data/CourseRecords.h"
#include "data/LevelData.h"
#include "platform/Log.h"
#include "shell/navigation/SceneNames.h"

QString AdminChapterIdOf(const DocumentReference& lessonEntry) {
    // The path ends in {adminChapterId}/lessons/{adminLessonId}.
    return lessonEntry.Path().section('/', -3, -3);
}

void LevelList::LoadLevelsData(const QString& lessonTitle, const DocumentReference& adminRef) {
    panels->ClearLessonOverview();
    panels->ShowOnly(panels->viewLevelsPanel);
    panels->levelsLessonTitle.SetText(lessonTitle);
    load.Start(Load(lessonTitle, adminRef));
}

void LevelList::Clear() {
    // Stopped before the buttons go, or a running load could add more to the emptied panel.
    load.Stop();
    levelsContentParent.DestroyChildren();
}

Task<> LevelList::Load(QString lessonTitle, DocumentReference adminRef) {
    const CacheFirstFetch fetch = context->TopicsFetch();
    try {
        const auto snapshot = co_await fetch.GetDocumentCacheFirst(adminRef);
        if (!snapshot) co_return;
        const LessonContentEntry entry{*snapshot};
        if (!entry.HasLevels()) co_return;

        const QStringList levels = entry.Levels();
        levelsContentParent.DestroyChildren();
        for (int index = 0; index < levels.size(); ++index) {
            const DocumentReference question = Paths::Question(AccountStore(context->Store()), levels[index]);
            const auto record = co_await fetch.GetDocumentCacheFirst(question);
            // A missing question gets no button, but the numbering goes on. With the second of
            // three missing, the buttons read 1 and 3, and each index still matches the level's
            // place in the entry.
            if (!record || !record->Exists()) continue;
            // Awaited in turn, which keeps the buttons in order. A failed lock check ends the list
            // through the catch below.
            co_await AddButton({adminRef, lessonTitle, entry.GlobalLessonId(), question,
                                record->Text("questionType", "Untitled"), index});
        }
    } catch (const Failure& failure) {
        Log::Error("Error loading levels: {0}", failure.what());
    }
}

Task<> LevelList::AddButton(Level level) {
    const auto button = levelButtonTemplate.Instantiate(levelsContentParent).As<Button>();
    Label::FirstIn(button).SetText(ToText(level.index + 1));
    // Locked while the check runs. Should the check fail, the button stays locked and gets no
    // click.
    button.SetInteractable(false);
    button.SetInteractable(co_await IsLevelUnlocked(context->Course(), AdminChapterIdOf(level.lessonEntry),
                                                    level.globalLessonId, level.index));
    button.OnClick([this, level] { OpenOverview(level); });
}

void LevelList::OpenOverview(const Level& level) {
    Log::Info("Clicked level {0} ({1})", level.index + 1, level.question.Id());
    panels->levelOverviewTitle.SetText(Format("Level {0}", level.index + 1));
    panels->levelOverview.Show();
    // One start button serves the whole list, so it is bound anew to the level clicked last.
    startLevelButton.OnClick([this, level] { StartLevel(level); });
}

void LevelList::StartLevel(const Level& level) {
    // The next scene gets its level through these shared values, so they must be set before the
    // scene is loaded. The class's ids are taken from the context at this moment, not from when
    // the list was built.
    LevelData::levelDocRef = level.lessonEntry;
    LevelData::questionRef = level.question;
    LevelData::questionType = level.type;
    LevelData::questionIndex = level.index;
    LevelData::AdminId = context->currentAdminId;
    LevelData::ClassCode = context->currentClassCode;
    LevelData::ClassesDocId = context->currentClassesDocId;
    // From the list's own entry, so that a win is recorded under this lesson however the list was reached.
    LevelData::levelChapterId = AdminChapterIdOf(level.lessonEntry);
    LevelData::levelLessonId = level.globalLessonId;
    LevelData::levelLessonTitle = level.lessonTitle;
    Scenes().Load(SceneName::playLevel);
}
