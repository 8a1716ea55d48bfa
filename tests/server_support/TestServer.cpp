/*
 * Starts the real server program for a test and steers it from outside. The constructor prepares
 * the database, port, arguments and environment, and Restart launches the process and learns its
 * address from the first line it prints. Most calls that change or read documents go through
 * Teacher, a connection that is opened when first needed. The killed flag tells whether there is a
 * running server to look after, and decides whether the destructor checks for a clean end.
 */
#include "server_support/TestServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <csignal>

#include "protocol/Json.h"

namespace {

// The limit for each single wait on a process: for its output, its end, or a command's result.
constexpr int patienceMs = 60'000;

/// A socket that is bound but does not listen keeps the system from giving the port to anybody else, also while the
/// server is down, and still lets the server bind it.
std::pair<int, quint16> ReservePort() {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at 0, so the system picks a free one, and getsockname then tells which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    const int on = 1;
    // SO_REUSEADDR lets another socket that sets it too bind the same address, as long as this one
    // does not listen.
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::logic_error("No free port");
    }
    return {descriptor, ntohs(address.sin_port)};
}

QString Content(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened reads as empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// PrintToStringParamName makes test names from this text, and they allow only letters, digits and
// underscores.
std::ostream& operator<<(std::ostream& out, Backend backend) {
    return out << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

TestServer::TestServer(TestServerOptions given) : options(std::move(given)) {
    if (options.backend == Backend::PostgreSql) {
        // Has to run before the server starts, since the server gets its address as an argument.
        postgres = std::make_unique<TestPostgres>();
        options.arguments << "--database" << postgres->Url();
    }
    const auto [descriptor, port] = ReservePort();
    portReservation = descriptor;
    options.arguments << "--data" << DataFolder() << "--listen" << "127.0.0.1:" + QString::number(port);

    // A developer's own mail settings must not reach a test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Loops over a copy of the names, so removing is fine. The test's own variables are inserted
    // afterwards, and may therefore begin with TAVIMO_ as well.
    for (const QString& name : environment.keys()) {
        if (name.startsWith("TAVIMO_")) environment.remove(name);
    }
    for (const auto& [name, value] : options.environment.asKeyValueRange()) environment.insert(name, value);
    process.setProcessEnvironment(environment);
    // Appending keeps the output from before a restart, so Log covers all runs of this server.
    process.setStandardErrorFile(folder.filePath("log"), QIODevice::Append);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    Restart();
}

TestServer::~TestServer() {
    // Closes the teacher's connection before the server is asked to end.
    teacher.reset();
    if (!killed) {
        process.terminate();
        // A clean end means that the server was still running, obeyed the request within the
        // limit, and returned 0. One that had ended earlier fails the test too. After Kill there
        // is nothing to check.
        const bool clean = process.state() != QProcess::NotRunning && process.waitForFinished(patienceMs) &&
                           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        EXPECT_TRUE(clean) << "The server did not end cleanly:\n" << Log().toStdString();
    }
    close(portReservation);
}

QString TestServer::Log() const {
    return Content(folder.filePath("log"));
}

int TestServer::SignInsOf(const QString& uid) const {
    return ReadNumber("SELECT COUNT(*) FROM sign_ins WHERE uid = ?", uid);
}

int TestServer::WrongPasswordsOf(const QString& uid) const {
    return ReadNumber("SELECT failures FROM accounts WHERE uid = ?", uid);
}

int TestServer::ReadNumber(const QString& statement, const QString& value) const {
    if (options.backend != Backend::Sqlite) throw std::logic_error("Only the SQLite database can be read");
    // Stays -1 if the database cannot be opened or no row is found, and that throws below. An
    // unknown uid therefore gives 0 from SignInsOf, whose COUNT always yields a row, but makes
    // WrongPasswordsOf throw.
    int number = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "reading");
        database.setDatabaseName(folder.filePath("data/tavimo.db"));
        database.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (database.open()) {
            QSqlQuery query(database);
            query.prepare(statement);
            query.addBindValue(value);
            if (query.exec() && query.next()) number = query.value(0).toInt();
        }
    }
    // The database and query objects must be gone before their connection is removed, which is why
    // they live in an inner block.
    QSqlDatabase::removeDatabase("reading");
    if (number < 0) throw std::logic_error("Cannot read the server's database");
    return number;
}

void TestServer::Set(const QString& path, const Fields& fields) {
    Import({{path, fields}});
}

