#pragma once

#include <variant>

#include "accounts/signin/Activation.h"

/// Finds the pending record and checks the temporary password; else gives the text that says why not. Never fails.
Task<std::variant<Activation, QString>> LookUpFirstLogin(DocumentStore& store, QString email, QString password);
