#pragma once

#include <QHash>
#include <deque>

namespace Server {

/// The token hashes that a `signOut` has ended lately, so that a sign-in that proposes one of them, late or still at
/// its password work, is never made. A request can be late for as long as the server keeps a silent connection and
/// its password work waits; ten minutes cover both many times over.
class EndedTokens {
public:
    /// In seconds.
    static constexpr qint64 keptFor = 10 * 60;
    /// Anybody may send `signOut`, so what they cost is bounded: past this many, the oldest are forgotten first.
    static constexpr size_t maxKept = 1 << 16;

    void Add(const QString& tokenHash, qint64 now) {
        Forget(now);
        while (order.size() >= maxKept) ForgetOldest();
        endedAt.insert(tokenHash, now);
        order.push_back({tokenHash, now});
    }

    [[nodiscard]] bool Contains(const QString& tokenHash, qint64 now) {
        Forget(now);
        return endedAt.contains(tokenHash);
    }

private:
    struct Ended {
        QString tokenHash;
        qint64 at;
    };

    void Forget(qint64 now) {
        while (!order.empty() && now - order.front().at > keptFor) ForgetOldest();
    }
    void ForgetOldest() {
        // A token ended again since keeps its later entry.
        if (endedAt.value(order.front().tokenHash) == order.front().at) endedAt.remove(order.front().tokenHash);
        order.pop_front();
    }

    QHash<QString, qint64> endedAt;
    /// Oldest first.
    std::deque<Ended> order;
};

}  // namespace Server
