#pragma once

#include "engine/Behaviour.h"
#include "live/session/QuestionRound.h"
#include "live/session/RankingModel.h"
#include "store/AuthService.h"

/// The live session's screen. It follows the session and its participants, shows the lobby, the game or the final
/// results accordingly, and takes the student out of the session however that ends.
class GameSessionManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& db;
        AuthService& auth;
    };

    ELEMENT(Panel, lobbyPanel)
    ELEMENT(Panel, gamePanel)
    ELEMENT(Panel, leaderboardPanel)
    ELEMENT(Panel, finalResultsPanel)
    ELEMENT(Label, scoreText)
    ELEMENT(Label, questionCounterText)
    ELEMENT(Label, sessionTitleText)
    ELEMENT(Label, sessionCodeText)
    ELEMENT(Label, lobbyStatusText)
    ELEMENT(Label, participantCountText)
    ELEMENT(Button, leaveSessionButton)
    ELEMENT(Panel, loadingPanel)
    ELEMENT(Label, loadingText)
    REFERENCE(QuestionRound, round)
    REFERENCE(RankingModel, ranking)

    Q_INVOKABLE void LeaveSession() { StartRoutine(LeaveSessionAsync()); }

private:
    // Opening and leaving: GameSessionManager.cpp
    void Start() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override { CleanupListeners(); }

    Task<> InitializeServices();
    Task<> InitializeGameSession();
    void SetupUI();
    void StartListening();

    Task<> LeaveSessionAsync();
    Task<> CleanupAndReturn();
    void CleanupListeners();
    /// After an error, or when the host has ended the session. It leads to the hub, which holds the join screen.
    void ReturnToJoinScene() { LeaveSession(); }
    [[nodiscard]] bool IsOnItsWayOut() const { return isLeaving || hasReturned; }
    [[nodiscard]] DocumentReference OwnRecord() const;

    static void HandleError(const QString& message);
    void ShowLoading(const QString& message) const;
    void HideLoading() const { loadingPanel.Hide(); }

    // Following the session: SessionPanels.cpp
    void HandleSessionUpdate();
    void ShowOnly(const Panel& panel) const;
    void ShowLobbyPanel() const;
    void UpdateLobbyUI() const;
    void ShowGamePanel() const;
    void UpdateQuestionCounter() const;
    void HandleGameInProgress();
    void ShowFinalResults() const;
    void UpdateParticipantsList(QList<Participant> list);
    void UpdateParticipantCount() const;
    void ShowLastKnownRanking() const;
    void ShowLeaderboardUI(QList<PlayerScore> scores) const;

    Wired<Needs> needs{this};
    std::optional<GameSession> currentSession;
    /// None until the listener's first snapshot.
    std::optional<QList<Participant>> participants;
    QString currentUserId;
    /// For the log. The class server's accounts have no display name of their own.
    const QString currentUserDisplayName = "Player";

    bool isLeaving = false;
    bool isQuitting = false;
    bool hasReturned = false;
    ListenerRegistration sessionListener;
    ListenerRegistration participantsListener;
};
