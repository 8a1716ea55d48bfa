#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace Server {

/// The one connection to SQLite or PostgreSQL, and the only place that knows which it is.
/// Every failure is a ProtocolError with the code StorageFailed.
class Database : public QObject {
    Q_OBJECT

public:
    using Rows = QList<QVariantList>;

    /// `location` is a postgresql:// URL or the name of an SQLite file. Makes the tables when they are missing.
    explicit Database(const QString& location);
    ~Database() override;

    [[nodiscard]] static bool IsPostgreSql(const QString& location);

    /// `sql` must be a literal: it is prepared once and kept under its text.
    Rows Run(const char* sql, std::initializer_list<QVariant> values = {});

    /// Runs `work` as one transaction, alone among all writers on all servers, and returns once it is on disk.
    /// An exception undoes it.
    void Transact(const std::function<void()>& work);

    /// Called inside Transact: once it has committed, every server on the database emits the matching signal.
    void AnnounceDocument(const QString& path) { changedPaths.append(path); }
    void AnnounceAccount(const QString& uid) { changedAccounts.append(uid); }

signals:
    void DocumentsChanged(const QStringList& paths);
    void AccountsChanged(const QStringList& uids);
    /// The connection was lost and is back; what was announced in between is lost.
    void Reconnected();

private:
    void Open();
    void CreateTables();
    void RemoveUnnamableDocuments();
    void Execute(const QString& sql);
    void Notify(const char* channel, const QStringList& items);
    void ReconnectIfLost();

    const bool isPostgreSql;
    QSqlDatabase connection;
    std::unordered_map<std::string_view, QSqlQuery> statements;
    QStringList changedPaths;
    QStringList changedAccounts;
    QTimer healthCheck;
};

}  // namespace Server
