#include "store/EndingSignIns.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>

#include "platform/Log.h"
#include "protocol/Messages.h"
#include "store/ServerConnection.h"

namespace {

constexpr auto filePrefix = "ending-";

}  // namespace

EndingSignIns::EndingSignIns(ServerConnection& connection, QString folder)
    : connection(connection), folder(std::move(folder)) {
    const QDir directory(this->folder);
    const QString current = RememberedSignIn::Load(this->folder).value_or(RememberedSignIn()).token;
    for (const QString& name : directory.entryList({QString(filePrefix) + "*.json"}, QDir::Files)) {
        const QString file = directory.filePath(name);
        const auto signIn = RememberedSignIn::LoadFile(file);
        // The current sign-in is still expected when the last run ended between taking it and dropping it here.
        if (!signIn || FileOf(signIn->token) != file || signIn->token == current) {
            RememberedSignIn::EraseFile(file);
            continue;
        }
        tokens[file] = signIn->token;
    }
    connect(&connection, &ServerConnection::ready, this, &EndingSignIns::EndAll);
    EndAll();
}

void EndingSignIns::Add(const RememberedSignIn& signIn) {
    if (signIn.token.isEmpty()) return;
    const QString file = FileOf(signIn.token);
    // Without its file it is still ended in this run, when the server can be reached.
    std::ignore = signIn.SaveFile(file);
    tokens[file] = signIn.token;
    expected.remove(file);
    End(file);
}

void EndingSignIns::Expect(const QString& token) {
    const QString file = FileOf(token);
    // Without its file it is ended in this run only, should the reply be lost.
    std::ignore = RememberedSignIn{{}, token}.SaveFile(file);
    tokens[file] = token;
    expected.insert(file);
}

void EndingSignIns::Drop(const QString& token) {
    const QString file = FileOf(token);
    if (!expected.remove(file)) return;
    tokens.erase(file);
    RememberedSignIn::EraseFile(file);
}

void EndingSignIns::EndAll() {
    QStringList files;
    for (const auto& [file, token] : tokens) files << file;
    for (const QString& file : files) End(file);
}

void EndingSignIns::End(const QString& file) {
    const auto found = tokens.find(file);
    if (found == tokens.end() || asked.contains(file) || expected.contains(file)) return;
    asked.insert(file);
    using enum ServerConnection::WhenSilent;
    connection.Request(Requests::SignOut(found->second), Try)
        .WhenDone([self = QPointer(this), file](const auto& reply) {
            if (!self) return;
            self->asked.remove(file);
            try {
                reply.Result();
            } catch (const ProtocolError& error) {
                // The next connection asks again.
                if (error.Code() == ErrorCode::NoConnection || error.Code() == ErrorCode::StorageFailed) return;
                Log::Error("[Auth] The server did not end a sign-in that this device has let go of: {0}", error.what());
            }
            self->tokens.erase(file);
            RememberedSignIn::EraseFile(file);
        });
}

QString EndingSignIns::FileOf(const QString& token) const {
    const QByteArray digest = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return folder + '/' + filePrefix + QString::fromLatin1(digest) + ".json";
}
