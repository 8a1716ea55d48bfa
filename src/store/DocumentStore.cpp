#include "store/DocumentStore.h"

#include "protocol/Json.h"
#include "store/AccountData.h"
#include "store/SnapshotListeners.h"
#include "store/TransactionRunner.h"

namespace {

StoreFailure CacheMiss(const Path& path, Source source) {
    if (source == Source::Cache) return {ErrorCode::NotFound, path.Text() + " is not in the cache"};
    return {ErrorCode::NoConnection, "No connection to the server, and " + path.Text() + " is not in the cache"};
}

/// So that the queue never completes a write that no server would take.
void CheckSendable(const Write& write) {
    const QJsonObject json = write.ToJson();
    std::ignore = Write::FromJson(json);
    if (Json::Serialize(json).size() > Protocol::maxDocumentBytes) {
        throw ProtocolError::Invalid(write.path.Text() + " would be too large");
    }
}

}  // namespace

DocumentStore::DocumentStore(ServerConnection& connection, QString folder)
    : connection(connection),
      folder(std::move(folder)),
      listeners(std::make_unique<SnapshotListeners>(*this, connection)),
      transactions(std::make_unique<TransactionRunner>(connection, account)) {}

DocumentStore::~DocumentStore() {
    calls.StopAll();
    if (account) account->queue->Abandon();
}

Future<> DocumentStore::RunTransaction(TransactionFunction function) {
    return transactions->Run(std::move(function));
}

bool DocumentStore::IsBusy() const {
    return !calls.IsIdle() || transactions->IsBusy() || listeners->IsSubscribing() ||
           (account && account->queue->IsSending());
}

void DocumentStore::SwitchAccount(const QString& uid, const QString& token, Leaving leaving) {
    connection.SetToken(token);
    if (account && account->uid == uid) return;

    const auto previous = std::exchange(account, {});
    if (!uid.isEmpty()) account = std::make_shared<AccountData>(folder, uid, connection);
    if (previous) leaving == Leaving::Refused ? previous->queue->Refuse() : previous->queue->Close();
}

void DocumentStore::EraseAccount(const QString& uid) {
    AccountData::Erase(folder, uid);
}

Future<DocumentSnapshot> DocumentStore::Read(const DocumentPath& path, Source source) {
    return calls.Spawn(ReadDocument(path, source));
}

Future<QuerySnapshot> DocumentStore::Read(const Query& query, Source source) {
    return calls.Spawn(ReadQuery(query, source));
}

Future<> DocumentStore::Apply(const Write& write) {
    CheckSendable(write);
    if (const auto writer = account) return writer->queue->Add(write);
    return calls.Spawn(ApplySignedOut(write));
}

Task<DocumentSnapshot> DocumentStore::ReadDocument(DocumentPath path, Source source) {
    const auto reader = account;
    std::optional<DocumentState> state;
    if (const auto reply = co_await AskServer(Requests::Get(path), source)) {
        state = DocumentState::FromJson(Json::ObjectAt(*reply, "document"));
        if (reader) reader->cache.Remember(*state);
    } else if (reader) {
        state = reader->cache.Find(path);
    }

    if (reader) state = reader->queue->Overlay(path, state);
    if (!state) throw CacheMiss(path, source);
    co_return DocumentSnapshot(*this, *state);
}

Task<QuerySnapshot> DocumentStore::ReadQuery(Query query, Source source) {
    const auto reader = account;
    std::optional<QList<DocumentState>> states;
    if (const auto reply = co_await AskServer(Requests::List(query), source)) {
        states = DocumentState::AllIn(*reply);
        if (reader) reader->cache.Remember(query, *states);
    } else if (reader) {
        states = reader->cache.FindCandidates(query);
    }

    if (!states) throw CacheMiss(query.collection, source);
    if (reader) states = reader->queue->Overlay(query.collection, *states);
    QList<DocumentSnapshot> documents;
    for (const DocumentState& state : std::as_const(*states)) {
        if (state.fields && query.Matches(*state.fields)) documents.append({*this, state});
    }
    co_return QuerySnapshot(documents);
}

Task<std::optional<QJsonObject>> DocumentStore::AskServer(QJsonObject request, Source source) {
    if (source == Source::Cache) co_return std::nullopt;
    // Signed out there is no cache to fall back on, so the server is worth waiting for.
    const bool hasCache = account != nullptr;
    using enum ServerConnection::WhenSilent;
    try {
        co_return co_await connection.Request(request, hasCache ? Fail : Try);
    } catch (const ProtocolError& error) {
        const bool fallsBack = hasCache && source == Source::Default && error.Code() == ErrorCode::NoConnection;
        if (!fallsBack) throw StoreFailure(error);
    }
    co_return std::nullopt;
}

Task<> DocumentStore::ApplySignedOut(Write write) {
    co_await AskServer(Requests::Apply({.writes = {write}}), Source::Server);
}
