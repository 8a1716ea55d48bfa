/*
 * Carries the session screen from sign-in to exit. Start leads through the service check and the
 * user id to the loaded session; then the question round is set up and two listeners queue their
 * updates on the main thread's dispatcher. The leave button, an ended session and quitting all run
 * LeaveSessionAsync, which deletes the student's own record, stops the listeners, clears the
 * static join details and loads the game scene. IsOnItsWayOut, read from two flags, turns away a
 * second departure and stops a load that was overtaken by one.
 */
#include "live/session/GameSessionManager.h"

#include "data/Paths.h"
#include "live/join/JoinCodeManager.h"
#include "live/quiz/Joining.h"
#include "live/quiz/SessionListeners.h"
#include "live/session/Toast.h"
#include "shell/navigation/SceneNames.h"
#include "shell/services/MainThreadDispatcher.h"

void GameSessionManager::Start() {
    // Before anything can go wrong, so that there is always a way out.
    leaveSessionButton.OnClick([this] { LeaveSession(); });
    StartRoutine(InitializeServices());
}

Task<> GameSessionManager::InitializeServices() {
    if (const Readiness services = co_await needs->auth.CheckReadiness(); !services.isReady) {
        Log::Error("Error setting up the services: {0}", services.status);
        co_return HandleError("Could not set up the online services.");
    }
    currentUserId = needs->auth.CurrentUid();
    if (currentUserId.isEmpty()) {
        HandleError("User not authenticated!");
        co_return ReturnToJoinScene();
    }
    Log::Info("User authenticated: {0} ({1})", currentUserDisplayName, currentUserId);
    co_await InitializeGameSession();
}

Task<> GameSessionManager::InitializeGameSession() {
    ShowLoading("Loading session...");
    Log::Info("ID and Title: {0}, {1}", JoinCodeManager::JoinedSessionId, JoinCodeManager::JoinedSessionTitle);
    try {
        currentSession = co_await LoadJoinedSession(needs->db, JoinCodeManager::JoinedSessionId, currentUserId,
                                                    currentUserDisplayName);
    } catch (const SessionRefusal& refusal) {
        HandleError(refusal.what());
    } catch (const Failure& failure) {
        Log::Error("Error initializing game session: {0}", failure.what());
        HandleError("Failed to load session!");
    }
    // The leave button works while the load is awaited. Going on after such a press would start
    // listeners that CleanupListeners has already been through.
    if (IsOnItsWayOut()) co_return;
    // Both catch blocks fall through to here with currentSession still empty, so a failed load
    // also takes the student out.
    if (!currentSession) co_return ReturnToJoinScene();

    Log::Info("Session loaded: {0} with {1} questions. Setting up UI", currentSession->title,
              currentSession->questions.size());
    // Comes before the listeners and the first question, since the round shuffles and signs
    // answers with the user id that it gets here.
    SetupUI();
    StartListening();
    HideLoading();
    if (currentSession->status == SessionStatus::inProgress) {
        Log::Info("[GameSessionManager] Game already in progress, showing game panel");
        ShowGamePanel();
        HandleGameInProgress();
    } else {
        ShowLobbyPanel();
        UpdateLobbyUI();
    }
}

void GameSessionManager::SetupUI() {
    // Begin connects the button signals, so a second call would submit two answers for one press.
    round->Begin(currentUserId, currentUserDisplayName);
}

void GameSessionManager::StartListening() {
    const DocumentReference session = Paths::GameSessions(AccountStore(needs->db)).Document(currentSession->id);
    const auto enqueue = [this](std::function<void()> action) {
        MainThreadDispatcher::Instance().Enqueue(this, std::move(action));
    };

    // An empty update is taken to mean that the host has ended the session.
    sessionListener = ListenToSession(session, [this, enqueue](std::optional<GameSession> update) {
        if (update) {
            currentSession = std::move(update);
            return enqueue([this] { HandleSessionUpdate(); });
        }
        enqueue([this] {
            HandleError("Session was ended by the host.");
            ReturnToJoinScene();
        });
    });
    participantsListener = ListenToParticipants(session, [this, enqueue](QList<Participant> list) {
        enqueue([this, list = std::move(list)] { UpdateParticipantsList(list); });
    });
}

Task<> GameSessionManager::LeaveSessionAsync() {
    if (IsOnItsWayOut()) co_return;
    // Set before the first wait, so that a second press, or an ended session reported meanwhile,
    // finds the departure under way.
    isLeaving = true;
    ShowLoading("Leaving session...");
    try {
        // The record goes first, because its path is built from JoinedSessionId, which
        // CleanupAndReturn clears. A failure is logged and the student still gets out.
        if (!JoinCodeManager::JoinedSessionId.isEmpty() && !currentUserId.isEmpty()) co_await OwnRecord().Delete();
    } catch (const Failure& failure) {
        Log::Error("Error leaving session: {0}", failure.what());
    }
    co_await CleanupAndReturn();
    // IsOnItsWayOut stays true after this, since hasReturned is not reset.
    isLeaving = false;
}

Task<> GameSessionManager::CleanupAndReturn() {
    hasReturned = true;
    CleanupListeners();
    JoinCodeManager::JoinedSessionId.clear();
    JoinCodeManager::JoinedSessionTitle.clear();
    HideLoading();
    if (isQuitting) co_return;
    co_await NextFrame();
    Scenes().Load(SceneName::game);
}

void GameSessionManager::CleanupListeners() {
    // Runs on leaving and again from OnDestroy, so stopping twice has to stay harmless.
    sessionListener.Stop();
    participantsListener.Stop();
}

void GameSessionManager::OnApplicationPause(bool isPaused) {
    // Skipped until a session has loaded, and once leaving has begun, when the record is being
    // deleted.
    if (isPaused && currentSession && !IsOnItsWayOut()) OwnRecord().Update({{"connected", false}});
}

void GameSessionManager::OnApplicationQuit() {
    // Set first, so that CleanupAndReturn ends before it loads a scene. If a departure is already
    // waiting, the call below returns at once, but the flag still reaches that one.
    isQuitting = true;
    LeaveSession();
}

DocumentReference GameSessionManager::OwnRecord() const {
    // Uses the joined id, not currentSession, so that a student can leave before the session has
    // loaded.
    const DocumentReference session =
        Paths::GameSessions(AccountStore(needs->db)).Document(JoinCodeManager::JoinedSessionId);
    return Paths::Participants(session).Document(currentUserId);
}

void GameSessionManager::HandleError(const QString& message) {
    Log::Error("{0}", message);
    ShowToast(message);
}

void GameSessionManager::ShowLoading(const QString& message) const {
    loadingPanel.Show();
    loadingText.SetText(message);
}
