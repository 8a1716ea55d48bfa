#pragma once

#include "accounts/registration/RegistrationForm.h"
#include "store/DocumentStore.h"

/// The text with which a check turns a registration down; none when it passes. The checks themselves never fail.
using Refusal = std::optional<QString>;

inline constexpr auto classNotFoundText = "Class code not found";
inline constexpr auto emailTakenText = "Email already registered in this class";
inline constexpr auto emailTakenElsewhereText = "Email already registered in another class";

Task<std::optional<DocumentReference>> FindClassByCode(AccountStore store, QString classCode);

/// The class exists, and the e-mail and the student number are new to every class.
Task<Refusal> CheckForDuplicate(AccountStore store, RegistrationForm form);
