#pragma once

#include "store/AuthService.h"
#include "store/DocumentStore.h"

/// What signing in with the typed credentials shows about an e-mail.
enum class AccountState {
    /// An active student's, or one that the regular sign-in will refuse with a reason of its own.
    Exists,
    /// It exists, and the password is not its own.
    WrongPassword,
    /// Its record says that the student is not active.
    Inactive,
    /// The credentials are right, but no class holds its record: an activation that stopped after making the account.
    WithoutRecord,
    /// The line failed before the answer came, which says nothing about the account or the password.
    Unreachable,
    /// There is none, or it could not be found out.
    Unknown,
};

/// Leaves the account signed in when the credentials were right, whatever the answer. Never fails.
Task<AccountState> ProbeAccount(AuthService& auth, DocumentStore& store, QString email, QString password);

/// Whether any class holds the student as a player. Never fails.
Task<bool> CheckIfRoleIsPlayer(DocumentStore& store, QString uid);

inline constexpr auto loginFailedText = "Login failed. Please try again.";

/// What the student reads when the auth service refuses a sign-in.
[[nodiscard]] QString SignInRefusalText(ErrorCode code);
