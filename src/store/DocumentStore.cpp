/*
 * Serves reads, writes and transactions for the account that each `AccountStore` is tied to, and
 * hands the accounts over when the sign-in changes. A read asks the server through `AskServer`,
 * notes the reply in the account's cache or falls back on that cache, and then lays the queued
 * writes over the result. A write goes into the account's queue, or straight to the server when
 * nobody was signed in. `AccountOf` turns an `AccountStore` back into live data by its uid, and
 * `ConnectionFor` picks the connection that may speak for it.
 */
#include "store/DocumentStore.h"

#include "protocol/Json.h"
#include "store/AccountData.h"
#include "store/DepartedAccounts.h"
#include "store/EndingSignIns.h"
#include "store/SnapshotListeners.h"
#include "store/TransactionRunner.h"

namespace {

// Carries `NoConnection`, the code that otherwise allows a fall back on the cache. `AskServer`
// therefore throws it outside its `try`, where it cannot be mistaken for a line that is down.
const StoreFailure signedOut(ErrorCode::NoConnection, "No connection to the server for an account that has signed out");

// A caller that asked for the cache alone learns that the document is not there. Any other source
// has tried the server first, so the missing connection is the cause that it hears of.
StoreFailure CacheMiss(const Path& path, Source source) {
    if (source == Source::Cache) return {ErrorCode::NotFound, path.Text() + " is not in the cache"};
    return {ErrorCode::NoConnection, "No connection to the server, and " + path.Text() + " is not in the cache"};
}

/// So that the queue never completes a write that no server would take.
void CheckSendable(const Write& write) {
    // Reading the JSON back puts the write through the parser's own checks. The size is that of
    // the whole serialized write, not of its fields alone, and one of exactly `maxDocumentBytes`
    // still passes.
    const QJsonObject json = write.ToJson();
    std::ignore = Write::FromJson(json);
    if (Json::Serialize(json).size() > Protocol::maxDocumentBytes) {
        throw ProtocolError::Invalid(write.path.Text() + " would be too large");
    }
}

}  // namespace

DocumentStore::DocumentStore(ServerConnection& connection, NoteFolder& notes)
    : connection(connection),
      notes(notes),
      ending(std::make_unique<EndingSignIns>(connection, notes)),
      departed(std::make_unique<DepartedAccounts>(connection, notes, *ending)),
      listeners(std::make_unique<SnapshotListeners>(*this, connection, account)),
      transactions(std::make_unique<TransactionRunner>(connection, account)) {}

// The running reads use the listeners, the departed accounts and the connections, so they are
// stopped before anything else is given up.
DocumentStore::~DocumentStore() {
    calls.StopAll();
    if (account) account->queue->Abandon();
    departed->Abandon();
}

AccountStore DocumentStore::Departed(const QString& uid) {
    AccountStore departed;
    // Nobody, and the account that is signed in now, do not count as departed: both get an empty
    // `AccountStore`, as does a uid of which nothing is kept.
    if (uid.isEmpty() || (account && account->uid == uid)) return departed;
    if (auto held = this->departed->HoldKept(uid)) {
        departed.store = this;
        departed.account = std::move(held);
        departed.uid = uid;
    }
    return departed;
}

bool DocumentStore::IsBusy() const {
    return !calls.IsIdle() || transactions->IsBusy() || listeners->IsSubscribing() ||
           (account && account->queue->IsSending()) || departed->IsSending() || ending->IsSending();
}

void DocumentStore::SwitchAccount(const QString& uid, const QString& token, Leaving leaving) {
    // Set before the accounts change hands, so that a reclaimed queue, which sends through this
    // connection again, already speaks with the new token.
    connection.SetToken(token);
    const QString leftWith = std::exchange(this->token, token);
    if (account && account->uid == uid) {
        // The same account with a new token keeps its data, its queue and its references. Only the
        // token that it replaces has to end, and with an unchanged token there is nothing to do.
        if (leftWith != token) ending->End({{uid, {}}, leftWith}, RememberedSignIn::currentNote);
        return;
    }

    const auto previous = std::exchange(account, {});
    const auto previousData = std::exchange(signedIn, {});
    if (!uid.isEmpty()) {
        // An account that comes back while its data is still kept goes on with that data and queue
        // rather than opening a second set. `account` can still be null then, and is made anew
        // from `signedIn` below.
        std::tie(signedIn, account) = departed->Reclaim(uid);
        if (signedIn) {
            signedIn->queue->SendThrough(connection);
        } else {
            signedIn = std::make_shared<AccountData>(notes.Path(), uid, connection);
        }
        if (!account) account = departed->Hold(signedIn);
    }
    // The queue's callers may go on from inside these calls, so the account is handed over first.
    if (!previous) return;
    if (leaving != Leaving::ByChoice) {
        // A disabled account's sign-in would be good again once the account is enabled.
        if (leaving == Leaving::Refused) ending->End({{previous->uid, {}}, leftWith}, RememberedSignIn::currentNote);
        departed->Retire(previousData, previous);
        // Comes last because it can run callers' code. `previous` keeps the object alive
        // meanwhile, though the store no longer refers to it.
        return previous->queue->Refuse();
    }
    departed->Add(previousData, previous, {{previous->uid, {}}, leftWith});
}

