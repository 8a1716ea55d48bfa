/*
 * Turns a commit into the rows it would store and leaves the storing to the caller. PlanCommit
 * checks the number of operations, then the versions of the reads, and then hands the writes in
 * order to a Planner. The Planner lays its planned rows over the table, so a later write, and the
 * access rules when they read, see what earlier writes of the same commit did. The first broken
 * rule throws, and the whole plan goes with it.
 */
#include "server/store/CommitPlan.h"

#include <map>

#include "protocol/Json.h"
#include "server/store/AccessRules.h"

namespace Server {

namespace {

// One student's commit must not hold up everybody else's. The teacher's imports are exempt.
constexpr qsizetype maxOperations = 500;
constexpr qsizetype maxBytesHandled = 4 * Protocol::maxDocumentBytes;

ProtocolError Denied(const DocumentPath& path) {
    return {ErrorCode::PermissionDenied, "Not allowed: " + path.Text()};
}

class Planner {
public:
    Planner(const Caller& caller, DocumentTable& documents) : caller(caller), documents(documents) {}

    void CheckRead(const DocumentPath& path, qint64 version) {
        if (AccessRules::SightOf(caller, path) == Sight::Nothing) throw Denied(path);
        if (Load(path).version != version) throw ProtocolError(ErrorCode::Conflict, path.Text() + " has changed");
    }

    void Add(const Write& write, qint64 version, Timestamp now) {
        const std::optional<Fields> before = Load(write.path).Parse();
        // An update is judged as a merge first, so that "not found" tells nothing about forbidden places.
        const std::optional<Fields> after = write.ApplyTo(before.value_or(Fields()), now);
        // A write that leaves no document becomes a row with a path and no content, which is how a
        // deletion is stored.
        const DocumentRow row =
            after ? DocumentRow{write.path, version, Json::SerializeFields(*after)} : DocumentRow{write.path};

        const auto read = [this](const DocumentPath& path) { return Load(path).Parse(); };
        // The access rules decide before the checks for a missing document and for size, so those
        // errors reach only callers who may write here.
        if (!AccessRules::Allow({caller, write.path, before, after, row.json.size(), read})) throw Denied(write.path);
        if (!before) write.CheckAppliesToMissing();
        if (row.json.size() > Protocol::maxDocumentBytes) {
            throw ProtocolError::Invalid(write.path.Text() + ": a document holds at most 1 MiB");
        }
        // Two writes to one path leave one row: the second was built on the first one's result and
        // replaces it.
        planned.insert_or_assign(write.path, row);
    }

    [[nodiscard]] QList<DocumentRow> Rows() const {
        QList<DocumentRow> rows;
        for (const auto& [path, row] : planned) rows.append(row);
        return rows;
    }

private:
    DocumentRow Load(const DocumentPath& path) {
        const auto found = planned.find(path);
        DocumentRow row = found != planned.end() ? found->second : documents.Get(path);
        // Each load counts, also of a row loaded before or still only planned, because the limit
        // is on work done and not on distinct documents.
        bytesHandled += row.json.size();
        if (bytesHandled > maxBytesHandled && !caller.IsTeacher())
            throw ProtocolError::Invalid("The commit is too large");
        return row;
    }

    const Caller& caller;
    DocumentTable& documents;
    std::map<DocumentPath, DocumentRow> planned;
    qsizetype bytesHandled = 0;
};

}  // namespace

QList<DocumentRow> PlanCommit(const Commit& commit, const Caller& caller, DocumentTable& documents, qint64 version,
                              Timestamp now) {
    // The larger count decides, so 500 reads with 500 writes pass, and 501 of either do not.
    if (std::max(commit.reads.size(), commit.writes.size()) > maxOperations && !caller.IsTeacher()) {
        throw ProtocolError::Invalid("The commit is too large");
    }
    Planner planner(caller, documents);
    // Reads first: a write that was made from a stale read is a conflict to retry, however forbidden it looks.
    for (const auto& [path, versionRead] : commit.reads.asKeyValueRange()) planner.CheckRead(path, versionRead);
    for (const Write& write : commit.writes) planner.Add(write, version, now);
    return planner.Rows();
}

}  // namespace Server
