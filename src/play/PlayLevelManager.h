#pragma once

#include "play/Hints.h"
#include "play/LevelLoop.h"
#include "play/Lives.h"
#include "play/ResultPanels.h"
#include "play/Wallet.h"

/// The level screen: plays a lesson from the level in `LevelData` on, and decides what follows an answer.
class PlayLevelManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        StoredSettings& settings;
    };

    REFERENCE(LevelLoop, levels)
    REFERENCE(Lives, lives)
    REFERENCE(Hints, hints)
    REFERENCE(Wallet, wallet)
    REFERENCE(ResultPanels, panels)
    SETTING(int, lessonBonusCoins, 50)
    /// Stands in for the question while one is being read.
    ELEMENT(Panel, loadingNotice)
    /// Stands in for it when there is none to play.
    ELEMENT(Panel, unavailableNotice)

    void NextLevel();
    void RetryLevel();
    void GoHome();
    Q_INVOKABLE void BackToLessons();

private:
    void Start() override;
    Task<> Open();
    Task<> LoadCurrentLevelRoutine();
    void ShowUnavailable() const;

    void LoseLife();
    void ResetQuestionState() const;
    void ShowLosePanel();
    Task<> ShowWinPanel();
    /// Pays the lesson's bonus unless the win that led here has already settled whether it is paid.
    Task<> ShowCongratsPanel(std::optional<bool> isBonusPaid);
    void Leave() const;

    Wired<Needs> needs{this};
};
