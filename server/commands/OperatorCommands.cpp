/*
 * Holds the operator's commands as a table that ties a name, its help and its argument counts to a
 * function. The functions open a TeacherConnection to the running server, send their request and
 * print what the operator needs; failures leave as exceptions. They index `arguments` unchecked,
 * so the caller must first hold the count to the table's limits. Import and Export share one form,
 * a JSON object from document path to encoded fields.
 */
#include "server/commands/OperatorCommands.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QThread>

#include "protocol/Email.h"
#include "protocol/Json.h"
#include "protocol/Messages.h"
#include "server/OperatorError.h"
#include "server/commands/TeacherConnection.h"

namespace Server {

using namespace std::chrono_literals;

namespace {

/// An export that is cut short by a full disk must not pass for a back-up.
void Print(const QByteArray& text) {
    // Output is buffered, so a short text may meet a full disk only in the flush; that is why both
    // results count.
    if (std::fwrite(text.constData(), 1, text.size(), stdout) != size_t(text.size()) || std::fflush(stdout) != 0) {
        throw OperatorError("Cannot write the output: " + qt_error_string());
    }
}

void PrintLine(const QString& text) {
    Print(text.toUtf8() + '\n');
}

QByteArray ReadInput(const QString& name) {
    QFile file(name);
    if (!(name == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly))) {
        throw OperatorError("Cannot read " + name + ": " + file.errorString());
    }
    return file.readAll();
}

Commit ParseImport(const QByteArray& text) {
    const QJsonObject documents = Json::ParseObject(text);
    Commit commit;
    // One bad document ends the parse with an exception, so no partial commit is returned.
    for (auto document = documents.begin(); document != documents.end(); ++document) {
        try {
            commit.writes.append(
                {Write::Kind::Set, DocumentPath::Parse(document.key()), Json::DecodeFields(document.value())});
        } catch (const ProtocolError& error) {
            // Names the document; Import then adds the file on the way out, so the operator learns
            // both.
            throw error.At("document \"" + document.key() + '"');
        }
    }
    return commit;
}

void Import(const DataFolder& folder, const QStringList& arguments) {
    try {
        // The whole file is parsed before a connection is opened, and travels as a single commit.
        // A mistake in the last document therefore leaves the server untouched.
        const Commit commit = ParseImport(ReadInput(arguments[0]));
        TeacherConnection(folder).Call(Requests::Apply(commit));
        PrintLine(QString("Imported %1 document(s)").arg(commit.writes.size()));
    } catch (const ProtocolError& error) {
        throw error.At(arguments[0]);
    }
}

void Export(const DataFolder& folder, const QStringList& arguments) {
    // Without PATH, value(0) yields an empty text instead of failing, and that asks for all
    // documents.
    const QJsonObject reply = TeacherConnection(folder).Call(Requests::Export(arguments.value(0)));
    QMap<QString, QJsonValue> byPath;  // A QJsonObject is slow to fill out of order.
    for (const QJsonValue document : Json::ArrayAt(reply, "documents"))
        byPath.insert(document[u"path"].toString(), document[u"fields"]);
    QJsonObject documents;
    // The map is walked in key order, so the inserts arrive sorted.
    for (const auto& [path, fields] : byPath.asKeyValueRange()) documents.insert(path, fields);
    Print(QJsonDocument(documents).toJson());
}

void Update(const DataFolder& folder, const QStringList& arguments) {
    const Write write{Write::Kind::Update, DocumentPath::Parse(arguments[0]),
                      Json::DecodeWrittenFields(Json::ParseObject(arguments[1].toUtf8()))};
    TeacherConnection(folder).Call(Requests::Apply({{write}}));
}

void Delete(const DataFolder& folder, const QStringList& arguments) {
    const QJsonObject reply = TeacherConnection(folder).Call(Requests::DeleteTree(arguments[0]));
    PrintLine(QString("Deleted %1 document(s)").arg(Json::CountAt(reply, "deleted")));
}

void AddAccount(const DataFolder& folder, const QStringList& arguments) {
    // The password exists nowhere but in this run, so the operator has to get it from the output.
    const QString password = RandomId().first(12);
    TeacherConnection server(folder);
    const QJsonObject account = server.Call(Requests::CreateAccount(arguments[0], password));
    // Printed before the sign-out: should that call fail, the account exists already and its
    // password would otherwise be lost.
    PrintLine(Json::TextAt(account, "uid") + ' ' + password);
    // Making an account also returns a sign-in token. Nobody will use this one, so it is given
    // back.
    server.Call(Requests::SignOut(Json::TextAt(account, "token")));
}

// The flag is a template parameter so that both variants have the plain function type that the
// table stores.
template <bool disabled>
void SetDisabled(const DataFolder& folder, const QStringList& arguments) {
    TeacherConnection(folder).Call(Requests::SetDisabled(arguments[0], disabled));
}

void DeleteAccount(const DataFolder& folder, const QStringList& arguments) {
    TeacherConnection(folder).Call(Requests::DeleteAccountOf(arguments[0]));
    PrintLine("Deleted the account of " + NormalEmail(arguments[0]));
}

/// Asks the server, since the folder may still hold the address of an earlier run.
void PrintAddress(const DataFolder& folder, const QStringList&) {
    // The deadline is looked at only after a failed attempt, so at least one is made, and one
    // under way is not cut short. Each attempt asks the folder for the address again, which lets
    // this command start before the server does. After the deadline the last error goes to the
    // caller.
    for (const QDeadlineTimer deadline(10s);; QThread::msleep(20)) {
        try {
            const TeacherConnection answered(folder);
            break;
        } catch (const std::runtime_error&) {
            if (deadline.hasExpired()) throw;
        }
    }
    PrintLine(folder.Address().toString());
}

// The two numbers are the least and the most arguments: export takes 0 or 1, update exactly 2.
constexpr OperatorCommand commands[] = {
    {"import", "FILE", "write the documents of a JSON file (- is standard input), all or none", 1, 1, Import},
    {"export", "[PATH]", "print all documents, or those at and below PATH, in the same form", 0, 1, Export},
    {"update", "PATH JSON", "change some fields of a document", 2, 2, Update},
    {"delete", "PATH", "delete a document or a collection, with everything below it", 1, 1, Delete},
    {"add-account", "EMAIL", "make an account, and print its uid and its generated password", 1, 1, AddAccount},
    {"disable", "EMAIL", "lock an account out, at once", 1, 1, SetDisabled<true>},
    {"enable", "EMAIL", "let it in again", 1, 1, SetDisabled<false>},
    {"delete-account", "EMAIL", "delete an account, with its sign-ins; its records stay", 1, 1, DeleteAccount},
    {"address", "", "wait up to ten seconds for the server, and print its address", 0, 0, PrintAddress},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const OperatorCommand> OperatorCommands() {
    return commands;
}

}  // namespace Server
