/*
 * Fills the hub with the student's name and picture and then with the chapter cards, one load
 * after the other. The refresh callback reloads the cards alone. A click on a card leaves the
 * chapter's ids in `SceneData` and changes the scene.
 */
#include "course/hub/GameManager.h"

#include "course/common/CourseRefresh.h"
#include "data/SceneData.h"
#include "platform/Log.h"

void GameManager::Start() {
    pullToRefresh->Configure(CourseRefresh("🔄 Refreshing GAME data from server...", "✅ Game data refresh complete!",
                                           [this] { return LoadTopicsFromStore(); }));
    StartRoutine(Open());
}

Task<> GameManager::Open() {
    co_await LoadCurrentStudentData();
    co_await LoadTopicsFromStore();
}

Task<> GameManager::LoadCurrentStudentData() {
    // Each early return and the `Failure` handler write to this label, so an ended lookup leaves
    // its outcome on the screen.
    const Label name = context->playerNameText;
    if (context->Uid().isEmpty()) co_return name.SetText("No user logged in.");
    try {
        StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(context->Store()), context->Uid(), Fetch());
        // No classes at all gets its own text, apart from a search through classes that finds no
        // enrolment.
        if (lookup.ClassCount() == 0) co_return name.SetText("⚠ No student data available offline.");
        const std::optional<Enrolment> found = co_await lookup.Next();
        if (!found) co_return name.SetText("Student data not found.");
        name.SetText(found->Name());
        picture->ShowStored(found->student, PictureRule::hub);
    } catch (const Failure& failure) {
        Log::Error("Error retrieving student data: {0}", failure.what());
        name.SetText("Error loading student data.");
    }
}

Task<> GameManager::LoadTopicsFromStore() {
    const auto finishCard = [this](const Button& card, const ListedChapter& chapter) {
        // The chapter is captured by value, since the click comes after the reference given to
        // `finishCard` may have ended.
        card.OnClick([this, chapter] { OpenChapter(chapter); });
    };
    co_await chapterList->LoadTopicsFromStore({.fetch = Fetch(),
                                               .pictureName = "TopicImage",
                                               .pictureChoice = PictureChoice::LowestFree,
                                               .finishCard = finishCard,
                                               .failureStatus = "Error loading topics."});
}

void GameManager::OpenChapter(const ListedChapter& chapter) {
    // The values are handed over through statics, so they are set before the scene is loaded.
    SceneData::panelToShow = "viewLessonPanel";
    SceneData::chapter = chapter.adminChapterId;
    SceneData::globalChapter = chapter.globalChapterId;
    LoadTopicsScene();
}
