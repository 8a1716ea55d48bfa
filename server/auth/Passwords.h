#pragma once

#include <QHash>

#include "protocol/ProtocolError.h"
#include "server/FairQueue.h"
#include "server/Workers.h"

namespace Server {

/// Hashes and checks passwords off the event loop.
///
/// Each call is made for a party, the connection that waits for it. Parties take turns, so that one that asks for
/// much holds up only itself, and the work of a party that is destroyed is dropped, along with what would follow it.
/// Work without a party is never dropped; it takes its turns as one more party.
///
/// At most `backlog` calls wait or run. When that many do, the newest call of the party with the most waiting is
/// refused with `server-busy`: the newcomer's own when that party is its own, so that a party with little waiting is
/// never refused for another's flood.
class Passwords {
public:
    static constexpr qsizetype minLength = 6;
    static constexpr qsizetype defaultBacklog = 4096;

    /// Told of a ProtocolError that a continuation throws, or of a refusal once the call has returned.
    using OnError = std::function<void(const ProtocolError&)>;

    explicit Passwords(qsizetype backlog = defaultBacklog);

    /// Throws for a password that is too weak to keep, and when the server is busy.
    void Hash(QObject* party, const QString& password, std::function<void(const QString& hash)> then, OnError onError);
    /// Throws when the server is busy.
    void Verify(QObject* party, const QString& password, const QString& hash, std::function<void(bool matches)> then,
                OnError onError);

private:
    /// Parties by number, since a new one may take the address of one that has gone.
    using Party = quint64;
    struct Waiting {
        std::function<void()> start;
        OnError onError;
    };

    template <class Work, class Then>
    void Start(QObject* party, const QString& password, Work work, Then then, OnError onError);
    [[nodiscard]] Party Watch(QObject* party);
    /// Makes room for one more call of `party`, or throws.
    void MakeRoomFor(Party party);
    void StartWaiting();

    const qsizetype backlog;
    const int threads;
    Workers workers;
    FairQueue<Party, Waiting> waiting;
    int running = 0;
    /// The parties whose destruction drops their work. 0 is work without a party.
    QHash<QObject*, Party> watched;
    Party lastParty = 0;
};

}  // namespace Server
