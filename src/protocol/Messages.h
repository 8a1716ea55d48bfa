#pragma once

#include <QJsonObject>
#include <QUrl>
#include <optional>

#include "protocol/ProtocolError.h"
#include "protocol/Query.h"
#include "protocol/Write.h"

// The messages of docs/protocol.md. Whatever reads one throws ProtocolError when it is malformed.

namespace Protocol {

constexpr int version = 1;
constexpr quint16 defaultPort = 7654;
constexpr qsizetype maxDocumentBytes = 1 << 20;
/// The server closes a connection that sends a larger message, so a client must not queue one.
constexpr qsizetype maxMessageBytes = 2 << 20;

/// "https://class.example" gives "wss://class.example/ws".
[[nodiscard]] QUrl SocketUrl(QUrl serverUrl);

}  // namespace Protocol

/// A document as the server had it at one moment.
struct DocumentState {
    DocumentPath path;
    /// No value when the document does not exist.
    std::optional<Fields> fields;
    /// Grows with every write of the document; 0 when it does not exist.
    qint64 version = 0;

    [[nodiscard]] static DocumentState FromJson(const QJsonObject& json);
    /// The "documents" of a reply or an event.
    [[nodiscard]] static QList<DocumentState> AllIn(const QJsonObject& message);
};

/// Writes that are applied together or not at all.
struct Commit {
    QList<Write> writes;
    /// For a transaction: the version at which each document was read. Any other version by now is a Conflict.
    QMap<DocumentPath, qint64> reads;

    /// With a writer (a RandomId), the server applies each `sequence` number (from 1) once, and answers a repeat as it
    /// answered the first time.
    QString writer;
    qint64 sequence = 0;
    /// The writer has the answers up to this number, so the server may forget them.
    qint64 settled = 0;

    [[nodiscard]] static Commit FromJson(const QJsonObject& request);
};

/// Requests, but for the "id" that the sender adds.
namespace Requests {

/// With an empty token the connection is signed out.
[[nodiscard]] QJsonObject Hello(const QString& token);
[[nodiscard]] QJsonObject HelloAsTeacher(const QString& teacherKey);
[[nodiscard]] QJsonObject Ping();

[[nodiscard]] QJsonObject Get(const DocumentPath& path);
/// A transaction's read: waits its turn behind other transactions on the document.
[[nodiscard]] QJsonObject GetWithLease(const DocumentPath& path);
/// Gives up the leases of a transaction that ends without a commit.
[[nodiscard]] QJsonObject Release(const QList<DocumentPath>& paths);
[[nodiscard]] QJsonObject List(const Query& query);
[[nodiscard]] QJsonObject Apply(const Commit& commit);
[[nodiscard]] QJsonObject Listen(const Path& documentOrCollection);
[[nodiscard]] QJsonObject Unlisten(qint64 listenRequestId);

// The new sign-in gets `token` when one is given (see `SignInToken`), and one that the server makes otherwise.
[[nodiscard]] QJsonObject CreateAccount(const QString& email, const QString& password, const QString& token = {});
/// An account that only tests whether the address is free, and that the server ends by itself once
/// `throwAwayAccountSeconds` have passed; until then a new account for the address takes the address from it.
[[nodiscard]] QJsonObject CreateThrowAwayAccount(const QString& email, const QString& password, const QString& token);
inline constexpr qint64 throwAwayAccountSeconds = 5 * 60;
[[nodiscard]] QJsonObject SignIn(const QString& email, const QString& password, const QString& token = {});
[[nodiscard]] QJsonObject SendPasswordReset(const QString& email);
[[nodiscard]] QJsonObject Reload(const QString& token);
[[nodiscard]] QJsonObject Reauthenticate(const QString& token, const QString& password);
[[nodiscard]] QJsonObject ChangePassword(const QString& token, const QString& password);
[[nodiscard]] QJsonObject ChangeEmail(const QString& token, const QString& email);
[[nodiscard]] QJsonObject DeleteAccount(const QString& token);
[[nodiscard]] QJsonObject SignOut(const QString& token);

// For the teacher alone.

/// With an empty path, everything.
[[nodiscard]] QJsonObject Export(const QString& path);
[[nodiscard]] QJsonObject DeleteTree(const QString& path);
[[nodiscard]] QJsonObject SetDisabled(const QString& email, bool disabled);
[[nodiscard]] QJsonObject DeleteAccountOf(const QString& email);

}  // namespace Requests

/// The "error" of a reply, when it has one.
[[nodiscard]] std::optional<ProtocolError> ErrorIn(const QJsonObject& reply);
[[nodiscard]] QJsonObject ErrorToJson(const ProtocolError& error);
