#pragma once

#include <QObject>
#include <QSet>
#include <map>

#include "store/RememberedSignIn.h"

class ServerConnection;

/// Sign-ins that this device has let go of, until the server confirms that they have ended. A token that the device
/// merely forgets stays good on the server, so each waits in a note of its own, and is ended as soon as the server can
/// be reached: at once, on every new connection, and at the next start.
///
/// A sign-in that the device asks for gets a token of the device's own, which waits here as one that the server may be
/// making: the device lets go of it when the reply is lost, and so does a run that ends before the reply.
class EndingSignIns : public QObject {
public:
    /// Takes up those that an earlier run left.
    EndingSignIns(ServerConnection& connection, NoteFolder& notes);

    /// Ends the sign-in on the server. Its note is the one `takingOver` when that holds it (see
    /// `RememberedSignIn::Keep`).
    void End(const RememberedSignIn& signIn, const QString& takingOver = {});

    /// The server may be making a sign-in with this token. It is kept, and ended only after an `End`, or at the next
    /// start.
    void Expect(const QString& token);
    /// The server has refused the sign-in, or the device holds it now: there is nothing to end.
    void Drop(const QString& token);

    /// Whether the server is being asked to end one.
    [[nodiscard]] bool IsSending() const { return !asked.isEmpty(); }

private:
    void AskAll();
    void Ask(const QString& note);
    [[nodiscard]] static QString NoteOf(const QString& token);

    ServerConnection& connection;
    NoteFolder& notes;
    /// Tokens by the note that keeps them.
    std::map<QString, QString> tokens;
    QSet<QString> asked;
    /// The notes of those that are expected.
    QSet<QString> expected;
};
