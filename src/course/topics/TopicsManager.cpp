/*
 * Picks the view on which the topics screen opens, fills it from the store, and reloads it on a
 * pull to refresh. Start chooses between the level list, a handed-over chapter and the chapter
 * list, and keeps the chosen coroutine in `opening`, which DoRefresh stops before it clears the
 * views. What to open on comes from outside this class: stored settings for the way back from a
 * level, and the static fields of SceneData and LevelData. Ordinary loads read through the
 * context's TopicsFetch, while a refresh first renews the cached lists from the server.
 */
#include "course/topics/TopicsManager.h"

#include "course/common/CourseRefresh.h"
#include "course/topics/ChapterProgress.h"
#include "data/CourseRecords.h"
#include "data/LevelData.h"
#include "data/SceneData.h"
#include "platform/Log.h"

namespace {

bool IsChapterHandedOver() {
    return SceneData::panelToShow == "viewLessonPanel" && !SceneData::chapter.isEmpty();
}

}  // namespace

void TopicsManager::Start() {
    pullToRefresh->Configure(CourseRefresh("🔄 Refreshing ALL topic data from server...",
                                           "✅ Profile & topics refresh complete!", [this] { return DoRefresh(); }));
    panels->ResetUITexts();
    // Checked first, so the way back from a level wins even when SceneData still names a chapter.
    if (const QString lessonTitle = TakeBackToLevelsTitle(); !lessonTitle.isEmpty()) {
        opening = StartRoutine(OpenOnLevelList(lessonTitle, LevelData::levelDocRef));
    } else {
        opening = StartRoutine(IsChapterHandedOver() ? OpenOnChapterPage() : OpenOnChapterList());
    }
}

void TopicsManager::LoadTopicScene() {
    if (!SceneData::panelToShow.isEmpty()) {
        // With these left set, IsChapterHandedOver would send the next Start to the chapter page
        // again.
        SceneData::panelToShow.clear();
        SceneData::chapter.clear();
        panels->ResetUITexts();
    }
    LoadTopicsScene();
}

Task<> TopicsManager::OpenOnChapterList() {
    panels->ShowOnly(panels->coloredPanel);
    co_await LoadCurrentStudentData(false);
    co_await LoadTopicsFromStore();
}

Task<> TopicsManager::OpenOnChapterPage() {
    co_await context->ResolveStudentAdmin(context->TopicsFetch());
    panels->ShowOnly(panels->viewLessonPanel);
    chapterPage->Load(SceneData::chapter, SceneData::globalChapter);
}

QString TopicsManager::TakeBackToLevelsTitle() const {
    StoredSettings& settings = needs->settings;
    if (settings.GetInt(BackToLevels::flagKey) != 1) return {};
    // The flag is removed before the other keys are checked, so a request that cannot be met is
    // not tried again on the next opening.
    settings.DeleteKey(BackToLevels::flagKey);

    QString title = settings.GetString(BackToLevels::titleKey);
    // The keys may be left from an earlier run, whose lesson is no longer known.
    if (title.isEmpty() || settings.GetString(BackToLevels::adminKey).isEmpty() || !LevelData::levelDocRef.IsValid()) {
        Log::Warning("[TopicsManager] Missing lesson title or admin ID for back navigation");
        title.clear();
    } else {
        settings.DeleteKey(BackToLevels::titleKey);
        settings.DeleteKey(BackToLevels::adminKey);
    }
    settings.Save();
    return title;
}

Task<> TopicsManager::OpenOnLevelList(QString lessonTitle, DocumentReference lessonEntry) {
    co_await context->ResolveStudentAdmin(context->TopicsFetch());
    Log::Info("[TopicsManager] Loading levels for lesson: {0}", lessonTitle);
    levelList->LoadLevelsData(lessonTitle, lessonEntry);
    // Fills the chapter page as well, since this way in has skipped the card click that otherwise
    // does it.
    co_await LoadPageOf(AdminChapterIdOf(lessonEntry));
}

Task<> TopicsManager::LoadPageOf(QString adminChapterId) {
    const auto entry = co_await context->TopicsFetch().GetDocumentCacheFirst(
        context->Course().chapterContent.Document(adminChapterId));
    // An entry that cannot be found still loads the page by its admin chapter id, with an empty
    // global id.
    chapterPage->Load(adminChapterId, entry ? ChapterContentEntry{*entry}.GlobalChapterId() : QString());
}

