/*
 * Keeps a line of waiting reads for each document and gives one session at a time the lease.
 * Acquire joins the line, and PassOn is the single step that ends a lease and starts the next,
 * whether the cause is Release, the timer or Forget. A line exists only while its document has a
 * holder and is erased when nobody waits. Holders are kept as bare session pointers, so Forget
 * must run before a session is destroyed.
 */
#include "server/store/Leases.h"

namespace Server {

using namespace std::chrono_literals;

namespace {

/// Long enough for a round trip on a poor network; it is also what a phone that dies in its turn costs the others.
constexpr auto leaseTime = 1000ms;
/// Each lease that runs out makes the next one a quarter as long, down to this.
constexpr auto shortestLeaseTime = 16ms;

// For 0, 1, 2 and 3 lapses this gives 1000, 250, 62 and 16 ms, the last raised from 15. The cap of
// 8 keeps the shift within an int.
std::chrono::milliseconds LeaseTimeAfter(int lapsesInARow) {
    return std::max(leaseTime / (1 << 2 * std::min(lapsesInARow, 8)), shortestLeaseTime);
}

}  // namespace

void Leases::Acquire(const DocumentPath& path, const Reply& reply, std::function<void()> read) {
    Line& line = lines[path];
    const QString account = reply.To()->GetCaller().Account();
    (line.lapsed.contains(account) ? line.lapsedWaiters : line.waiters)
        .Push(account, {account, reply, std::move(read)});
    // Without a holder the line is new, so the timer below is made once for each line.
    if (line.holder) return;

    line.expiry = new QTimer(&timerOwner);
    line.expiry->setSingleShot(true);
    line.expiry->callOnTimeout([this, path] { PassOn(path, Ending::RanOut); });
    PassOn(path, Ending::Released);
}

void Leases::Release(const DocumentPath& path, const Session* holder) {
    const auto line = lines.find(path);
    if (line != lines.end() && line->second.holder == holder) PassOn(path, Ending::Released);
}

void Leases::Forget(const Session* session) {
    // PassOn can erase a line, which would break the loop over them, so it waits until the loop is
    // done. By then the session's waiting reads are gone from each line, and no lease can pass
    // back to it.
    QList<DocumentPath> held;
    for (auto& [path, line] : lines) {
        for (Waiters* waiters : {&line.waiters, &line.lapsedWaiters}) {
            waiters->RemoveIf([&](const QString&, const Waiter& waiter) {
                if (waiter.reply.To() != session) return false;
                waiter.reply.Fail({ErrorCode::Unauthenticated, "The sign-in changed during the transaction"});
                return true;
            });
        }
        if (line.holder == session) held.append(path);
    }
    for (const DocumentPath& path : held) PassOn(path, Ending::HolderLeft);
}

void Leases::PassOn(const DocumentPath& path, Ending ending) {
    Line& line = lines.at(path);
    if (line.holder && ending == Ending::RanOut) {
        ++line.lapsesInARow;
        // The account's other waiting reads go to the back with it. A later release brings them
        // forward again, while HolderLeft changes neither the mark nor the count.
        if (!line.lapsed.contains(line.holderAccount)) {
            line.lapsed.insert(line.holderAccount);
            Move(line.holderAccount, line.waiters, line.lapsedWaiters);
        }
    } else if (line.holder && ending == Ending::Released) {
        line.lapsesInARow = 0;
        if (line.lapsed.remove(line.holderAccount)) Move(line.holderAccount, line.lapsedWaiters, line.waiters);
    }

    Waiters& next = line.waiters.IsEmpty() ? line.lapsedWaiters : line.waiters;
    if (next.IsEmpty()) {
        line.expiry->stop();
        // Not deleted directly, since this may be running inside the timer's own timeout.
        line.expiry->deleteLater();
        lines.erase(path);
        return;
    }
    const Waiter waiter = next.Pop();
    line.holder = waiter.reply.To();
    line.holderAccount = waiter.account;
    line.expiry->start(LeaseTimeAfter(line.lapsesInARow));
    // The read comes last because it may end the lease and re-enter PassOn, which can erase the
    // line.
    waiter.reply.FailOnError(waiter.read);
}

void Leases::Move(const QString& account, Waiters& from, Waiters& to) {
    QList<Waiter> moved;
    from.RemoveIf([&](const QString& owner, const Waiter& waiter) {
        if (owner != account) return false;
        moved.append(waiter);
        return true;
    });
    for (Waiter& waiter : moved) to.Push(account, std::move(waiter));
}

}  // namespace Server
