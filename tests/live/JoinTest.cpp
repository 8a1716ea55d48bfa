/*
 * Takes the ways into a live quiz, by typed or scanned code, and the ways of being turned away,
 * and checks the screen as well as the participant record on the server. Most tests open the join
 * screen, prepare the session or the connection behind the app's back and then try the code. Two
 * rules run through them: a refused student gets no record, and one who already has a record keeps
 * its name and score.
 */
#include "app_support/QrCodes.h"
#include "live/LiveTest.h"
#include "live/join/JoinCodeManager.h"

class LiveJoin : public LiveTest {
protected:
    /// What the screen says after trying that code.
    QString Try(const QString& code) {
        Type("joinCodeInput", code);
        Tap("joinButton");
        return TextOf("feedbackText");
    }
};

TEST_F(LiveJoin, ATypedCodeLeadsIntoTheLobbyWithANewRecord) {
    // Another player is there beforehand, so the lobby must count two.
    AddPlayer("grace", "Grace Hopper");
    OpenJoinScreen();
    EXPECT_EQ(TextOf("feedbackText"), "Enter or scan a game join code");
    Review("live-join");
    Type("joinCodeInput", "AB1");
    EXPECT_FALSE(IsEnabled("joinButton"));

    // Spaces around the code and small letters do no harm; this still finds QUIZ42.
    Type("joinCodeInput", " quiz42 ");
    // Read right before the tap, because joinedAt is compared exactly below.
    const Timestamp now = Timestamp::FromDateTime(device.clock.Now());
    TapWithoutWaiting("joinButton");
    // A single step, to catch the screen while the join is still under way.
    Step();
    EXPECT_EQ(TextOf("loadingPanel/loadingText"), "Loading game lobby...");
    EXPECT_FALSE(IsEnabled("joinButton") || IsEnabled("scanButton") || IsShown("displayQRPanel"));
    Review("live-join-loading");

    WaitForScene(SceneName::realtime);
    WaitForHost([&] { return TextOf("participantCountText") == "Players: 2/40"; });
    EXPECT_EQ(TextOf("sessionTitleText"), "C++ Warm-up");
    EXPECT_EQ(TextOf("sessionCodeText"), "Session Code: QUIZ42");
    EXPECT_EQ(TextOf("lobbyStatusText"), "Waiting for game to start...");
    EXPECT_EQ(JoinCodeManager::JoinedSessionTitle, "C++ Warm-up");
    EXPECT_EQ(Stored(PlayerPath(uid)), (Fields{{"uid", uid},
                                               {"displayName", "Ada Lovelace"},
                                               {"score", 0},
                                               {"connected", true},
                                               {"ready", false},
                                               {"joinedAt", now}}));
    Review("live-lobby");
}

TEST_F(LiveJoin, EachRefusalSaysWhyAndLetsTheStudentTryAgain) {
    AddPlayer("grace", "Grace Hopper");
    OpenJoinScreen();
    // Every case starts from this copy. Set puts the whole session back before the change is
    // merged in, so the refusals don't pile up.
    const Fields open = Stored(quiz);
    // A limit of 1 is already used up by Grace. A time limit that is text makes the session
    // unreadable and leads to the general failure message.
    const std::pair<Fields, QString> cases[] = {
        {{{"joinCode", "OTHER1"}}, "Session not found or already started!"},
        {{{"status", "inprogress"}}, "Session not found or already started!"},
        {{{"maxParticipants", 1}}, "Session is full. Please try another session."},
        {{{"timeLimit", "twenty"}}, "Failed to join session. Please try again."},
        {{{"joinLocked", true}}, "This session is locked. You cannot join at this time."},
    };
    for (const auto& [change, text] : cases) {
        SCOPED_TRACE(Value(change));
        server.Set(quiz, open);
        server.Merge(quiz, change);
        EXPECT_EQ(Try("QUIZ42"), text);
        EXPECT_EQ(ColorOf("feedbackText"), QColor(Qt::red));
        EXPECT_TRUE(IsEnabled("joinButton") && IsEnabled("scanButton") && IsShown("displayQRPanel"));
        EXPECT_FALSE(server.Get(PlayerPath(uid)));
    }
    Review("live-join-refused");
    EXPECT_EQ(Try("    "), "Please enter a join code!");
    Type("joinCodeInput", "");
    EXPECT_EQ(TextOf("feedbackText"), "Enter or scan a game join code");

    // The last case left the session locked. With Grace inside, a limit of 2 leaves exactly one
    // place.
    server.Merge(quiz, {{"joinLocked", false}, {"maxParticipants", 2}});
    JoinQuiz("QUIZ42");
    EXPECT_EQ(TextOf("participantCountText"), "Players: 2/2");
}

TEST_F(LiveJoin, OneWhoHasARecordGetsBackIntoAFullSessionWithTheirScore) {
    OpenJoinScreen();
    AddPlayer("grace", "Grace Hopper");
    AddPlayer(uid, "Ada", 170);
    // Two records against a limit of 1: only having a record already lets her in.
    server.Merge(quiz, {{"maxParticipants", 1}});

    Type("joinCodeInput", "QUIZ42");
    Press(Qt::Key_Return);
    WaitForScene(SceneName::realtime);
    OpenQuestion(0);

    WaitForHost([&] { return TextOf("scoreText") == "170"; });
    // The name in the record stays, although a new record would have said "Ada Lovelace".
    EXPECT_EQ(Stored(PlayerPath(uid))["displayName"], "Ada");
}

