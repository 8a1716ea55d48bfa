/*
 * Keeps one account's writes in a single line, the parked ones in front and those whose callers
 * still wait behind them. SendNext sends the front entry; TakeAnswer removes that entry and goes
 * on to the next, or parks the queue. Park moves waiting writes to disk, where Load finds them in
 * a later run. The ready signal, the retry timer, a new write or a flush sets SendNext going.
 * Overlay shows the same entries on top of known documents until they leave the line.
 */
#include "store/WriteQueue.h"

#include "platform/Log.h"
#include "protocol/Json.h"
#include "store/Failures.h"
#include "store/IdOrder.h"

namespace {

const ProtocolError signInEnded(ErrorCode::Unauthenticated, "The sign-in has ended");

/// An update of a missing document shows nothing: the server will refuse it.
void Apply(const Write& write, Timestamp time, std::optional<Fields>& fields) {
    if (fields || write.kind != Write::Kind::Update) fields = write.ApplyTo(fields, time);
}

}  // namespace

// Inserts leave out the position, so the database numbers the rows as they are parked, and Load
// sorts by it. The sequence alone could not give the order, because each run counts from 1 under a
// writer of its own.
WriteQueue::WriteQueue(const QString& file, ServerConnection& connection, DocumentCache& cache)
    : connection(&connection),
      readiness(connect(&connection, &ServerConnection::ready, this, &WriteQueue::SendNext)),
      cache(cache),
      database(file, LocalDatabase::Durability::PowerCut,
               {"CREATE TABLE IF NOT EXISTS writes (position INTEGER PRIMARY KEY, writer TEXT NOT NULL, "
                "sequence INTEGER NOT NULL, made_at INTEGER NOT NULL, content BLOB NOT NULL)"}) {
    retryTimer.setSingleShot(true);
    connect(&retryTimer, &QTimer::timeout, this, &WriteQueue::SendNext);
    // What an earlier run left behind goes out without anybody asking, but not in the way of the first frame.
    retryTimer.start(connection.Options().firstRetryDelay);
}

Future<> WriteQueue::Add(const Write& write) {
    // Read first, so that older writes from disk stand before this one; Park and FailCallers rely
    // on parked entries leading.
    Load();
    const Promise<> caller;
    entries.push_back({write, writer, ++lastSequence, Timestamp::Now(), caller});
    if (isRefused) {
        FailCallers(signInEnded);
    } else if (isClosed) {
        Park(signInEnded);
    } else {
        SendNext();
    }
    return caller.GetFuture();
}

bool WriteQueue::IsEmpty() {
    Load();
    return entries.empty();
}

void WriteQueue::SendThrough(ServerConnection& next) {
    disconnect(readiness);
    connection = &next;
    readiness = connect(connection, &ServerConnection::ready, this, &WriteQueue::SendNext);
    ++route;
    // The answer still under way will be ignored for its old route, so nothing else would clear
    // this flag and the queue would stand still.
    isSending = false;
    isClosed = isRefused = false;
    SendNext();
}

Future<> WriteQueue::Flush() {
    Load();
    const Promise<> flushed;
    if (entries.empty()) {
        flushed.Resolve();
    } else {
        flushes.push_back(flushed);
        SendNext();
    }
    return flushed.GetFuture();
}

Future<> WriteQueue::Delivered() {
    Load();
    const Promise<> delivered;
    if (isClosed) {
        delivered.Reject(StoreFailure(signInEnded));
    } else if (entries.empty()) {
        delivered.Resolve();
    } else {
        deliveries.push_back(delivered);
    }
    return delivered.GetFuture();
}

void WriteQueue::Close() {
    isClosed = true;
    Park(signInEnded);
    for (const Promise<>& delivered : std::exchange(deliveries, {})) delivered.Reject(StoreFailure(signInEnded));
}

void WriteQueue::Refuse() {
    // Set before anyone is told, so that a write added by a caller that has just failed fails too
    // instead of being parked.
    isClosed = isRefused = true;
    FailCallers(signInEnded);
    Close();
}

qsizetype WriteQueue::Drop() {
    Load();
    Refuse();
    const qsizetype dropped = std::exchange(entries, {}).size();
    try {
        if (database.Exists()) database.Run("DELETE FROM writes");
    } catch (const Failure& failure) {
        Log::Error("[Store] Could not strike the given-up writes off the queue: {0}", failure.what());
    }
    return dropped;
}

void WriteQueue::Abandon() {
    flushes.clear();
    deliveries.clear();
    for (Entry& entry : entries) {
        // A fresh promise, which nobody listens to, keeps the entry marked as unparked, so Close
        // still writes it to disk. Resetting the caller would make Park skip it.
        if (entry.caller) entry.caller.emplace();
    }
    Close();
}

std::optional<DocumentState> WriteQueue::Overlay(const DocumentPath& path, std::optional<DocumentState> known) {
    Load();
    for (const Entry& entry : entries) {
        // With nothing known and an Update, a Set and an Update waiting, the first is skipped, the
        // Set makes the document, and the last changes it.
        if (entry.write.path != path || (!known && entry.write.kind == Write::Kind::Update)) continue;
        if (!known) known = DocumentState{path};
        Apply(entry.write, entry.madeAt, known->fields);
    }
    return known;
}

QList<DocumentState> WriteQueue::Overlay(const CollectionPath& collection, QList<DocumentState> known) {
    Load();
    for (const Entry& entry : entries) {
        const DocumentPath& path = entry.write.path;
        if (path.Parent() != collection) continue;
        auto place = std::ranges::lower_bound(known, path, IsListedBefore, &DocumentState::path);
        if (place == known.end() || place->path != path) place = known.insert(place, {path});
        Apply(entry.write, entry.madeAt, place->fields);
    }
    return known;
}

