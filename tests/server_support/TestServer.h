#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include "server_support/ProtocolPrinters.h"
#include "server_support/RawClient.h"
#include "server_support/TestPostgres.h"

enum class Backend { Sqlite, PostgreSql };
std::ostream& operator<<(std::ostream& out, Backend backend);

/// Runs a `testing::TestWithParam<Backend>` suite once on SQLite and once on PostgreSQL.
#define RUN_ON_EACH_BACKEND(Suite)                                                           \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(Backend::Sqlite, Backend::PostgreSql), \
                             testing::PrintToStringParamName())

struct TestServerOptions {
    Backend backend = Backend::Sqlite;
    /// Added to `tavimo-server serve`.
    QStringList arguments;
    QMap<QString, QString> environment;
};

/// The real `tavimo-server`, on a free loopback port and in a temporary folder. It dies with the test process, and
/// fails the test if it crashed. The calls that act as the teacher run the event loop while they wait, and throw
/// ProtocolError when they are refused.
class TestServer {
public:
    explicit TestServer(TestServerOptions options = {});
    explicit TestServer(Backend backend) : TestServer(TestServerOptions{backend}) {}
    ~TestServer();

    /// "http://127.0.0.1:port"
    [[nodiscard]] QUrl Url() const { return url; }
    [[nodiscard]] quint16 Port() const { return url.port(); }
    [[nodiscard]] QString DataFolder() const { return folder.filePath("data"); }
    [[nodiscard]] qint64 ProcessId() const { return process.processId(); }
    /// Its standard error so far.
    [[nodiscard]] QString Log() const;
    /// Only with Backend::PostgreSql. Pass `--database` and its Url() to a second server to share it.
    [[nodiscard]] TestPostgres& Postgres() const { return *postgres; }

    void Set(const QString& path, const Fields& fields);
    void Merge(const QString& path, const Fields& fields);
    /// No value for a missing document.
    [[nodiscard]] std::optional<Fields> Get(const QString& path);
    /// By id.
    [[nodiscard]] QMap<QString, Fields> List(const QString& collection);
    /// A document or a collection, with everything below it.
    void Delete(const QString& path);
    /// Sets all these documents, by path, at once.
    void Import(const QMap<QString, Fields>& documents);
    /// As `tavimo-server import`.
    void ImportFile(const QString& fileName);
    /// Returns the uid.
    QString AddAccount(const QString& email, const QString& password);
    void SetDisabled(const QString& email, bool disabled);
    /// How many sign-ins of the account the server would still take, read from its database. SQLite only.
    [[nodiscard]] int SignInsOf(const QString& uid) const;
    /// The wrong passwords given in a row for the account, read the same way.
    [[nodiscard]] int WrongPasswordsOf(const QString& uid) const;
    /// Puts a file among the slides, and returns its address.
    QUrl AddSlide(const QString& name, const QByteArray& bytes) const;
    [[nodiscard]] RawClient& Teacher();

    struct CommandResult {
        int exitCode;
        QString output;
        QString errors;
    };
    /// Runs `tavimo-server <arguments> --data <its folder>`.
    CommandResult Command(const QStringList& arguments, const QByteArray& input = {}) const;

    /// kill -9. The port stays reserved, and refuses connections.
    void Kill();
    /// Starts it again on the same port and data, killing it first if it runs, with these arguments added this time.
    void Restart(const QStringList& moreArguments = {});

private:
    void Apply(const QList<Write>& writes);
    /// The whole number that the statement reads from the SQLite database with `value` bound.
    [[nodiscard]] int ReadNumber(const QString& statement, const QString& value) const;

    TestServerOptions options;
    QTemporaryDir folder;
    std::unique_ptr<TestPostgres> postgres;
    int portReservation = -1;
    QUrl url;
    QProcess process;
    bool killed = true;
    std::unique_ptr<RawClient> teacher;
};
