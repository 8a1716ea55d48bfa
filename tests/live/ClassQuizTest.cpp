// A whole quiz with several real apps. A process holds one app, so each classmate is this program run once more.

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <iostream>

#include "live/LiveTest.h"

namespace {

// Both sides use this mark, because a classmate's output also carries the lines of the test runner
// and the log.
constexpr auto replyMark = "reply: ";

/// The classmate's side: takes orders from standard input, one a line, and quits the app when there are no more.
class LiveClassmate : public LiveSteps<AppTest> {
protected:
    // The first word of the order picks the action. A step returns when its wait is over, so that
    // the reply, even an empty one, tells the test that it can go on.
    QString Obey(const QStringList& order) {
        if (order[0] == "join") {
            options.server = order[1];
            Launch();
            Await(GetServices().auth.SignIn(order[2], order[3]));
            Open(SceneName::realtimeScan);
            JoinQuiz("QUIZ42");
        } else if (order[0] == "see") {
            WaitForQuestion(order[1]);
            return ShownChoices().join(u',');
        } else if (order[0] == "answer") {
            Wait(order[1].toDouble());
            AnswerLive(order[2]);
        } else if (order[0] == "finish") {
            // Waits for the whole expected ranking, since the scores of the others reach this app
            // through the server and may come after the panel.
            WaitForHost([&] { return IsShown("finalResultsPanel") && ShownRanking() == order.mid(1); }, "the ranking");
            return TextOf("scoreText");
        }
        return {};
    }

    /// The app runs on while it waits. Empty at the end of the input.
    static QString NextOrder() {
        bool hasCome = false;
        const QSocketNotifier input(0, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] { hasCome = true; });
        std::string line;
        // std::getline would block the app, so it is called only when input has come. After five
        // minutes without any, the line stays empty and counts as the end. Send the next order
        // only after the reply to the last: std::cin can take in several lines at once, and the
        // notifier doesn't fire for those already buffered.
        if (ProcessEventsUntil([&] { return hasCome; }, std::chrono::minutes(5))) std::getline(std::cin, line);
        return QString::fromStdString(line);
    }
};

// The DISABLED_ prefix keeps this out of ordinary runs; the processes started by Classmate ask for
// it with a flag.
TEST_F(LiveClassmate, DISABLED_FollowsOrders) {
    for (QString order = NextOrder(); !order.isEmpty(); order = NextOrder()) {
        const std::string reply = Obey(order.split(u'|')).toStdString();
        // Without the flush the reply could stay in the buffer while the test waits for it without
        // a time limit.
        std::cout << replyMark << reply << '\n' << std::flush;
    }
    const Future<> quit = app->Quit();
    WaitUntil([&] { return quit.IsDone(); });
}

/// The test's side of a classmate.
class Classmate {
public:
    Classmate() {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_also_run_disabled_tests", "--gtest_filter=LiveClassmate.*"});
    }

    // An order is one line with its parts joined by '|', so no part may contain that character or
    // a line break.
    void Tell(const QStringList& order) {
        process.write(order.join(u'|').toUtf8() + '\n');
        process.waitForBytesWritten();
    }

    QString Reply() {
        // Looks for a buffered line first, because one read can bring several. The wait has no
        // limit of its own and ends when the process does; then everything the classmate wrote
        // goes into the exception.
        while (process.canReadLine() || process.waitForReadyRead(-1)) {
            if (!process.canReadLine()) continue;
            const QString line = process.readLine();
            if (line.startsWith(replyMark)) return line.sliced(std::strlen(replyMark)).trimmed();
            output += line;
        }
        throw std::logic_error("A classmate gave up:\n" + output.toStdString());
    }

    // The closed channel gives the classmate an empty order, which ends its loop and lets its app
    // quit.
    void Quit() {
        process.closeWriteChannel();
        process.waitForFinished(-1);
        EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            << output << process.readAll().toStdString();
    }

    QString uid;

private:
    QProcess process;
    QString output;
};

}  // namespace

using LiveClass = LiveTest;

