/*
 * Plays a live quiz with a crowd of students against one server, or two that share a database, and
 * measures how fast a question reaches them, how long their answers take to settle and how many
 * are lost. The students live in child processes, which take orders as lines of JSON on standard
 * input and answer each with one line on standard output. An order to all groups must therefore be
 * followed by one collection of replies before the next order. At the end the answers that the
 * groups say they sent are compared with the server's records.
 */
#include "QuizRun.h"

#include <sys/prctl.h>

#include <QCoreApplication>
#include <QThread>
#include <csignal>
#include <deque>

#include "Figures.h"
#include "StudentGroup.h"
#include "live/quiz/LiveRecords.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "protocol/Json.h"
#include "server/DataFolder.h"
#include "server/auth/Secrets.h"
#include "server/storage/AccountTable.h"
#include "server_support/TestServer.h"
#include "store/RememberedSignIn.h"
#include "support/Await.h"

namespace {

const QString quiz = "gameSessions/crowd";
const QString joinCode = "CROWD1";
const QString questionId = "crowd-1";

/// Straight into the database, since hashing thousands of passwords would take longer than all that is measured.
void SignStudentsIn(int students, const QString& databaseLocation, const QString& folder) {
    Server::Database database(databaseLocation);
    Server::AccountTable accounts(database);
    // One transaction for all students, so that thousands of rows do not each cost a commit.
    database.Transact([&] {
        for (int number = 0; number < students; ++number) {
            const Server::AccountRow account{RandomId(), Format("student{0}@example.org", number), "no password"};
            const QString token = Server::Secrets::NewToken();
            accounts.Put(account);
            // The server keeps only the token's hash, while the token itself goes into the note in
            // the student's folder. The two must come from the same token, or the device would not
            // count as signed in.
            accounts.PutSignIn({Server::Secrets::HashToken(token), account});

            const QString storeFolder = Format("{0}/{1}/store", folder, number);
            QDir().mkpath(storeFolder);
            NoteFolder notes(storeFolder);
            RememberedSignIn{{account.uid, account.email}, token}.Keep(notes, RememberedSignIn::currentNote);
        }
    });
}

/// The processes that play the students; see StudentGroup.h.
class Crowd {
public:
    /// Returns once all have joined.
    Crowd(int students, const QList<QUrl>& servers, const QString& folder) {
        // An even number, so that two servers get equal shares, which leaves cores for them.
        const int groupCount = std::clamp((QThread::idealThreadCount() - 2) / 2 * 2, 2, 8);
        // Two cores are left over and the rest is rounded down to an even number between 2 and 8:
        // 9 cores give 6 groups, 16 give 8.
        for (int index = 0; index < groupCount; ++index) {
            QProcess& group = groups.emplace_back();
            group.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Runs in the child before the program starts: the kernel then kills the group if this
            // process dies, even when the destructor never runs.
            group.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
            // The same program again, with the option that makes it play students.
            group.start(QCoreApplication::applicationFilePath(), {studentGroupOption});
            // Both ends of a share are rounded in the same way, so the shares join without gaps.
            // 1000 students in 6 groups start at 0, 166, 333, 500, 666 and 833, with 166 or 167 in
            // each.
            const int first = students * index / groupCount;
            Tell(group, {{"server", servers[index % servers.size()].toString()},
                         {"folder", folder},
                         {"joinCode", joinCode},
                         {"first", first},
                         {"count", students * (index + 1) / groupCount - first}});
        }
        Replies();
    }

    ~Crowd() {
        // All are killed before the first wait, so that they end side by side.
        for (QProcess& group : groups) group.kill();
        for (QProcess& group : groups) group.waitForFinished();
    }

    // Gives every group the same order; an empty one just tells them to go on.
    void Tell(const QJsonObject& order = {}) {
        for (QProcess& group : groups) Tell(group, order);
    }

    // One line from each group, in the order of the groups. A group that has ended stops the wait
    // early, but a whole line that it left behind still counts.
    QList<QJsonObject> Replies() {
        QList<QJsonObject> replies;
        for (QProcess& group : groups) {
            const auto hasSpoken = [&] { return group.canReadLine() || group.state() == QProcess::NotRunning; };
            if (!ProcessEventsUntil(hasSpoken, 2 * stepPatience) || !group.canReadLine()) {
                throw std::runtime_error("a group of students gave up");
            }
            replies << Json::ParseObject(group.readLine());
        }
        return replies;
    }

private:
    static void Tell(QProcess& group, const QJsonObject& order) {
        // The newline ends the order, as compact JSON has none of its own.
        group.write(Json::Serialize(order) + '\n');
        group.waitForBytesWritten();
    }

