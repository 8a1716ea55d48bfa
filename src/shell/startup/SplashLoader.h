#pragma once

#include "engine/AudioSource.h"
#include "engine/elements/Controls.h"
#include "platform/Reachability.h"
#include "shell/navigation/SceneNames.h"
#include "store/AuthService.h"

/// The first screen: runs the loading bar, tells the state of the session, and opens the screen that fits it.
class SplashLoader : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        AuthService& auth;
        Reachability& network;
    };

    ELEMENT(Slider, loadingBar)
    ELEMENT(Label, toastText)
    SETTING(float, fakeLoadingTime, 3)
    REFERENCE(AudioSource, audioSource)
    SETTING(QUrl, splashSFX)

private:
    void Awake() override { SurviveSceneLoads(); }
    void Start() override;
    Task<> StartUp();
    Task<> CheckServices();
    Task<> FillLoadingBar();
    void Decide();

    Wired<Needs> needs{this};
    QString nextSceneName = SceneName::slides;
    bool servicesReady = false;
};
