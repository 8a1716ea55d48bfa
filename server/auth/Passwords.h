#pragma once

#include <QSet>

#include "protocol/ProtocolError.h"
#include "server/FairQueue.h"
#include "server/Workers.h"

namespace Server {

/// Hashes and checks passwords off the event loop. Both calls throw ProtocolError when too many are waiting.
///
/// Each call is made for a party, the connection that waits for it. Parties take turns, so that one that asks for
/// much holds up only itself, and the work of a party that is destroyed is dropped, along with what would follow it.
/// Work without a party is never dropped; it takes its turns as one more party.
class Passwords {
public:
    static constexpr qsizetype minLength = 6;

    /// Told of a ProtocolError that a continuation throws, since its caller has returned by then.
    using OnError = std::function<void(const ProtocolError&)>;

    Passwords();

    /// Also throws for a password that is too weak to keep.
    void Hash(QObject* party, const QString& password, std::function<void(const QString& hash)> then, OnError onError);
    void Verify(QObject* party, const QString& password, const QString& hash, std::function<void(bool matches)> then,
                OnError onError);

private:
    template <class Work, class Then>
    void Start(QObject* party, const QString& password, Work work, Then then, OnError onError);
    void StartWaiting();
    void Drop(QObject* party);

    const int threads;
    Workers workers;
    FairQueue<QObject*, std::function<void()>> waiting;
    int running = 0;
    /// The parties whose destruction drops their work.
    QSet<QObject*> watched;
};

}  // namespace Server