void TestServer::Merge(const QString& path, const Fields& fields) {
    Apply({{Write::Kind::Merge, DocumentPath::Parse(path), fields}});
}

std::optional<Fields> TestServer::Get(const QString& path) {
    return Teacher().Get(path).fields;
}

QMap<QString, Fields> TestServer::List(const QString& collection) {
    QMap<QString, Fields> documents;
    for (const DocumentState& state :
         DocumentState::AllIn(Teacher().Call(Requests::List({CollectionPath::Parse(collection)})))) {
        // Relies on each listed document having fields, whereas Get passes a missing value on.
        documents.insert(state.path.Id(), *state.fields);
    }
    return documents;
}

void TestServer::Delete(const QString& path) {
    Teacher().Call(Requests::DeleteTree(path));
}

void TestServer::Import(const QMap<QString, Fields>& documents) {
    QList<Write> writes;
    for (const auto& [path, fields] : documents.asKeyValueRange())
        writes.append({Write::Kind::Set, DocumentPath::Parse(path), fields});
    Apply(writes);
}

// Runs a second process beside the server instead of using the teacher's connection. Its failure
// is turned into a ProtocolError with the text from standard error.
void TestServer::ImportFile(const QString& fileName) {
    const CommandResult result = Command({"import", fileName});
    if (result.exitCode != 0) throw ProtocolError::Invalid(result.errors);
}

QString TestServer::AddAccount(const QString& email, const QString& password) {
    const QJsonObject created = Teacher().Call(Requests::CreateAccount(email, password));
    // Its sign-in is nobody's.
    Teacher().Call(Requests::SignOut(Json::TextAt(created, "token")));
    return Json::TextAt(created, "uid");
}

void TestServer::SetDisabled(const QString& email, bool disabled) {
    Teacher().Call(Requests::SetDisabled(email, disabled));
}

QUrl TestServer::AddSlide(const QString& name, const QByteArray& bytes) const {
    // The slides folder must exist already, because opening a file does not create it.
    QFile file(DataFolder() + "/pictures/slides/" + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::logic_error("Cannot write the slide");
    QUrl address = url;
    address.setPath("/pictures/slides/" + name);
    return address;
}

// Connects on first use, and again when the connection was lost, reading the key from the data
// folder each time. A returned reference does not outlive Kill, Restart or such a reconnect.
RawClient& TestServer::Teacher() {
    if (!teacher || teacher->socket.state() != QAbstractSocket::ConnectedState) {
        teacher = std::make_unique<RawClient>(url);
        teacher->Call(Requests::HelloAsTeacher(Content(DataFolder() + "/teacher.key").trimmed()));
    }
    return *teacher;
}

TestServer::CommandResult TestServer::Command(const QStringList& arguments, const QByteArray& input) const {
    QProcess command;
    command.start(TAVIMO_SERVER_PROGRAM, arguments + QStringList{"--data", DataFolder()});
    command.write(input);
    // Gives the command an end of input; one that reads all of it would otherwise wait until the
    // limit.
    command.closeWriteChannel();
    if (!command.waitForFinished(patienceMs) || command.exitStatus() != QProcess::NormalExit) {
        throw std::logic_error("The command hung or crashed");
    }
    return {command.exitCode(), command.readAllStandardOutput(), command.readAllStandardError()};
}

void TestServer::Kill() {
    // The flag starts as true, so the constructor's call of Restart passes through here without a
    // process to kill.
    if (killed) return;
    // Reports a server that ended unnoticed as a test failure, but does not stop the restart.
    EXPECT_NE(process.state(), QProcess::NotRunning) << "The server had ended by itself:\n" << Log().toStdString();
    process.kill();
    process.waitForFinished(patienceMs);
    killed = true;
    teacher.reset();
}

void TestServer::Restart(const QStringList& moreArguments) {
    Kill();
    // The additional arguments are not stored, so the next restart runs without them.
    process.start(TAVIMO_SERVER_PROGRAM, QStringList("serve") + options.arguments + moreArguments);
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(patienceMs))
            throw std::logic_error("The server did not start: " + Log().toStdString());
    }
    url = QString(process.readLine().trimmed()).section(' ', -1);
    // Set only now, so that a start that threw is not judged by the destructor.
    killed = false;
}

void TestServer::Apply(const QList<Write>& writes) {
    Teacher().Call(Requests::Apply({writes}));
}