    // A QProcess can be neither copied nor moved, and a deque adds elements without moving those
    // it has.
    std::deque<QProcess> groups;
};

// The quiz asks the same question ten times, with "<iostream>" at index 1 as the right choice.
void OpenLobby(TestServer& server, int students) {
    const Live::Question question{.id = questionId,
                                  .text = "Which header do you include to use std::cout?",
                                  .choices = QStringList{"<cout>", "<iostream>", "<screen>", "<string>"},
                                  .correctAnswer = 1,
                                  .explanation = "<iostream> is the library for input and output."};
    const GameSession session{.title = "A crowd",
                              .joinCode = joinCode,
                              .timeLimit = 20,
                              .maxParticipants = students,
                              .questions = QList<Live::Question>(10, question),
                              .status = SessionStatus::lobby};
    server.Import({{quiz, session.ToFields()}, {"questions/" + questionId, {{"question", question.text}}}});
}

double OpenQuestion(TestServer& server, Crowd& crowd) {
    crowd.Tell();
    // Taken before the merge, so that a delay includes the server's own write. The arrivals come
    // from other processes, so both sides must read a clock that they share.
    const double opened = Clock().Elapsed();
    server.Merge(quiz, {{"status", QString(SessionStatus::inProgress)},
                        {"isQuestionActive", true},
                        {"currentQuestionStartedAt", Value::ServerTimestamp()}});
    std::vector<double> delays;
    for (const QJsonObject& reply : crowd.Replies()) {
        for (const QJsonValue arrival : reply["arrivals"].toArray()) delays.push_back(arrival.toDouble() - opened);
    }
    return 1000 * Percentile(delays, 0.99);
}

int CountLost(TestServer& server, const QList<Answer>& sent) {
    QMap<QString, Fields> answers = server.List(quiz + "/answers");
    const QMap<QString, Fields> participants = server.List(quiz + "/participants");
    const Fields question = server.Get("questions/" + questionId).value();
    Array correct = question.value("realtimeCorrectList", Array()).AsArray();
    Array incorrect = question.value("realtimeIncorrectList", Array()).AsArray();

    qsizetype lost = 0;
    for (const Answer& answer : sent) {
        // Taking each answer out leaves only those that nobody reported. An answer that is wholly
        // missing counts three times: here, in the score and in its list.
        if (answers.take(Format("{0}_{1}", answer.questionIndex, answer.uid)) != answer.ToFields()) ++lost;
        if (participants.value(answer.uid).value("score") != answer.pointsEarned) ++lost;
        // An answer in the wrong list counts twice, once as missing here and once as left over
        // there.
        if (!(answer.isCorrect ? correct : incorrect).removeOne(Value(answer.uid))) ++lost;
    }
    // What is left over was doubled, or never sent.
    return static_cast<int>(lost + answers.size() + correct.size() + incorrect.size());
}

}  // namespace

QuizFigures RunQuiz(QuizSize size) {
    TestServer server(size.twoServers ? Backend::PostgreSql : Backend::Sqlite);
    QList<QUrl> addresses{server.Url()};
    // Declared after the first server and so stopped before it, while the database that they share
    // is still there.
    std::optional<TestServer> second;
    if (size.twoServers) {
        second.emplace(TestServerOptions{.arguments = {"--database", server.Postgres().Url()}});
        addresses << second->Url();
    }
    OpenLobby(server, size.students);

    const QTemporaryDir devices;
    // The sign-ins must be in the database and the folders before the groups start, as the
    // students join with them.
    SignStudentsIn(size.students,
                   size.twoServers ? server.Postgres().Url() : Server::DataFolder(server.DataFolder()).SqliteFile(),
                   devices.path());
    Crowd crowd(size.students, addresses, devices.path());
    crowd.Tell();
    // Returns only when every group has answered, so no group is still busy with this order when
    // the question opens.
    crowd.Replies();

    QuizFigures figures{.openP99Ms = OpenQuestion(server, crowd)};
    const double start = Clock().Elapsed();
    crowd.Tell({{"start", start}});
    QList<Answer> sent;
    for (const QJsonObject& reply : crowd.Replies()) {
        // The slowest group decides. The reported times are on the same clock as `start`.
        figures.settleSeconds = std::max(figures.settleSeconds, reply["settled"].toDouble() - start);
        for (const QJsonValue answer : reply["answers"].toArray())
            sent << Answer::FromFields(Json::DecodeFields(answer));
    }
    figures.lost = CountLost(server, sent);
    return figures;
}
