#pragma once

#include <variant>

#include "accounts/signin/Activation.h"

/// What the typed password has shown before the lookup.
enum class PasswordProof {
    /// Nothing: it has to be the temporary password.
    None,
    /// It signed in to the e-mail's account, which an activation made before it stopped, on a device where that
    /// activation began: it proves as much as the temporary password would, and the activation goes on with the
    /// account.
    AccountPasswordWhereBegun,
    /// The same, on a device that cannot tell whether the account is the registered student's (see `BegunActivations`).
    AccountPassword,
};

/// Finds the pending record and checks the temporary password; else gives the text that says why not. Never fails.
Task<std::variant<Activation, QString>> LookUpFirstLogin(DocumentStore& store, QString email, QString password,
                                                         PasswordProof proof = PasswordProof::None);

/// Whether the password is the temporary one of the e-mail's pending record, which is still there. Never fails.
Task<bool> IsPendingTemporaryPassword(DocumentStore& store, QString email, QString password);

/// Also what a student meets whose registration was cut before its record reached the server, after the screen or the
/// mail had given the temporary password.
inline constexpr auto noRegistrationText =
    "Invalid login credentials.\nIf you have registered, your registration did not reach the class: please register "
    "again.";

inline constexpr auto signInWithChosenPasswordText =
    "Your account has been created. Please sign in with the password you chose.";
