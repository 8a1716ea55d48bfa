/*
 * Sends what is left in the write queues of signed-out accounts, and lets go of each account when
 * nothing needs it any more. `departures` holds one entry per uid. `Begin` gives an entry its own
 * connection and starts `Deliver`, which flushes the queue and leads to `Check`; `Check` goes back
 * to `Deliver` while writes remain, and otherwise on to `End`. An entry ends only when its hold
 * has expired and its queue is empty or refused, so both a finished flush and a released hold lead
 * to `Check`. Checks that could start inside the queue's own work are put off to the event loop,
 * because ending an entry may destroy that queue.
 */
#include "store/DepartedAccounts.h"

#include <QPointer>

#include "platform/Log.h"
#include "store/AccountData.h"
#include "store/EndingSignIns.h"

namespace {

// Both the search at the start and `NoteOf` build on this, so a note written under another prefix
// would not be taken up again.
constexpr auto notePrefix = "departed-";

}  // namespace

DepartedAccounts::DepartedAccounts(ServerConnection& connection, NoteFolder& notes, EndingSignIns& ending)
    : connection(connection), notes(notes), ending(ending) {
    for (const QString& note : notes.Names(QString(notePrefix) + "*.json")) {
        const auto signIn = RememberedSignIn::Read(notes, note);
        // `End` erases the note that `NoteOf` names. A note under any other name would survive
        // that and come back at every start, so it goes now, as does one that cannot be read.
        if (!signIn || signIn->user.uid.isEmpty() || NoteOf(signIn->user.uid) != note) {
            notes.Erase(note);
            continue;
        }
        // `held` stays empty, which counts as expired, so the entry can end as soon as its queue
        // is empty unless `HoldKept` gives out a hold first.
        auto departure = std::make_unique<Departure>();
        departure->signIn = *signIn;
        departure->data = std::make_shared<AccountData>(notes.Path(), signIn->user.uid, connection);
        Begin(std::move(departure));
    }
}

DepartedAccounts::~DepartedAccounts() = default;

std::shared_ptr<AccountData> DepartedAccounts::Hold(const std::shared_ptr<AccountData>& data) {
    class Holder {
    public:
        explicit Holder(std::function<void()> released) : released(std::move(released)) {}
        // A copy would call `released` a second time.
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() { released(); }

    private:
        std::function<void()> released;
    };
    const auto holder = std::make_shared<Holder>([self = QPointer(this), uid = data->uid] {
        // The last reference may go anywhere, also inside the queue's own work, so the check waits for its turn.
        if (self) QTimer::singleShot(0, self, [self, uid] { self->Check(uid); });
    });
    // Shares ownership of the holder but points at the data. The last copy to go therefore runs
    // `released`, while the data itself is not kept alive by it.
    return {holder, data.get()};
}

std::shared_ptr<AccountData> DepartedAccounts::Kept(const QString& uid) const {
    const Departure* departure = Find(uid);
    return departure ? departure->held.lock() : nullptr;
}

std::shared_ptr<AccountData> DepartedAccounts::HoldKept(const QString& uid) {
    Departure* departure = Find(uid);
    if (!departure || departure->isRefused) return nullptr;
    // A living hold is shared and not made anew, because `held` can watch only one; work under a
    // second one would go unnoticed by `Check`.
    if (auto held = departure->held.lock()) return held;
    auto held = Hold(departure->data);
    // Kept weakly, so the hold lasts only as long as the caller and its copies.
    departure->held = held;
    return held;
}

// The pointer is good only while the entry lasts, so it should be asked for anew after any wait.
ServerConnection* DepartedAccounts::ConnectionOf(const QString& uid) const {
    const Departure* departure = Find(uid);
    return departure && !departure->isRefused ? departure->connection.get() : nullptr;
}

void DepartedAccounts::Add(const std::shared_ptr<AccountData>& data, const std::shared_ptr<AccountData>& held,
                           const RememberedSignIn& signIn) {
    auto departure = std::make_unique<Departure>();
    departure->signIn = signIn;
    departure->data = data;
    departure->held = held;
    // Without its note the queue is still sent in this run.
    signIn.Keep(notes, NoteOf(signIn.user.uid), RememberedSignIn::currentNote);
    Begin(std::move(departure));
}

void DepartedAccounts::Retire(const std::shared_ptr<AccountData>& data, const std::shared_ptr<AccountData>& held) {
    auto departure = std::make_unique<Departure>();
    // Only the uid is filled in: there is no token to send with or to end. `isRefused` keeps
    // `Deliver` and `End` from trying either.
    departure->signIn.user.uid = data->uid;
    departure->data = data;
    departure->held = held;
    departure->isRefused = true;
    departures[data->uid] = std::move(departure);
    // Ends the entry at once when no work holds the account.
    Check(data->uid);
}

