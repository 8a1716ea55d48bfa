// A client to be killed: endless_writer SERVER DATA_FOLDER writes the signed-in student's test history records w1, w2
// and so on, one after the other, and prints each number once its write has completed.

#include <QCoreApplication>
#include <cstdio>

#include "store/StoreClient.h"

namespace {

Task<> WriteForEver(CollectionReference records) {
    for (int number = 1;; ++number) {
        co_await records.Document("w" + QString::number(number)).Set({{"number", number}});
        std::printf("%d\n", number);
        std::fflush(stdout);

        // Offline a write completes without the event loop, which the connection needs.
        const Promise<> turn;
        QTimer::singleShot(0, [turn] { turn.Resolve(); });
        co_await turn.GetFuture();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QUrl server(QCoreApplication::arguments().at(1));
    const Reachability network(server);
    StoreClient client(server, QCoreApplication::arguments().at(2), network);
    const DocumentReference student =
        client.Store().Collection("classes").Document("7b").Collection("students").Document(client.Auth().CurrentUid());
    TaskScope scope;
    scope.Start(WriteForEver(student.Collection("testHistory")));
    return QCoreApplication::exec();
}
