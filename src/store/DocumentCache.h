#pragma once

#include <QHash>

#include "protocol/Messages.h"
#include "store/LocalDatabase.h"

/// What the server last said about the documents that one account has read or written.
///
/// It can always be filled again, so it never waits for the disk, and its own failures are logged and count as a miss.
class DocumentCache {
public:
    explicit DocumentCache(const QString& file);

    /// The document, which may be known to be missing; none when nothing is known about it.
    [[nodiscard]] std::optional<DocumentState> Find(const DocumentPath& path);
    /// The known documents of the query's collection, matching or not, provided that they include its whole answer.
    [[nodiscard]] std::optional<QList<DocumentState>> FindCandidates(const Query& query);

    void Remember(const DocumentState& document);
    void Remember(const Query& query, const QList<DocumentState>& answer);
    /// What a listener knows: the whole truth about a document or a collection, as of the newest version that it has
    /// heard of. A document that the cache has had in a later version than the listener holds keeps that.
    void RememberHeard(const Path& path, const QList<DocumentState>& whole, qint64 heardUpTo);
    /// After a commit, whose reply holds those of the written documents that the account may read.
    void RememberCommit(const QList<Write>& writes, const QList<DocumentState>& written);

private:
    /// Logs a failure of `work`, which then has had no effect.
    void Attempt(const std::function<void()>& work);
    /// Leaves the documents that it has had in later versions than the answer holds, or than `knownUpTo` for those that
    /// the answer leaves out.
    void PutAnswer(const Query& query, const QList<DocumentState>& answer, qint64 knownUpTo);
    /// Whether this run has had the document in a later version. A missing one is as of `knownUpTo`.
    [[nodiscard]] bool IsOlderThanStored(const DocumentState& document, qint64 knownUpTo) const;
    [[nodiscard]] bool WasAnswered(const Query& query);
    [[nodiscard]] QList<DocumentState> ExistingIn(const CollectionPath& collection);
    void Put(const DocumentState& document);
    void Forget(const DocumentPath& path);

    LocalDatabase database;
    /// What this run has put on disk, so that reading an unchanged document again costs no write.
    QHash<DocumentPath, qint64> storedVersions;
};
