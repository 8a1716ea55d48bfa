/*
 * Queues password work by party and runs a limited number of calls on worker threads. Start is the
 * common path: it numbers the party, makes room, queues the call and starts what fits. When a
 * result is back on the event loop, it goes to the continuation and the next call starts.
 */
#include "server/auth/Passwords.h"

#include "server/auth/Secrets.h"

namespace Server {

namespace {

constexpr qsizetype maxLength = 1024;

ProtocolError Busy() {
    return {ErrorCode::ServerBusy, "The server is busy; try again in a moment"};
}

}  // namespace

// Each thread takes 19 MiB while it works, and the event loop needs a core of its own.
Passwords::Passwords(qsizetype backlog)
    : backlog(backlog), threads(std::clamp(QThread::idealThreadCount() - 1, 1, 4)), workers(threads) {}

template <class Work, class Then>
void Passwords::Start(QObject* party, const QString& password, Work work, Then then, OnError onError) {
    // Applies to Verify too, so an overlong password is reported as invalid and not as wrong.
    if (password.size() > maxLength) throw ProtocolError::Invalid("The password is too long");
    const Party owner = Watch(party);
    MakeRoomFor(owner);
    const auto finish = [=, this, alive = QPointer(party)](const auto& result) {
        --running;
        if (alive || !party) {
            try {
                then(result);
            } catch (const ProtocolError& error) {
                onError(error);
            }
        }
        StartWaiting();
    };
    // `finish` already holds its own copy of `onError`, so moving it here is fine. This one serves
    // a call refused while it waits.
    waiting.Push(owner, {[=, this] { workers.Run(work, finish); }, std::move(onError)});
    StartWaiting();
}

Passwords::Party Passwords::Watch(QObject* party) {
    if (!party) return 0;
    if (const auto known = watched.constFind(party); known != watched.constEnd()) return *known;
    const Party number = ++lastParty;
    watched.insert(party, number);
    QObject::connect(party, &QObject::destroyed, &workers, [this, party, number] {
        // Without this, a new object at the same address would inherit the old number and go
        // unwatched.
        watched.remove(party);
        waiting.RemoveIf([&](Party owner, const Waiting&) { return owner == number; });
    });
    return number;
}

void Passwords::MakeRoomFor(Party party) {
    if (running + qsizetype(waiting.Size()) < backlog) return;
    const Party busiest = waiting.IsEmpty() ? party : waiting.Busiest();
    // With a backlog of 4, one call running and three of A waiting, a call from B pushes out A's
    // newest, while a fourth from A is itself refused. A tie also refuses the newcomer.
    if (waiting.SizeOf(party) >= waiting.SizeOf(busiest)) throw Busy();
    waiting.PopNewestOf(busiest).onError(Busy());
}

void Passwords::StartWaiting() {
    for (; running < threads && !waiting.IsEmpty(); ++running) waiting.Pop().start();
}

void Passwords::Hash(QObject* party, const QString& password, std::function<void(const QString&)> then,
                     OnError onError) {
    // Only new passwords are held to the minimum; Verify has no such check.
    if (password.size() < minLength) {
        throw ProtocolError(ErrorCode::WeakPassword,
                            QString("The password must have at least %1 characters").arg(minLength));
    }
    const auto checked = [then = std::move(then)](const QString& hash) {
        // Thrown inside the continuation, so `finish` passes it to `onError`.
        if (hash.isEmpty()) throw ProtocolError(ErrorCode::ServerBusy, "The server is short of memory");
        then(hash);
    };
    Start(party, password, [password] { return Secrets::HashPassword(password); }, checked, std::move(onError));
}

void Passwords::Verify(QObject* party, const QString& password, const QString& hash, std::function<void(bool)> then,
                       OnError onError) {
    Start(
        party, password, [password, hash] { return Secrets::VerifyPassword(password, hash); }, std::move(then),
        std::move(onError));
}

}  // namespace Server
