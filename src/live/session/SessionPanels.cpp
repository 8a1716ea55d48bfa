// What the session screen shows for each state of the session and of its participants.

#include "live/quiz/LiveRules.h"
#include "live/session/GameSessionManager.h"
#include "live/session/Toast.h"

// Follows each session update that StartListening queues, and needs currentSession to be set. A
// status other than these three leaves the screen as it is.
void GameSessionManager::HandleSessionUpdate() {
    const QString status = currentSession->status;
    Log::Info("[GameSessionManager] Session status updated: {0}", status);
    if (status == SessionStatus::lobby) {
        ShowLobbyPanel();
        UpdateLobbyUI();
    } else if (status == SessionStatus::inProgress) {
        Log::Info("[GameSessionManager] Game started! Transitioning to game panel...");
        ShowGamePanel();
        HandleGameInProgress();
    } else if (status == SessionStatus::completed) {
        ShowFinalResults();
    }
}

void GameSessionManager::ShowOnly(const Panel& panel) const {
    for (const Panel& other : {lobbyPanel, gamePanel, leaderboardPanel, finalResultsPanel}) {
        // Compares the items behind the panels, because the braced list holds copies whose
        // addresses would not match. The leaderboard is hidden too, unless it is the one asked
        // for.
        other.SetActive(other.Item() == panel.Item());
    }
}

void GameSessionManager::ShowLobbyPanel() const {
    Log::Info("Showing Lobby Panel");
    ShowOnly(lobbyPanel);
}

void GameSessionManager::UpdateLobbyUI() const {
    Log::Info("Updating Lobby UI");
    sessionTitleText.SetText(currentSession->title);
    sessionCodeText.SetText("Session Code: " + currentSession->joinCode);
    lobbyStatusText.SetText("Waiting for game to start...");
    UpdateParticipantCount();
}

void GameSessionManager::ShowGamePanel() const {
    Log::Info("[GameSessionManager] Transitioning to game panel");
    ShowOnly(gamePanel);
    UpdateQuestionCounter();
    Log::Info("[GameSessionManager] Game panel is now active");
}

void GameSessionManager::UpdateQuestionCounter() const {
    // Index 0 of 10 questions reads 1/10. The index is widened before the addition, so that the
    // largest int cannot overflow.
    questionCounterText.SetText(
        Format("{0}/{1}", qint64{currentSession->currentQuestionIndex} + 1, currentSession->questions.size()));
}

void GameSessionManager::HandleGameInProgress() {
    const int index = currentSession->currentQuestionIndex;
    Log::Info("[GameSessionManager] Handling game in progress. Question active: {0}, Current question index: {1}",
              currentSession->isQuestionActive, index);
    UpdateQuestionCounter();
    // StartQuestion relies on this range check. An index outside the list is treated like a closed
    // question and leads to the results.
    if (currentSession->isQuestionActive && index >= 0 && index < currentSession->questions.size()) {
        Log::Info("[GameSessionManager] Showing question {0}: {1}", index + 1,
                  currentSession->questions.at(index).text);
        // Safe to repeat for the same round: StartQuestion returns early, so an answer already
        // given stays.
        round->StartQuestion(*currentSession);
    } else {
        Log::Info("[GameSessionManager] Question not active or finished, showing results");
        round->ShowQuestionResults();
        ShowLastKnownRanking();
    }
}

void GameSessionManager::ShowFinalResults() const {
    ShowOnly(finalResultsPanel);
    // Has to follow ShowOnly, which hides the leaderboard that this shows again.
    ShowLastKnownRanking();
    ShowToast("Game finished! Thanks for playing!");
}

void GameSessionManager::UpdateParticipantsList(QList<Participant> list) {
    participants = std::move(list);
    // Also in the lobby, where it does not show: one who comes back starts the game with the score they had.
    const auto own = std::ranges::find(std::as_const(*participants), currentUserId, &Participant::uid);
    // When the list does not hold the student, the label keeps its last text.
    if (own != participants->cend()) scoreText.SetText(ToText(own->score));
    if (currentSession->status == SessionStatus::lobby) return UpdateParticipantCount();

    const bool isQuestionOpen = currentSession->status == SessionStatus::inProgress && currentSession->isQuestionActive;
    // While the student can still answer, the ranking stays away. The new list is already kept, so
    // it appears with the next update after an answer or the end of the time, or with the results.
    if (isQuestionOpen && !round->HasSubmittedAnswer() && round->HasTimeLeft()) return;
    ShowLastKnownRanking();
    if (isQuestionOpen && round->HasSubmittedAnswer()) ShowToast("Answer submitted! Waiting for other players...");
}

void GameSessionManager::UpdateParticipantCount() const {
    // Before the first snapshot the number is unknown, so the label is left alone instead of
    // claiming 0 players.
    if (!participants) return;
    participantCountText.SetText(Format("Players: {0}/{1}", participants->size(), currentSession->maxParticipants));
}

void GameSessionManager::ShowLastKnownRanking() const {
    if (participants) ShowLeaderboardUI(RankingOf(*participants));
}

void GameSessionManager::ShowLeaderboardUI(QList<PlayerScore> scores) const {
    ranking->SetRanking(std::move(scores), currentUserId);
    // Shown in addition to the current panel, not through ShowOnly, so the game or the final
    // results stay active.
    leaderboardPanel.Show();
}