TEST_F(LiveClass, ThreeAppsPlayAWholeQuizThroughARestartOfTheServer) {
    const QStringList names{"Grace", "Alan", "Edsger"};
    const QStringList right{"<iostream>", "True", "1", "False", "3"};
    // Each thinks for the same time throughout, and so earns the same for every right answer.
    const int thinkingSeconds[] = {0, 1, 2};
    // Each second of thinking costs 5 of the 100 points.
    const int points[] = {100, 95, 90};
    const QStringList picks[] = {
        {"<iostream>", "False", "0", "False", "3"}, right, {"<string>", "True", "1", "False", "3"}};
    constexpr int duringRestart = 2;

    std::array<Classmate, 3> mates;
    for (int mate = 0; mate < 3; ++mate) {
        const QString email = names[mate].toLower() + "@example.org";
        mates[mate].uid = AddStudent(names[mate], email, ToText(mate));
        mates[mate].Tell({"join", server.Url().toString(), email, studentPassword});
    }
    // All three have their order before the first reply is awaited, so the apps start side by
    // side.
    for (Classmate& mate : mates) mate.Reply();

    // Gathered over all questions, because three apps may well show the choices of a single
    // question in the same order.
    bool ordersDiffered = false;
    for (int index = 0; index < right.size(); ++index) {
        SCOPED_TRACE(Format("question {0}", index));
        // Ahead of every classmate's clock, so that each has the whole time.
        HostOpens(index, QDateTime::currentDateTimeUtc().addDays(1));
        QSet<QString> orders;
        for (Classmate& mate : mates) {
            mate.Tell({"see", Format("{0}/5", index + 1)});
            orders << mate.Reply();
        }
        ordersDiffered |= orders.size() > 1;

        // The server goes once every classmate sees the question and returns only after all have
        // answered, so these three answers are given without it and have to be delivered later.
        if (index == duringRestart) server.Kill();
        for (int mate = 0; mate < 3; ++mate) {
            mates[mate].Tell({"answer", ToText(thinkingSeconds[mate]), picks[mate][index]});
        }
        for (Classmate& mate : mates) mate.Reply();
        if (index == duringRestart) server.Restart();
        server.Merge(quiz, {{"isQuestionActive", false}});
    }
    EXPECT_TRUE(ordersDiffered);

    server.Merge(quiz, {{"status", "completed"}});
    // Grace has three right answers at 100, Alan five at 95 and Edsger four at 90.
    const QStringList totals{"300", "475", "360"};
    for (int mate = 0; mate < 3; ++mate) {
        mates[mate].Tell({"finish", "#1 Alan 475", "#2 Edsger 360", "#3 Grace 300"});
        EXPECT_EQ(mates[mate].Reply(), totals[mate]) << "classmate " << mate;
    }

    const QMap<QString, Fields> answers = server.List(quiz + "/answers");
    // Three classmates with five answers each: those given during the outage must arrive too.
    EXPECT_EQ(answers.size(), 15);
    const Array questions = Stored(quiz)["questions"].AsArray();
    for (int index = 0; index < right.size(); ++index) {
        SCOPED_TRACE(Format("question {0}", index));
        const Live::Question question = Live::Question::FromFields(questions[index].AsMap());
        QMap<QString, Array> lists;
        for (int mate = 0; mate < 3; ++mate) {
            const bool isCorrect = picks[mate][index] == right[index];
            const Answer answer = Answer::FromFields(answers[Format("{0}_{1}", index, mates[mate].uid)]);
            EXPECT_EQ(answer.choiceText, picks[mate][index]);
            // The stored index refers to the order in the question's record, not to the order in
            // which that classmate saw the choices.
            EXPECT_EQ(answer.selectedChoice, question.choices->indexOf(picks[mate][index]));
            EXPECT_EQ(answer.pointsEarned, isCorrect ? points[mate] : 0);
            lists[isCorrect ? "realtimeCorrectList" : "realtimeIncorrectList"] << answer.uid;
        }
        // The tracking of an answer given while the server was away waits for it to come back.
        const auto storedList = [&](const char* list) {
            return Stored("questions/" + question.id).value(list, Array()).AsArray();
        };
        // Counts both lists together, as each classmate lands in one of them. A surplus entry ends
        // the wait as well and then fails the exact comparison.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return storedList("realtimeCorrectList").size() + storedList("realtimeIncorrectList").size() >= 3;
        })) << question.id;
        for (const char* list : {"realtimeCorrectList", "realtimeIncorrectList"}) {
            EXPECT_THAT(storedList(list), testing::UnorderedElementsAreArray(lists[list])) << question.id;
        }
    }

    for (Classmate& mate : mates) mate.Quit();
    EXPECT_TRUE(server.List(quiz + "/participants").isEmpty());
}

TEST_F(LiveClass, TheHostScriptLeadsTheAppThroughTheSampleQuiz) {
    server.Merge(quiz, {{"status", "completed"}});
    QFile::link(server.DataFolder(), folder.filePath("host-sample"));
    qputenv("TAVIMO_SERVER_PROGRAM", TAVIMO_BUILD_DIR "/bin/tavimo-server");
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(TAVIMO_SOURCE_DIR "/tools/host-quiz", {"--data", folder.filePath("host")});
    ASSERT_TRUE(ProcessEventsUntil([&] { return host.peek(1000).contains("Join code: QUIZ42"); }));
    EnterLobby();

    // Behind the server's, however slowly this runs, so that every question has its whole time.
    device.clock.SetNow(QDateTime::currentDateTimeUtc().addDays(-1));
    // Each line sent to the script takes it one step on: the first opens the question, the second
    // closes it, and the app then shows the right choice in green.
    for (int number = 1; const char* right : {"<iostream>", "True", "1", "False", "3"}) {
        host.write("\n");
        WaitForQuestion(Format("{0}/5", number++));
        AnswerLive(right);
        host.write("\n");
        WaitForHost([&] { return ChoicesIn(green) == QStringList{right}; });
    }
    host.write("\n");
    // Five right answers with no time lost make 500.
    WaitForHost([&] { return IsShown("finalResultsPanel") && TextOf("scoreText") == "500"; });
    host.waitForFinished();
    EXPECT_EQ(host.exitCode(), 0);
}
