#pragma once

#include <QSslSocket>

namespace Server {

/// The bytes written to the socket that are still in this process's memory. TLS keeps them in a second buffer.
[[nodiscard]] inline qint64 Backlog(const QTcpSocket& socket) {
    const auto* secure = qobject_cast<const QSslSocket*>(&socket);
    return socket.bytesToWrite() + (secure ? secure->encryptedBytesToWrite() : 0);
}

}  // namespace Server
