#include "store/StoreClient.h"

#include <QDir>

namespace {

/// A failure shows in the readiness check, and in whatever then cannot be saved.
QString MakePrivateFolder(const QString& dataFolder) {
    QDir().mkpath(dataFolder);
    const QDir parent(dataFolder);
    parent.mkdir("store", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return parent.absoluteFilePath("store");
}

}  // namespace

StoreClient::StoreClient(const QUrl& server, const QString& dataFolder, const Reachability& network,
                         const StoreOptions& options)
    : notes(MakePrivateFolder(dataFolder)),
      connection(server, network, options),
      store(connection, notes),
      auth(connection, store, notes) {}
