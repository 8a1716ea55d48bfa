/*
 * Plays a student's rounds of a live quiz against a test server, from the tap on a button to what
 * the server has stored. An answer goes through its own record under the quiz, the student's score
 * and then the question's list of right or wrong uids. The screen colours the tapped choice yellow
 * and, at the close, the right one green. Clock, proxy and server belong to the fixture and let a
 * test stop this path between two writes, so the order of holding, tapping and releasing matters.
 * Questions and options are set before the lobby is entered.
 */
#include "live/LiveTest.h"
#include "support/FullDisk.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

class LiveRound : public LiveTest {
protected:
    /// Taps a choice while others stand in line for the student's record, so that the score has to wait its turn.
    void AnswerSlowly(const QString& choice, const std::function<void()>& meanwhile) {
        constexpr int turns = 100;
        const DocumentPath record = DocumentPath::Parse(PlayerPath(uid));
        for (int turn = 0; turn < turns; ++turn) server.Teacher().Send(Requests::GetWithLease(record));
        // This round trip comes behind the hundred lease requests, so that they stand in line
        // before the tap is made.
        server.Teacher().Call(Requests::Ping());
        TapWithoutWaiting(ButtonOf(choice));
        meanwhile();

        // The save must still be running once `meanwhile` has returned. Without this check a test
        // could pass although nothing ended late.
        EXPECT_FALSE(GetServices().background.IsIdle());
        // One release for each lease asked for above. With fewer, the score could go on waiting
        // and the background would not turn idle.
        for (int turn = 0; turn < turns; ++turn) server.Teacher().Send(Requests::Release({record}));
        WaitForHost([&] { return GetServices().background.IsIdle(); });
    }
};

TEST_F(LiveRound, AnAnswerIsStoredScoredAndTrackedAndTheCloseShowsTheRightOne) {
    AddPlayer("-grace", "Grace Hopper", 40);
    AddPlayer("~alan", "Alan Turing", 95);
    EnterLobby();
    // The question is already 2 seconds old, and the wait makes that 6.75 of its 20. Of the 13.25
    // left the timer shows 14s, as it rounds up, and the points are 13.25 / 20 × 100 = 66.25,
    // stored as 66.
    OpenQuestion(0, 2);
    EXPECT_EQ(TextOf("questionText"), "Which header do you include to use std::cout?");
    Wait(4.75);
    EXPECT_EQ(TextOf("timerText"), "14s");
    Review("live-question");

    AnswerLive("<iostream>");
    EXPECT_EQ(Stored(quiz + "/answers/0_" + uid), (Fields{{"uid", uid},
                                                          {"questionIndex", 0},
                                                          {"selectedChoice", 1},
                                                          {"choiceText", "<iostream>"},
                                                          {"submittedAt", device.clock.Now()},
                                                          {"isCorrect", true},
                                                          {"pointsEarned", 66}}));
    EXPECT_EQ(Stored("questions/live-1")["realtimeCorrectList"], QStringList{uid});
    // The record already says that the answer is right, but until the close the button is yellow
    // and not green.
    EXPECT_THAT(ChoicesIn(yellow), ElementsAre("<iostream>"));
    EXPECT_FALSE(CanAnswer());
    CloseQuestion();
    EXPECT_THAT(ChoicesIn(green), ElementsAre("<iostream>"));
    EXPECT_TRUE(log.Contains("Toast: Explanation: <iostream> is the library for input and output."));

    OpenQuestion(4);
    EXPECT_EQ(ChoicesIn(white).size(), 4);
    Review("live-question-code");
    AnswerLive("None");
    CloseQuestion();
    // A wrong choice keeps its yellow beside the green of the right one.
    EXPECT_THAT(ChoicesIn(yellow), ElementsAre("None"));
    EXPECT_THAT(ChoicesIn(green), ElementsAre("3"));
    // The index counts in the question's stored list, whatever place the button had on the screen.
    EXPECT_EQ(StoredAnswer(4).selectedChoice, 3);
    EXPECT_EQ(StoredAnswer(4).pointsEarned, 0);
    EXPECT_EQ(StoredScore(), 66);
    EXPECT_EQ(Stored("questions/live-5")["realtimeIncorrectList"], QStringList{uid});
    Review("live-closed");
}