Task<> TopicsManager::LoadCurrentStudentData(bool serverFirst) {
    const Label name = context->playerNameText;
    if (context->Uid().isEmpty()) co_return name.SetText("No user logged in.");
    const LookupReads reads = serverFirst ? LookupReads(ServerOnlyReads()) : context->TopicsFetch();
    StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(context->Store()), context->Uid(), reads);
    // Each enrolment overwrites the text, so the name of the last one found stays.
    if (lookup.ClassCount() == 0) co_return name.SetText("⚠ No student data available offline.");
    while (const std::optional<Enrolment> found = co_await lookup.Next()) name.SetText(found->Name());
}

Future<> TopicsManager::LoadTopicsFromStore() {
    return chapterList->LoadTopicsFromStore({.fetch = context->TopicsFetch(),
                                             .pictureName = "Image",
                                             .pictureChoice = PictureChoice::AtRandom,
                                             .finishCard = std::bind_front(&TopicsManager::FinishCard, this),
                                             .heedsCancel = true,
                                             .postsUpdates = true,
                                             .announcesEachChapter = true});
}

void TopicsManager::FinishCard(const Button& card, const ListedChapter& chapter) {
    // Recognised by its Qt class, so the bar must derive from QQuickProgressBar for the card to
    // show progress.
    const Element slider =
        card.FindIf([](const Element& child) { return child.Item()->inherits("QQuickProgressBar"); });
    // Not awaited, so that the cards do not wait for each other's progress.
    StartRoutine(
        SetTopicProgressSlider(context->Rechecks(), context->Course(), slider.As<Slider>(), chapter.adminChapterId));
    // The chapter is captured by value, because the click comes after the `chapter` reference has
    // ended.
    card.OnClick([this, chapter] {
        panels->ShowOnly(panels->viewLessonPanel);
        scrollRect.ScrollTo(0);
        chapterPage->Load(chapter.adminChapterId, chapter.globalChapterId);
        Log::Info("Clicked chapter {0} from {1} ({2})", chapter.title, chapter.adminChapterId, chapter.globalChapterId);
    });
}

Task<> TopicsManager::DoRefresh() {
    // Has to be read before Stop ends the routine.
    const bool wasOpening = opening.IsRunning();
    // A routine still running could fill the views again after they are cleared below.
    opening.Stop();
    panels->ResetUITexts();
    panels->ShowOnly(panels->coloredPanel);
    chapterList->Clear();
    chapterPage->Clear();
    levelList->Clear();

    // A record that names the student badly must not leave the refreshed screen empty.
    try {
        co_await LoadCurrentStudentData(true);
    } catch (const Failure& failure) {
        Log::Error("Error loading the student's name: {0}", failure.what());
    }
    // Has to finish before the chapters are loaded, which would otherwise list the old cached
    // entries.
    co_await RenewCachedLists();
    co_await LoadTopicsFromStore();
    if (!IsChapterHandedOver()) co_return;
    panels->ShowOnly(panels->viewLessonPanel);
    // A refresh leaves the page's bar as it is, unless it came before the bar was ever filled.
    if (wasOpening) chapterPage->LoadBar(SceneData::chapter);
    co_await chapterPage->LoadLessonsFromStore(SceneData::chapter, SceneData::globalChapter);
}

// This screen takes a collection from the cache whenever that has one, so a refresh would never find anything new.
Task<> TopicsManager::RenewCachedLists() {
    if (context->currentAdminId.isEmpty()) co_return;
    const CourseEntries chapters = context->Course().chapterContent;
    co_await GetCollectionServerFirst(chapters);
    // Until a chapter is remembered in saveChapId, the chapter list is all there is to renew.
    if (chapterPage->saveChapId.isEmpty()) co_return;
    const DocumentReference lastOpened = chapters.Document(chapterPage->saveChapId);
    // Each entry is a function that gives one collection under the chapter's document.
    for (const auto list : {Paths::PreTests, Paths::LessonContent, Paths::PostTests}) {
        co_await GetCollectionServerFirst(list(lastOpened));
    }
}
