#pragma once

#include "store/WriteQueue.h"

/// What the store keeps for an account: the one that is signed in, or one that has signed out while work of its own is
/// still under way (`DepartedAccounts`). Work begun as the account reads and writes through this, so that a late answer
/// never lands in the next account's cache and a late write never joins the next account's queue.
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