TEST_F(LiveRound, TrueOrFalseGoesByTheLabelWhicheverButtonShowsIt) {
    // Enough of them to meet both orders; the odd ones store "False" first.
    constexpr int count = 24;
    // Without choices of its own a question has True at index 0 and False at 1, so a correct
    // answer of 1 means False. The odd ones hold "true" at index 1, so there the same 1 means
    // True.
    QList<Live::Question> questions(count, {.text = "Is it so?", .correctAnswer = 1});
    for (int index = 1; index < count; index += 2) questions[index].choices = {"FALSE", "true"};
    SetQuestions(questions);
    EnterLobby();

    QSet<QString> firstLabels;
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE(Format("question {0}", index));
        const bool isTrueCorrect = index % 2 == 1;
        OpenQuestion(index);
        if (index == 0) Review("live-true-false");
        firstLabels << TextOf("trueButton");
        AnswerLive("True");
        EXPECT_THAT(ChoicesIn(yellow), ElementsAre("True"));
        CloseQuestion();

        EXPECT_THAT(ChoicesIn(green), ElementsAre(ToText(isTrueCorrect)));
        const Answer stored = StoredAnswer(index);
        EXPECT_EQ(stored.choiceText, "True");
        // True is stored at 0 in the even questions and at 1 in the odd ones, and the record
        // follows that, not the order of the buttons.
        EXPECT_EQ(stored.selectedChoice, index % 2);
        EXPECT_EQ(stored.isCorrect, isTrueCorrect);
    }
    // The first button has shown both labels, so the checks above have run for both orders.
    EXPECT_EQ(firstLabels.size(), 2);
    // None of these questions was given an id, and the line comes once for each of the 24 answers.
    EXPECT_EQ(log.Count("skipping answer tracking"), count);
}

TEST_F(LiveRound, EveryChoiceGetsAButtonAndTheRightOneComesIntoSight) {
    QStringList many;
    for (int number = 1; number <= 12; ++number)
        many << Format("A rather long choice, which has the number {0}", number);
    // The second question's correct answer, 5, lies outside its two choices. The third has an
    // empty list, which is not the same as having no list: that would make it a true or false
    // question.
    SetQuestions({{.text = "Which?", .choices = many},
                  {.text = "Yes?", .choices = QStringList{"Yes", "No"}, .correctAnswer = 5},
                  {.text = "Nothing?", .choices = QStringList()}});
    EnterLobby();

    OpenQuestion(0);
    EXPECT_THAT(ShownChoices(), UnorderedElementsAreArray(many));
    Review("live-many-choices");
    const Element right = ButtonOf(many[0]);
    // Taps the choice at the far end from the right one: if that is among the first six of the
    // twelve, the last is tapped, otherwise the first. The close then has to bring the right one
    // back into sight.
    AnswerLive(ShownChoices().indexOf(many[0]) < 6 ? ShownChoices().last() : ShownChoices().first());
    CloseQuestion();
    Settle();
    // The button's rectangle is carried over into the view's coordinates, where it may stick out
    // by one unit above or below and not at all at the sides.
    const QRectF place = right.Item()->mapRectToItem(Find("questionView"), right.Item()->boundingRect());
    EXPECT_TRUE(Find("questionView").Item()->boundingRect().adjusted(0, -1, 0, 1).contains(place));
    Review("live-many-choices-closed");

    OpenQuestion(1);
    EXPECT_THAT(ShownChoices(), UnorderedElementsAreArray({"Yes", "No"}));
    CloseQuestion();
    // No button stands for index 5, so none turns green.
    EXPECT_THAT(ChoicesIn(green), IsEmpty());
    OpenQuestion(2);
    EXPECT_THAT(ShownChoices(), IsEmpty());
    // There are three questions, so index 3 is past the end: the last text stays and the ranking
    // comes up.
    OpenQuestion(3);
    EXPECT_EQ(TextOf("questionText"), "Nothing?");
    EXPECT_TRUE(IsShown("leaderboardPanel"));
}

