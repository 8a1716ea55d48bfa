/*
 * Takes pre-tests and post-tests through the screens, as a student would, and compares what is
 * shown with what arrives on the server: the result, the tracking on each question and the
 * chapter's progress. Most tests put questions on the server, open the chapter, start the test and
 * answer, and then read the history. The later ones cut, hold or silence the line, sign out, kill
 * the app or change the device at a chosen moment, and expect the outcome of an undisturbed online
 * save. The current student's id is shared state that decides whose records the helpers read.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include "app_support/QuestionRecords.h"
#include "app_support/TestTaking.h"

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class Tests : public TestTaking {
protected:
    void SetUp() override { SignIn(); }

    /// Opens the first chapter, whose pre-test then holds these questions, by id, and the ids without a record.
    void OpenWithPretest(const QMap<QString, Fields>& questions, const QStringList& missing = {}) {
        for (const auto& [id, record] : questions.asKeyValueRange()) server.Set("questions/" + id, record);
        // The map hands out its keys in sorted order, and the ids without a record follow them in
        // the list.
        server.Set(coursePath + "/unit-1/preTest/test-1", {{"items", questions.keys() + missing}});
        OpenChapter("First Steps");
    }

    QMap<QString, Fields> History() { return server.List(StudentPath("testHistory")); }
    // Throws unless there is exactly one result, so every test that reads through it also fails on
    // a lost or a doubled save.
    Fields OnlyResult() {
        if (History().size() != 1) throw std::logic_error("There is not exactly one result");
        return History().first();
    }
    // Keyed by question id so that checks do not depend on the order in which the questions were
    // asked.
    QMap<QString, Fields> EntriesById() {
        QMap<QString, Fields> entries;
        for (const Value& entry : OnlyResult()["questions"].AsArray()) {
            entries[entry.AsMap()["questionId"].AsText()] = entry.AsMap();
        }
        return entries;
    }

    /// Her two wins and her progress of 45 are on the server, and the teacher has removed her pre-test result. This
    /// device has never read her lesson records when she takes the pre-test again offline.
    void RetakeThePretestOffline() {
        StoreWins("unit-1", "hello", 2);
        server.Merge(StudentPath("chapterProgress/unit-1"), {{"progress", 45}});
        OpenWithPretest({{"choice", choice}});
        StartTest("pretestCard");
        // Only after the start, because the question has to be read from the server first. What is
        // left to happen offline is the answer and the save.
        GoOffline();
        FinishTest();
    }
    // The figures expected in these tests add up from 35 for the pre-test, 5 for each level won
    // and 25 for the post-test. Two wins give 35 + 10 = 45, three give 50, the post-test makes
    // that 75, and eight wins with both tests give 100.
    double StoredProgress() { return Stored(StudentPath("chapterProgress/unit-1"))["progress"].AsDouble(); }
    /// So that each case of a table starts with no test taken.
    void ForgetHerResults() {
        const QStringList earlier = History().keys();
        for (const QString& id : earlier) server.Delete(StudentPath("testHistory/" + id));
    }
    /// Her pre-test and a win in each lesson are on the server. This device reads the post-test's questions online
    /// and saves it offline, without ever having asked for her post-test results: it stores 50, where an online save
    /// stores 75.
    void TakeThePosttestOffline() {
        StoreResult("first-steps", "pretest");
        StoreWins("unit-1", "hello", 2);
        StoreWins("unit-1", "output", 1);
        OpenChapter("First Steps");
        StartTest("posttestCard");
        FinishTest([&] {
            // The counter reads like 2/4, and its halves are equal on the last question alone.
            // Going offline any earlier would keep the next question from being read, and the test
            // would end without a result.
            const QStringList counter = TextOf("currentItem").split(u'/');
            if (counter.first() == counter.last()) GoOffline();
            AnswerRightly();
        });
        // The save goes on in the background after the last tap. Callers sign out or kill the app
        // next, so it has to be queued by then.
        WaitUntil([&] { return GetServices().background.IsIdle(); });
    }

    void ExpectEndedUnsaved() {
        EXPECT_TRUE(IsShown("testNotAvailable"));
        EXPECT_EQ(TextOf("notAvailableHead"), "Pre-test not available");
        EXPECT_FALSE(IsShown("questionTypespanel"));
        EXPECT_THAT(History(), IsEmpty());
        // Closes the notice so that the caller can start a test again.
        Tap("closeNotAvailableButton");
    }

    // The 7 is a number among texts, so that options of both kinds are shown and recorded.
    const Fields choice = MultipleChoice("Which prints?", Array{"cout", "cin", 7}, "cout");
    const Fields pairs = Matching(Array{"A", "B", "C"}, Array{"a", "b", "c"});
    // Each @ is a blank. There are three blanks but two answers, and the word on offer is ONE
    // where the answer says one, so this question covers both a spare blank and a difference in
    // case.
    const Fields sentence = Debugging("@ x = @; @", Array{"int", "ONE", "two"}, Array{"int", "one"});
};

TEST_F(Tests, ThePretestIsSavedOnceAndOpensTheLessons) {
    OpenChapter("First Steps");
    // The result's id carries a time eight hours ahead of UTC. 17:30 on 1 March becomes 01:30 on 2
    // March, so an id made from the UTC time would differ in its date as well.
    device.clock.SetNow(QDateTime({2024, 3, 1}, {17, 30}, Qt::UTC));
    StartTest("pretestCard");
    const QDateTime firstShown = device.clock.Now();
    EXPECT_EQ(TextOf("questionPanelTitle"), "First Steps Pre-test");
    EXPECT_TRUE(sounds.contains("level-music"));

    QStringList steps;
    FinishTest([&] {
        // Submitting without an answer must only show the instruction. The question stays open,
        // and AnswerRightly can still answer it.
        Tap("submitButton");
        EXPECT_EQ(TextOf("instructionsTxt"), ShownQuestion().instruction);
        AnswerRightly();
        // Read after the answer was submitted, when the button already offers the next move: Next,
        // or Finish on the last question.
        steps << Format("{0} {1} {2}", TextOf("currentItem"), Find("progressSlider").As<Slider>().Value(),
                        TextOf("submitButton"));
        Review("test-" + ShownQuestion().type);
    });
    EXPECT_THAT(steps, ElementsAre("1/4 1 Next", "2/4 2 Next", "3/4 3 Next", "4/4 4 Finish"));
    EXPECT_EQ(TextOf("resultHead"), " Congratulations! You have completed the pre-test.");
    EXPECT_TRUE(sounds.contains("test-complete"));
    Review("test-result");

    // The times and the questions are taken out one by one, so the rest can be compared as a whole
    // and an unexpected extra field fails too.
    Fields result = OnlyResult();
    EXPECT_TRUE(History().firstKey().startsWith("pre_20240302_0130")) << History().firstKey();
    EXPECT_LE(result.take("startedAt").AsTimestamp(), Timestamp::FromDateTime(firstShown));
    EXPECT_GT(result.take("completedAt").AsTimestamp(), Timestamp::FromDateTime(firstShown));
    EXPECT_EQ(result.take("questions").AsArray().size(), 4);
    EXPECT_EQ(result, (Fields{{"chapterLabel", "Chapter 1"},
                              {"testType", "pretest"},
                              {"chapterId", "first-steps"},
                              {"chapterTitle", "First Steps"},
                              {"score", 6},
                              {"totalScore", 6},
                              {"isReleased", false}}));

    Tap("closeResultButton");
    EXPECT_THAT(Unlocked("lessonCard"), ElementsAre(true, true));
    EXPECT_EQ(TextOf("topicProgress"), "Completed 35% ");
    // The result now exists, so a second start has to end at the notice and not at a question.
    StartTest("pretestCard");
    EXPECT_EQ(TextOf("notAvailableHead"), "Pretest Already Taken");
    EXPECT_FALSE(IsShown("questionTypespanel"));
}

TEST_F(Tests, EachKindIsScoredRecordedAndTracked) {
    OpenWithPretest({{"choice", choice},
                     {"keyless", MultipleChoice("No key?", Array{"x"}, {})},
                     {"pairs", pairs},
                     {"sentence", sentence}});
    StartTest("pretestCard");
    QStringList shownChoices;
    FinishTest([&] {
        const Question question = ShownQuestion();
        // Kept as they stand on the screen, because the record must list the choices in the order
        // in which she saw them.
        if (question.text == "Which prints?") shownChoices = TextsOf("option");
        // Only A is paired rightly by a, c, b. The record then counts 1 of 3 pairs, and the
        // question as a whole is not correct.
        Answer(question.kind == QuestionKind::Matching ? QStringList{"a", "c", "b"}
               : question.text == "No key?"            ? QStringList{"x"}
                                                       : RightAnswer());
    });

    EXPECT_EQ(OnlyResult()["score"], 3);
    EXPECT_EQ(OnlyResult()["totalScore"], 6);
    const QMap<QString, Fields> entries = EntriesById();
    EXPECT_EQ(entries["choice"], (Fields{{"questionId", "choice"},
                                         {"questionType", "multipleChoice"},
                                         {"question", "Which prints?"},
                                         {"choices", shownChoices},
                                         {"studentAnswer", "cout"},
                                         {"correctAnswer", "cout"},
                                         {"isCorrect", true}}));
    EXPECT_EQ(entries["keyless"]["correctAnswer"], "");
    EXPECT_EQ(entries["pairs"], (Fields{{"questionId", "pairs"},
                                        {"questionType", "matchingType"},
                                        {"questions", Array{"A", "B", "C"}},
                                        {"correctAnswers", Array{"a", "b", "c"}},
                                        {"studentAnswers", Array{"a", "c", "b"}},
                                        {"correctCount", 1},
                                        {"totalPairs", 3},
                                        {"isCorrect", false}}));
    // The answer is recorded as she placed it, ONE, and still counts as correct. The spare blank
    // adds nothing to either list of answers.
    EXPECT_EQ(entries["sentence"], (Fields{{"questionId", "sentence"},
                                           {"questionType", "debugging"},
                                           {"question", "@ x = @; @"},
                                           {"correctAnswers", Array{"int", "one"}},
                                           {"studentAnswers", Array{"int", "ONE"}},
                                           {"isCorrect", true}}));
    // Her id must be in exactly one of the two lists, and the other must be there as an empty
    // list.
    for (const auto& [id, entry] : entries.asKeyValueRange()) {
        const bool isCorrect = entry["isCorrect"].AsBool();
        const Fields question = Stored("questions/" + id);
        EXPECT_EQ(question[isCorrect ? "testCorrectList" : "testIncorrectList"], Value(QStringList{uid})) << id;
        EXPECT_EQ(question[isCorrect ? "testIncorrectList" : "testCorrectList"], Value(Array())) << id;
    }
}

TEST_F(Tests, ABlankAfterATabOrALineBreakStaysOnItsLine) {
    const QString code = "int one() {\n\t@ 1;\n}";
    // The answer is given here as a plain text and not as a list, and must be scored like a list
    // of one.
    OpenWithPretest({{"one", Debugging(code, Array{"return", "break"}, "return")}});
    StartTest("pretestCard");
    // The row on the screen has spaces around the tab, while the recorded question must equal the
    // code exactly, tab and line breaks included.
    EXPECT_THAT(SentenceRows(), ElementsAre("int one() {", " \t @ 1;", "}"));
    FinishTest();
    EXPECT_EQ(EntriesById()["one"]["question"], code);
    EXPECT_EQ(EntriesById()["one"]["isCorrect"], true);
}

// `DrawnLines` writes a run of right-to-left letters in its reading order, so a literal in its place reads as written.
TEST_F(Tests, ArabicLiteralsStayInTheirPlaceInEveryKindAndAreRecordedAsWritten) {
    const QStringList answers{"\"نعم\";", "\"خطأ\" + 1;"};
    OpenWithPretest({{"choice", MultipleChoice("ماذا يطبع؟\nstd::cout << 1;", Array{"1", "\"واحد\" + 1"}, "1")},
                     {"pairs", Matching(Array{"\"أ\" < \"ب\"", "\"ب\" < \"أ\""}, answers)},
                     {"sentence", Debugging("_____ << \"مرحبا\";", Array{"std::cout", "\"المجموع:\" 2"},
                                            Array{"\"المجموع:\" 2"})}});
    StartTest("pretestCard");

    FinishTest([&] {
        const QuestionKind kind = ShownQuestion().kind;
        if (kind == QuestionKind::MultipleChoice) {
            EXPECT_THAT(DrawnLines("multipleQuestionTxt"), ElementsAre("ماذا يطبع؟", "std::cout << 1;"));
            for (const Element& option : FindAll("option")) {
                EXPECT_THAT(DrawnLines(Label::FirstIn(option)), ElementsAre(TextOf(option)));
            }
            AnswerRightly();
            Review("test-arabic-question");
        } else if (kind == QuestionKind::Matching) {
            // Enter fills in the pairs without submitting them, which leaves room to look at the
            // open question. That is why this branch taps the button itself.
            Enter(answers);
            for (const Element& item : FindAll("matching-choices")) {
                EXPECT_THAT(DrawnLines(item), ElementsAre(TextOf(item)));
            }
            EXPECT_THAT(DrawnLines(Label::FirstIn(FindAll("matching-dropdown").at(1))), ElementsAre(answers[1]));
            // Choosing the other answer and then the right one again checks the drawn text after a
            // change too. The second choice also has to be there for the pairs to be recorded as
            // correct.
            Choose(FindAll("matching-dropdown").at(1), answers[0]);
            EXPECT_THAT(DrawnLines(Label::FirstIn(FindAll("matching-dropdown").at(1))), ElementsAre(answers[0]));
            Choose(FindAll("matching-dropdown").at(1), answers[1]);
            Review("test-arabic-pairs");
            Tap("submitButton");
        } else {
            // The record marks its blank with underscores, which count as a blank just as an @
            // does.
            EXPECT_THAT(DrawnSentenceRows(), ElementsAre("@ << \"مرحبا\";"));
            // The colon ends the Arabic word, so it stands at its left.
            QStringList chips;
            for (const Element& chip : FindAll("wordChip")) chips << DrawnLines(Label::FirstIn(chip));
            EXPECT_THAT(chips, ElementsAre("std::cout", "\":المجموع\" 2"));
            AnswerRightly();
            Review("test-arabic-sentence");
        }
    });

    const QMap<QString, Fields> entries = EntriesById();
    // Whatever is done to draw the mixed lines in order must not reach the record, so the stored
    // answers are compared with the plain texts.
    EXPECT_EQ(entries["pairs"]["studentAnswers"], Value(answers));
    EXPECT_EQ(entries["pairs"]["isCorrect"], true);
    EXPECT_EQ(entries["sentence"]["studentAnswers"], Value(QStringList{"\"المجموع:\" 2"}));
    EXPECT_EQ(entries["sentence"]["isCorrect"], true);
}

TEST_F(Tests, EveryPosttestAddsAResultAndIsShuffledAnew) {
    StoreResult("first-steps", "pretest");
    // Four wins in each of the two lessons add 40 to the 35 for the pre-test, so the post-test's
    // 25 brings the chapter to exactly 100.
    StoreWins("unit-1", "hello", 4);
    StoreWins("unit-1", "output", 4);
    OpenChapter("First Steps");
    TakeTest("posttestCard");
    EXPECT_EQ(TextOf("topicProgress"), "Completed 100% ");
    StartTest("posttestCard");
    FinishTest([&] { AnswerWrongly(); });
    EXPECT_EQ(TextOf("resultHead"), "Congratulations! You have completed the post-test.");

    QStringList scores;
    QSet<QString> orders;
    for (const Fields& result : History()) {
        // The history also holds the pre-test result stored at the start, which has no part in the
        // comparison.
        if (result["testType"] != "posttest") continue;
        scores << Format("{0}/{1}", result["score"], result["totalScore"]);
        QString order;
        // The ids joined in the order asked stand for one shuffle, so two different texts in the
        // set mean two different orders.
        for (const Value& entry : result["questions"].AsArray()) order += entry.AsMap()["questionId"].AsText();
        orders << order;
    }
    EXPECT_THAT(scores, ElementsAre("7/7", "0/7"));
    EXPECT_EQ(orders.size(), 2);
}

TEST_F(Tests, QuestionsThatCannotBePlayedAreSkippedAndWorthNothing) {
    OpenWithPretest({{"choice", choice},
                     {"essay", {{"questionType", "essay"}}},
                     {"malformed", MultipleChoice("?", "a, b", "a")},
                     {"noAnswers", Matching(Array{"A"}, Array())},
                     {"noBlank", Debugging("x = 1;", Array{"x"}, "x")}},
                    {"gone", "bad/id"});
    TakeTest("pretestCard");
    // One warning for each question left out: the unknown type, the choices that are a text and
    // not a list, the pairs without answers, the code without a blank, the id without a record and
    // the id with a slash. Only the first question remains, which makes the total 1.
    EXPECT_EQ(log.Lines(Log::Level::Warning).filter("Skipping question").size(), 6);
    EXPECT_EQ(OnlyResult()["score"], 1);
    EXPECT_EQ(OnlyResult()["totalScore"], 1);
}

TEST_F(Tests, TheAttemptIsNotUsedUpWhenNothingCanBePlayedOrAQuestionCannotBeRead) {
    OpenWithPretest({}, {"gone"});
    StartTest("pretestCard");
    ExpectEndedUnsaved();

    // The same pre-test gets its question now and must start, which shows that the failed attempt
    // was not counted.
    server.Set("questions/gone", choice);
    server.Set(coursePath + "/unit-2/preTest/test-1", {{"items", Array{"hello-1", "hello-2"}}});
    TakeTest("pretestCard");
    EXPECT_EQ(OnlyResult()["score"], 1);
    // ExpectEndedUnsaved wants an empty history, so the result just made has to go before the
    // second half.
    server.Delete(StudentPath("testHistory"));

    OpenChapter(Stored("chapters/variables")["chapterTitle"].AsText());
    StartTest("pretestCard");
    AnswerRightly();
    // The first of two questions is answered and the second is not read yet, so the next tap has
    // to fetch it without a line.
    GoOffline();
    Tap("submitButton");
    ExpectEndedUnsaved();
}

TEST_F(Tests, ATestThatWasLeftSavesNothingAndStartsAfresh) {
    OpenWithPretest({{"one", choice}, {"two", choice}});
    Tap("pretestCard");
    sounds.clear();
    // Does not wait, so that the second press lands while the first start is still under way.
    TapWithoutWaiting("startTestButton");
    Tap("startTestButton");
    EXPECT_EQ(sounds.count("level-music"), 1) << "two presses start one test";
    AnswerRightly();
    Tap("leaveTestButton");
    EXPECT_THAT(History(), IsEmpty());
    Review("test-left");

    Tap("startTestButton");
    // The answer given before leaving must be gone. The count begins at 1 again, and two wrong
    // answers give 0 with two entries, where a leftover right one would show as a point or a third
    // entry.
    EXPECT_EQ(TextOf("currentItem"), "1/2");
    FinishTest([&] { AnswerWrongly(); });
    EXPECT_EQ(OnlyResult()["score"], 0);
    EXPECT_EQ(OnlyResult()["questions"].AsArray().size(), 2);
    Tap("closeResultButton");
    EXPECT_EQ(sounds.filter("music").last(), QString("menu-music")) << "the second start kept the music to go back to";
}

TEST_F(Tests, LeavingWhileAQuestionLoadsDoesNotBringItUp) {
    OpenWithPretest({{"one", choice}, {"two", choice}});
    StartTest("pretestCard");
    AnswerRightly();
    // From here the next question stays on its way. The fixture must not wait for answers
    // meanwhile, or the taps below would wait for replies that are being held.
    proxy.HoldReplies();
    awaitsAnswers = false;
    Tap("submitButton");
    EXPECT_EQ(TextOf("submitButton"), "Loading...");
    EXPECT_FALSE(IsEnabled("submitButton"));
    Tap("leaveTestButton");
    // Lets the held question arrive after she has left. It must not open the panel again.
    proxy.Restore();
    awaitsAnswers = true;
    Settle();
    EXPECT_FALSE(IsShown("questionTypespanel"));
}

TEST_F(Tests, LeavingTheScreenRightAfterFinishLosesNothing) {
    OpenWithPretest({{"pairs", pairs}});
    StartTest("pretestCard");
    AnswerRightly();
    proxy.HoldReplies();
    awaitsAnswers = false;
    // Returns at once, so the scene below is replaced while the save still waits for its replies.
    // The result and the progress must then get through without the screen that started them.
    TapWithoutWaiting("submitButton");
    OpenQml("");
    proxy.Restore();
    awaitsAnswers = true;
    Settle();
    EXPECT_EQ(OnlyResult()["score"], 3);
    EXPECT_EQ(Stored(StudentPath("chapterProgress/unit-1"))["progress"].AsDouble(), 35);
}

TEST_F(Tests, ASignOutAtAnyStepOfTheSaveOnASlowLineLosesNothingAndWritesNothingAsAnother) {
    const QString bob = AddStudent("Bob Babbage", "bob@example.org", "2026999999");
    QStringList outcomes;
    // Each round lets one more reply through before the sign-out and takes a new student, so that
    // every round has a result of its own. The loop ends with the first save that was complete
    // before the sign-out.
    for (int replies = 0;; ++replies) {
        SignInAnother(Format("Ada {0}", replies));
        OpenWithPretest({{"pairs", pairs}});
        StartTest("pretestCard");
        AnswerRightly();

        const bool wasSaved = SignOutDuringASave(
            replies, [&] { TapWithoutWaiting("submitButton"); }, [&] { return GetServices().background.IsIdle(); },
            "bob@example.org");

        outcomes << Format("{0} {1}%", OnlyResult()["score"],
                           Stored(StudentPath("chapterProgress/unit-1"))["progress"]);
        if (GetServices().auth.CurrentUser()) SignOut();
        if (wasSaved) break;
    }
    // Without several rounds the sign-out would not have fallen between the steps of a save, and
    // the comparison below would prove little.
    ASSERT_GT(outcomes.size(), 3) << "the save took one step";
    // The last outcome is that of the undisturbed save, so every interrupted one must have the
    // same score and progress.
    EXPECT_THAT(outcomes, Each(outcomes.last()));
    EXPECT_THAT(server.List(classPath + "/students/" + bob + "/testHistory"), IsEmpty());
    // The tracking is a transaction, which fails without its account's sign-in, as it does offline.
    for (const Value& entry : Stored("questions/pairs")["testCorrectList"].AsArray()) {
        EXPECT_NE(entry.AsText(), bob);
    }
    EXPECT_THAT(log.Lines(Log::Level::Error).filter("refused"), IsEmpty());
}

TEST_F(Tests, AResultFromWithoutTheServerArrivesWhenItIsBack) {
    OpenWithPretest({{"choice", choice}});
    StartTest("pretestCard");
    GoOffline();
    FinishTest();
    Tap("closeResultButton");
    EXPECT_THAT(Unlocked("lessonCard"), ElementsAre(true, true));
    GoOnline();
    // The result is not on the server when the line comes back. It is sent from what the device
    // kept, so the test has to wait for it.
    WaitUntil([&] { return !History().isEmpty(); });
    EXPECT_EQ(OnlyResult()["score"], 1);
}

TEST_F(Tests, APretestFinishedOfflineStoresTheProgressThatItWouldOnline) {
    OpenWithPretest({{"choice", choice}});
    StartTest("pretestCard");
    GoOffline();
    FinishTest();
    Tap("closeResultButton");
    // This device has never read the lesson records, which hold no completed level yet.
    EXPECT_EQ(TextOf("topicProgress"), "Completed 35% ");
    GoOnline();
    WaitUntil([&] { return server.Get(StudentPath("chapterProgress/unit-1")).has_value(); });
    EXPECT_EQ(Stored(StudentPath("chapterProgress/unit-1"))["progress"].AsDouble(), 35);
    EXPECT_FALSE(log.Contains("Error computing lesson progress"));
}

TEST_F(Tests, APretestFinishedOnASilentLineIsCalledDoneOnlyOnceItsResultIsSafe) {
    // A line that has gone silent is given up after three heartbeats, and what waited for it is kept on the disk.
    options.store.heartbeatInterval = std::chrono::milliseconds(300);
    Launch();
    SignIn();
    OpenWithPretest({{"choice", choice}});
    StartTest("pretestCard");
    AnswerRightly();
    proxy.BlackHole();
    awaitsAnswers = false;
    Tap("submitButton");
    // As long as the result is neither answered by the server nor kept on the disk, the screen
    // must not call the test done or let her close it.
    EXPECT_EQ(TextOf("resultHead"), "Saving your result…");
    EXPECT_FALSE(IsEnabled("closeResultButton"));
    Review("test-result-saving");

    WaitUntil([&] { return IsEnabled("closeResultButton"); }, "the result to be safe");
    EXPECT_EQ(TextOf("resultHead"), " Congratulations! You have completed the pre-test.");
    // A kill now loses nothing, and the test is not offered again.
    Launch();
    awaitsAnswers = true;
    proxy.Restore();
    GoOnline();
    // The result alone is not enough to wait for, because her tracking on the question is queued
    // too and is checked below.
    WaitUntil([&] { return IsAllDelivered() && History().size() == 1; }, "her queued result");
    OpenChapter("First Steps");
    EXPECT_THAT(Unlocked("lessonCard"), ElementsAre(true, true));
    EXPECT_EQ(OnlyResult()["score"], 1);
    EXPECT_EQ(Stored("questions/choice")["testCorrectList"], Value(QStringList{uid}));
}

TEST_F(Tests, AnAnswerWhoseLineDropsIsTrackedOnceWhenTheServerIsBack) {
    OpenWithPretest({{"choice", choice}});
    StartTest("pretestCard");
    Enter(RightAnswer());
    // The replies are dropped after the answer is entered and before it is submitted, so it is the
    // tracking that loses its line. A list with her id exactly once shows that trying again
    // neither lost nor doubled it.
    proxy.DropReplies();
    Tap("submitButton");
    WaitUntil([&] { return log.Contains("Lost the connection"); });
    proxy.Restore();
    WaitUntil([&] { return Stored("questions/choice").contains("testCorrectList"); });
    EXPECT_EQ(Stored("questions/choice")["testCorrectList"], Value(QStringList{uid}));
    EXPECT_FALSE(log.Contains("Error tracking answer result"));
}

TEST_F(Tests, AnAnswerGivenWhileTheAppReconnectsIsTrackedOnceTheServerIsBack) {
    OpenWithPretest({{"choice", choice}});
    StartTest("pretestCard");
    Enter(RightAnswer());
    // The network is there, but the line to the server is down, as after a blip.
    proxy.Cut();
    // Waits until the app has noticed the loss, so the answer is submitted during the reconnection
    // and not on a line that still looks open.
    WaitUntil([&] { return log.Contains("Lost the connection"); });
    Tap("submitButton");
    proxy.Restore();
    WaitUntil([&] { return Stored("questions/choice").contains("testCorrectList"); });
    EXPECT_EQ(Stored("questions/choice")["testCorrectList"], Value(QStringList{uid}));
    EXPECT_FALSE(log.Contains("Error tracking answer result"));
}

TEST_F(Tests, AnOfflineRetakeEndsWithTheProgressThatItWouldStoreOnlineOnceItsSaveReachesTheServer) {
    RetakeThePretestOffline();
    Tap("closeResultButton");
    // Worked out from what this device knows, 35, but never below what the server held when it last looked.
    EXPECT_EQ(TextOf("topicProgress"), "Completed 45% ");

    GoOnline();
    WaitUntil([&] { return StoredProgress() == 45; });
    OpenChapter("First Steps");
    EXPECT_EQ(TextOf("topicProgress"), "Completed 45% ");
}

TEST_F(Tests, AnOfflineRetakeNeverLowersTheStoredProgressAlsoAfterARestartOrOnHerOtherDevice) {
    for (const char* after : {"a restart, on the hub", "a sign-out on the tablet, on her phone"}) {
        SCOPED_TRACE(after);
        // The comparison with a string view is one of contents. Two plain character pointers would
        // be compared by address.
        const bool onTablet = after == std::string_view("a sign-out on the tablet, on her phone");
        // The pre-test can be taken only once, so the second round needs the first one's result
        // removed.
        ForgetHerResults();
        if (onTablet) UseDevice("tablet");
        RetakeThePretestOffline();
        // Her save has to be queued before the app is killed or she signs out, or there would be
        // nothing to deliver later.
        WaitUntil([&] { return GetServices().background.IsIdle(); });
        if (onTablet) {
            SignOut();
        } else {
            Launch();
        }
        GoOnline();
        WaitUntil([&] { return IsAllDelivered() && History().size() == 1; }, "her queued save");
        if (onTablet) UseDevice("phone");
        EXPECT_EQ(StoredProgress(), 45);

        Open(SceneName::game);
        TapText("First Steps");
        EXPECT_EQ(TextOf("topicProgress"), "Completed 45% ");
        // Read again after the chapter was opened, because opening it must not store a lower value
        // either.
        EXPECT_EQ(StoredProgress(), 45);
    }
}

// Her queued post-test goes out under her own sign-in after she has left the tablet, and its progress is worked out
// again as her account there, whoever has signed in by then, also in a later run.
TEST_F(Tests, APosttestSavedOfflineOnTheTabletIsWorkedOutAsHerAfterHerSignOutWhoeverSignsInNext) {
    struct Case {
        const char* next;
        /// A tablet of its own for each, which has never read her post-test results.
        QString tablet;
        bool isAnother;
        bool isKilled;
    };
    const QString ada = uid;
    for (const auto& [next, tablet, isAnother, isKilled] :
         {Case{"another student", "tablet", true, false}, Case{"nobody", "tablet-2", false, false},
          Case{"nobody, after a kill before the line was back", "tablet-3", false, true}}) {
        SCOPED_TRACE(next);
        ForgetHerResults();
        // Back to 0, or the 75 stored by the round before would satisfy the check without any work
        // in this one.
        server.Merge(StudentPath("chapterProgress/unit-1"), {{"progress", 0}});
        UseDevice(tablet);
        TakeThePosttestOffline();
        // Makes sure that nothing has reached the server yet, so the 75 further down can only come
        // from after the sign-out.
        ASSERT_EQ(StoredProgress(), 0);
        SignOut();
        // Killed while still offline, so the queued result and the note about the chapter have to
        // be found again on the disk.
        if (isKilled) Launch();
        GoOnline();
        if (isAnother) SignInAnother(Format("Bob {0}", History().size()));
        // Signing in another student changes the current id. Hers is put back so that the history
        // and progress below are read from her records, and the other student's id is kept for the
        // checks at the end. When nobody else signed in, both ids are hers.
        const QString other = std::exchange(uid, ada);
        WaitUntil([&] { return IsAllDelivered(); }, "her queued result, and the progress worked out again");
        // Her stored pre-test and the post-test that was queued.
        EXPECT_EQ(History().size(), 2);
        EXPECT_EQ(StoredProgress(), 75);
        // A file that is not there counts as empty, so the check holds whether the note was
        // rewritten or removed.
        EXPECT_FALSE(GetServices().folder.Notes().Read("progress-rechecks.json").value_or("").contains(ada.toUtf8()))
            << "the note is forgotten once the progress is stored";
        EXPECT_EQ(GetServices().auth.CurrentUid(), isAnother ? other : QString());
        // Neither the progress nor the result may be written under whoever is signed in when the
        // queue goes out.
        if (isAnother) {
            EXPECT_FALSE(server.Get(classPath + "/students/" + other + "/chapterProgress/unit-1"));
            EXPECT_THAT(server.List(classPath + "/students/" + other + "/testHistory"), IsEmpty());
        }

        UseDevice("phone");
        OpenChapter("First Steps");
        EXPECT_EQ(TextOf("topicProgress"), "Completed 75% ");
    }
}

// After a kill the progress is worked out again as soon as she is signed in at the next start, not once she opens a
// screen of the course.
TEST_F(Tests, APosttestSavedOfflineIsWorkedOutAfterAKillWhileSheStaysOnTheMenu) {
    for (const char* restart : {"online", "offline, and the line is back later"}) {
        SCOPED_TRACE(restart);
        const bool isOnline = restart == std::string_view("online");
        ForgetHerResults();
        server.Merge(StudentPath("chapterProgress/unit-1"), {{"progress", 0}});
        // A phone of its own each time, which has never read her post-test results.
        UseDevice(isOnline ? "phone-2" : "phone-3");
        TakeThePosttestOffline();
        ASSERT_EQ(StoredProgress(), 0);
        if (isOnline) {
            // Killed before it has handled the news.
            device.network.SetReachable(true);
            proxy.Restore();
        }
        Launch();
        Open(SceneName::menu);
        GoOnline();
        // All three are needed: an empty queue, both results, and 35 + 15 + 25 = 75 as the
        // progress. The stored 50 of an offline save would not do.
        WaitUntil([&] { return IsAllDelivered() && History().size() == 2 && StoredProgress() == 75; },
                  "the progress that an online save stores");
        // She must not have been taken to a screen of the course, since the point is that the menu
        // is enough.
        EXPECT_EQ(CurrentScene(), SceneName::menu);
    }
}

TEST_F(Tests, AnOfflineResultNotedByAnOlderVersionIsWorkedOutAgainAfterTheUpdate) {
    TakeThePosttestOffline();
    // An older version kept the chapters to work out again as a list in the stored settings.
    NoteFolder& notes = GetServices().folder.Notes();
    const QByteArray note = notes.Read("progress-rechecks.json").value();
    // Turns the note just written into the older form, its list of chapters alone as JSON text
    // under a settings key.
    GetServices().settings.SetString("progressRechecks",
                                     QJsonDocument(QJsonDocument::fromJson(note)["chapters"].toArray()).toJson());
    // Written out before the launch, because the next run reads the settings from the disk. The
    // newer note is erased as well, so that only the old entry can lead to the recalculation.
    GetServices().settings.Save();
    notes.Erase("progress-rechecks.json");

    Launch();
    GoOnline();
    WaitUntil([&] { return IsAllDelivered() && History().size() == 2 && StoredProgress() == 75; },
              "her queued result, and the progress worked out again");
    OpenChapter("First Steps");
    EXPECT_EQ(TextOf("topicProgress"), "Completed 75% ");
    // The old entry has to be gone after the update, or the chapter would be worked out again at
    // later starts.
    EXPECT_FALSE(GetServices().settings.HasKey("progressRechecks"));
}

TEST_F(Tests, APosttestTakenOfflineCountsOnceItsSaveReachesTheServer) {
    TakeThePosttestOffline();
    Tap("closeResultButton");
    // 35 for the pre-test and 15 for three wins. The post-test's 25 is not counted until its
    // result has reached the server.
    EXPECT_EQ(TextOf("topicProgress"), "Completed 50% ");

    GoOnline();
    WaitUntil([&] { return StoredProgress() == 75; });
}

TEST_F(Tests, WithoutASubmitTemplateTheScreensOwnButtonServesTheOptions) {
    OpenWithPretest({{"one", choice}, {"two", choice}, {"pairs", pairs}});
    // Without the template the board falls back to the screen's own button, which then submits and
    // moves on by turns. That button serves only options, so the pairs are passed over although
    // they count in the 3 of the counter.
    BehaviourOf<QuestionBoard>().submitButtonTemplate = {};
    StartTest("pretestCard");
    Array shown;
    for (const char* option : {"cout", "cin"}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(TextOf("nextButton"), "Submit");
        // Pressed with nothing chosen, which must only log the warning. It happens once for each
        // of the two questions played, hence the count of 2 below.
        Tap("nextButton");
        shown.clear();
        // Here the choices are recorded with their own types, so the text 7 on the screen is
        // turned back into the number. Clearing the list first leaves the choices of the last
        // question for the comparison at the end.
        for (const QString& text : TextsOf("option")) shown << (text == "7" ? Value(7) : Value(text));
        TapText(option);
        Tap("nextButton");
        // After the submission no option may be tapped any more, or the answer could change once
        // it has been judged.
        EXPECT_THAT(Unlocked("option"), Each(false));
        EXPECT_EQ(TextOf("nextButton"), TextOf("currentItem") == "3/3" ? "Proceed" : "Next");
        Tap("nextButton");
    }

    EXPECT_EQ(log.Count("⚠ Please select an option first!"), 2);
    // One right and one wrong answer give 1 of 2, and the pairs add nothing to the total.
    EXPECT_EQ(OnlyResult()["score"], 1);
    EXPECT_EQ(OnlyResult()["totalScore"], 2);
    EXPECT_THAT(EntriesById().keys(), UnorderedElementsAre("one", "two"));
    const Fields last = OnlyResult()["questions"].AsArray().last().AsMap();
    EXPECT_EQ(last["questionText"], "Which prints?");
    EXPECT_EQ(last["choices"], Value(shown));
    // On this way through the board, answers are scored and recorded in the result but not tracked
    // on the question itself.
    EXPECT_FALSE(Stored("questions/one").contains("testCorrectList"));
}

}  // namespace
