#include "platform/Reachability.h"

#include <QHostAddress>
#include <QNetworkInformation>

Reachability::Reachability(const QUrl& server)
    : serverIsLocal(server.host() == "localhost" || QHostAddress(server.host()).isLoopback()) {}

bool Reachability::IsReachable() const {
    if (serverIsLocal) return true;
    // Loaded at the first question, not at start: a backend is a plug-in that talks to the system bus.
    static const bool hasBackend =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return !hasBackend ||
           QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}