void DepartedAccounts::Forget(const QString& uid) {
    if (Departure* departure = Find(uid)) {
        // The entry stays in the map for work that still holds the account, but `Deliver` no
        // longer sends for it and `End` does not hand its sign-in over.
        departure->isRefused = true;
        std::ignore = departure->data->queue->Drop();
    }
    notes.Erase(NoteOf(uid));
}

std::pair<std::shared_ptr<AccountData>, std::shared_ptr<AccountData>> DepartedAccounts::Reclaim(const QString& uid) {
    const auto found = departures.find(uid);
    if (found == departures.end()) return {};
    const std::unique_ptr<Departure> departure = std::move(found->second);
    // Removed before anything else happens, so that a check still waiting in the event loop finds
    // no entry and leaves the returning account alone.
    departures.erase(found);
    // Its note is handed over, so that a crash at any moment leaves it kept.
    if (!departure->isRefused) ending.End(departure->signIn, NoteOf(uid));
    notes.Erase(NoteOf(uid));
    // The queue still sends through it until the store has taken the account back.
    if (departure->connection) departure->connection.release()->deleteLater();
    return {departure->data, departure->held.lock()};
}

bool DepartedAccounts::IsSending() const {
    return std::ranges::any_of(departures, [](const auto& entry) { return entry.second->data->queue->IsSending(); });
}

void DepartedAccounts::Abandon() {
    // Entries and notes stay as they are; the notes are what the next start takes the queues up
    // from.
    for (const auto& [uid, departure] : departures) departure->data->queue->Abandon();
}

void DepartedAccounts::Begin(std::unique_ptr<Departure> departure) {
    const QString uid = departure->signIn.user.uid;
    const ServerConnection& shared = connection;
    departure->connection = std::make_unique<ServerConnection>(shared.Server(), shared.Network(), shared.Options());
    // The reference outlives the move into the map below, since moving the pointer leaves the
    // connection where it is.
    ServerConnection& own = *departure->connection;
    own.SetToken(departure->signIn.token);
    connect(&own, &ServerConnection::ready, this, [this, uid] { Deliver(uid); });
    // Told from inside the connection, which the refusal may end.
    connect(&own, &ServerConnection::signInEnded, this, [this, uid] { Refuse(uid); }, Qt::QueuedConnection);
    departures[uid] = std::move(departure);
    // Its callers may go on from inside this, and find the account here.
    Find(uid)->data->queue->SendThrough(own);
    Deliver(uid);
}

void DepartedAccounts::Deliver(const QString& uid) {
    const Departure* departure = Find(uid);
    if (!departure || departure->isRefused) return;
    departure->data->queue->Flush().WhenDone([self = QPointer(this), uid](const Future<>& flushed) {
        try {
            // Throws what the flush failed with. After a `ProtocolError` the next `ready` calls
            // `Deliver` again.
            flushed.Result();
        } catch (const ProtocolError&) {
            return;  // Its connection tries again.
        }
        if (self) QTimer::singleShot(0, self, [self, uid] { self->Check(uid); });
    });
}

void DepartedAccounts::Check(const QString& uid) {
    const Departure* departure = Find(uid);
    // While work still holds the account it may add writes. The release of the hold brings the
    // next check.
    if (!departure || !departure->held.expired()) return;
    // For example, with two writes queued when the hold goes, this delivers, the finished flush
    // checks again, and the then empty queue lets the entry end.
    if (!departure->isRefused && !departure->data->queue->IsEmpty()) return Deliver(uid);
    End(uid);
}

void DepartedAccounts::Refuse(const QString& uid) {
    Departure* departure = Find(uid);
    if (!departure || departure->isRefused) return;
    departure->isRefused = true;
    // The `Drop` among the arguments is what gives the writes up, besides supplying their number,
    // so it must run even if the message is changed.
    Log::Error(
        "[Store] The server refused the sign-in of an account that has signed out here: {0} queued writes of it "
        "are given up",
        departure->data->queue->Drop());
    // Handed over here because `End` skips a refused entry. This comes before the erasing, so that
    // a crash between the two does not lose the sign-in.
    ending.End(departure->signIn, NoteOf(uid));
    notes.Erase(NoteOf(uid));
    Check(uid);
}

void DepartedAccounts::End(const QString& uid) {
    const auto found = departures.find(uid);
    if (found == departures.end()) return;
    // Taken out of the map first, so that a nested call finds nothing. The queue and the
    // connection live until this function returns.
    const std::unique_ptr<Departure> departure = std::move(found->second);
    departures.erase(found);
    if (!departure->isRefused) ending.End(departure->signIn, NoteOf(uid));
    notes.Erase(NoteOf(uid));
}

DepartedAccounts::Departure* DepartedAccounts::Find(const QString& uid) const {
    const auto found = departures.find(uid);
    return found == departures.end() ? nullptr : found->second.get();
}

// Encoding keeps the uid within one file name: `a/b` gives `departed-a%2Fb.json`.
QString DepartedAccounts::NoteOf(const QString& uid) {
    return notePrefix + QUrl::toPercentEncoding(uid) + ".json";
}
