#pragma once

#include "store/DocumentStore.h"

/// The two lists of a question record in which one kind of play counts its answers.
struct TrackingLists {
    QString correct;
    QString incorrect;
    /// How the log line of a success names this kind.
    QString description;

    static TrackingLists ForTests() { return {"testCorrectList", "testIncorrectList", "answer tracking"}; }
    static TrackingLists ForLiveSessions() {
        return {"realtimeCorrectList", "realtimeIncorrectList", "realtime answer tracking"};
    }
};

/// Appends `uid` to the question's list of right or of wrong answers, in a transaction, also when it is already there.
/// It logs its own success or failure and never fails, and it runs to its end whether or not anybody waits.
Future<> TrackAnswer(const AccountStore& store, const QString& questionId, const QString& uid, bool isCorrect,
                     const TrackingLists& lists);
