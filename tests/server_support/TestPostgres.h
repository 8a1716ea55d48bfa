#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// A throw-away PostgreSQL in a temporary folder, on a Unix socket. It dies with the test process.
class TestPostgres {
public:
    TestPostgres();
    ~TestPostgres() { Stop(); }

    [[nodiscard]] QString Url() const;
    /// As in a crash.
    void Stop();
    void Start();

private:
    void Launch(QProcess& process, const QString& program, const QStringList& arguments) const;

    QTemporaryDir folder;
    QProcess server;
};
