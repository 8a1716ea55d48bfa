#pragma once

#include <variant>

#include "accounts/signin/Activation.h"

/// Finds the pending record and checks the temporary password; else gives the text that says why not. Never fails.
///
/// With `isAccountPassword` the password has just signed in to the e-mail's account, which an activation made before it
/// stopped: that proves as much as the temporary password would, and the activation goes on with the account.
Task<std::variant<Activation, QString>> LookUpFirstLogin(DocumentStore& store, QString email, QString password,
                                                         bool isAccountPassword = false);
