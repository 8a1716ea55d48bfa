/*
 * Keeps asking the server to end tokens until it answers, across connections and runs. `tokens`
 * mirrors the notes on disk, while `expected` and `asked` mark those that must not be asked about
 * yet or again. `Expect` writes a note ahead of a sign-in, which `Drop` removes or `End` releases
 * for asking. `expected` lives only in memory, so a token that was still expected when a run ended
 * is asked about in the next.
 */
#include "store/EndingSignIns.h"

#include <QCryptographicHash>
#include <QPointer>

#include "platform/Log.h"
#include "protocol/Messages.h"
#include "store/ServerConnection.h"

namespace {

constexpr auto notePrefix = "ending-";

}  // namespace

EndingSignIns::EndingSignIns(ServerConnection& connection, NoteFolder& notes) : connection(connection), notes(notes) {
    const QString current =
        RememberedSignIn::Read(notes, RememberedSignIn::currentNote).value_or(RememberedSignIn()).token;
    for (const QString& note : notes.Names(QString(notePrefix) + "*.json")) {
        const auto signIn = RememberedSignIn::Read(notes, note);
        // The current sign-in is still expected when the last run ended between taking it and dropping it here.
        if (!signIn || NoteOf(signIn->token) != note || signIn->token == current) {
            notes.Erase(note);
            continue;
        }
        tokens[note] = signIn->token;
    }
    connect(&connection, &ServerConnection::ready, this, &EndingSignIns::AskAll);
    AskAll();
}

void EndingSignIns::End(const RememberedSignIn& signIn, const QString& takingOver) {
    if (signIn.token.isEmpty()) return;
    const QString note = NoteOf(signIn.token);
    // One that is expected has its note already. Without a note it is still ended in this run, when the server can be
    // reached.
    if (!expected.remove(note)) signIn.Keep(notes, note, takingOver);
    tokens[note] = signIn.token;
    Ask(note);
}

void EndingSignIns::Expect(const QString& token) {
    const QString note = NoteOf(token);
    RememberedSignIn{{}, token}.Keep(notes, note);
    tokens[note] = token;
    expected.insert(note);
}

void EndingSignIns::Drop(const QString& token) {
    const QString note = NoteOf(token);
    // Only an expected token can be dropped. After an `End` the request stands, and a late `Drop`
    // changes nothing.
    if (!expected.remove(note)) return;
    tokens.erase(note);
    notes.Erase(note);
}

void EndingSignIns::AskAll() {
    // The names are copied first, because a reply handled inside `Ask` would erase from `tokens`
    // during the loop.
    QStringList all;
    for (const auto& [note, token] : tokens) all << note;
    for (const QString& note : all) Ask(note);
}

void EndingSignIns::Ask(const QString& note) {
    const auto found = tokens.find(note);
    if (found == tokens.end() || asked.contains(note) || expected.contains(note)) return;
    asked.insert(note);
    using enum ServerConnection::WhenSilent;
    connection.Request(Requests::SignOut(found->second), Try)
        .WhenDone([self = QPointer(this), note](const auto& reply) {
            if (!self) return;
            self->asked.remove(note);
            try {
                // Throws when the request failed. Apart from the two codes below, an error is
                // final: it is logged and the note goes, as after a success.
                reply.Result();
            } catch (const ProtocolError& error) {
                // The next connection asks again.
                if (error.Code() == ErrorCode::NoConnection || error.Code() == ErrorCode::StorageFailed) return;
                Log::Error("[Auth] The server did not end a sign-in that this device has let go of: {0}", error.what());
            }
            self->tokens.erase(note);
            self->notes.Erase(note);
        });
}

QString EndingSignIns::NoteOf(const QString& token) {
    // The same token gives the same name in every run, without the token showing in it: `ending-`,
    // 32 hex digits and `.json`.
    const QByteArray digest = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return notePrefix + QString::fromLatin1(digest) + ".json";
}
