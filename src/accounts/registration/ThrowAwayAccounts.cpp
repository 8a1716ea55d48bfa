#include "accounts/registration/ThrowAwayAccounts.h"

#include <QJsonArray>
#include <algorithm>

#include "platform/Log.h"
#include "protocol/Json.h"

namespace {

constexpr auto fileName = "throw-away-accounts.json";
constexpr auto errorText = "Error checking authentication";
/// A request whose answer was lost may still be at work on the server for a while, and make the account only then.
/// This is longer than the server keeps a silent connection.
constexpr qint64 unansweredSeconds = 120;

struct ThrowAway {
    QString email;
    QString password;
    QDateTime notedAt;

    bool operator==(const ThrowAway&) const = default;
};

QList<ThrowAway> Noted(const DataFolder& folder) {
    QList<ThrowAway> accounts;
    const auto text = folder.Read(fileName);
    if (!text) return accounts;
    try {
        for (const QJsonValue& entry : Json::ArrayAt(Json::ParseObject(*text), "accounts")) {
            accounts.append({entry["email"].toString(), entry["password"].toString(),
                             QDateTime::fromString(entry["notedAt"].toString(), Qt::ISODateWithMs)});
        }
    } catch (const Failure& failure) {
        Log::Error("Could not read the throw-away accounts: {0}", failure.what());
    }
    return accounts;
}

void Keep(const DataFolder& folder, const QList<ThrowAway>& accounts) {
    QJsonArray entries;
    for (const auto& [email, password, notedAt] : accounts) {
        entries.append(QJsonObject{
            {"email", email}, {"password", password}, {"notedAt", notedAt.toUTC().toString(Qt::ISODateWithMs)}});
    }
    folder.Write(fileName, Json::Serialize(QJsonObject{{"accounts", entries}}), DataFolder::Readers::OwnerOnly);
}

std::optional<ThrowAway> NotedFor(const DataFolder& folder, const QString& email) {
    const QList<ThrowAway> accounts = Noted(folder);
    const auto found = std::ranges::find(accounts, email, &ThrowAway::email);
    return found == accounts.end() ? std::nullopt : std::optional(*found);
}

void Note(const DataFolder& folder, const ThrowAway& account) {
    Keep(folder, Noted(folder) << account);
}

void Forget(const DataFolder& folder, const ThrowAway& account) {
    QList<ThrowAway> accounts = Noted(folder);
    if (accounts.removeAll(account) > 0) Keep(folder, accounts);
}

/// Whether the account is gone for good, or was never this device's to delete.
bool IsSettled(const ThrowAway& account, ErrorCode code, const Clock& clock) {
    using enum ErrorCode;
    if (code == UserNotFound) return account.notedAt.secsTo(clock.Now()) > unansweredSeconds;
    return code == WrongPassword || code == UserDisabled || code == InvalidEmail;
}

/// A token of the throw-away account. With `mayExist`, an earlier test whose answer was lost may have made it. (Else a
/// sign-in to see would count as a wrong password against the owner of the address.)
Task<QString> MakeAccount(AuthService& auth, ThrowAway account, bool mayExist) {
    std::optional<ProtocolError> refusal;
    try {
        co_return co_await auth.CreateAccountAside(account.email, account.password);
    } catch (const ProtocolError& failure) {
        if (failure.Code() != ErrorCode::EmailInUse || !mayExist) throw;
        refusal = failure;
    }
    try {
        co_return co_await auth.SignInAside(account.email, account.password);
    } catch (const ProtocolError& failure) {
        if (failure.Code() == ErrorCode::NoConnection) throw;
    }
    throw *refusal;
}

}  // namespace

Task<Refusal> ProbeEmail(AuthService& auth, DataFolder& folder, Clock& clock, QString email, QString probePassword) {
    co_await DeleteLeftOverProbes(auth, folder, clock);
    // An earlier test of the address may yet make its account, so this one goes on under the same password: then
    // whichever of the two makes it, the device can delete it.
    const std::optional<ThrowAway> earlier = NotedFor(folder, email);
    const ThrowAway account = earlier ? *earlier : ThrowAway{email, probePassword, clock.Now()};
    if (!earlier) Note(folder, account);

    QString token;
    try {
        token = co_await MakeAccount(auth, account, earlier.has_value());
    } catch (const ProtocolError& failure) {
        // Without an answer the account may have been made.
        if (failure.Code() != ErrorCode::NoConnection) Forget(folder, account);
        if (failure.Code() == ErrorCode::EmailInUse) co_return "Email already registered in authentication system.";
        Log::Error("Error checking authentication: {0}", failure.what());
        co_return errorText;
    }
    try {
        co_await auth.DeleteAccountAside(token);
    } catch (const ProtocolError& failure) {
        Log::Error("Error checking authentication: {0}", failure.what());
        co_return errorText;
    }
    Forget(folder, account);
    co_return std::nullopt;
}

Task<> DeleteLeftOverProbes(AuthService& auth, DataFolder& folder, Clock& clock) {
    for (const ThrowAway& account : Noted(folder)) {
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
