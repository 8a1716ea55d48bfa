#include "accounts/signin/SignInChecks.h"

#include "accounts/BusyServer.h"
#include "data/StudentLookup.h"
#include "platform/Log.h"

namespace {

bool Reads(const Value& value, QStringView text) {
    return value.ToText().compare(text, Qt::CaseInsensitive) == 0;
}

/// The first record that holds both a status and an active flag decides.
Task<AccountState> StateInClasses(DocumentStore& store, AuthUser user) {
    StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(store), user.uid);
    while (const auto found = co_await lookup.Next()) {
        const Value status = found->student.Get("status");
        const Value isActive = found->student.Get("isActive");
        if (status.IsNull() || isActive.IsNull()) continue;

        const QString classId = found->classRecord.Id();
        Log::Info("Student {0} in class {1}: status {2}, isActive {3}", user.uid, classId, status, isActive);
        if (!Reads(status, u"Active") || isActive.ToText() != "True") co_return AccountState::Inactive;
        Log::Info("Active student found in class {0}", classId);
        co_return AccountState::Exists;
    }
    Log::Info("Email {0} exists in the auth service; the sign-in succeeded unexpectedly", user.email);
    co_return AccountState::WithoutRecord;
}

}  // namespace

Task<AccountCheck> ProbeAccount(AuthService& auth, DocumentStore& store, QString email, QString password) {
    Log::Info("Checking if email exists in the auth service: {0}", email);
    try {
        co_return {co_await StateInClasses(store, co_await auth.SignIn(email, password))};
    } catch (const AuthFailure& failure) {
        const ErrorCode code = failure.Code();
        Log::Info("Auth check result: {0} (Code: {1})", failure.what(), static_cast<int>(code));
        using enum ErrorCode;
        if (code == WrongPassword) co_return {AccountState::WrongPassword, failure};
        // The server gives each of these only for an account that exists.
        if (code == UserDisabled || code == TooManyRequests || code == ServerBusy) {
            co_return {AccountState::Exists, failure};
        }
        if (code == NoConnection) co_return {AccountState::Unreachable};
    } catch (const StoreFailure& failure) {
        Log::Error("Error checking if email exists: {0}", failure.what());
        // Else the first-login lookup could find, in a cache, a pending record that has moved on since.
        if (failure.Code() == ErrorCode::NoConnection) co_return {AccountState::Unreachable};
    } catch (const Failure& failure) {
        Log::Error("Error checking if email exists: {0}", failure.what());
    }
    co_return {AccountState::Unknown};
}

Task<bool> CheckIfRoleIsPlayer(DocumentStore& store, QString uid) {
    try {
        StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(store), uid);
        while (const auto found = co_await lookup.Next()) {
            if (Reads(found->student.Get("role"), u"Player")) co_return true;
        }
    } catch (const Failure& failure) {
        Log::Error("Error checking role for {0}: {1}", uid, failure.what());
    }
    co_return false;
}

QString SignInRefusalText(ErrorCode code) {
    switch (code) {
    case ErrorCode::UserDisabled:
        return "This account has been disabled. Please contact administrator.";
    case ErrorCode::WrongPassword:
        return "Incorrect password. Please try again.";
    case ErrorCode::TooManyRequests:
        return "Too many failed attempts. Please try again later.";
    case ErrorCode::ServerBusy:
        return busyServerText;
    case ErrorCode::UserNotFound:
        return "Account not found. Please check your email.";
    default:
        return loginFailedText;
    }
}
