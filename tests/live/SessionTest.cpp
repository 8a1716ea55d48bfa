/*
 * Follows a live session around its questions: lobby, ranking, final board, leaving, and the ways
 * in which it ends or cannot begin. The tests change the session or a player's record on the
 * server, as the host would, and wait until the screen shows it before they check anything else. A
 * return to the hub has to clear the student's record and the static fields that name the joined
 * session. Those fields outlive a scene, so tests that open the session's scene directly set the
 * id themselves.
 */
#include "live/LiveTest.h"
#include "live/join/JoinCodeManager.h"
#include "live/session/GameSessionManager.h"

using testing::ElementsAre;

class LiveSession : public LiveTest {
protected:
    /// The hub comes up, and is not loaded a second time.
    void ExpectOneReturnToTheHub() {
        WaitUntil([this] { return CurrentScene() == SceneName::game; }, "the hub");
        // Keeps hold of this one hub. A second load would replace it, and the check after the wait
        // would find it gone.
        const Element hub = Find("GameScene");
        Wait(1);
        EXPECT_TRUE(hub);
        EXPECT_FALSE(server.Get(PlayerPath(uid)));
        // Joined together the two are empty only if both are.
        EXPECT_EQ(JoinCodeManager::JoinedSessionId + JoinCodeManager::JoinedSessionTitle, "");
    }
};

TEST_F(LiveSession, TheRankingWaitsUntilTheStudentCanNoLongerAnswer) {
    AddPlayer("-grace", "Grace Hopper");
    AddPlayer("~alan", "Alan Turing");
    EnterLobby();
    OpenQuestion(0);
    // The same id again, so this replaces Alan's score and adds no player.
    AddPlayer("~alan", "Alan Turing", 90);
    server.Merge(PlayerPath(uid), {{"score", 5}});
    // Once the 5 is on the screen the change has arrived, so a ranking that is still hidden is
    // hidden on purpose.
    WaitForHost([&] { return TextOf("scoreText") == "5"; });
    EXPECT_FALSE(IsShown("leaderboardPanel"));

    AnswerLive("<iostream>");
    // The 100 points are added to the 5 that the server held, not to the 0 of the lobby.
    WaitForHost([&] { return TextOf("scoreText") == "105"; });
    EXPECT_THAT(ShownRanking(), ElementsAre("#1 Ada Lovelace 105", "#2 Alan Turing 90", "#3 Grace Hopper 0"));
    EXPECT_EQ(ColorOf(FindText("Ada Lovelace").Parent()), green);
    EXPECT_NE(ColorOf(FindText("Alan Turing").Parent()), green);
    EXPECT_TRUE(log.Contains("Toast: Answer submitted! Waiting for other players..."));

    // 25 seconds are more than the limit of 20, so the student cannot answer. The ranking comes up
    // with the next change of a player.
    OpenQuestion(1, 25);
    EXPECT_FALSE(IsShown("leaderboardPanel"));
    // A score that is not a number makes the whole record unreadable: the row stays, as "Unknown"
    // with 0.
    server.Merge(PlayerPath("~alan"), {{"score", "a million"}});
    WaitForHost([&] { return IsShown("leaderboardPanel"); });
    EXPECT_THAT(ShownRanking(), ElementsAre("#1 Ada Lovelace 105", "#2 Grace Hopper 0", "#3 Unknown 0"));
}

TEST_F(LiveSession, AQuizThatEndsInTheLobbyShowsTheFinalRankingAlone) {
    AddPlayer("-grace", "Grace Hopper", 240);
    AddPlayer("~alan", "Alan Turing");
    EnterLobby();
    // A pause does not take the lobby away, only the end does.
    ChangeSession({{"status", "paused"}});
    EXPECT_TRUE(IsShown("lobbyPanel"));

    ChangeSession({{"status", "completed"}});
    EXPECT_FALSE(IsShown("lobbyPanel"));
    // Ada and Alan are level at 0, and she stands first although his record was added before she
    // entered.
    EXPECT_THAT(ShownRanking(), ElementsAre("#1 Grace Hopper 240", "#2 Ada Lovelace 0", "#3 Alan Turing 0"));
    EXPECT_EQ(TextOf("finalPlaceText"), "You are #2 of 3. Thanks for playing!");
    Review("live-final");

    Tap("doneButton");
    ExpectOneReturnToTheHub();
}

TEST_F(LiveSession, ABoardOfFiveHundredMakesFewRowsAndKeepsItsPlace) {
    server.Merge(quiz, {{"maxParticipants", 500}});
    QMap<QString, Fields> players;
    for (int number = 1; number < 500; ++number) {
        const QString id = Format("player{0}", number);
        // Scores run from -199 to 299. Players 201 to 499 have 1 to 299, which puts 299 of them
        // above Ada's 0 and makes her #300.
        players[PlayerPath(id)] = Participant{id, Format("Player {0}", number), number - 200}.ToFields();
    }
    server.Import(players);
    EnterLobby();
    // Player 200 would have 0 as well and tie with Ada, so that player is moved below her.
    server.Merge(PlayerPath("player200"), {{"score", -1}});
    ChangeSession({{"status", "completed"}});
    EXPECT_EQ(ShownRanking().first(), "#1 Player 499 299");

    WaitForHost([&] { return TextOf("ownPlaceButton") == "You: #300"; });
    Tap("ownPlaceButton");
    EXPECT_TRUE(ShownRanking().contains("#300 Ada Lovelace 0"));
    Review("live-final-500");

    server.Delete(PlayerPath("player499"));
    WaitForHost([&] { return ShownRanking().contains("#299 Ada Lovelace 0"); });
    // The board makes rows for the part in sight, not for all of its 499 players.
    EXPECT_LT(ShownRanking().size(), 20);
}

