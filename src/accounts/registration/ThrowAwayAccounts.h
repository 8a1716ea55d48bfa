#pragma once

#include "accounts/registration/RegistrationChecks.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "store/AuthService.h"

// Registration learns whether an e-mail is free by making an account for it, which it then deletes at once. Each such
// account is noted on the device before it is made and forgotten once its deletion is confirmed, so that a line that
// drops in between leaves no account behind that would keep the address from registering for a while. The note holds
// the account's password, in a file that only its owner can read, and serves for that deletion alone. The server ends
// such an account by itself within minutes, and lets no such account keep an address from a new account: so a device
// that never comes back blocks nobody, and a note older than that is forgotten without a try.

/// The e-mail has no account yet. Deletes what earlier tests left behind first. For `BackgroundWork`.
Task<Refusal> ProbeEmail(AuthService& auth, DataFolder& folder, Clock& clock, QString email, QString probePassword);

/// The address has a real account now, so no test of it can have left one behind.
void ForgetThrowAwayAccountsOf(DataFolder& folder, const QString& email);

/// Deletes the accounts that earlier tests left behind; those that cannot be deleted now stay noted. Never fails. For
/// `BackgroundWork`, at start and before each test.
Task<> DeleteLeftOverProbes(AuthService& auth, DataFolder& folder, Clock& clock);