void WriteQueue::Load() {
    // The flag is set before reading and stays set when that fails: a second read would bring
    // parked writes in twice, behind newer ones.
    if (std::exchange(isLoaded, true) || !database.Exists()) return;
    try {
        for (const QVariantList& row :
             database.Run("SELECT content, writer, sequence, made_at FROM writes ORDER BY position")) {
            entries.push_back({Write::FromJson(Json::ParseObject(row[0].toByteArray())), row[1].toString(),
                               row[2].toLongLong(), Timestamp{row[3].toLongLong()}});
        }
    } catch (const Failure& failure) {
        Log::Error("[Store] Could not read the queued writes: {0}", failure.what());
    }
}

void WriteQueue::SendNext() {
    if (isClosed || isSending) return;
    Load();
    if (entries.empty()) {
        for (const Promise<>& flushed : std::exchange(flushes, {})) flushed.Resolve();
        for (const Promise<>& delivered : std::exchange(deliveries, {})) delivered.Resolve();
        return;
    }

    isSending = true;
    const Entry& first = entries.front();
    // Writes go out in order, so all lower numbers of the same writer are done with: number 7
    // tells the server that 6 and below are settled.
    const Commit commit{
        .writes = {first.write}, .writer = first.writer, .sequence = first.sequence, .settled = first.sequence - 1};
    connection->Request(Requests::Apply(commit))
        .WhenDone([queue = weak_from_this(), route = route](const auto& answer) {
            // Held on to, because a caller that goes on from here may sign out.
            if (const auto alive = queue.lock(); alive && alive->route == route) alive->TakeAnswer(answer);
        });
}

void WriteQueue::TakeAnswer(const Future<QJsonObject>& answer) {
    isSending = false;
    // Close leaves the write for later, and Refuse or Drop may have removed it, so the front need
    // not be the one answered.
    if (isClosed) return;

    std::optional<ProtocolError> refusal;
    try {
        // Done while the entry is still queued: once it is removed Overlay stops showing the
        // write, and the cache has to hold it by then.
        cache.RememberCommit({entries.front().write}, DocumentState::AllIn(answer.Result()));
    } catch (const ProtocolError& error) {
        refusal = error;
    }

    const auto refusedWith = [&](ErrorCode code) { return refusal && refusal->Code() == code; };
    if (refusedWith(ErrorCode::NoConnection)) return Park(*refusal);
    if (!entries.front().caller && (refusedWith(ErrorCode::StorageFailed) || refusedWith(ErrorCode::Unauthenticated))) {
        // Not a verdict on the write, and its caller was told long ago that it is safe.
        Log::Warning("[Store] The queued writes have to wait: {0}", refusal->what());
        retryTimer.start(connection->Options().longestRetryDelay);
        return Park(*refusal);
    }

    // Any other answer is final, so a refused write does not block the next. It is gone before its
    // caller hears.
    const Entry done = RemoveFirst();
    if (done.caller) {
        refusal ? done.caller->Reject(StoreFailure(*refusal)) : done.caller->Resolve();
    } else if (refusal) {
        Log::Error("[Store] The server refused the queued write of {0}: {1}", done.write.path, refusal->what());
    }
    SendNext();
}

WriteQueue::Entry WriteQueue::RemoveFirst() {
    Entry first = std::move(entries.front());
    entries.pop_front();
    if (first.caller) return first;
    try {
        // Also strikes off rows that an earlier failed delete left: with 3 still there, removing 4
        // takes both. Later numbers remain.
        database.Run("DELETE FROM writes WHERE writer = ? AND sequence <= ?", {first.writer, first.sequence});
    } catch (const Failure& failure) {
        // The next run sends it again, and the server knows it for a repeat.
        Log::Error("[Store] Could not strike a sent write off the queue: {0}", failure.what());
    }
    return first;
}

void WriteQueue::Park(const ProtocolError& reason) {
    const auto failedFlushes = std::exchange(flushes, {});
    // The parked entries always come first.
    const auto firstUnparked =
        std::ranges::find_if(entries, [](const Entry& entry) { return entry.caller.has_value(); });
    const std::ranges::subrange unparked(firstUnparked, entries.end());

    std::vector<Promise<>> callers;
    try {
        if (!unparked.empty()) {
            database.InTransaction([&] {
                for (const Entry& entry : unparked) {
                    database.Run(
                        "INSERT INTO writes (writer, sequence, made_at, content) VALUES (?, ?, ?, ?)",
                        {entry.writer, entry.sequence, entry.madeAt.seconds, Json::Serialize(entry.write.ToJson())});
                }
            });
        }
        // Only after the transaction has gone through: if it fails, the entries must still have
        // their callers for FailCallers to find and remove them.
        for (Entry& entry : unparked) callers.push_back(*std::exchange(entry.caller, {}));
    } catch (const StoreFailure& failure) {
        Log::Error("[Store] Could not queue a write: {0}", failure.what());
        FailCallers(failure);
    }

    for (const Promise<>& caller : callers) caller.Resolve();
    for (const Promise<>& flushed : failedFlushes) flushed.Reject(reason);
}

void WriteQueue::FailCallers(const ProtocolError& reason) {
    std::deque<Promise<>> callers;
    // Goes from the back to the last parked entry, while push_front restores the order of adding.
    // With A parked and B and C waiting, B hears before C, and A stays.
    for (; !entries.empty() && entries.back().caller; entries.pop_back()) callers.push_front(*entries.back().caller);
    for (const Promise<>& caller : callers) caller.Reject(StoreFailure(reason));
}
