// The app's store client against the real server, each figure beside its floor.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "Figures.h"
#include "data/Paths.h"
#include "server_support/TestServer.h"
#include "store/StoreClient.h"
#include "support/Await.h"

namespace {

// An odd number, so the median is one real round, the fourth of seven.
constexpr int rounds = 7;

// One signed-in student on a device of its own, with a record on the server that starts at 0
// coins. The constructor returns only after the sign-in, so no measurement includes it.
struct Student {
    Student(TestServer& server, int number) : client(server.Url(), folder.path(), network) {
        const QString email = QString("student%1@example.org").arg(number);
        const QString uid = server.AddAccount(email, "a-password");
        server.Set("classes/bench/students/" + uid, {{"name", "Ada Lovelace"}, {"email", email}, {"coins", 0}});
        Await(client.Auth().SignIn(email, "a-password"));
        record = Paths::Student(AccountStore(client.Store()), "bench", uid);
    }

    // The folder and the network must stand before the client: members are made in this order, and
    // the client's constructor takes both. They also outlive it.
    QTemporaryDir folder;
    Reachability network{QUrl("http://127.0.0.1")};
    StoreClient client;
    // Optional because the reference needs the uid, which is known only inside the constructor.
    std::optional<DocumentReference> record;
};

/// Runs the tasks side by side in a plain event loop, as the floors run.
double MillisecondsToRun(std::vector<Task<>> tasks) {
    return MillisecondsOf([&] {
        QEventLoop loop;
        TaskScope scope;
        std::vector<Future<>> ends;
        // Set to the full number before the first task starts, so that tasks which end early
        // cannot bring it to zero while others have yet to start.
        std::size_t running = tasks.size();
        for (Task<>& task : tasks) {
            ends.push_back(scope.Spawn(std::move(task)));
            ends.back().WhenDone([&](const Future<>&) {
                if (--running == 0) loop.quit();
            });
        }
        // If all tasks ended while they were being started, quit() came before exec() and had no
        // effect, and the loop would never end.
        if (running > 0) loop.exec();
        for (const Future<>& end : ends) end.Result();
    });
}

// One read at a time, each asked of the server so that the local copy cannot answer. The reference
// is taken by value, since the coroutine may outlive the caller's variable.
Task<> Read(DocumentReference record, int times) {
    for (int time = 0; time < times; ++time) co_await record.Get(Source::Server);
}

// Writes the values from `first` to `first + times - 1`, each after the one before it has ended.
Task<> Update(DocumentReference record, int first, int times) {
    for (int coins = first; coins < first + times; ++coins) co_await record.Update({{"coins", coins}});
}

TEST(Store, Reads) {
    constexpr int reads = 2000;
    QProcess echo;
    echo.start(TAVIMO_BUILD_DIR "/bin/bare_echo", QStringList());
    // The echo prints its port as its first line, and the address below is built from it.
    echo.waitForReadyRead();
    QWebSocket socket;
    socket.open(QUrl("ws://127.0.0.1:" + echo.readLine().trimmed()));
    ASSERT_TRUE(ProcessEventsUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    TestServer server;
    const Student student(server, 0);

    std::vector<double> echoes;
    std::vector<double> documents;
    for (int round = 0; round < rounds; ++round) {
        echoes.push_back(MillisecondsOf([&] {
            QEventLoop loop;
            // One message is under way at a time, like the reads. The last echo is not sent back,
            // so nothing strays into the next round.
            int left = reads;
            QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
                if (--left == 0) return loop.quit();
                socket.sendTextMessage(text);
            });
            socket.sendTextMessage(QString(100, u'x'));
            loop.exec();
        }));
        std::vector<Task<>> reader;
        reader.push_back(Read(*student.record, reads));
        documents.push_back(MillisecondsToRun(std::move(reader)));
    }
    echo.kill();
    echo.waitForFinished();
    // Milliseconds for the round become microseconds for one exchange: 50 ms over 2000 is 25 µs.
    Report("echo_us", Percentile(echoes, 0.5) * 1000 / reads);
    Report("read_us", Percentile(documents, 0.5) * 1000 / reads);
    Report("read_ratio", Percentile(documents, 0.5) / Percentile(echoes, 0.5));
}

TEST(Store, Writes) {
    constexpr int clients = 50;
    constexpr int writesEach = 60;
    constexpr int commits = 1000;
    TestServer server;
    std::vector<std::unique_ptr<Student>> students;
    for (int number = 0; number < clients; ++number) students.push_back(std::make_unique<Student>(server, number));

    QSqlDatabase bare = QSqlDatabase::addDatabase("QSQLITE");
    // In the server's own data folder, so that both databases are on the same disk.
    bare.setDatabaseName(server.DataFolder() + "/bare.sqlite");
    ASSERT_TRUE(bare.open());
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "CREATE TABLE t (id PRIMARY KEY, v)"}) {
        ASSERT_TRUE(QSqlQuery(bare).exec(sql));
    }
    // Without a transaction around it, each execution is a commit of its own, and it replaces the
    // same row each time, so the table does not grow.
    QSqlQuery commit(bare);
    commit.prepare("REPLACE INTO t VALUES (1, ?)");

    std::vector<double> commitRates;
    std::vector<double> writeRates;
    for (int round = 0; round < rounds; ++round) {
        // 1000 commits in 500 ms give 2000 a second.
        commitRates.push_back(commits * 1000 / MillisecondsOf([&] {
                                  for (int value = 0; value < commits; ++value) {
                                      commit.bindValue(0, value);
                                      ASSERT_TRUE(commit.exec());
                                  }
                              }));
        std::vector<Task<>> writers;
        // Round 0 writes 1 to 60 and round 6 writes 361 to 420, so each update changes the value
        // and every record must end at 7 * 60 = 420.
        for (const auto& student : students)
            writers.push_back(Update(*student->record, round * writesEach + 1, writesEach));
        writeRates.push_back(clients * writesEach * 1000 / MillisecondsToRun(std::move(writers)));
    }
    // A write that had only been queued on the device would not count.
    for (const Fields& record : server.List("classes/bench/students"))
        ASSERT_EQ(record.value("coins"), rounds * writesEach);
    Report("commits_per_s", Percentile(commitRates, 0.5));
    Report("writes_per_s", Percentile(writeRates, 0.5));
    Report("write_ratio", Percentile(writeRates, 0.5) / Percentile(commitRates, 0.5));
}

}  // namespace
