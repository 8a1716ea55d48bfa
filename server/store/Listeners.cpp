/*
 * Keeps a topic for each path that is listened to and sends its listeners the documents that
 * changed. The database's signal brings paths, Note marks them in the topics concerned and starts
 * a timer, and SendChanges reads the rows afresh when it fires. The topics and pathsBySession
 * describe the same listeners from two sides, so Add and Remove must change both. A topic goes,
 * with its timer and its noted changes, when its last listener does.
 */
#include "server/store/Listeners.h"

namespace Server {

using namespace std::chrono_literals;

namespace {

constexpr qsizetype maxListenersPerSession = 100;

/// The least time between two events. A collection's grows with its audience, since in a live quiz every listener is
/// also a writer, and the messages would otherwise grow with the square of the class.
std::chrono::milliseconds Gap(bool isDocument, size_t listeners) {
    // A collection with 30 listeners waits 65 ms, and the limit of one second is reached at 1900.
    return isDocument ? 20ms : std::min(50ms + std::chrono::milliseconds(listeners / 2), 1000ms);
}

}  // namespace

Listeners::Listeners(Database& database) : documents(database) {
    connect(&database, &Database::DocumentsChanged, this, [this](const QStringList& paths) {
        for (const QString& path : paths) {
            // A change to "a/b" concerns those who listen to the document "a/b" and those who
            // listen to its collection "a".
            Note(path, path);
            Note(path.left(path.lastIndexOf('/')), path);
        }
    });
}

QByteArray Listeners::Add(Session& session, qint64 id, const Path& path) {
    QHash<qint64, QString>& paths = pathsBySession[&session];
    if (paths.contains(id)) throw ProtocolError::Invalid("A listener has this id already");
    if (paths.size() >= maxListenersPerSession) throw ProtocolError::Invalid("Too many listeners");
    paths.insert(id, path.Text());

    const auto [entry, isNew] = topics.try_emplace(path.Text());
    Topic& topic = entry->second;
    topic.listeners.emplace(&session, id);
    const bool isDocument = Path::NamesDocument(path.Text());
    if (isNew) {
        topic.sendTimer.setSingleShot(true);
        // The reference stays valid because a std::map does not move its entries, and erasing the
        // topic destroys the timer that holds it.
        topic.sendTimer.callOnTimeout([this, &topic, isDocument] { SendChanges(topic, isDocument); });
    }

    try {
        return isDocument ? DocumentRow::EncodeMember({documents.Get(DocumentPath::Parse(path.Text()))})
                          : topic.mirror.Encode(documents, CollectionPath::Parse(path.Text()));
    } catch (const ProtocolError&) {
        // The client is told that listening failed, so the entries made above must not stay
        // behind.
        Remove(&session, id);
        throw;
    }
}

void Listeners::Remove(Session* session, qint64 id) {
    const auto topic = topics.find(pathsBySession[session].take(id));
    if (topic == topics.end()) return;
    topic->second.listeners.erase({session, id});
    if (topic->second.listeners.empty()) topics.erase(topic);
}

void Listeners::Forget(Session* session) {
    // Remove changes the hash that is being walked, so the loop runs over a copy of the ids.
    for (const qint64 id : pathsBySession.value(session).keys()) Remove(session, id);
    pathsBySession.remove(session);
}

void Listeners::Note(const QString& topicPath, const QString& documentPath) {
    const auto entry = topics.find(topicPath);
    if (entry == topics.end()) return;
    Topic& topic = entry->second;
    const DocumentPath document = DocumentPath::Parse(documentPath);
    topic.changed.insert(document);
    topic.mirror.MarkChanged(document);
    // The remaining time is zero once the gap is over, so a change after a quiet spell goes out
    // almost at once. A running timer is not restarted, or a steady stream of changes would put
    // off the message for ever.
    if (!topic.sendTimer.isActive()) topic.sendTimer.start(std::chrono::milliseconds(topic.quietAfter.remainingTime()));
}

void Listeners::SendChanges(Topic& topic, bool isDocument) {
    QList<DocumentRow> rows;
    try {
        for (const DocumentPath& path : topic.changed) rows.append(documents.Get(path));
    } catch (const ProtocolError&) {
        topic.sendTimer.start(1s);  // The database is in trouble; the changes stay noted.
        return;
    }
    // Cleared only when each row was read; after a failure the next try starts from the full set.
    topic.changed.clear();

    // Encoded once for the whole audience, as only the listener's id differs between the messages.
    const QByteArray rest = ',' + DocumentRow::EncodeMember(rows) + '}';
    for (const auto& [session, id] : topic.listeners) {
        session->Send(R"({"event":"changed","listener":)" + QByteArray::number(id) + rest);
    }
    topic.quietAfter.setRemainingTime(Gap(isDocument, topic.listeners.size()));
}

}  // namespace Server
