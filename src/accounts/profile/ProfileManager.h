#pragma once

#include "accounts/profile/TestHistoryList.h"
#include "engine/elements/Label.h"
#include "shell/avatar/ProfilePicture.h"
#include "shell/navigation/NavigatingScreen.h"
#include "shell/services/LoadingScope.h"
#include "shell/widgets/PullToRefresh.h"

/// The profile screen: the student's card, and in its place the test history.
class ProfileManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        Reachability& network;
    };

    ELEMENT(Label, playerNameText)
    ELEMENT(Label, playerStudnumText)
    ELEMENT(Label, playerClassText)
    ELEMENT(Panel, profilePanel)
    ELEMENT(Panel, viewTestHistoryPanel)
    REFERENCE(ProfilePicture, picture)
    REFERENCE(TestHistoryList, history)
    REFERENCE(PullToRefresh, pullToRefresh)

    Q_INVOKABLE void OnShowTestHistory();
    Q_INVOKABLE void ShowCard();
    Q_INVOKABLE void LoadProfileSettingsScene() { Scenes().Load(SceneName::profileSettings); }

private:
    void Start() override;
    Task<> LoadCurrentStudentData();
    Task<> FillCard(const LoadingScope& loading);
    void SetLines(const QString& name, const QString& studentNumber, const QString& classCode);

    Wired<Needs> needs{this};
};
