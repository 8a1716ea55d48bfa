/*
 * Turns the store's snapshots into plain records and hands them to a callback. The session is
 * converted afresh each time, while the participants go through a `ParticipantList` that lives as
 * long as its listener and carries converted records from one snapshot to the next.
 */
#include "live/quiz/SessionListeners.h"

#include "data/Paths.h"
#include "platform/Log.h"

namespace {

Participant ParticipantOf(const DocumentSnapshot& document) {
    try {
        return Participant::FromFields(document.AllFields());
    } catch (const WrongType& failure) {
        // Students write their own records, and one of them must not be able to freeze everybody's ranking.
        Log::Warning("Could not read participant {0}: {1}", document.Id(), failure.what());
        // The document's id stands in for the uid, so the row still belongs to the right student;
        // its score is 0.
        return {.uid = document.Id(), .displayName = "Unknown"};
    }
}

/// Each snapshot holds the whole class, though few have changed; only those are converted again.
class ParticipantList {
public:
    // Records and revisions are paired by place, so the two lists must be resized and written
    // together. The result refers to the kept list, which the next call changes.
    const QList<Participant>& Update(const QuerySnapshot& snapshot) {
        participants.resize(snapshot.Count());
        revisions.resize(snapshot.Count());
        for (qsizetype place = 0; place < snapshot.Count(); ++place) {
            const DocumentSnapshot& document = snapshot.Documents()[place];
            if (document.IsAt(revisions[place])) continue;
            participants[place] = ParticipantOf(document);
            revisions[place] = document.GetRevision();
        }
        return participants;
    }

private:
    QList<Participant> participants;
    QList<DocumentSnapshot::Revision> revisions;
};

void LogEach(const QList<Participant>& participants) {
    for (const Participant& player : participants) {
        Log::Info("Participant UID: {0}, Name: {1}, Score: {2}, Connected: {3}, Ready: {4}, JoinedAt: {5}", player.uid,
                  player.displayName, player.score, player.connected, player.ready, player.joinedAt.ToIso());
    }
}

}  // namespace

ListenerRegistration ListenToSession(const DocumentReference& session,
                                     std::function<void(std::optional<GameSession>)> onUpdate) {
    return session.Listen([onUpdate = std::move(onUpdate)](const DocumentSnapshot& document) {
        onUpdate(document.Exists() ? std::optional(GameSession::FromDocument(document)) : std::nullopt);
    });
}

ListenerRegistration ListenToParticipants(const DocumentReference& session,
                                          std::function<void(QList<Participant>)> onUpdate) {
    // Shared, because a `std::function` must be copyable and its copies have to use the same list.
    // Each call to `ListenToParticipants` gets a list of its own.
    const auto list = std::make_shared<ParticipantList>();
    return Paths::Participants(session).Listen([list, onUpdate = std::move(onUpdate)](const QuerySnapshot& snapshot) {
        const QList<Participant>& participants = list->Update(snapshot);
        // Spares a walk through the whole class when the lines would be dropped.
        if (Log::KeepsInformation()) LogEach(participants);
        // The callback gets its own `QList`, which shares data until one side changes, so a list
        // it keeps is not altered by later updates.
        onUpdate(participants);
    });
}