void DocumentStore::EraseAccount(const QString& uid) {
    // The departed accounts let go of the uid before its data in the folder is erased.
    departed->Forget(uid);
    AccountData::Erase(notes.Path(), uid);
}

// Goes by uid and not by pointer, so an `AccountStore` made before a sign-out works again once the
// same account is back. Null means that its owner was made while nobody was signed in; an account
// that is no longer kept throws instead, so that its work never passes for nobody's.
std::shared_ptr<AccountData> DocumentStore::AccountOf(const AccountStore& owner) const {
    if (owner.uid.isEmpty()) return nullptr;
    if (account && account->uid == owner.uid) return account;
    if (const auto kept = departed->Kept(owner.uid)) return kept;
    // The account is gone with the store that knew it.
    throw signedOut;
}

Future<DocumentSnapshot> DocumentStore::Read(const AccountStore& reader, const DocumentPath& path, Source source) {
    return calls.Spawn(ReadDocument(reader, path, source));
}

Future<QuerySnapshot> DocumentStore::Read(const AccountStore& reader, const Query& query, Source source) {
    return calls.Spawn(ReadQuery(reader, query, source));
}

Future<> DocumentStore::Apply(const AccountStore& writer, const Write& write) {
    // Throws straight out of `Apply`, before anything is queued, and so does `AccountOf` below.
    // Neither arrives through the future, unlike in `RunTransaction`.
    CheckSendable(write);
    // An account that has signed out meanwhile still has its queue, which is delivered under its own sign-in.
    if (const auto account = AccountOf(writer)) return account->queue->Add(write);
    return calls.Spawn(ApplySignedOut(write));
}

Future<> DocumentStore::RunTransaction(const AccountStore& runner, TransactionFunction function,
                                       WhenTheLineIsDown whenDown) {
    try {
        return transactions->Run(std::move(function), AccountOf(runner), whenDown);
    } catch (const StoreFailure& failure) {
        const Promise<> refused;
        refused.Reject(failure);
        return refused.GetFuture();
    }
}

// Takes its arguments by value, since the coroutine goes on after the references given to `Read`
// may have ended.
Task<DocumentSnapshot> DocumentStore::ReadDocument(AccountStore owner, DocumentPath path, Source source) {
    const auto reader = AccountOf(owner);
    std::optional<DocumentState> state;
    if (const auto reply = co_await AskServer(Requests::Get(path), source, reader)) {
        state = DocumentState::FromJson(Json::ObjectAt(*reply, "document"));
        // Remembered before the overlay, so the cache holds only what the server said and no write
        // that it may yet refuse.
        if (reader) reader->cache.Remember(*state);
    } else if (reader) {
        // What the listeners have heard must reach the cache first, or the lookup could give an
        // older state than a listener has already shown.
        listeners->SaveHeard();
        state = reader->cache.Find(path);
    }

    // Also done when neither server nor cache gave a state, as the queue may supply one. That is
    // why the miss is checked only afterwards.
    if (reader) state = reader->queue->Overlay(path, state);
    if (!state) throw CacheMiss(path, source);
    co_return DocumentSnapshot(owner, *state);
}

