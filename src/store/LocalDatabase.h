#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>

/// A SQLite file on the device, opened at its first use. Whatever fails throws a StoreFailure. A file that turns out
/// to be corrupt is put aside, and an empty one takes its place.
class LocalDatabase {
public:
    enum class Durability {
        /// A commit outlives the app but maybe not a power cut, and never waits for the disk.
        AppCrash,
        PowerCut,
    };

    LocalDatabase(QString file, Durability durability, QStringList schema);
    LocalDatabase(const LocalDatabase&) = delete;
    ~LocalDatabase();

    /// Removes a database that is not open.
    static void Erase(const QString& file);

    [[nodiscard]] bool Exists() const;
    /// Runs one statement and returns its rows. `sql` is a literal: it is prepared once.
    QList<QVariantList> Run(const char* sql, const QVariantList& values = {});
    /// All of the statements that `work` runs, or none.
    void InTransaction(const std::function<void()>& work);

private:
    void Open();
    [[nodiscard]] QSqlError TryToOpen();
    void Close();
    [[nodiscard]] bool PutAsideIfCorrupt(const QSqlError& error);

    const QString file;
    const Durability durability;
    const QStringList schema;
    /// Qt's name for the connection; empty while closed.
    QString connectionName;
    std::map<const char*, QSqlQuery> statements;
};
