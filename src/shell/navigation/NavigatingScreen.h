#pragma once

#include "engine/Behaviour.h"
#include "shell/navigation/SceneNames.h"

/// Base of the controllers whose screens have plain navigation buttons. Each only loads its scene.
class NavigatingScreen : public Behaviour {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use a screen's controller")

public:
    Q_INVOKABLE void BackToHome() { Scenes().Load(SceneName::menu); }
    Q_INVOKABLE void LoadGameScene() { Scenes().Load(SceneName::game); }
    Q_INVOKABLE void LoadTopicsScene() { Scenes().Load(SceneName::topics); }
    Q_INVOKABLE void LoadPracticeScene() { Scenes().Load(SceneName::practice); }
    Q_INVOKABLE void LoadLeaderboardsScene() { Scenes().Load(SceneName::leaderboards); }
    Q_INVOKABLE void LoadProfileScene() { Scenes().Load(SceneName::profile); }
};
