#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "platform/Reachability.h"
#include "shell/menu/LastActiveDate.h"
#include "shell/services/LoadingScope.h"

/// The main menu. Play also records when the student was last active, for the teacher to see.
class MenuManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        StoredSettings& settings;
        Reachability& network;
        Clock& clock;
    };

    ELEMENT(Animator, buttonAnimatorPlay)
    ELEMENT(Animator, buttonAnimatorAbout)
    ELEMENT(Animator, buttonAnimatorSettings)
    ELEMENT(Panel, settingsPanel)
    ELEMENT(Panel, creditsPanel)
    ELEMENT(Button, playButton)
    ELEMENT(Button, aboutButton)
    ELEMENT(Button, settingsButton)
    SETTING(float, animationDelay, 0.5)

    /// Play.
    Q_INVOKABLE void LoadGameScene();
    Q_INVOKABLE void LoadAboutScene();
    Q_INVOKABLE void LoadSettingScene();
    Q_INVOKABLE void LoadCreditsScene();
    /// Hides the credits too.
    Q_INVOKABLE void HideSettingsPanel();

private:
    void Start() override;
    Task<> UpdateLastActiveAndLoad();
    Task<> SyncCachedLastActiveDate();
    Task<> CheckConnectivityPeriodically();
    Task<bool> TryUpdateLastActiveDate(Timestamp timestamp);
    Task<> LoadSceneAfterDelay(QString sceneName, float delay);
    Task<> ShowPanelAfterDelay(Panel panel);

    Wired<Needs> needs{this};
    bool wasOffline = false;
    Routine reconnectPoll;
    /// From Play until the menu is gone.
    std::optional<LoadingScope> dots;
};
