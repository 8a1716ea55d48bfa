#pragma once

#include <QTemporaryDir>

#include "store/StoreClient.h"
#include "support/FakeReachability.h"
#include "support/FaultProxy.h"

/// Reconnects at once, and is slow to take a busy test machine for a dead server.
[[nodiscard]] StoreOptions QuickStoreOptions();

/// A student's device: a store client with a data folder of its own, behind a fault proxy.
class TestDevice {
public:
    static inline const QString password = "correct horse";

    explicit TestDevice(const QUrl& server, const StoreOptions& options = QuickStoreOptions());

    [[nodiscard]] DocumentStore& Store() { return client->Store(); }
    [[nodiscard]] AuthService& Auth() { return client->Auth(); }
    /// "classes/7b"
    [[nodiscard]] DocumentReference Document(const QString& path);

    /// Makes an account with `password`, which is then signed in, and returns its uid.
    QString CreateAccount(const QString& email);
    /// Ends the app in good order.
    void Quit() { client.reset(); }
    /// Starts the app on the same data folder, ending it first if need be.
    void Restart();

    const QTemporaryDir folder;
    FakeReachability network;
    FaultProxy proxy;

private:
    const StoreOptions options;
    std::optional<StoreClient> client;
};
