#include "accounts/registration/ThrowAwayAccounts.h"

#include <algorithm>

#include "accounts/AccountCreation.h"
#include "accounts/BusyServer.h"
#include "platform/Log.h"
#include "platform/NoteFile.h"
#include "protocol/Messages.h"

namespace {

constexpr auto errorText = "Error checking authentication";
/// A request whose answer was lost may still be at work on the server for a while, and make the account only then.
/// This is longer than the server keeps a silent connection.
constexpr qint64 unansweredSeconds = 120;

struct ThrowAway {
    QString email;
    QString password;
    QDateTime notedAt;

    bool operator==(const ThrowAway&) const = default;

    [[nodiscard]] static ThrowAway From(const QJsonObject& entry) {
        return {entry["email"].toString(), entry["password"].toString(),
                QDateTime::fromString(entry["notedAt"].toString(), Qt::ISODateWithMs)};
    }
    [[nodiscard]] QJsonObject ToJson() const {
        return {{"email", email}, {"password", password}, {"notedAt", notedAt.toUTC().toString(Qt::ISODateWithMs)}};
    }
};

NoteFile Notes(DataFolder& folder) {
    return {folder.Notes(), "throw-away-accounts.json", "accounts"};
}

QList<ThrowAway> Noted(DataFolder& folder) {
    QList<ThrowAway> accounts;
    for (const QJsonObject& entry : Notes(folder).ReadAndMend()) accounts << ThrowAway::From(entry);
    return accounts;
}

std::optional<ThrowAway> NotedFor(DataFolder& folder, const QString& email) {
    const QList<ThrowAway> accounts = Noted(folder);
    const auto found = std::ranges::find(accounts, email, &ThrowAway::email);
    return found == accounts.end() ? std::nullopt : std::optional(*found);
}

void Forget(DataFolder& folder, const ThrowAway& account) {
    Notes(folder).Remove([&](const QJsonObject& entry) { return ThrowAway::From(entry) == account; });
}

/// Whether the server has ended the account by itself, so that no sign-in need be tried on the address, which may
/// have a real account by now. Its sweep comes within half a minute of the end.
bool HasSurelyEnded(const ThrowAway& account, const Clock& clock) {
    return account.notedAt.secsTo(clock.Now()) > unansweredSeconds + Requests::throwAwayAccountSeconds + 60;
}

/// Whether a request of the test that noted the account could still make it.
bool MayYetBeMade(const ThrowAway& account, const Clock& clock) {
    return account.notedAt.secsTo(clock.Now()) <= unansweredSeconds;
}

/// Whether the account is gone for good, or was never this device's to delete.
bool IsSettled(const ThrowAway& account, ErrorCode code, const Clock& clock) {
    using enum ErrorCode;
    if (code == UserNotFound) return !MayYetBeMade(account, clock);
    return code == WrongPassword || code == UserDisabled || code == InvalidEmail;
}

}  // namespace

Task<Refusal> ProbeEmail(AuthService& auth, DataFolder& folder, Clock& clock, QString email, QString probePassword) {
    co_await DeleteLeftOverProbes(auth, folder, clock);
    // An earlier test of the address may yet make its account, so this one goes on under the same password: then
    // whichever of the two makes it, the device can delete it.
    const std::optional<ThrowAway> earlier = NotedFor(folder, email);
    const ThrowAway account = earlier ? *earlier : ThrowAway{email, probePassword, clock.Now()};
    // An account that is not noted on the disk could never be deleted after a restart.
    if (!earlier && !Notes(folder).Add(account.ToJson())) {
        Forget(folder, account);
        co_return errorText;
    }

    QString token;
    try {
        // With an earlier test noted, a sign-in to see is safe. (Else it would count as a wrong password against the
        // owner of the address.)
        token = co_await MakeAccount<QString>(
            [&auth, account] { return auth.CreateThrowAwayAccount(account.email, account.password); },
            [&auth, account] { return auth.SignInAside(account.email, account.password); }, earlier.has_value());
    } catch (const ProtocolError& failure) {
        // Without an answer the account may have been made.
        if (failure.Code() != ErrorCode::NoConnection) Forget(folder, account);
        if (failure.Code() == ErrorCode::EmailInUse) co_return "Email already registered in authentication system.";
        if (failure.Code() == ErrorCode::ServerBusy) co_return busyServerText;
        Log::Error("Error checking authentication: {0}", failure.what());
        co_return errorText;
    }
    try {
        co_await auth.DeleteAccountAside(token);
    } catch (const ProtocolError& failure) {
        Log::Error("Error checking authentication: {0}", failure.what());
        co_return errorText;
    }
    // The earlier test's request may still make the account again after this one's is gone.
    if (!earlier || !MayYetBeMade(*earlier, clock)) Forget(folder, account);
    co_return std::nullopt;
}

void ForgetThrowAwayAccountsOf(DataFolder& folder, const QString& email) {
    Notes(folder).RemoveWith("email", email);
}

Task<> DeleteLeftOverProbes(AuthService& auth, DataFolder& folder, Clock& clock) {
    for (const ThrowAway& account : Noted(folder)) {
        if (HasSurelyEnded(account, clock)) {
            Forget(folder, account);
            continue;
        }
        try {
            co_await auth.DeleteAccountAside(co_await auth.SignInAside(account.email, account.password));
            Log::Info("Deleted the throw-away account of {0}", account.email);
        } catch (const ProtocolError& failure) {
            if (!IsSettled(account, failure.Code(), clock)) {
                Log::Warning("Could not delete the throw-away account of {0} yet: {1}", account.email, failure.what());
                continue;
            }
        }
        Forget(folder, account);
    }
}
