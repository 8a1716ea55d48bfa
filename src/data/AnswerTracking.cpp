/*
 * Adds one answer to a question record by reading both lists and writing both back in a
 * transaction, then turns the outcome into a log line and a future that resolves either way.
 */
#include "data/AnswerTracking.h"

#include "data/Paths.h"
#include "platform/Log.h"

namespace {

// A field that is missing or holds something else counts as an empty list, so the first answer
// needs no prepared record.
Array ListOrEmpty(const Value& value) {
    return value.IsArray() ? value.AsArray() : Array();
}

Task<> Append(StoreTransaction& transaction, DocumentReference question, QString uid, bool isCorrect,
              TrackingLists lists) {
    const DocumentSnapshot record = co_await transaction.Get(question);
    Array correct = ListOrEmpty(record.Get(lists.correct));
    Array incorrect = ListOrEmpty(record.Get(lists.incorrect));
    Array& grown = isCorrect ? correct : incorrect;
    grown.append(uid);

    const Fields fields{{lists.correct, correct}, {lists.incorrect, incorrect}};
    // Merge is for a question that has no record yet.
    record.Exists() ? transaction.Update(question, fields) : transaction.Merge(question, fields);
    Log::Info("[TrackAnswerResult] Adding user {0} to {3} for question {1} (total entries: {2})", uid, question.Id(),
              grown.size(), isCorrect ? lists.correct : lists.incorrect);
}

}  // namespace

Future<> TrackAnswer(const AccountStore& store, const QString& questionId, const QString& uid, bool isCorrect,
                     const TrackingLists& lists) {
    const DocumentReference question = Paths::Question(store, questionId);
    // The lambda captures copies, since the transaction can outlast this call and the references
    // passed to it.
    const Future<> appended = store.RunTransaction(
        [=](StoreTransaction& transaction) { return Append(transaction, question, uid, isCorrect, lists); });

    const Promise<> ended;
    appended.WhenDone([=](const Future<>& outcome) {
        try {
            // Throws if the transaction failed, which leads to the error line below.
            outcome.Result();
            Log::Info("[TrackAnswerResult] Successfully updated question {0} with {1}", questionId, lists.description);
        } catch (const Failure& failure) {
            Log::Error("❌ Error tracking answer result: {0}", failure.what());
        }
        ended.Resolve();
    });
    return ended.GetFuture();
}
