#pragma once

#include "engine/tasks/TaskScope.h"
#include "platform/AppService.h"
#include "platform/NoteFolder.h"
#include "store/AccountStore.h"
#include "store/References.h"
#include "store/StoreTransaction.h"

class AccountData;
class DepartedAccounts;
class EndingSignIns;
class ServerConnection;
class SnapshotListeners;
class TransactionRunner;

/// The class server's documents, seen through the signed-in account's cache and write queue. Main thread only.
///
/// What is made from it reads and writes as the account that was signed in at that moment: see `AccountStore`. Work
/// that outlives its screen is not handed the store itself, which `BackgroundWork` refuses, but an `AccountStore`.
///
///     const DocumentSnapshot student = co_await store.Collection("classes").Document(classId)
///                                                   .Collection("students").Document(uid).Get();
///     co_await student.Reference().Update({{"coins", student.Int("coins") + 10}});
class DocumentStore : public AppService, public ActsForWhoeverIsSignedIn {
public:
    /// Keeps the accounts' caches and queues in the folder of `notes`.
    DocumentStore(ServerConnection& connection, NoteFolder& notes);
    ~DocumentStore();

    [[nodiscard]] CollectionReference Collection(const QString& id) { return AccountStore(*this).Collection(id); }

    /// Runs `function` and applies its writes, all or none and never twice; after a conflict it is run again, and so it
    /// is on the next connection (see `WhenTheLineIsDown`) when the line is down or drops before the commit has gone
    /// out. Fails at once without a network, when the line stays down, and with whatever `function` throws.
    ///
    /// The store owns the function until the end, also when the caller is gone: **capture by value, and never a
    /// screen.**
    ///
    ///     co_await store.RunTransaction([record, points](StoreTransaction& transaction) -> Task<> {
    ///         const DocumentSnapshot stored = co_await transaction.Get(record);
    ///         transaction.Update(record, {{"score", stored.Int("score") + points}});
    ///     });
    Future<> RunTransaction(TransactionFunction function, WhenTheLineIsDown whenDown = WhenTheLineIsDown::Wait) {
        return AccountStore(*this).RunTransaction(std::move(function), whenDown);
    }

    /// As an account that has signed out here while its queued writes are still being sent, also one that an earlier
    /// run left: for work that goes on in its name, which keeps its sign-in until the work is done. Nobody's when the
    /// device keeps no such queue of it.
    [[nodiscard]] AccountStore Departed(const QString& uid);

    /// Whether a read, a write, a transaction or a listener's first snapshot is under way, or the queue is being sent.
    /// Writes, transactions and listeners that merely wait for the server to come back do not count.
    [[nodiscard]] bool IsBusy() const;

private:
    friend class AccountStore;
    friend class AuthService;
    friend class CollectionReference;
    friend class DocumentReference;

    enum class Leaving { ByChoice, Refused, Deleted };
    /// From now on the requests speak for this account; for nobody when `uid` is empty. An account that leaves by
    /// choice takes its queue along, which is delivered under the sign-in that it leaves with. Any other sign-in that
    /// the device lets go of is ended on the server, unless its account is gone.
    void SwitchAccount(const QString& uid, const QString& token, Leaving leaving);
    void EraseAccount(const QString& uid);

    Future<DocumentSnapshot> Read(const AccountStore& reader, const DocumentPath& path, Source source);
    Future<QuerySnapshot> Read(const AccountStore& reader, const Query& query, Source source);
    Future<> Apply(const AccountStore& writer, const Write& write);
    Future<> RunTransaction(const AccountStore& runner, TransactionFunction function, WhenTheLineIsDown whenDown);
    /// The account that `owner` acts as, which is none while nobody is signed in.
    [[nodiscard]] std::shared_ptr<AccountData> AccountOf(const AccountStore& owner) const;

    Task<DocumentSnapshot> ReadDocument(AccountStore owner, DocumentPath path, Source source);
    Task<QuerySnapshot> ReadQuery(AccountStore owner, Query query, Source source);
    /// The server's reply, or none when the cache is to answer.
    Task<std::optional<QJsonObject>> AskServer(QJsonObject request, Source source, std::shared_ptr<AccountData> reader);
    /// The connection that speaks for `reader`: the signed-in account, a departed one under its own sign-in, or nobody
    /// (a null `reader`). None for a departed account whose sign-in is no longer kept.
    ServerConnection* ConnectionFor(const std::shared_ptr<AccountData>& reader);
    Task<> ApplySignedOut(Write write);

    ServerConnection& connection;
    NoteFolder& notes;
    /// None while signed out. What the references made as the account share (`DepartedAccounts::Hold`): it tells when
    /// the last of them has gone, and does not keep the account's data.
    std::shared_ptr<AccountData> account;
    /// Keeps the account's data while it is signed in; the departed accounts keep it afterwards.
    std::shared_ptr<AccountData> signedIn;
    QString token;
    /// For the requests of work that began while nobody was signed in, once somebody is; made when first needed.
    std::unique_ptr<ServerConnection> signedOutConnection;
    std::unique_ptr<EndingSignIns> ending;
    std::unique_ptr<DepartedAccounts> departed;
    std::unique_ptr<SnapshotListeners> listeners;
    std::unique_ptr<TransactionRunner> transactions;
    TaskScope calls;
};