TEST_F(LiveJoin, AfterTheQuizAJoinWithoutTheServerSaysThatItIsNeededAndLeavesTheScore) {
    EnterLobby();
    OpenQuestion(0);
    AnswerLive("<iostream>");
    CloseQuestion();
    ChangeSession({{"status", "completed"}});
    ASSERT_TRUE(IsShown("finalResultsPanel"));
    // The whole record is kept for comparison. Its score must not be 0, or a join that started it
    // afresh would go unnoticed.
    const Fields played = Stored(PlayerPath(uid));
    ASSERT_EQ(played["score"], 100);

    // A server on the same computer that has stopped, with the network up; then a device without its network.
    for (const bool hasNetwork : {true, false}) {
        SCOPED_TRACE(hasNetwork ? "with the network up" : "without a network");
        proxy.Cut();
        device.network.SetReachable(hasNetwork);
        Launch();
        Open(SceneName::realtimeScan);
        EXPECT_EQ(Try("QUIZ42"),
                  "Live quizzes need the server, and it cannot be reached. Check your connection and "
                  "try again.");
        EXPECT_EQ(ColorOf("feedbackText"), QColor(Qt::red));
        EXPECT_EQ(CurrentScene(), SceneName::realtimeScan);
        if (hasNetwork) Review("live-join-without-server");

        // Only when the line is back could a write kept by the failed join arrive, so the record
        // is compared after everything has been delivered.
        GoOnline();
        WaitUntil([&] { return IsAllDelivered(); }, "whatever the app has kept for the server");
        EXPECT_EQ(Stored(PlayerPath(uid)), played);
    }
}

TEST_F(LiveJoin, ARecordMadeElsewhereWhileTheJoinLosesItsLineIsKeptWithItsScore) {
    OpenJoinScreen();
    // Between the join's look at her record and its write, the line drops and her tablet joins.
    const auto hasLooked = std::make_shared<bool>(false);
    // The log line marks the moment between the read and the write, and the sink cuts the line
    // right there. The flag is shared, so it stays valid for as long as the sink holds it, and it
    // lets the cut happen once; a later fetch would otherwise cut the restored line again.
    Log::SetSink([this, hasLooked](Log::Level, const QString& line) {
        if (*hasLooked || !line.startsWith("My participant doc fetched")) return;
        *hasLooked = true;
        proxy.Cut();
    });
    Type("joinCodeInput", "QUIZ42");
    TapWithoutWaiting("joinButton");
    ASSERT_TRUE(ProcessEventsUntil([&] { return *hasLooked; }));
    // Goes to the server directly while the app is cut off, so the app's own write comes second.
    // It must then give way: a new record would have a score of 0.
    AddPlayer(uid, "Ada on her tablet", 62);
    proxy.Restore();

    WaitForScene(SceneName::realtime);
    WaitUntil([&] { return IsAllDelivered(); }, "whatever the app has kept for the server");
    EXPECT_EQ(StoredScore(), 62);
    EXPECT_EQ(Stored(PlayerPath(uid))["displayName"], "Ada on her tablet");
}

TEST_F(LiveJoin, NobodyJoinsWhoseRecordWasNotFound) {
    Open(SceneName::realtimeScan);
    EXPECT_EQ(TextOf("feedbackText"), "User not logged in!");
    EXPECT_EQ(Try("QUIZ42"), "User not authenticated!");

    SignIn();
    // The screen is opened again after the line is gone, since it reports the missing services as
    // it opens.
    GoOffline();
    Open(SceneName::realtimeScan);
    EXPECT_EQ(TextOf("feedbackText"), "Could not set up the online services.");
    EXPECT_EQ(Try("QUIZ42"), "User not authenticated!");
}

TEST_F(LiveJoin, AScannedCodeJoinsAtOnce) {
    OpenJoinScreen();
    device.cameras.view = QrCode("ab");
    Tap("scanButton");
    WaitUntil([&] { return TextOf("feedbackText") == "Invalid QR code format"; });

    device.cameras.view = QrCode("https://class.example.org/play?gameCode=quiz42");
    // Without waiting, so that the success message can be seen before the lobby replaces the
    // screen. Nobody taps the join button here.
    TapWithoutWaiting("scanButton");
    WaitUntil([&] { return TextOf("feedbackText") == "Join code scanned successfully!"; });
    EXPECT_EQ(TextOf("joinCodeInput"), "QUIZ42");
    EXPECT_EQ(ColorOf("feedbackText"), green);
    WaitForScene(SceneName::realtime);
    EXPECT_TRUE(IsShown("lobbyPanel"));
}

TEST_F(LiveJoin, TheScreenLiesOverTheHubUntilItIsClosedOrAJoinReplacesBoth) {
    SignIn();
    Open(SceneName::game);
    // Taken before the join screen opens; if it is still valid after the close, the hub stayed
    // loaded all along and wasn't built anew.
    const Element hub = Find(SceneName::game);
    Tap("liveQuizButton");
    WaitForScene(SceneName::realtimeScan);
    Review("live-join-over-hub");
    Tap("closeJoinButton");
    EXPECT_EQ(GetEngine().Scenes().LoadedScenes(), QStringList{SceneName::game});
    EXPECT_TRUE(hub);

    Tap("liveQuizButton");
    WaitForScene(SceneName::realtimeScan);
    JoinQuiz("QUIZ42");
    EXPECT_EQ(GetEngine().Scenes().LoadedScenes(), QStringList{SceneName::realtime});
}