TEST_F(LiveRound, TheButtonsLockWhenTimeIsUpOrTheQuestionCloses) {
    EnterLobby();
    // Of the 20 seconds 1.5 are left, shown as 2s, and the wait of 2.6 runs past the end.
    OpenQuestion(0, 18.5);
    EXPECT_EQ(TextOf("timerText"), "2s");
    Wait(2.6);
    EXPECT_EQ(TextOf("timerText"), "Time's up!");
    EXPECT_FALSE(CanAnswer());
    EXPECT_TRUE(log.Contains("Toast: Time's up! Waiting for results..."));
    EXPECT_TRUE(log.Contains("Toast: Waiting for other players..."));
    // With the countdown over nothing asks for another frame, so a screen that only waits is not
    // drawn again and again.
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
    Review("live-time-up");

    OpenQuestion(1);
    EXPECT_TRUE(CanAnswer());
    CloseQuestion();
    EXPECT_THAT(ShownRanking(), ElementsAre("#1 Ada Lovelace 0"));
    // A tap after the close must do nothing. The timer also stands still at 20s although 2 seconds
    // pass, and the server has no answer to either question.
    AnswerLive("True");
    Wait(2);
    EXPECT_EQ(TextOf("timerText"), "20s");
    EXPECT_THAT(server.List(quiz + "/answers"), IsEmpty());
}

TEST_F(LiveRound, ARepeatedUpdateChangesNothingButAReopenedQuestionIsANewRound) {
    EnterLobby();
    OpenQuestion(0);
    const QStringList order = ShownChoices();
    Wait(4.5);
    AnswerLive("<cout>");
    ChangeSession({{"joinLocked", true}});
    Wait(1);
    // 5.5 seconds are gone and 14.5 are left, shown as 15s. A countdown that the update had
    // started again would show 19s, and one that the answer had stopped 16s.
    EXPECT_EQ(TextOf("timerText"), "15s");
    EXPECT_THAT(ChoicesIn(yellow), ElementsAre("<cout>"));
    EXPECT_FALSE(CanAnswer());

    // The same index with a new start is a new round: the buttons are white and unlocked, in the
    // order they had the first time.
    OpenQuestion(0);
    EXPECT_EQ(ChoicesIn(white), order);
    EXPECT_TRUE(CanAnswer());
}

TEST_F(LiveRound, AClockThatIsSetBackEarnsNoMoreThanAHundred) {
    EnterLobby();
    // The start lies an hour ahead of the device's clock. Taken as it is, that would leave 3620
    // seconds and earn 18100 points, so the time left is held to the limit of 20.
    OpenQuestion(0, -3600);
    EXPECT_EQ(TextOf("timerText"), "20s");
    AnswerLive("<iostream>");
    EXPECT_EQ(StoredScore(), 100);
}

TEST_F(LiveRound, WritesThatEndLateColourNeitherTheGreenButtonNorTheNextQuestion) {
    EnterLobby();
    OpenQuestion(0);
    // The close comes while the score is still waiting. When the save ends, its yellow must not
    // replace the green.
    AnswerSlowly("<iostream>", [&] { CloseQuestion(); });
    EXPECT_THAT(ChoicesIn(green), ElementsAre("<iostream>"));

    OpenQuestion(2);
    // Question 4 is already open when the save for question 2 ends, which must neither colour nor
    // lock the new buttons.
    AnswerSlowly("1", [&] { OpenQuestion(4); });
    EXPECT_EQ(ChoicesIn(white).size(), 4);
    EXPECT_TRUE(CanAnswer());
    // Both late answers still count in full, 100 + 100.
    EXPECT_EQ(StoredScore(), 200);
}

TEST_F(LiveRound, ARefusedAnswerCanBeGivenAgainWhileThereIsTime) {
    EnterLobby();
    OpenQuestion(0);
    // Offline the answer has to wait on the disk, which has no room for it.
    GoOffline();
    OnAFullDisk([&] { AnswerLive("<cout>"); });
    EXPECT_EQ(log.Count("Error submitting answer: "), 1);
    // The refusal takes the yellow back and leaves the buttons working, or the second answer below
    // could not be given.
    EXPECT_EQ(ChoicesIn(white).size(), 4);

    GoOnline();
    AnswerLive("<iostream>");
    EXPECT_EQ(StoredAnswer(0).choiceText, "<iostream>");
    EXPECT_EQ(StoredScore(), 100);
}

