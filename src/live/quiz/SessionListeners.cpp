#include "live/quiz/SessionListeners.h"

#include "data/Paths.h"
#include "platform/Log.h"

namespace {

QList<Participant> ParticipantsIn(const QuerySnapshot& snapshot) {
    QList<Participant> participants;
    participants.reserve(snapshot.Count());
    for (const DocumentSnapshot& document : snapshot) {
        try {
            participants.append(Participant::FromFields(document.AllFields()));
        } catch (const WrongType& failure) {
            // Students write their own records, and one of them must not be able to freeze everybody's ranking.
            Log::Warning("Skipping participant {0}: {1}", document.Id(), failure.what());
        }
    }
    return participants;
}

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
    return Paths::Participants(session).Listen([onUpdate = std::move(onUpdate)](const QuerySnapshot& snapshot) {
        QList<Participant> participants = ParticipantsIn(snapshot);
        if (Log::KeepsInformation()) LogEach(participants);
        onUpdate(std::move(participants));
    });
}
