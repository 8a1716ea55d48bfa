#pragma once

#include "protocol/ProtocolError.h"
#include "server/Workers.h"

namespace Server {

/// Hashes and checks passwords off the event loop. Both calls throw ProtocolError when too many are waiting.
class Passwords {
public:
    static constexpr qsizetype minLength = 6;

    /// Told of a ProtocolError that a continuation throws, since its caller has returned by then.
    using OnError = std::function<void(const ProtocolError&)>;

    Passwords();

    /// Also throws for a password that is too weak to keep.
    void Hash(const QString& password, std::function<void(const QString& hash)> then, OnError onError);
    void Verify(const QString& password, const QString& hash, std::function<void(bool matches)> then, OnError onError);

private:
    template <class Work, class Then>
    void Start(const QString& password, Work work, Then then, OnError onError);

    Workers workers;
};

}  // namespace Server
