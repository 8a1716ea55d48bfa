/*
 * Runs SQL on a SQLite file through a Qt connection that opens on demand. `Run` opens it when
 * needed and keeps prepared statements; on an error it closes everything and throws, so the next
 * call starts with a fresh connection. `InTransaction` builds on this, as closing is also its way
 * to roll back.
 */
#include "store/LocalDatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include "platform/Log.h"
#include "protocol/Path.h"
#include "store/Failures.h"

namespace {

constexpr auto corruptEnding = ".corrupt";

StoreFailure FailureOf(const QSqlError& error) {
    return {ErrorCode::StorageFailed, "The device's storage failed: " + error.text()};
}

}  // namespace

LocalDatabase::LocalDatabase(QString file, Durability durability, QStringList schema)
    : file(std::move(file)), durability(durability), schema(std::move(schema)) {}

LocalDatabase::~LocalDatabase() {
    Close();
}

void LocalDatabase::Erase(const QString& file) {
    // Takes along SQLite's write-ahead log and shared-memory file, and a copy put aside earlier.
    for (const char* ending : {"", "-wal", "-shm", corruptEnding}) QFile::remove(file + ending);
}

bool LocalDatabase::Exists() const {
    return QFile::exists(file);
}

QList<QVariantList> LocalDatabase::Run(const char* sql, const QVariantList& values) {
    if (connectionName.isEmpty()) Open();
    // Looked up by the address of the text, not by its content. A buffer reused for other SQL
    // would find the old statement.
    auto statement = statements.find(sql);
    bool isPrepared = true;
    if (statement == statements.end()) {
        statement = statements.emplace(sql, QSqlQuery(QSqlDatabase::database(connectionName))).first;
        statement->second.setForwardOnly(true);
        isPrepared = statement->second.prepare(sql);
    }

    QSqlQuery& query = statement->second;
    QList<QVariantList> rows;
    for (int index = 0; index < values.size(); ++index) query.bindValue(index, values[index]);
    if (isPrepared && query.exec()) {
        const int columns = query.isSelect() ? query.record().count() : 0;
        while (columns > 0 && query.next()) {
            QVariantList& row = rows.emplace_back();
            for (int column = 0; column < columns; ++column) row.append(query.value(column));
        }
    }

    // Read after the rows, since `next` can also fail halfway; the rows so far are then discarded.
    if (const QSqlError error = query.lastError(); error.isValid()) {
        // Closing also rolls an open transaction back.
        Close();
        // This call fails even when the file was put aside. The next one opens the new file.
        std::ignore = PutAsideIfCorrupt(error);
        throw FailureOf(error);
    }
    // Resets the statement, so that it holds no read lock while it waits for its next use.
    query.finish();
    return rows;
}

void LocalDatabase::InTransaction(const std::function<void()>& work) {
    // Takes the write lock at the start instead of at the first write. Calls cannot be nested:
    // SQLite refuses the second BEGIN, and the closing that follows rolls back the outer work.
    Run("BEGIN IMMEDIATE");
    try {
        work();
    } catch (...) {
        Close();
        throw;
    }
    Run("COMMIT");
}

void LocalDatabase::Open() {
    QSqlError error = TryToOpen();
    if (PutAsideIfCorrupt(error)) error = TryToOpen();
    if (error.isValid()) throw FailureOf(error);
}

QSqlError LocalDatabase::TryToOpen() {
    connectionName = RandomId();
    // The lambda ends the life of `database` and `query` before `Close`, because Qt wants no user
    // of a connection left when it is removed. The schema runs at every opening, so its statements
    // must bear repetition.
    const QSqlError error = [&] {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connectionName);
        database.setDatabaseName(file);
        if (!database.open()) return database.lastError();

        const QString synchronous = durability == Durability::PowerCut ? "FULL" : "OFF";
        QSqlQuery query(database);
        for (const QString& sql :
             QStringList{"PRAGMA synchronous = " + synchronous, "PRAGMA journal_mode = WAL"} + schema) {
            if (!query.exec(sql)) return query.lastError();
        }
        return QSqlError();
    }();
    if (error.isValid()) Close();
    return error;
}

void LocalDatabase::Close() {
    // The prepared queries go first, as they still use the connection.
    statements.clear();
    if (!connectionName.isEmpty()) QSqlDatabase::removeDatabase(std::exchange(connectionName, {}));
}

bool LocalDatabase::PutAsideIfCorrupt(const QSqlError& error) {
    constexpr int sqliteCorrupt = 11;
    constexpr int sqliteNotADatabase = 26;
    // For example, 267 is 256 + 11 and becomes 11. Without an error the text is empty and gives 0,
    // so `Open` may pass any outcome.
    const int code = error.nativeErrorCode().toInt() & 0xff;  // Without the extended code's upper bits.
    if (code != sqliteCorrupt && code != sqliteNotADatabase) return false;

    Log::Error("[Store] {0} is corrupt; starting a new one", file);
    // `QFile::rename` does not overwrite, so an earlier copy has to make room. The old log goes as
    // well, as it does not belong to the new file.
    QFile::remove(file + corruptEnding);
    QFile::rename(file, file + corruptEnding);
    for (const char* ending : {"-wal", "-shm"}) QFile::remove(file + ending);
    return true;
}
