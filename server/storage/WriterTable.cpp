/*
 * Keeps each writer's commit outcomes packed in one text column, which Get unpacks, Settle
 * shortens in memory and Put writes back whole.
 */
#include "server/storage/WriterTable.h"

namespace Server {

// The outcomes column reads "7 8:conflict 9": sequence numbers, the refused ones with their error.

void WriterRow::Settle(qint64 sequence) {
    // A late, lower number does not move `settled` back. With outcomes 6, 7 and 8, Settle(7)
    // leaves only 8, as upper_bound points past 7.
    settled = std::max(settled, sequence);
    outcomes.erase(outcomes.begin(), outcomes.upper_bound(settled));
}

WriterRow WriterTable::Get(const QString& id) {
    const auto rows = database.Run("SELECT settled, outcomes FROM writers WHERE id = ?", {id});
    if (rows.isEmpty()) return {id};

    WriterRow row{id, rows[0][0].toLongLong()};
    for (const QString& entry : rows[0][1].toString().split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(':');
        // The entry 8:conflict gives 8 an error code, while a bare 9 gets no value and so counts
        // as applied.
        row.outcomes[parts[0].toLongLong()] = parts.size() > 1 ? std::optional(ErrorCodeNamed(parts[1])) : std::nullopt;
    }
    return row;
}

void WriterTable::Put(const WriterRow& row, qint64 now) {
    QStringList entries;
    for (const auto& [sequence, error] : row.outcomes) {
        entries.append(QString::number(sequence) + (error ? ':' + NameOf(*error) : QString()));
    }
    database.Run(
        "INSERT INTO writers VALUES (?, ?, ?, ?) ON CONFLICT (id) DO UPDATE"
        " SET settled = excluded.settled, outcomes = excluded.outcomes, used_at = excluded.used_at",
        {row.id, row.settled, entries.join(' '), now});
}

void WriterTable::ForgetUnusedSince(qint64 time) {
    database.Run("DELETE FROM writers WHERE used_at < ?", {time});
}

}  // namespace Server