Task<QuerySnapshot> DocumentStore::ReadQuery(AccountStore owner, Query query, Source source) {
    const auto reader = AccountOf(owner);
    std::optional<QList<DocumentState>> states;
    if (const auto reply = co_await AskServer(Requests::List(query), source, reader)) {
        states = DocumentState::AllIn(*reply);
        if (reader) reader->cache.Remember(query, *states);
    } else if (reader) {
        listeners->SaveHeard();
        states = reader->cache.FindCandidates(query);
    }

    // Checked before the overlay, unlike for a single document: queued writes alone cannot tell
    // what else the collection holds.
    if (!states) throw CacheMiss(query.collection, source);
    if (reader) states = reader->queue->Overlay(query.collection, *states);
    QList<DocumentSnapshot> documents;
    for (const DocumentState& state : std::as_const(*states)) {
        // Matching comes after the overlay because a queued write can change whether a document
        // fits, and because the cache also hands out documents that do not match. A state without
        // fields is a missing document.
        if (state.fields && query.Matches(*state.fields)) documents.append({owner, state});
    }
    co_return QuerySnapshot(documents);
}

// None means that the cache is to answer. With an account and `Source::Default`, a `NoConnection`
// gives none; under `Source::Server` the same error is thrown as a `StoreFailure`. Every other
// error is thrown for both, so a refusal by the server is never hidden behind a cached document.
Task<std::optional<QJsonObject>> DocumentStore::AskServer(QJsonObject request, Source source,
                                                          std::shared_ptr<AccountData> reader) {
    if (source == Source::Cache) co_return std::nullopt;
    ServerConnection* const through = ConnectionFor(reader);
    // Nothing speaks for the account any more, so only its cache can answer.
    if (!through) {
        if (source == Source::Default) co_return std::nullopt;
        throw signedOut;
    }
    // Signed out there is no cache to fall back on, so the server is worth waiting for.
    const bool hasCache = reader != nullptr;
    using enum ServerConnection::WhenSilent;
    try {
        co_return co_await through->Request(request, hasCache ? Fail : Try);
    } catch (const ProtocolError& error) {
        const bool fallsBack = hasCache && source == Source::Default && error.Code() == ErrorCode::NoConnection;
        if (!fallsBack) throw StoreFailure(error);
    }
    co_return std::nullopt;
}

ServerConnection* DocumentStore::ConnectionFor(const std::shared_ptr<AccountData>& reader) {
    // The shared connection speaks for somebody else now; the departed account's own sign-in still speaks for it.
    if (reader && reader != account) return departed->ConnectionOf(reader->uid);
    if (reader || !account) return &connection;
    // Somebody is signed in, but this work began without an account. It gets a connection of its
    // own, to the same server, on which no token is set here.
    if (!signedOutConnection) {
        signedOutConnection =
            std::make_unique<ServerConnection>(connection.Server(), connection.Network(), connection.Options());
    }
    return signedOutConnection.get();
}

Task<> DocumentStore::ApplySignedOut(Write write) {
    // Without an account there is no queue to hold the write, so a failure reaches the caller and
    // nothing is tried again later.
    co_await AskServer(Requests::Apply({.writes = {write}}), Source::Server, nullptr);
}

// Ties the object to whoever is signed in at this moment. An empty uid records that it was nobody,
// and stays so after a later sign-in.
AccountStore::AccountStore(DocumentStore& store)
    : store(&store), account(store.account), uid(account ? account->uid : QString()) {}

AccountStore AccountStore::SignedInNow() const {
    return store ? AccountStore(*store) : AccountStore();
}

CollectionReference AccountStore::Collection(const QString& id) const {
    // A malformed id does not throw here; the reference is made all the same and carries the
    // outcome of the check.
    return {*this, id, store && Path::IsValidSegment(id)};
}

Future<> AccountStore::RunTransaction(TransactionFunction function, WhenTheLineIsDown whenDown) const {
    if (!store) {
        const Promise<> refused;
        refused.Reject(StoreFailure(ErrorCode::InvalidArgument, "The transaction was not made from a store"));
        return refused.GetFuture();
    }
    return store->RunTransaction(*this, std::move(function), whenDown);
}

Future<> AccountStore::Delivered() const {
    try {
        // No store, nobody signed in and an account that is no longer kept all end in the same
        // rejection below.
        if (const auto data = store ? store->AccountOf(*this) : nullptr) return data->queue->Delivered();
    } catch (const StoreFailure&) {
    }
    const Promise<> refused;
    refused.Reject(signedOut);
    return refused.GetFuture();
}

bool AccountStore::IsSignedIn() const {
    // Compares uids, so an `AccountStore` made while signed out gives true as long as nobody is
    // signed in: both are empty then.
    return store && uid == (store->account ? store->account->uid : QString());
}