TEST_F(LiveRound, AnAnswerOfAnAccountThatTheTeacherDisablesMeanwhileEndsOnTheSignInScreen) {
    EnterLobby();
    // One second is left, and the wait of 1.5 lets it run out before the refusal arrives. The way
    // to the sign-in screen must work from locked buttons too.
    OpenQuestion(1, 19);
    // Replies are held before the account is disabled and the button tapped, so that the device
    // hears of the refusal only after `Restore`.
    proxy.HoldReplies();
    awaitsAnswers = false;
    server.SetDisabled(studentEmail, true);
    TapWithoutWaiting("trueButton");
    Wait(1.5);
    proxy.Restore();
    WaitForHost([&] { return log.Contains("Error submitting true/false answer: "); });
    WaitForScene(SceneName::login);
}

TEST_F(LiveRound, AnAnswerOutlivesTheScreen) {
    EnterLobby();
    OpenQuestion(0);
    proxy.HoldReplies();
    awaitsAnswers = false;
    TapWithoutWaiting(ButtonOf("<iostream>"));
    // Unloads the screen while the save is still without its replies. What is left of the save has
    // to run without the screen's objects.
    OpenQml("");
    proxy.Restore();

    // The tracking is waited for and the score is then read at once, so the score has to be stored
    // by the time the tracking is.
    WaitUntil([&] { return Stored("questions/live-1").contains("realtimeCorrectList"); });
    EXPECT_EQ(StoredScore(), 100);
}

TEST_F(LiveRound, ASignOutAtAnyStepOfAnAnswerOnASlowLineLosesNothingAndWritesNothingAsAnother) {
    const QString bob = AddStudent("Bob Babbage", "bob@example.org", "2026999999");
    SignIn();
    // The quiz as it was before any question opened. Each pass puts it back, because the pass
    // before has left question 0 open.
    const Fields waiting = Stored(quiz);
    int answers = 0;
    // Each pass signs in a new student and hands `SignOutDuringASave` a count one higher than the
    // last, which moves the sign-out one step further into the save. The first pass whose save was
    // finished by then ends the loop.
    for (int replies = 0;; ++replies) {
        server.Set(quiz, waiting);
        SignInAnother(Format("Ada {0}", replies));
        Open(SceneName::realtimeScan);
        JoinQuiz("QUIZ42");
        OpenQuestion(0);

        const bool wasSaved = SignOutDuringASave(
            replies, [&] { TapWithoutWaiting(ButtonOf("<iostream>")); },
            [&] { return GetServices().background.IsIdle(); }, "bob@example.org");

        // This holds wherever the sign-out fell: points added twice would lift the score above the
        // record's, and lost points would leave it below.
        EXPECT_EQ(StoredScore(), StoredAnswer(0).pointsEarned) << "its points are added once";
        ++answers;
        if (GetServices().auth.CurrentUser()) SignOut();
        if (wasSaved) break;
    }
    // More than three passes means that at least three sign-outs fell inside a save.
    ASSERT_GT(answers, 3) << "the save took one step";
    EXPECT_FALSE(server.Get(quiz + "/answers/0_" + bob));
    EXPECT_FALSE(server.Get(PlayerPath(bob)));
    // The tracking is a transaction, which fails without its account's sign-in, as it does offline.
    EXPECT_FALSE(Stored("questions/live-1")["realtimeCorrectList"].ToText().contains(bob));
    EXPECT_THAT(log.Lines(Log::Level::Error).filter("refused"), IsEmpty());
}

TEST_F(LiveRound, AStudentWhoseConnectionDropsCarriesOnWithTheirScore) {
    EnterLobby();
    OpenQuestion(0);
    AnswerLive("<iostream>");
    OpenQuestion(1, 5);
    GoOffline();
    AnswerLive("True");
    EXPECT_THAT(ChoicesIn(yellow), ElementsAre("True"));

    // The host opens this question while the device is offline, so the student meets it on coming
    // back, with 10 of the 20 seconds gone.
    HostOpens(2, device.clock.Now().addSecs(-10));
    GoOnline();
    WaitForQuestion("3/5");
    AnswerLive("1");
    // The first answer earned 100, the second 75 with 15 seconds left, and the third 50 with 10
    // left.
    WaitForHost([&] { return TextOf("scoreText") == "225"; });
    EXPECT_EQ(StoredAnswer(1).pointsEarned, 75);
    EXPECT_EQ(StoredScore(), 225);
}

