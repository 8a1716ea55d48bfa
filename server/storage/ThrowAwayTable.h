#pragma once

#include "server/storage/Database.h"

namespace Server {

/// Which accounts are throw-away ones, and when each ends. A row goes with its account. Writes run inside a
/// transaction.
class ThrowAwayTable {
public:
    explicit ThrowAwayTable(Database& database) : database(database) {}

    void Add(const QString& uid, qint64 endsAt);
    /// When it ends; none for an account that is no throw-away one.
    [[nodiscard]] std::optional<qint64> EndOf(const QString& uid);
    /// The uids of those that have ended by `now`.
    [[nodiscard]] QStringList EndedBy(qint64 now);

private:
    Database& database;
};

}  // namespace Server
