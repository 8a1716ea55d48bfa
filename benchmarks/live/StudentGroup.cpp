/*
 * Plays many quiz students in one process, each with a store client of its own, led by JSON lines
 * from standard input. PlayStudentGroup makes the students, then for each order runs one step for
 * all of them together and replies when the last has finished. The steps are coroutines that go on
 * while EachDoes processes events, as do the listeners and timers. They build on each other:
 * EnterLobby needs the session from Join, AwaitQuestion needs the listener from EnterLobby, and
 * answering needs the question which that listener stored.
 */
#include "StudentGroup.h"

#include <QRandomGenerator>
#include <QSocketNotifier>
#include <deque>
#include <iostream>

#include "data/Paths.h"
#include "live/quiz/AnswerWrites.h"
#include "live/quiz/Joining.h"
#include "live/quiz/LiveRules.h"
#include "live/quiz/SessionListeners.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "protocol/Json.h"
#include "store/StoreClient.h"
#include "support/Await.h"

namespace {

const Clock deviceClock;

class Student {
public:
    // The number seeds the random generator, so a student draws the same delay and choice in every
    // run. It also names the student's sub-folder.
    Student(int number, const QUrl& server, const QString& folder)
        : name(Format("Student {0}", number)),
          random(number),
          network(server),
          client(server, Format("{0}/{1}", folder, number), network) {}

    Task<> Join(QString joinCode) {
        session = co_await JoinSession(client.Store(), {joinCode, uid, name, deviceClock.Now()});
    }

    Task<> EnterLobby() {
        session = co_await LoadJoinedSession(client.Store(), session.id, uid, name);
        const DocumentReference record = Paths::GameSessions(AccountStore(client.Store())).Document(session.id);
        const Promise<> listening;
        sessionListener = ListenToSession(record, [this](std::optional<GameSession> update) {
            session = std::move(update).value();
            if (session.isQuestionActive) questionArrived.Resolve(deviceClock.Elapsed());
        });
        // The first snapshot of the participants ends the wait below. The ranking is worked out
        // only once this student has an answer.
        participantsListener = ListenToParticipants(record, [this, listening](const QList<Participant>& participants) {
            if (answer) ranking = RankingOf(participants);
            listening.Resolve();
        });
        co_await listening.GetFuture();
    }

    Task<> AwaitQuestion() { co_await questionArrived.GetFuture(); }

    Task<> AnswerWithinASecondOf(double start) {
        const Promise<> due;
        // With start 100.0, a draw of 0.25 and the clock at 99.9, the wait is 0.35 s, so the timer
        // gets 350 ms. A moment already past gives 0 and the answer goes out at once.
        const double wait = std::max(0.0, start + random.generateDouble() - deviceClock.Elapsed());
        QTimer::singleShot(qRound(wait * 1000), Qt::PreciseTimer, [due] { due.Resolve(); });
        co_await due.GetFuture();

        // A copy, because the listener replaces the whole session with each update.
        const Live::Question question = session.questions.at(session.currentQuestionIndex);
        const int choice = random.bounded(static_cast<int>(question.choices->size()));
        const bool isCorrect = choice == question.correctAnswer;
        // One reading serves both the stored time and the points, so the two agree.
        const QDateTime now = deviceClock.Now();
        answer = {
            .uid = uid,
            .questionIndex = session.currentQuestionIndex,
            .selectedChoice = choice,
            .choiceText = question.choices->at(choice),
            .submittedAt = Timestamp::FromDateTime(now),
            .isCorrect = isCorrect,
            .pointsEarned = PointsFor(isCorrect, SecondsLeft(session, now), static_cast<float>(session.timeLimit))};
        co_await SaveAnswer(AccountStore(client.Store()), {session.id, question, *answer, name});
    }

