#pragma once

#include "course/common/ChapterList.h"
#include "shell/avatar/ProfilePicture.h"
#include "shell/navigation/NavigatingScreen.h"
#include "shell/widgets/PullToRefresh.h"

/// The home hub: the student's name and picture, a card for each chapter, and the way into a live quiz.
class GameManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT

public:
    REFERENCE(ClassContext, context)
    REFERENCE(ProfilePicture, picture)
    REFERENCE(ChapterList, chapterList)
    REFERENCE(PullToRefresh, pullToRefresh)

    /// The join screen lies over the hub, which stays as it is.
    Q_INVOKABLE void LoadRealtimeScan() { Scenes().LoadAdditive(SceneName::realtimeScan); }

private:
    void Start() override;
    Task<> Open();
    Task<> LoadCurrentStudentData();
    Task<> LoadTopicsFromStore();
    void OpenChapter(const ListedChapter& chapter);
    /// Asks the server first for as long as a refresh runs.
    [[nodiscard]] CacheFirstFetch Fetch() const { return context->HubFetch(pullToRefresh->IsRefreshing()); }
};
