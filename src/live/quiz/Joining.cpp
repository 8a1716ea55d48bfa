/*
 * Takes a student from a typed code to a participant record, and later reloads that session for
 * play. `JoinSession` finds the lobby, checks its lock and its capacity, and only then writes the
 * record in a transaction. `LoadJoinedSession` relies on that record being there and adds nothing
 * but a missing score. A bar to entry leaves either of them as a `SessionRefusal`.
 */
#include "live/quiz/Joining.h"

#include "data/Paths.h"
#include "platform/Log.h"

namespace {

constexpr auto serverNeeded =
    "Live quizzes need the server, and it cannot be reached. Check your connection and try again.";

// It never returns, so callers need no `else` or `return` after it. The log and the student get
// separate texts.
[[noreturn]] void Refuse(const QString& logLine, const QString& text) {
    Log::Info("{0}", logLine);
    throw SessionRefusal(text);
}

Task<GameSession> FindLobby(DocumentStore& store, QString joinCode) {
    // The typed code is put in upper case and the stored one is not, so "ab12" finds a session
    // stored as "AB12".
    const QuerySnapshot found = co_await Paths::GameSessions(AccountStore(store))
                                    .WhereEqualTo("joinCode", joinCode.toUpper())
                                    .WhereEqualTo("status", QString(SessionStatus::lobby))
                                    .Get(Source::Server);
    Log::Info("Session query completed. Found: {0}", found.Count());
    if (found.IsEmpty()) Refuse("Session not found or already started", "Session not found or already started!");
    // If several lobbies share the code, the first in the query's result is taken.
    co_return GameSession::FromDocument(found.Documents().first());
}

/// A student who has a record takes no new place, and so always has one.
Task<bool> HasPlaceFor(CollectionReference participants, QString uid, int maxParticipants) {
    const QuerySnapshot joined = co_await participants.Get(Source::Server);
    Log::Info("Participants fetched: {0}", joined.Count());
    // With a limit of 30, a newcomer gets in at 29 records but not at 30. A session without a
    // stored limit reads as 0, which leaves no room for newcomers.
    co_return joined.Count() < maxParticipants || std::ranges::find(joined, uid, &DocumentSnapshot::Id) != joined.end();
}

/// In a transaction, so that a record which turns up meanwhile, made on another device or by an attempt whose reply was
/// lost, is kept with its score.
Task<> CreateIfMissing(StoreTransaction& transaction, DocumentReference record, Participant newcomer,
                       std::shared_ptr<bool> created) {
    const bool exists = (co_await transaction.Get(record)).Exists();
    Log::Info("My participant doc fetched. Exists: {0}", exists);
    Log::Info("my ref: {0}", record.Path());
    *created = !exists;
    if (exists) co_return;
    Log::Info("Creating participant record for user: {0}", newcomer.displayName);
    transaction.Set(record, newcomer.ToFields());
}

Task<GameSession> EnterSession(DocumentStore& store, JoinRequest request, std::function<void(const QString&)> onStep) {
    Log::Info("Checking session existence...");
    onStep("Validating join code...");
    const GameSession session = co_await FindLobby(store, request.joinCode);
    // The lock comes before the look at the participants, so it also turns away a student who
    // already has a record.
    if (session.joinLocked) {
        Refuse("Join blocked: session is locked", "This session is locked. You cannot join at this time.");
    }

    onStep("Checking session capacity...");
    const CollectionReference participants =
        Paths::Participants(Paths::GameSessions(AccountStore(store)).Document(session.id));
    if (!co_await HasPlaceFor(participants, request.uid, session.maxParticipants)) {
        Refuse("Join blocked: session full", "Session is full. Please try another session.");
    }

    onStep("Joining session...");
    // `score` and `ready` keep their defaults, and `ToFields` writes them too, so a record made
    // here starts with a stored score of 0.
    const Participant newcomer{.uid = request.uid,
                               .displayName = request.displayName,
                               .connected = true,
                               .joinedAt = Timestamp::FromDateTime(request.now)};
    // The transaction body reports through this flag, which is shared so that the lambda's copy
    // and this one are the same.
    const auto created = std::make_shared<bool>(false);
    co_await store.RunTransaction(
        [record = participants.Document(request.uid), newcomer, created](StoreTransaction& transaction) {
            return CreateIfMissing(transaction, record, newcomer, created);
        });
    if (*created) Log::Info("Participant record created successfully.");
    co_return session;
}

}  // namespace

Task<GameSession> JoinSession(DocumentStore& store, JoinRequest request, std::function<void(const QString&)> onStep) {
    try {
        // The task is awaited inside the `try`; handing it back without waiting would let its
        // failures pass the handler below.
        co_return co_await EnterSession(store, std::move(request), std::move(onStep));
    } catch (const StoreFailure& failure) {
        // Other store failures go on unchanged. A `SessionRefusal` is not a `StoreFailure`, so it
        // does not come through here at all.
        if (failure.Code() != ErrorCode::NoConnection) throw;
        Log::Warning("Could not join without the server: {0}", failure.what());
        throw SessionRefusal(serverNeeded);
    }
}

Task<GameSession> LoadJoinedSession(DocumentStore& store, QString sessionId, QString uid, QString playerName) {
    if (sessionId.isEmpty()) throw SessionRefusal("No session data found!");
    const DocumentSnapshot document = co_await Paths::GameSessions(AccountStore(store)).Document(sessionId).Get();
    if (!document.Exists()) throw SessionRefusal("Session not found!");
    const GameSession session = GameSession::FromDocument(document);

    const DocumentSnapshot own = co_await Paths::Participants(document.Reference()).Document(uid).Get();
    if (!own.Exists()) throw SessionRefusal("You are not a participant in this session!");
    // This asks whether the field is there, not what it holds: a stored 0 counts as a score and is
    // not written again.
    if (own.Has("score")) {
        Log::Info("[SCORE EXISTING] Player {0} already has score: {1}", playerName, own.Get("score"));
    } else {
        co_await own.Reference().Update({{"score", 0}});
        Log::Info("[SCORE INIT] Initialized score to 0 for new participant {0}", playerName);
    }
    co_return session;
}
