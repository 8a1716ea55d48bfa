#pragma once

#include "platform/Reachability.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"
#include "store/ServerConnection.h"

/// One device's document store and auth service, on their shared connection. Making it reads one small file: the
/// connection and the databases are opened when they are first needed. Any number can live in one process.
class StoreClient {
public:
    /// `server` is an http or https address. The client keeps its files in a folder of its own inside `dataFolder`.
    StoreClient(const QUrl& server, const QString& dataFolder, const Reachability& network,
                const StoreOptions& options = {});

    [[nodiscard]] DocumentStore& Store() { return store; }
    [[nodiscard]] AuthService& Auth() { return auth; }
    [[nodiscard]] bool IsBusy() const { return store.IsBusy() || auth.IsBusy(); }

private:
    NoteFolder notes;
    ServerConnection connection;
    DocumentStore store;
    AuthService auth;
};
