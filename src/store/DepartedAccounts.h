#pragma once

#include <map>
#include <memory>

#include "store/RememberedSignIn.h"
#include "store/ServerConnection.h"

class AccountData;
class EndingSignIns;

/// The write queues of accounts that have signed out on this device while writes of theirs were still on their way.
///
/// Each is sent, in order and once, under the account's own sign-in, on a connection that carries nothing else. Once
/// its queue is empty and no work begun as the account is left, that sign-in is handed to `EndingSignIns`.
/// Until then it is kept in a note of its own, as the current sign-in is, and taken up again at the next start. A
/// sign-in that the server refuses takes its queue with it.
class DepartedAccounts : public QObject {
public:
    /// Takes up the queues that an earlier run left.
    DepartedAccounts(ServerConnection& connection, NoteFolder& notes, EndingSignIns& ending);
    ~DepartedAccounts() override;

    /// What the references made as `data` share. It does not keep `data`: the store does while the account is signed
    /// in, and this does afterwards, until the last of them has gone and no work begun as the account is left.
    [[nodiscard]] std::shared_ptr<AccountData> Hold(const std::shared_ptr<AccountData>& data);
    /// What `Hold` gave for the account, while it is kept here; none otherwise.
    [[nodiscard]] std::shared_ptr<AccountData> Kept(const QString& uid) const;
    /// A hold of the account, also of one that an earlier run left, for work begun as it now; none when its queue is
    /// not kept here or has been refused.
    [[nodiscard]] std::shared_ptr<AccountData> HoldKept(const QString& uid);
    /// The connection that speaks for the account under its own sign-in, while it is kept and not refused.
    [[nodiscard]] ServerConnection* ConnectionOf(const QString& uid) const;

    /// `data` has just signed out by choice, and `held` is what `Hold` gave for it. The note of the current sign-in
    /// becomes its note, when it holds `signIn`.
    void Add(const std::shared_ptr<AccountData>& data, const std::shared_ptr<AccountData>& held,
             const RememberedSignIn& signIn);
    /// `data`'s sign-in has been ended by the server. It is kept, with its queue refused, while work holds it.
    void Retire(const std::shared_ptr<AccountData>& data, const std::shared_ptr<AccountData>& held);
    /// Gives up the queue of an account that is being deleted.
    void Forget(const QString& uid);
    /// The account's data and its hold, when it signs in again while its queue is still here; its earlier sign-in is
    /// ended. The caller points the queue at its own connection at once. None otherwise.
    [[nodiscard]] std::pair<std::shared_ptr<AccountData>, std::shared_ptr<AccountData>> Reclaim(const QString& uid);

    [[nodiscard]] bool IsSending() const;
    /// For the end of the app: what is not sent yet waits for the next start.
    void Abandon();

private:
    struct Departure {
        RememberedSignIn signIn;
        /// None for a retired account.
        std::unique_ptr<ServerConnection> connection;
        /// Declared after the connection, through which its queue sends, so that it goes first.
        std::shared_ptr<AccountData> data;
        std::weak_ptr<AccountData> held;
        bool isRefused = false;
    };

    void Begin(std::unique_ptr<Departure> departure);
    void Deliver(const QString& uid);
    /// Ends the departure once there is nothing left to do for it.
    void Check(const QString& uid);
    void Refuse(const QString& uid);
    void End(const QString& uid);
    [[nodiscard]] Departure* Find(const QString& uid) const;
    [[nodiscard]] static QString NoteOf(const QString& uid);

    ServerConnection& connection;
    NoteFolder& notes;
    EndingSignIns& ending;
    std::map<QString, std::unique_ptr<Departure>> departures;
};