TEST_F(LiveRound, AScoreWhoseLineDropsIsConfirmedAtOnceAndOnlyTheTrackingWaitsForTheServer) {
    options.store.reconnectPatience = std::chrono::hours(1);
    EnterLobby();
    OpenQuestion(0);
    // The teacher holds the student's record, so that the score's read is still waiting when the line drops.
    const DocumentPath record = DocumentPath::Parse(PlayerPath(uid));
    server.Teacher().Call(Requests::GetWithLease(record));
    // Noted before the tap, so that a higher count means the reply to the answer's record. The
    // score's read cannot have been answered yet, as the teacher holds the lease.
    const qint64 replied = proxy.ReplyBytes();
    awaitsAnswers = false;
    TapWithoutWaiting(ButtonOf("<iostream>"));
    WaitForHost([&] { return proxy.ReplyBytes() > replied; }, "the answer record");
    // The line drops before the lease is released. The other way round, the score's read could
    // still be answered and the fallback would not be needed.
    proxy.DropReplies();
    server.Teacher().Send(Requests::Release({record}));

    WaitForHost([&] { return log.Contains("Toast: Answer submitted! +100 points!"); }, "the toast");
    EXPECT_THAT(ChoicesIn(yellow), ElementsAre("<iostream>"));
    // The fallback adds to the score that the device last knew, here 0. The tracking has no such
    // way round and is missing until `Restore`.
    EXPECT_TRUE(log.Contains("[SCORE FALLBACK] Updated score via fallback method: 0 + 100 = 100"));
    EXPECT_FALSE(Stored("questions/live-1").contains("realtimeCorrectList"));

    proxy.Restore();
    awaitsAnswers = true;
    WaitForHost([&] { return Stored("questions/live-1").contains("realtimeCorrectList"); }, "the tracking");
    EXPECT_EQ(Stored("questions/live-1")["realtimeCorrectList"], QStringList{uid});
    WaitForHost([&] { return StoredScore() == 100; }, "the score");
    EXPECT_FALSE(log.Contains("Error tracking answer result"));
}

TEST_F(LiveRound, PointsAreNotAddedAgainWhenOnlyTheReplyToTheirCommitWasLost) {
    options.store.commitPatience = {};
    EnterLobby();
    OpenQuestion(0);
    // This line is written between the transaction's read and its commit.
    Log::SetSink([this](Log::Level, const QString& line) {
        // With replies held from here on, the commit reaches the server but its reply does not
        // come back. The error line shows that the save has noticed, and replies may pass again.
        if (line.startsWith("[SCORE UPDATE]")) proxy.HoldReplies();
        if (line.startsWith("[SCORE ERROR]")) proxy.Restore();
    });
    TapWithoutWaiting(ButtonOf("<iostream>"));
    WaitForHost([&] { return StoredScore() == 100; });
    // The line is cut only once the 100 is on the server, so the points themselves cannot be lost.
    // Adding them again would make 200.
    proxy.Cut();
    WaitForHost([&] { return GetServices().background.IsIdle(); });
    GoOnline();
    EXPECT_EQ(StoredScore(), 100);
}

// `DrawnLines` writes a run of right-to-left letters in its reading order, so a literal in its place reads as written.
TEST_F(LiveRound, CodeUnderAHebrewQuestionReadsLeftToRightWithItsLiteralsInPlace) {
    // The choices have the literal alone, with a semicolon behind it and with one in front. Signs
    // beside right-to-left letters easily end up on the wrong side, which these three would show.
    SetQuestions({{.id = "live-1",
                   .text = "מה ידפיס?\nstd::cout << \"שלום\";",
                   .choices = QStringList{"שלום", "\"שלום\";", "; \"שלום\""},
                   .correctAnswer = 0}});
    EnterLobby();
    OpenQuestion(0);

    // The question's own line is right to left, so its question mark stands at its left end.
    EXPECT_THAT(DrawnLines("questionText"), ElementsAre("?מה ידפיס", "std::cout << \"שלום\";"));
    // Each label has to be drawn in one line that reads exactly like its text.
    for (const Element& button : ShownAnswerButtons()) {
        EXPECT_THAT(DrawnLines(Label::FirstIn(button)), ElementsAre(TextOf(button)));
    }
    Review("live-hebrew-code");

    AnswerLive("\"שלום\";");
    // The stored text equals the choice character for character, so nothing that was done to lay
    // it out gets into the record.
    EXPECT_EQ(StoredAnswer(0).choiceText, "\"שלום\";");
}

