/*
 * Holds one connection to SQLite or PostgreSQL and runs the tables' statements through it. The
 * constructor opens it and brings the tables up to date; then Run answers single statements from a
 * cache of prepared ones, and Transact wraps groups of writes. Paths and uids announced in a
 * transaction gather in two lists, which reach other servers as PostgreSQL notifications sent with
 * the commit, and this one as signals after it. On PostgreSQL a timer tests the connection every
 * second; once it is lost, statements fail until Open succeeds again and Reconnected is emitted.
 */
#include "server/storage/Database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrlQuery>

#include "protocol/Path.h"
#include "protocol/ProtocolError.h"

namespace Server {

using namespace std::chrono_literals;

namespace {

constexpr int schemaVersion = 3;
constexpr const char* documentsChannel = "tavimo_documents";
constexpr const char* accountsChannel = "tavimo_accounts";

// SORTED is text that sorts by its bytes. Times are seconds since 1970.
constexpr const char* schema[] = {
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS documents (collection SORTED, id SORTED, version BIGINT NOT NULL,"
    " fields TEXT NOT NULL, PRIMARY KEY (collection, id))",
    "CREATE TABLE IF NOT EXISTS writers (id TEXT PRIMARY KEY, settled BIGINT NOT NULL, outcomes TEXT NOT NULL,"
    " used_at BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL, disabled INTEGER NOT NULL, failures INTEGER NOT NULL, locked_until BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sign_ins (token_hash TEXT PRIMARY KEY,"
    " uid TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE, proved_at BIGINT NOT NULL,"
    " proved_order BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS sign_ins_by_uid ON sign_ins (uid)",
    "CREATE TABLE IF NOT EXISTS resets (token_hash TEXT PRIMARY KEY,"
    " uid TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE, expires_at BIGINT NOT NULL)",
    // Added without a new version: a server that does not know the table leaves it alone.
    "CREATE TABLE IF NOT EXISTS throw_away_accounts (uid TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,"
    " ends_at BIGINT NOT NULL)",
    "INSERT INTO counters VALUES ('version', 0) ON CONFLICT DO NOTHING",
};

/// The step from each version to the next, from 1 up, if its tables change. The tables above are those of the newest
/// version.
constexpr const char* upgrades[] = {
    // Sign-ins made before it come before all that are made after it.
    "ALTER TABLE sign_ins ADD COLUMN proved_order BIGINT NOT NULL DEFAULT 0",
    nullptr,
};
/// Versions before it took characters in paths that this one refuses.
constexpr int refusesInvisiblePathsFrom = 3;
// Three versions have two steps between them: upgrades[0] leads from 1 to 2 and upgrades[1] from 2
// to 3. Raising schemaVersion needs one more entry, a nullptr if no table changes.
static_assert(std::size(upgrades) == schemaVersion - 1);

[[noreturn]] void Fail(const QSqlError& error) {
    const QString reason = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    // PostgreSQL's further lines quote the statement, values included.
    throw ProtocolError(ErrorCode::StorageFailed, "The database failed: " + reason.section('\n', 0, 0));
}

void PointAt(QSqlDatabase& connection, const QUrl& url) {
    connection.setHostName(url.host());
    connection.setPort(url.port());
    connection.setUserName(url.userName());
    connection.setPassword(url.password());
    connection.setDatabaseName(url.path().mid(1));
    QStringList options{"connect_timeout=5", "tcp_user_timeout=15000"};
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // Values are quoted the way libpq reads them. Backslashes are doubled first, or those
        // added before quotes would be doubled too.
        options.append(name + "='" + QString(value).replace('\\', "\\\\").replace('\'', "\\'") + '\'');
    }
    connection.setConnectOptions(options.join(';'));
}

}  // namespace

bool Database::IsPostgreSql(const QString& location) {
    return location.startsWith("postgresql://") || location.startsWith("postgres://");
}

// isPostgreSql is declared before connection, so it is already set when the driver is chosen. The
// random name keeps this connection apart from others in the process.
Database::Database(const QString& location)
    : isPostgreSql(IsPostgreSql(location)),
      connection(QSqlDatabase::addDatabase(isPostgreSql ? "QPSQL" : "QSQLITE", RandomId())) {
    if (isPostgreSql) {
        PointAt(connection, QUrl(location));
        connect(connection.driver(), &QSqlDriver::notification, this,
                [this](const QString& channel, QSqlDriver::NotificationSource source, const QVariant& payload) {
                    // Transact itself emits the signals for this server's own changes; without
                    // this line they would come twice.
                    if (source == QSqlDriver::SelfSource) return;
                    const QStringList items = payload.toString().split('\n');
                    channel == documentsChannel ? emit DocumentsChanged(items) : emit AccountsChanged(items);
                });
        connect(&healthCheck, &QTimer::timeout, this, &Database::ReconnectIfLost);
        healthCheck.start(1s);
    } else {
        connection.setDatabaseName(location);
    }
    Open();
    CreateTables();
}

Database::~Database() {
    const QString name = connection.connectionName();
    // Queries must go before their connection, and this handle before removeDatabase, which would
    // otherwise find the connection still in use.
    statements.clear();
    connection = {};
    QSqlDatabase::removeDatabase(name);
}

void Database::Open() {
    if (!connection.open()) Fail(connection.lastError());
    if (!isPostgreSql) {
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = FULL");
        // SQLite does not enforce foreign keys unless the connection asks, and the tables' ON
        // DELETE CASCADE depends on it.
        Execute("PRAGMA foreign_keys = ON");
        return;
    }
    Execute("SET client_min_messages = warning");
    Execute("SET synchronous_commit = on");
    // Statements must see what was committed while they waited for the writers' lock.
    Execute("SET default_transaction_isolation = 'read committed'");
    // A server that freezes must not keep that lock from the others.
    Execute("SET idle_in_transaction_session_timeout = '30s'");
    // A subscription belongs to one session, so each reopening has to ask for it again.
    for (const char* channel : {documentsChannel, accountsChannel}) {
        if (!connection.driver()->subscribeToNotification(channel)) Fail(connection.driver()->lastError());
    }
}

void Database::CreateTables() {
    Transact([&] {
        for (const QString statement : schema) {
            // PostgreSQL would otherwise sort by the locale of the database, while
            // DocumentTable::Tree needs byte order for its range of paths. SQLite compares text by
            // bytes already.
            Execute(QString(statement).replace("SORTED", isPostgreSql ? "TEXT COLLATE \"C\"" : "TEXT"));
        }
        // Only a database without this entry takes the newest number; an older one keeps its own,
        // and the loop climbs from there. From 1 it adds the proved_order column, passes the
        // nullptr and ends at 3. A stored 0 or 4 never enters the loop and is refused, which
        // undoes the whole transaction.
        Run("INSERT INTO counters VALUES ('schema', ?) ON CONFLICT DO NOTHING", {schemaVersion});
        const int found = Run("SELECT value FROM counters WHERE name = 'schema'")[0][0].toInt();
        int version = found;
        for (; version >= 1 && version < schemaVersion; ++version) {
            if (upgrades[version - 1]) Execute(upgrades[version - 1]);
        }
        if (version != schemaVersion) {
            throw ProtocolError(ErrorCode::StorageFailed, "The database belongs to another version of the server");
        }
        Run("UPDATE counters SET value = ? WHERE name = 'schema'", {version});
        // Such a document could be neither read nor deleted now.
        if (found >= 1 && found < refusesInvisiblePathsFrom) RemoveUnnamableDocuments();
    });
}

void Database::RemoveUnnamableDocuments() {
    // Run has copied all rows before the loop starts, so deleting inside it disturbs no open
    // cursor.
    for (const QVariantList& row : Run("SELECT collection, id FROM documents")) {
        const QString collection = row[0].toString();
        const QString id = row[1].toString();
        try {
            (void)CollectionPath::Parse(collection).Document(id);
            continue;
        } catch (const ProtocolError&) {
        }
        Run("DELETE FROM documents WHERE collection = ? AND id = ?", {collection, id});
        const QByteArray shown = QUrl::toPercentEncoding(collection + '/' + id, "/");
        qWarning("Removed the document %s, whose path holds a control or invisible character", shown.constData());
    }
}

void Database::Execute(const QString& sql) {
    QSqlQuery query(connection);
    if (!query.exec(sql)) Fail(query.lastError());
}

Database::Rows Database::Run(const char* sql, std::initializer_list<QVariant> values) {
    if (!connection.isOpen()) throw ProtocolError(ErrorCode::StorageFailed, "The database cannot be reached");

    // The map's key is a view of the caller's text, not a copy, so that text has to live as long
    // as the map.
    auto statement = statements.find(sql);
    if (statement == statements.end()) {
        QSqlQuery query(connection);
        // Forward-only saves SQLite a copy; on PostgreSQL it would fetch row by row instead.
        query.setForwardOnly(!isPostgreSql);
        if (!query.prepare(sql)) Fail(query.lastError());
        statement = statements.emplace(sql, std::move(query)).first;
    }
    QSqlQuery& query = statement->second;
    // Resets the kept statement on each way out, exceptions included, so that no open result
    // lingers until its next use.
    const auto finish = qScopeGuard([&] { query.finish(); });

    int position = 0;
    for (const QVariant& value : values) query.bindValue(position++, value);
    if (!query.exec()) Fail(query.lastError());

    Rows rows;
    const int columns = query.isSelect() ? query.record().count() : 0;
    while (columns > 0 && query.next()) {
        QVariantList& row = rows.emplace_back(columns);
        for (int column = 0; column < columns; ++column) row[column] = query.value(column);
    }
    // next() returns false on an error as well as at the end, so without this check a broken read
    // would pass for a short result.
    if (query.lastError().isValid()) Fail(query.lastError());
    return rows;
}

void Database::Transact(const std::function<void()>& work) {
    if (!connection.isOpen()) throw ProtocolError(ErrorCode::StorageFailed, "The database cannot be reached");
    try {
        // Both take the writers' lock before `work` reads anything, so a value read there cannot
        // be changed by another writer before it is written back. PostgreSQL frees its lock by
        // itself when the transaction ends.
        Execute(isPostgreSql ? "BEGIN; SELECT pg_advisory_xact_lock(7654)" : "BEGIN IMMEDIATE");
        work();
        // Sent before COMMIT because PostgreSQL holds notifications back until then and drops them
        // on a rollback.
        Notify(documentsChannel, changedPaths);
        Notify(accountsChannel, changedAccounts);
        Execute("COMMIT");
    } catch (...) {
        changedPaths.clear();
        changedAccounts.clear();
        // Execute would throw here and hide the first error.
        QSqlQuery(connection).exec("ROLLBACK");  // Fails when the database has rolled back by itself.
        throw;
    }
    if (!changedPaths.isEmpty()) emit DocumentsChanged(std::exchange(changedPaths, {}));
    if (!changedAccounts.isEmpty()) emit AccountsChanged(std::exchange(changedAccounts, {}));
}

void Database::Notify(const char* channel, const QStringList& items) {
    if (!isPostgreSql) return;
    constexpr qsizetype maxPayloadBytes = 7999;
    for (auto item = items.begin(); item != items.end();) {
        QByteArray payload = (item++)->toUtf8();
        // A UTF-16 unit takes at most three bytes in UTF-8, so size() * 3 is an upper bound found
        // without encoding. With 7900 bytes gathered, an item of 32 units still fits (7900 + 1 +
        // 96 = 7997), and one of 33 starts a new payload.
        while (item != items.end() && payload.size() + 1 + item->size() * 3 <= maxPayloadBytes) {
            payload += '\n' + (item++)->toUtf8();
        }
        Run("SELECT pg_notify(?, ?)", {channel, QString::fromUtf8(payload)});
    }
}

void Database::ReconnectIfLost() {
    if (connection.isOpen() && QSqlQuery(connection).exec("SELECT 1")) return;

    // Only the first failed check finds the connection open, so a loss is logged once.
    if (connection.isOpen()) qWarning("Lost the connection to the database; trying again every second");
    statements.clear();
    connection.close();
    try {
        Open();
    } catch (const ProtocolError&) {
        // Open may fail after connecting, for example at a SET or a subscription; a half-prepared
        // connection must not count as open.
        connection.close();
        return;
    }
    qWarning("The database is back");
    emit Reconnected();
}

}  // namespace Server
