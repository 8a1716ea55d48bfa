#pragma once

#include "store/WriteQueue.h"

/// What the store keeps for the account that is signed in. Work under way holds on to it, so that a late answer never
/// lands in the next account's cache.
class AccountData {
public:
    AccountData(const QString& folder, const QString& uid, ServerConnection& connection)
        : uid(uid),
          cache(CacheFile(folder, uid)),
          queue(std::make_shared<WriteQueue>(QueueFile(folder, uid), connection, cache)) {}

    /// Removes the files of an account that is not signed in.
    static void Erase(const QString& folder, const QString& uid) {
        LocalDatabase::Erase(CacheFile(folder, uid));
        LocalDatabase::Erase(QueueFile(folder, uid));
    }

    const QString uid;
    DocumentCache cache;
    const std::shared_ptr<WriteQueue> queue;

private:
    static QString CacheFile(const QString& folder, const QString& uid) {
        return folder + "/cache-" + QUrl::toPercentEncoding(uid) + ".sqlite";
    }
    static QString QueueFile(const QString& folder, const QString& uid) {
        return folder + "/queue-" + QUrl::toPercentEncoding(uid) + ".sqlite";
    }
};
