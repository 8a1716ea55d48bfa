/*
 * Runs a store client behind a fault proxy and replaces it on demand, while the data folder, the
 * network switch and the proxy outlive each client.
 */
#include "store_support/TestDevice.h"

#include "support/Await.h"

using namespace std::chrono_literals;

StoreOptions QuickStoreOptions() {
    return {.heartbeatInterval = 20s,
            .firstRetryDelay = 10ms,
            .longestRetryDelay = 50ms,
            .commitPatience = 500ms,
            .reconnectPatience = 500ms,
            .firstConflictDelay = 1ms,
            .longestConflictDelay = 10ms};
}

TestDevice::TestDevice(const QUrl& server, const StoreOptions& options) : proxy(server), options(options) {
    Restart();
}

DocumentReference TestDevice::Document(const QString& path) {
    const QStringList segments = DocumentPath::Parse(path).Segments();
    DocumentReference document = Store().Collection(segments[0]).Document(segments[1]);
    // "classes/7b/students/x" gives its first pair above and its second here, so a path needs an
    // even number of segments.
    for (qsizetype at = 2; at < segments.size(); at += 2) {
        document = document.Collection(segments[at]).Document(segments[at + 1]);
    }
    return document;
}

QString TestDevice::CreateAccount(const QString& email) {
    return Await(Auth().CreateAccount(email, password)).uid;
}

void TestDevice::Restart() {
    // `emplace` destroys the old client before it makes the new one, so the two never share the
    // folder.
    client.emplace(proxy.Url(), folder.path(), network, options);
}
