#pragma once

#include <QObject>
#include <QSet>
#include <map>

#include "store/RememberedSignIn.h"

class ServerConnection;

/// Sign-ins that this device has let go of, until the server confirms that they have ended. A token that the device
/// merely forgets stays good on the server, so each waits in a file that only its owner can read, and is ended as soon
/// as the server can be reached: at once, on every new connection, and at the next start.
class EndingSignIns : public QObject {
public:
    /// Takes up those that an earlier run left.
    EndingSignIns(ServerConnection& connection, QString folder);

    void Add(const RememberedSignIn& signIn);

    /// Whether the server is being asked to end one.
    [[nodiscard]] bool IsSending() const { return !asked.isEmpty(); }

private:
    void EndAll();
    void End(const QString& file);
    [[nodiscard]] QString FileOf(const QString& token) const;

    ServerConnection& connection;
    const QString folder;
    /// Tokens by the file that keeps them.
    std::map<QString, QString> tokens;
    QSet<QString> asked;
};