// Where each character is drawn, from the left: `FromTheLeft` writes a right-to-left part.
TEST_F(LiveRound, ArabicCodeKeepsEachNameNumberAndSignInItsPlace) {
    SetQuestions({{.id = "live-1",
                   .text = "عدد = عدد + 1; // زيادة ١",
                   .choices = QStringList{"عدد++;", "عدد--;"},
                   .correctAnswer = 0}});
    EnterLobby();
    OpenQuestion(0);

    // Each Arabic name runs from right to left within itself, while the statement as a whole runs
    // from left to right: name, equals sign, name, number, comment.
    EXPECT_THAT(DrawnFromTheLeft("questionText"),
                ElementsAre(FromTheLeft("عدد") + " = " + FromTheLeft("عدد") + " + 1; // " + FromTheLeft("زيادة ١")));
    QStringList choices;
    for (const Element& button : ShownAnswerButtons()) choices << DrawnFromTheLeft(Label::FirstIn(button));
    // The buttons may stand in either order, so the choices are compared without one.
    EXPECT_THAT(choices, testing::UnorderedElementsAre(FromTheLeft("عدد") + "++;", FromTheLeft("عدد") + "--;"));
    Review("live-arabic-code");

    AnswerLive("عدد++;");
    EXPECT_EQ(StoredAnswer(0).choiceText, "عدد++;");
}

// The question's label is as wide as its text, and its text breaks where its width lets it.
TEST_F(LiveRound, ABurmeseQuestionBreaksItsLinesOnlyBetweenSyllables) {
    // The same sentence opens the question and is a choice, so it gets wrapped both in the wide
    // label and in a button.
    const QString answer = "ကွန်ပျူတာကို အသုံးပြုနည်းကို သိရှိနိုင်ပါသည်။";
    SetQuestions({{.id = "live-1",
                   .text = answer + " ပရိုဂရမ်တစ်ခုကို အဆင့်ဆင့်ရေးသားနည်းကိုလည်း လေ့လာပါမည်။ - "
                                    "စာကြောင်းတစ်ကြောင်းကို မျက်နှာပြင်ပေါ်တွင် ပြသနည်း",
                   .choices = QStringList{answer, "ပရိုဂရမ်"},
                   .correctAnswer = 0}});
    EnterLobby();
    OpenQuestion(0);
    // Prose, though a dash stands between spaces in it.
    EXPECT_EQ(Find("questionText").Read("font").value<QFont>().family(), "Lato");

    // Upright and lying screens give the labels different widths, and so put the breaks in
    // different places.
    for (const QSize size : {QSize(360, 640), QSize(412, 915), QSize(800, 1280), QSize(1280, 800)}) {
        Resize(size);
        Settle();
        std::vector<Element> labels{Find("questionText")};
        for (const Element& button : ShownAnswerButtons()) labels.push_back(Label::FirstIn(button));
        for (const Element& label : labels) {
            const QStringList lines = WrappedLines(label);
            // A break is judged by the line it begins together with the line before it, so the
            // first line is left out.
            for (qsizetype index = 1; index < lines.size(); ++index) {
                EXPECT_TRUE(BeginsABurmeseSyllable(lines[index], lines[index - 1]))
                    << size.width() << " × " << size.height() << ": " << lines.join(u'|').toStdString();
            }
        }
        // At least three lines at each size, so the loop above has had breaks to judge.
        EXPECT_GT(WrappedLines("questionText").size(), 2);
    }
    Review("live-burmese");

    AnswerLive(answer);
    EXPECT_EQ(StoredAnswer(0).choiceText, answer);
}
