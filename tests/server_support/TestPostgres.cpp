/*
 * Sets up and runs a private PostgreSQL as a child process. The constructor creates the data
 * directory with initdb and then starts the server; after Stop, Start brings it up again on the
 * same data. Both programs run through Launch, in the temporary folder.
 */
#include "server_support/TestPostgres.h"

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <csignal>

namespace {

/// PostgreSQL refuses to run as root.
constexpr uid_t nobody = 65534;

/// Debian keeps the programs off the path, in one folder for each version.
QString Program(const QString& name) {
    // The entries come sorted by name, so with 15 and 16 installed the last one is 16.
    const QFileInfoList versions = QDir("/usr/lib/postgresql").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    QString path =
        versions.isEmpty() ? QStandardPaths::findExecutable(name) : versions.last().filePath() + "/bin/" + name;
    if (!QFile::exists(path)) throw std::logic_error("PostgreSQL is not installed");
    return path;
}

}  // namespace

// Not under TMPDIR: that may be closed to the other user, or too long for a socket's name.
TestPostgres::TestPostgres() : folder("/tmp/tavimo-postgres-XXXXXX") {
    // Root made the folder, but the programs run as nobody and must be able to write in it.
    if (geteuid() == 0 && chown(qPrintable(folder.path()), nobody, nobody) != 0) throw std::logic_error("chown failed");
    QProcess initdb;
    Launch(initdb, "initdb",
           {"--no-sync", "--auth=trust", "--username=tavimo", "--encoding=UTF8", "--locale=C", "data"});
    if (!initdb.waitForFinished(120'000) || initdb.exitCode() != 0)
        throw std::logic_error(initdb.readAll().toStdString());
    Start();
}

QString TestPostgres::Url() const {
    // The host is the socket's folder. The port only forms part of the socket's file name, so
    // servers in different folders can all use 5432.
    return "postgresql://tavimo@/postgres?host=" + folder.path() + "&port=5432";
}

void TestPostgres::Start() {
    Launch(server, "postgres",
           {"-D", "data", "-k", folder.path(), "-p", "5432", "-h", "", "-c", "fsync=off", "-c", "shared_buffers=16MB"});
    QByteArray log;
    // The log is gathered because the phrase may arrive split over two reads. It comes on standard
    // error, which Launch merges into the output read here.
    while (!log.contains("ready to accept connections")) {
        if (!server.waitForReadyRead(120'000)) throw std::logic_error("PostgreSQL did not start: " + log.toStdString());
        log += server.readAll();
    }
}

void TestPostgres::Stop() {
    if (server.state() == QProcess::NotRunning) return;
    // PostgreSQL takes SIGQUIT as an immediate shutdown: it writes no checkpoint, and recovers
    // from its log at the next start.
    kill(static_cast<pid_t>(server.processId()), SIGQUIT);
    server.waitForFinished();
}

void TestPostgres::Launch(QProcess& process, const QString& program, const QStringList& arguments) const {
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([] {
        // The user id goes last, because without root's rights the groups could no longer be
        // changed. This runs in the child before the program starts, so a failure can only end the
        // child.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(1);
        prctl(PR_SET_PDEATHSIG, SIGQUIT);  // After setuid, which would clear it.
    });
    process.start(Program(program), arguments);
}