    [[nodiscard]] bool IsBusy() const { return client.IsBusy(); }
    [[nodiscard]] double Arrival() const { return questionArrived.GetFuture().Result(); }
    // Throws std::bad_optional_access before the student has answered.
    [[nodiscard]] Answer SentAnswer() const { return answer.value(); }

private:
    const QString name;
    QRandomGenerator random;
    Reachability network;
    StoreClient client;
    // Initialised from the client, which in turn takes the network, so these three must stay
    // declared in this order.
    const QString uid = client.Auth().CurrentUid();
    GameSession session;
    Promise<double> questionArrived;
    std::optional<Answer> answer;
    QList<PlayerScore> ranking;
    // Declared last and so destroyed first, while the members that the callbacks reach through
    // `this` still exist.
    ListenerRegistration sessionListener;
    ListenerRegistration participantsListener;
};

void AwaitOrThrow(const std::function<bool()>& condition, std::chrono::seconds patience = stepPatience) {
    if (!ProcessEventsUntil(condition, patience)) throw std::runtime_error("a step of the students took too long");
}

/// All at once; ends when all have done it and no client has a request left.
void EachDoes(std::deque<Student>& students, const std::function<Task<>(Student&)>& step) {
    TaskScope scope;
    std::vector<Future<>> steps;
    for (Student& student : students) steps.push_back(scope.Spawn(step(student)));
    // Counts the students at the front that are through. If 0, 1 and 3 are done but 2 is not, it
    // stays at 2, and the next check resumes there.
    size_t finished = 0;
    AwaitOrThrow([&] {
        while (finished < steps.size() && steps[finished].IsDone() && !students[finished].IsBusy()) {
            steps[finished++].Result();
        }
        return finished == steps.size();
    });
}

/// The clients run on while it waits. Empty at the end of the input.
QByteArray NextLine() {
    bool hasCome = false;
    const QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] { hasCome = true; });
    // Twice the patience of a step, 240 s, since the host may first have to wait for another
    // group's step. The notifier sees only the descriptor and not what std::cin has buffered, so
    // the host must send a line only after the reply to the one before.
    AwaitOrThrow([&] { return hasCome; }, 2 * stepPatience);
    std::string line;
    std::getline(std::cin, line);
    return QByteArray::fromStdString(line);
}

QJsonObject NextOrder() {
    return Json::ParseObject(NextLine());
}

void Reply(const QJsonObject& reply = {}) {
    // The flush matters: the host waits for this line, which could otherwise stay in the buffer.
    std::cout << Json::Serialize(reply).toStdString() << '\n' << std::flush;
}

}  // namespace

void PlayStudentGroup() {
    const QJsonObject group = NextOrder();
    // A deque, as adding to its end leaves the earlier students where they are.
    std::deque<Student> students;
    // With first 250 and count 250 this makes students 250 to 499. Arrivals and answers are later
    // listed in the same order.
    for (int index = 0; index < group["count"].toInt(); ++index) {
        students.emplace_back(group["first"].toInt() + index, group["server"].toString(), group["folder"].toString());
    }
    EachDoes(students, [&](Student& student) { return student.Join(group["joinCode"].toString()); });
    Reply();

    NextOrder();
    EachDoes(students, &Student::EnterLobby);
    Reply();

    NextOrder();
    EachDoes(students, &Student::AwaitQuestion);
    QJsonArray arrivals;
    for (const Student& student : students) arrivals << student.Arrival();
    Reply({{"arrivals", arrivals}});

    const double start = NextOrder()["start"].toDouble();
    EachDoes(students, [&](Student& student) { return student.AnswerWithinASecondOf(start); });
    // Read before the answers are encoded, so that this work does not count as settling time.
    const double settled = deviceClock.Elapsed();
    QJsonArray answers;
    for (const Student& student : students) answers << Json::EncodeFields(student.SentAnswer().ToFields());
    Reply({{"settled", settled}, {"answers", answers}});

    // The listeners stay on until the other groups have settled too.
    NextLine();
}
