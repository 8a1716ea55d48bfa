#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "engine/tasks/Task.h"
#include "platform/Future.h"

class AccountData;
class CollectionReference;
class DocumentStore;
class StoreTransaction;

/// What a transaction does when the line to the server is down, or drops, before its commit has gone out. Without a
/// network at its start it fails at once either way.
enum class WhenTheLineIsDown {
    /// Runs again on the next connection, for up to `StoreOptions::reconnectPatience`.
    Wait,
    /// Fails at once, for a caller that has another way to its end.
    Fail,
};

/// The store as the account that was signed in when this was made sees it. What is made from it reads and writes as
/// that account for as long as it lives: its writes join that account's queue also after a sign-out, and a read that
/// cannot be had as that account any more falls back on its cache, as an offline read does.
///
/// Made while nobody is signed in, it speaks for whoever is signed in at each call, which is what signing in and
/// registering need. A plain value, so work that outlives its screen takes this where a screen takes the store.
class AccountStore {
public:
    AccountStore() = default;
    /// As the account that is signed in now. Not explicit: a save that is handed the store takes it this way.
    AccountStore(DocumentStore& store);

    [[nodiscard]] CollectionReference Collection(const QString& id) const;
    /// As `DocumentStore::RunTransaction`, as this account: it fails when another one is signed in by then.
    Future<> RunTransaction(std::function<Task<>(StoreTransaction&)> function,
                            WhenTheLineIsDown whenDown = WhenTheLineIsDown::Wait) const;

    /// Whether the account of this (perhaps nobody) is still the one signed in.
    [[nodiscard]] bool IsSignedIn() const;

    bool operator==(const AccountStore&) const = default;

private:
    friend class DocumentStore;
    friend class DocumentReference;
    friend class CollectionReference;
    friend class DocumentSnapshot;
    friend class StoreTransaction;

    DocumentStore* store = nullptr;
    /// What keeps the account's data while this lives; none for whoever is signed in at each call.
    std::shared_ptr<AccountData> account;
    /// Whom it acts for, told apart by this alone.
    QString uid;
};
