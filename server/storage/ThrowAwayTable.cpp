/*
 * Keeps the end time of accounts that last only for a while, one row for each uid.
 */
#include "server/storage/ThrowAwayTable.h"

namespace Server {

// A second row for the same uid breaks the primary key and throws.
void ThrowAwayTable::Add(const QString& uid, qint64 endsAt) {
    database.Run("INSERT INTO throw_away_accounts VALUES (?, ?)", {uid, endsAt});
}

std::optional<qint64> ThrowAwayTable::EndOf(const QString& uid) {
    const Database::Rows rows = database.Run("SELECT ends_at FROM throw_away_accounts WHERE uid = ?", {uid});
    if (rows.isEmpty()) return std::nullopt;
    return rows[0][0].toLongLong();
}

// An account whose end equals `now` is included.
QStringList ThrowAwayTable::EndedBy(qint64 now) {
    QStringList uids;
    for (const QVariantList& row : database.Run("SELECT uid FROM throw_away_accounts WHERE ends_at <= ?", {now}))
        uids << row[0].toString();
    return uids;
}

}  // namespace Server
