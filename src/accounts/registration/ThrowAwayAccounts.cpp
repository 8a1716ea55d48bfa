#include "accounts/registration/ThrowAwayAccounts.h"

#include <QJsonArray>
#include <algorithm>

#include "platform/Log.h"
#include "protocol/Json.h"

namespace {

constexpr auto fileName = "throw-away-accounts.json";
constexpr auto errorText = "Error checking authentication";

struct ThrowAway {
    QString email;
    QString password;

    bool operator==(const ThrowAway&) const = default;
};

QList<ThrowAway> Noted(const DataFolder& folder) {
    QList<ThrowAway> accounts;
    try {
        const auto text = folder.Read(fileName);
        if (!text) return accounts;
        for (const QJsonValue& entry : Json::ArrayAt(Json::ParseObject(*text), "accounts")) {
            accounts.append({entry["email"].toString(), entry["password"].toString()});
        }
    } catch (const Failure& failure) {
        Log::Error("Could not read the throw-away accounts: {0}", failure.what());
    }
    return accounts;
}

void Keep(const DataFolder& folder, const QList<ThrowAway>& accounts) {
    QJsonArray entries;
    for (const auto& [email, password] : accounts) entries.append(QJsonObject{{"email", email}, {"password", password}});
    folder.Write(fileName, Json::Serialize(QJsonObject{{"accounts", entries}}), DataFolder::Readers::OwnerOnly);
}

void Note(const DataFolder& folder, const ThrowAway& account) {
    Keep(folder, Noted(folder) << account);
}

void Forget(const DataFolder& folder, const ThrowAway& account) {
    QList<ThrowAway> accounts = Noted(folder);
    if (accounts.removeAll(account) > 0) Keep(folder, accounts);
}

/// Whether trying again later could delete the account: otherwise it is gone, or was never this device's.
bool MayStillBeThere(ErrorCode code) {
    using enum ErrorCode;
    return code != UserNotFound && code != WrongPassword && code != UserDisabled && code != InvalidEmail;
}

}  // namespace

Task<Refusal> ProbeEmail(AuthService& auth, DataFolder& folder, QString email, QString probePassword) {
    co_await DeleteLeftOverProbes(auth, folder);
    if (std::ranges::any_of(Noted(folder), [&](const ThrowAway& account) { return account.email == email; })) {
        Log::Error("Error checking authentication: the account of an earlier test could not be deleted yet");
        co_return errorText;
    }

    const ThrowAway account{email, probePassword};
    Note(folder, account);
    QString token;
    try {
        token = co_await auth.CreateAccountAside(email, probePassword);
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

Task<> DeleteLeftOverProbes(AuthService& auth, DataFolder& folder) {
    for (const ThrowAway& account : Noted(folder)) {
        try {
            co_await auth.DeleteAccountAside(co_await auth.SignInAside(account.email, account.password));
            Log::Info("Deleted the throw-away account of {0}", account.email);
        } catch (const ProtocolError& failure) {
            if (MayStillBeThere(failure.Code())) {
                Log::Warning("Could not delete the throw-away account of {0} yet: {1}", account.email, failure.what());
                continue;
            }
        }
        Forget(folder, account);
    }
}
