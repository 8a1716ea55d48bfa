/*
 * Turns JSON requests into calls on the tables, the leases, the listeners and the committer. Get,
 * List and Listen settle how much the caller may see before they read a document. A transaction
 * runs through several requests: Get with a lease waits for its turn, and the commit or a Release
 * ends that turn. Listeners and leases hold session pointers, so Forget has to be called while the
 * session still exists.
 */
#include "server/store/StoreService.h"

#include "protocol/Json.h"
#include "server/store/AccessRules.h"

namespace Server {

namespace {

template <class AnyPath>
Sight RequireSight(const Caller& caller, const AnyPath& path, Sight least) {
    const Sight sight = AccessRules::SightOf(caller, path);
    // This compares the numeric order of the Sight values, so reordering that enum would change
    // who may read.
    if (sight < least) throw ProtocolError(ErrorCode::PermissionDenied, "Not allowed to read " + path.Text());
    return sight;
}

void KeepRosterFields(DocumentRow& row, AccessRules::Asked asked) {
    // A row without a document has no fields to parse and stays as it is.
    if (row.Exists()) row.json = Json::SerializeFields(AccessRules::RosterFields(*row.Parse(), asked));
}

}  // namespace

StoreService::StoreService(Database& database, WallClock clock)
    : database(database), documents(database), listeners(database), committer(database, leases, std::move(clock)) {}

void StoreService::Get(const QJsonObject& request, const Reply& reply) {
    const DocumentPath path = DocumentPath::Parse(Json::TextAt(request, "path"));
    const Sight sight = RequireSight(reply.To()->GetCaller(), path, Sight::RosterFields);
    // Captures by value, because with a lease it may run long after Get has returned. The sight is
    // the one judged on arrival, but the document is read when the turn comes.
    const auto read = [this, path, sight, reply] {
        DocumentRow row = documents.Get(path);
        if (sight != Sight::Whole) KeepRosterFields(row, AccessRules::Asked::ByExactPath);
        reply.SendEncoded(R"("document":)" + row.Encode());
    };
    request[u"lease"].toBool() ? leases.Acquire(path, reply, read) : read();
}

void StoreService::List(const QJsonObject& request, const Reply& reply) {
    const Caller& caller = reply.To()->GetCaller();
    Query query{CollectionPath::Parse(Json::TextAt(request, "path"))};
    if (request.contains(u"where")) query.where = Json::DecodeFields(request[u"where"]);
    const Sight sight = RequireSight(caller, query.collection, Sight::RosterFields);

    QList<DocumentRow> rows = documents.List(query.collection);
    for (DocumentRow& row : rows) {
        // Whole sight of the collection settles it for each row. Otherwise the rows are judged one
        // by one, so that one the caller may see whole is not cut down with the rest.
        if (sight != Sight::Whole && AccessRules::SightOf(caller, row.path) != Sight::Whole) {
            KeepRosterFields(row, AccessRules::Asked::InAList);
        }
    }
    // Only now, or a query would tell whether a hidden field has a guessed value.
    if (!query.where.isEmpty()) rows.removeIf([&](const DocumentRow& row) { return !query.Matches(*row.Parse()); });
    reply.SendEncoded(DocumentRow::EncodeMember(rows));
}

void StoreService::Apply(const QJsonObject& request, const Reply& reply) {
    // Nothing is answered here: the committer keeps the reply until the group's transaction has
    // ended.
    committer.Submit(Commit::FromJson(request), reply);
}

void StoreService::Release(const QJsonObject& request, const Reply& reply) {
    for (const QJsonValue path : Json::ArrayAt(request, "paths")) {
        // Paths whose lease this session does not hold are passed over, so a client may release
        // one that has already run out.
        leases.Release(DocumentPath::Parse(path.toString()), reply.To());
    }
    reply.Send();
}

void StoreService::Listen(const QJsonObject& request, const Reply& reply) {
    // A listener is judged once, so it cannot rest on the e-mail, which may change.
    Caller caller = reply.To()->GetCaller();
    // This clears the copy only; the session's own caller keeps its e-mail.
    caller.email.clear();

    const auto start = [&](const auto& path) {
        // Nothing less than whole sight will do, since Listeners sends each listener the same
        // unreduced rows.
        RequireSight(caller, path, Sight::Whole);
        reply.SendEncoded(listeners.Add(*reply.To(), reply.RequestId(), path));
    };
    const QString path = Json::TextAt(request, "path");
    if (Path::NamesDocument(path)) {
        start(DocumentPath::Parse(path));
    } else {
        start(CollectionPath::Parse(path));
    }
}

void StoreService::Unlisten(const QJsonObject& request, const Reply& reply) {
    listeners.Remove(reply.To(), Json::CountAt(request, "listener"));
    reply.Send();
}

void StoreService::Export(const QJsonObject& request, const Reply& reply) {
    const bool hasPath = request.contains(u"path");
    reply.SendEncoded(
        DocumentRow::EncodeMember(hasPath ? documents.Tree(Json::TextAt(request, "path")) : documents.All()));
}

void StoreService::DeleteTree(const QJsonObject& request, const Reply& reply) {
    QList<DocumentRow> rows;
    // Listing and deleting share a transaction, so the rows counted in the reply are the ones
    // deleted. Putting a row with only a path is the deletion.
    database.Transact([&] {
        rows = documents.Tree(Json::TextAt(request, "path"));
        for (const DocumentRow& row : std::as_const(rows)) documents.Put({row.path});
    });
    reply.Send({{"deleted", rows.size()}});
}

void StoreService::Forget(Session* session) {
    // Commits that still wait are not touched here; FinishCommitsOf is the call for those.
    listeners.Forget(session);
    leases.Forget(session);
}

}  // namespace Server
