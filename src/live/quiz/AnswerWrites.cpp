#include "live/quiz/AnswerWrites.h"

#include "data/AnswerTracking.h"
#include "data/Paths.h"
#include "live/quiz/LiveRules.h"
#include "platform/Log.h"

namespace {

/// Points on their way into a participant record.
struct ScoreChange {
    DocumentReference participant;
    int pointsToAdd;
    QString playerName;
    /// What the transaction last tried to write. When it fails for want of a reply, that may have been stored.
    std::optional<qint64> attempted;
};

qint64 ScoreIn(const DocumentSnapshot& record) {
    return Participant::FromFields(record.AllFields()).score;
}

Task<> AddInTransaction(StoreTransaction& transaction, std::shared_ptr<ScoreChange> change) {
    const DocumentSnapshot record = co_await transaction.Get(change->participant);
    if (!record.Exists()) {
        Log::Error("[SCORE ERROR] Participant document not found for {0}", record.Id());
        co_return;
    }
    const qint64 stored = ScoreIn(record);
    change->attempted = stored + change->pointsToAdd;
    transaction.Update(change->participant, {{"score", *change->attempted}});
    Log::Info("[SCORE UPDATE] Player {0}: {1} + {2} = {3}", change->playerName, stored, change->pointsToAdd,
              *change->attempted);
    Log::Info("[SCORE VERIFICATION] Ensuring score accumulates correctly across questions");
}

/// This also works without the server: the read falls back on the cache, and the write waits in the queue.
Task<> AddByPlainUpdate(ScoreChange change) {
    try {
        const DocumentSnapshot record = co_await change.participant.Get();
        const qint64 stored = ScoreIn(record);
        if (!record.Exists() || stored == change.attempted) co_return;
        const qint64 total = stored + change.pointsToAdd;
        co_await change.participant.Update({{"score", total}});
        Log::Info("[SCORE FALLBACK] Updated score via fallback method: {0} + {1} = {2}", stored, change.pointsToAdd,
                  total);
    } catch (const Failure& failure) {
        Log::Error("[SCORE FALLBACK ERROR] {0}", failure.what());
    }
}

/// Never fails. On a line that is down the score takes the plain update at once, so that the student hears of their
/// answer without waiting for the server to come back.
Task<> UpdateParticipantScore(AccountStore store, DocumentReference participant, int pointsToAdd, QString playerName) {
    const auto change = std::make_shared<ScoreChange>(ScoreChange{participant, pointsToAdd, playerName});
    try {
        co_return co_await store.RunTransaction(
            [change](StoreTransaction& transaction) { return AddInTransaction(transaction, change); },
            WhenTheLineIsDown::Fail);
    } catch (const Failure& failure) {
        Log::Error("[SCORE ERROR] Failed to update participant score: {0}", failure.what());
    }
    co_await AddByPlainUpdate(*change);
}

void TrackAnswerResult(const AccountStore& store, const QString& uid, bool isCorrect, const QString& questionId) {
    if (questionId.isEmpty() || uid.isEmpty()) {
        return Log::Warning("[TrackAnswerResult] Invalid question ID or user ID, skipping answer tracking");
    }
    Log::Info("[TrackAnswerResult] Tracking answer for user {0}, question {1}, isCorrect: {2}", uid, questionId,
              isCorrect);
    TrackAnswer(store, questionId, uid, isCorrect, TrackingLists::ForLiveSessions());
}

}  // namespace

Task<bool> SaveAnswer(AccountStore store, Submission submission) {
    const Answer& answer = submission.answer;
    const DocumentReference session = Paths::GameSessions(store).Document(submission.sessionId);
    try {
        co_await Paths::Answer(session, answer.questionIndex, answer.uid).Set(answer.ToFields());
    } catch (const Failure& failure) {
        Log::Error(IsTrueFalse(submission.question) ? "Error submitting true/false answer: {0}"
                                                    : "Error submitting answer: {0}",
                   failure.what());
        co_return false;
    }
    co_await UpdateParticipantScore(store, Paths::Participants(session).Document(answer.uid), answer.pointsEarned,
                                    submission.playerName);
    TrackAnswerResult(store, answer.uid, answer.isCorrect, submission.question.id);
    co_return true;
}
