#include "server/store/Leases.h"

namespace Server {

using namespace std::chrono_literals;

namespace {

/// Long enough for a round trip on a poor network; it is also what a phone that dies in its turn costs the others.
constexpr auto leaseTime = 1s;

}  // namespace

void Leases::Acquire(const DocumentPath& path, const Reply& reply, std::function<void()> read) {
    Line& line = lines[path];
    line.waiters.Push(reply.To()->GetCaller().Account(), {reply, std::move(read)});
    if (line.holder) return;

    line.expiry = new QTimer(&timerOwner);
    line.expiry->callOnTimeout([this, path] { PassOn(path); });
    PassOn(path);
}

void Leases::Release(const DocumentPath& path, const Session* holder) {
    const auto line = lines.find(path);
    if (line != lines.end() && line->second.holder == holder) PassOn(path);
}

void Leases::Forget(const Session* session) {
    QList<DocumentPath> held;
    for (auto& [path, line] : lines) {
        line.waiters.RemoveIf([&](const QString&, const Waiter& waiter) {
            if (waiter.reply.To() != session) return false;
            waiter.reply.Fail({ErrorCode::Unauthenticated, "The sign-in changed during the transaction"});
            return true;
        });
        if (line.holder == session) held.append(path);
    }
    for (const DocumentPath& path : held) PassOn(path);
}

void Leases::PassOn(const DocumentPath& path) {
    Line& line = lines.at(path);
    if (line.waiters.IsEmpty()) {
        line.expiry->stop();
        line.expiry->deleteLater();
        lines.erase(path);
        return;
    }
    const Waiter next = line.waiters.Pop();
    line.holder = next.reply.To();
    line.expiry->start(leaseTime);
    next.reply.FailOnError(next.read);
}

}  // namespace Server
