#pragma once

#include "live/quiz/LiveRecords.h"
#include "store/References.h"

/// `onUpdate` gets each state of the session, and none once the host has deleted it.
ListenerRegistration ListenToSession(const DocumentReference& session,
                                     std::function<void(std::optional<GameSession>)> onUpdate);

/// `onUpdate` gets all participants, in the order of their ids, whenever one of them changes.
ListenerRegistration ListenToParticipants(const DocumentReference& session,
                                          std::function<void(QList<Participant>)> onUpdate);
