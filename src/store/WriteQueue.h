#pragma once

#include <deque>
#include <memory>

#include "store/DocumentCache.h"
#include "store/ServerConnection.h"

/// One account's writes that the server has not acknowledged yet. They are sent one at a time, in order, each under a
/// number that lets the server apply it only once.
///
/// A write's call completes when the write is safe: on the server or, when that cannot be had, parked on the device's
/// disk. So a connected client never waits for its own disk.
class WriteQueue : public QObject, public std::enable_shared_from_this<WriteQueue> {
public:
    WriteQueue(const QString& file, ServerConnection& connection, DocumentCache& cache);

    /// After `Close` the write is parked at once, and after `Refuse` it fails.
    Future<> Add(const Write& write);
    /// Ends when every write has reached the server, and fails when they have to wait.
    Future<> Flush();
    /// Ends when every write has reached the server, however long that takes, and fails when the queue is closed first.
    Future<> Delivered();
    [[nodiscard]] bool IsSending() const { return isSending; }
    /// Whether no write waits, also on disk.
    [[nodiscard]] bool IsEmpty();

    /// Sends from now on through `next`, which speaks for the same account, and takes up the work again after `Close`.
    /// An answer that is still on its way through the connection before counts for nothing: the write goes again, and
    /// the server knows it for a repeat.
    void SendThrough(ServerConnection& next);

    /// Ends the queue's work. What is parked waits for the account's next sign-in, and the other writes join it.
    void Close();
    /// The same for a sign-in that the server has ended: the writes whose callers still wait fail.
    void Refuse();
    /// As `Close`, at the end of the app: the callers are not told, since what they would go on to use is going.
    void Abandon();
    /// As `Refuse`, and gives up every write, also those on disk. Gives their number.
    qsizetype Drop();

    /// `known` as it will be after the waiting writes. A document about which nothing is known stays so until a write
    /// makes it.
    [[nodiscard]] std::optional<DocumentState> Overlay(const DocumentPath& path, std::optional<DocumentState> known);
    /// The same for the documents of a collection, which stay in id order. Deleted ones are left in, as missing.
    [[nodiscard]] QList<DocumentState> Overlay(const CollectionPath& collection, QList<DocumentState> known);

private:
    struct Entry {
        Write write;
        QString writer;
        qint64 sequence;
        /// Stands in for the server's time until the server has the write.
        Timestamp madeAt;
        /// Until the write is parked.
        std::optional<Promise<>> caller;
    };

    void Load();
    void SendNext();
    void TakeAnswer(const Future<QJsonObject>& answer);
    Entry RemoveFirst();
    void Park(const ProtocolError& reason);
    void FailCallers(const ProtocolError& reason);

    ServerConnection* connection;
    QMetaObject::Connection readiness;
    /// Tells the answers through the present connection from those through an earlier one.
    int route = 0;
    DocumentCache& cache;
    LocalDatabase database;
    /// New for each run, so that no number has to be stored before it is used. A parked write keeps its own.
    const QString writer = RandomId();
    qint64 lastSequence = 0;

    std::deque<Entry> entries;
    std::vector<Promise<>> flushes;
    std::vector<Promise<>> deliveries;
    bool isLoaded = false;
    bool isSending = false;
    bool isClosed = false;
    bool isRefused = false;
    QTimer retryTimer;
};
