#pragma once

#include "live/quiz/LiveRecords.h"
#include "store/DocumentStore.h"

/// A student's way into a session is barred. `what()` is the text for the student.
class SessionRefusal : public Failure {
public:
    using Failure::Failure;
};

struct JoinRequest {
    QString joinCode;
    QString uid;
    QString displayName;
    QDateTime now;
};

/// Finds the open lobby with that code and makes the student a participant; one who has a record keeps it. Its one
/// write comes last, so it may be given up at any point. It asks the server alone, since a cached session may long be
/// over: without the server it writes nothing and refuses. `onStep` hears what it is busy with, in words for the
/// student. Fails with a `SessionRefusal`, or with the store's failure.
Task<GameSession> JoinSession(
    DocumentStore& store, JoinRequest request, std::function<void(const QString&)> onStep = [](const QString&) {});

/// Reads a session that the student has joined, and gives the student's record a score if it has none. `playerName` is
/// for the log. Fails as `JoinSession` does.
///
/// Unlike the join it reads as the screens do, from the cache when the server cannot be reached: it follows a join that
/// found the session open on the server a moment ago, and the session's listeners follow the server from then on. The
/// score is an update, not a transaction, since an update never makes a record that the join did not make.
Task<GameSession> LoadJoinedSession(DocumentStore& store, QString sessionId, QString uid, QString playerName);