TEST_F(LiveSession, AnAnswerWithoutTheServerAddsToTheScoreThatWasLastShown) {
    EnterLobby();
    OpenQuestion(0);
    AnswerLive("<iostream>");
    // A new round, for which the host sets the scores back.
    server.Merge(PlayerPath(uid), {{"score", 0}});
    // The 0 has to be on the screen before the line goes, since the offline answer builds on it: 0
    // + 75 = 75. The older 100 would give 175.
    WaitForHost([&] { return TextOf("scoreText") == "0"; });

    OpenQuestion(1, 5);
    GoOffline();
    AnswerLive("True");
    GoOnline();
    WaitUntil([&] { return IsAllDelivered(); }, "the answer and its score");
    EXPECT_EQ(StoredAnswer(1).pointsEarned, 75);
    EXPECT_EQ(StoredScore(), 75);
}

TEST_F(LiveSession, LeavingTwiceLeavesOnce) {
    EnterLobby();
    awaitsAnswers = false;
    // Without replies the first leave stays unfinished, so the second call meets it halfway.
    proxy.HoldReplies();
    Tap("leaveSessionButton");
    BehaviourOf<GameSessionManager>().LeaveSession();
    EXPECT_EQ(TextOf("loadingPanel/loadingText"), "Leaving session...");
    Review("live-leaving");

    // A second delete would wait behind the first, and take this record too.
    WaitForHost([&] { return !server.Get(PlayerPath(uid)); });
    AddPlayer(uid, "Ada on another device");
    proxy.Restore();
    awaitsAnswers = true;
    WaitForScene(SceneName::game);
    EXPECT_TRUE(server.Get(PlayerPath(uid)));
}

TEST_F(LiveSession, TheHostDeletingTheSessionSendsTheStudentHome) {
    EnterLobby();
    OpenQuestion(0);
    server.Teacher().Call(Requests::Apply({.writes = {{Write::Kind::Delete, DocumentPath::Parse(quiz)}}}));

    // The student's record has to go as well, although the quiz above it is already deleted.
    ExpectOneReturnToTheHub();
    EXPECT_THAT(log.Lines(Log::Level::Error), ElementsAre("Session was ended by the host."));
}

TEST_F(LiveSession, APauseIsNotedAndAQuitLeavesWithoutLoadingAScene) {
    EnterLobby();
    // Hiding the window counts as the pause. Showing it again does not set `connected` back to
    // true.
    GetEngine().Window().hide();
    GetEngine().Window().show();
    Settle();
    EXPECT_EQ(Stored(PlayerPath(uid))["connected"], false);

    const Future<> quit = app->Quit();
    WaitUntil([&] { return quit.IsDone(); });
    // Gives a scene that was wrongly asked for the time to load before the scene is checked.
    Wait(0.5);
    EXPECT_FALSE(server.Get(PlayerPath(uid)));
    EXPECT_EQ(CurrentScene(), SceneName::realtime);
}

TEST_F(LiveSession, ASessionThatCannotBeLoadedLeadsBackToTheHub) {
    const auto expectReturn = [this](const QString& sessionId, const QString& error) {
        JoinCodeManager::JoinedSessionId = sessionId;
        Open(SceneName::realtime);
        WaitForScene(SceneName::game);
        EXPECT_EQ(log.Count("Toast: " + error), 1) << error;
    };
    // Each call gets past the check that stopped the one before: sign-in, id, session,
    // participant, and last the questions, which are a text here where a list belongs.
    expectReturn("warm-up", "User not authenticated!");
    SignIn();
    expectReturn("", "No session data found!");
    expectReturn("gone", "Session not found!");
    expectReturn("warm-up", "You are not a participant in this session!");

    AddPlayer(uid, "Ada");
    server.Merge(quiz, {{"questions", "none"}});
    expectReturn("warm-up", "Failed to load session!");
    EXPECT_FALSE(server.Get(PlayerPath(uid)));
}

TEST_F(LiveSession, ASessionThatHasBegunOpensOnItsQuestion) {
    SignIn();
    // A record with nothing but the uid. Opening the session has to add the missing score of 0.
    server.Set(PlayerPath(uid), {{"uid", uid}});
    HostOpens(2, device.clock.Now().addSecs(-10));
    JoinCodeManager::JoinedSessionId = "warm-up";
    Open(SceneName::realtime);

    // Waits for the first update after the load. It brings the same question again, which must not
    // be displayed twice.
    WaitForHost([&] { return log.Contains("Session status updated"); });
    EXPECT_EQ(TextOf("questionCounterText"), "3/5");
    EXPECT_EQ(log.Count("Question displayed"), 1);
    EXPECT_EQ(Stored(PlayerPath(uid))["score"], 0);
}

TEST_F(LiveSession, AGameThatHasBegunWithoutAQuestionSaysSoUntilOneOpens) {
    EnterLobby();
    ChangeSession({{"status", "inprogress"}, {"isQuestionActive", false}});
    EXPECT_TRUE(IsShown("gamePanel"));
    EXPECT_TRUE(FindText("Waiting for the next question..."));
    Review("live-waiting");

    OpenQuestion(0);
    EXPECT_FALSE(FindText("Waiting for the next question..."));
    EXPECT_EQ(ShownChoices().size(), 4);
}
