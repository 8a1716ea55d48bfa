#pragma once

#include "course/common/ChapterList.h"
#include "course/topics/ChapterPage.h"
#include "engine/elements/ScrollView.h"
#include "platform/StoredSettings.h"
#include "shell/navigation/NavigatingScreen.h"
#include "shell/widgets/PullToRefresh.h"

/// The topics screen. It decides which view the screen opens on and refreshes them; each view is a class of its own.
class TopicsManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        StoredSettings& settings;
    };

    REFERENCE(ClassContext, context)
    REFERENCE(TopicsPanels, panels)
    REFERENCE(ChapterList, chapterList)
    REFERENCE(ChapterPage, chapterPage)
    REFERENCE(LevelList, levelList)
    REFERENCE(PullToRefresh, pullToRefresh)
    /// Holds the chapter list and the chapter page.
    ELEMENT(ScrollView, scrollRect)

    /// Opens the screen anew on the chapter list, and forgets the chapter that the hub handed over.
    Q_INVOKABLE void LoadTopicScene();

private:
    void Start() override;
    Task<> OpenOnChapterList();
    Task<> OpenOnChapterPage();
    /// The title of the lesson whose level the student has just left; empty when they come from elsewhere.
    [[nodiscard]] QString TakeBackToLevelsTitle() const;
    Task<> OpenOnLevelList(QString lessonTitle, DocumentReference lessonEntry);
    Task<> LoadPageOf(QString adminChapterId);

    Task<> LoadCurrentStudentData(bool serverFirst);
    Future<> LoadTopicsFromStore();
    void FinishCard(const Button& card, const ListedChapter& chapter);
    Task<> DoRefresh();
    Task<> RenewCachedLists();

    Wired<Needs> needs{this};
    Routine opening;
};
