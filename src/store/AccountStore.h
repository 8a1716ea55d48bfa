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
/// that account for as long as it lives: its writes join that account's queue also after a sign-out, its reads go to
/// the server under that account's own sign-in while the device keeps it (`DepartedAccounts`), and a read that cannot
/// be had as that account any more falls back on its cache, as an offline read does.
///
/// Made while nobody is signed in, it stays nobody's: a registration that a student's sign-in overtakes goes on
/// without a cache or a queue, on a connection that speaks for nobody. A plain value, so work that outlives its screen
/// takes this where a screen takes the store.
class AccountStore {
public:
    AccountStore() = default;
    /// As the account that is signed in now.
    explicit AccountStore(DocumentStore& store);

    /// As the account that is signed in now, which need not be this one's: for work that signs in by itself, as an
    /// activation does, and goes on as the account that it has signed in to.
    [[nodiscard]] AccountStore SignedInNow() const;

    [[nodiscard]] CollectionReference Collection(const QString& id) const;
    /// As `DocumentStore::RunTransaction`, as this account: it fails when another one is signed in by then.
    Future<> RunTransaction(std::function<Task<>(StoreTransaction&)> function,
                            WhenTheLineIsDown whenDown = WhenTheLineIsDown::Wait) const;

    /// Ends once every write of this account has reached the server, also after it has signed out, however long that
    /// takes. Fails when its queue is closed or given up first, and for nobody.
    [[nodiscard]] Future<> Delivered() const;

    /// Whom it acts for; empty for nobody.
    [[nodiscard]] const QString& Uid() const { return uid; }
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
    /// The account's hold (`DepartedAccounts::Hold`), which tells the store that work begun as it is still under way;
    /// none for nobody.
    std::shared_ptr<AccountData> account;
    /// Whom it acts for, told apart by this alone; empty for nobody.
    QString uid;
};
