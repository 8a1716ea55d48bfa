/*
 * Decides whether a sign-in may begin an activation, and gathers what that activation needs.
 * `LookUpFirstLogin` goes through the classes for records of the e-mail, picks one with
 * `FindPendingRecord`, lets `RefusalOf` judge it, and answers with either an `Activation` or the
 * text to show. `IsPendingTemporaryPassword` asks only whether a password fits one of those
 * records. What the password has already proved comes in as `PasswordProof`.
 */
#include "accounts/signin/FirstLoginLookup.h"

#include "accounts/TemporaryPassword.h"
#include "data/Paths.h"
#include "data/StudentLookup.h"
#include "platform/Log.h"

namespace {

/// A teacher's tool may have stored the flag as a number or a text.
bool IsSet(const Value& flag) {
    // The numbers 1 and 1.0 are set and 0 is not; the text " TRUE " is set, while the text "1" is
    // not.
    if (flag.IsInteger() || flag.IsDouble()) return flag.AsDouble() != 0;
    return flag.ToText().trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

// Gives the first reason to refuse, or none. The flag is checked before the proof, so an activated
// record is refused whatever the password has proved.
std::optional<QString> RefusalOf(const DocumentSnapshot& student, const QString& password, PasswordProof proof) {
    if (!IsSet(student.Get("firstLogin"))) {
        Log::Warning("Student account found but not marked as first login.");
        return "Account already activated. Please use your regular password or contact administrator.";
    }
    // An activation begun on this device stands in for the temporary password, whose hash is then
    // not looked at.
    if (proof == PasswordProof::AccountPasswordWhereBegun) return std::nullopt;
    if (proof == PasswordProof::AccountPassword) {
        Log::Warning("No activation of this account began on this device; the temporary password is needed once more.");
        return "To finish setting up your account, please sign in once with your temporary password.";
    }
    const Value storedHash = student.Get("tempPassword");
    if (!storedHash.IsText() || storedHash.AsText().isEmpty()) {
        Log::Error("No temporary password found for first login account.");
        return "Account setup incomplete. Please contact administrator.";
    }
    if (!VerifyPassword(password, storedHash.AsText())) {
        Log::Warning("Incorrect temporary password entered.");
        return "Incorrect temporary password.";
    }
    Log::Info("Temporary password verified successfully.");
    return std::nullopt;
}

bool HoldsTemporaryPassword(const DocumentSnapshot& student, const QString& password) {
    const Value storedHash = student.Get("tempPassword");
    return IsSet(student.Get("firstLogin")) && storedHash.IsText() && HashPassword(password) == storedHash.AsText();
}

/// The pending record whose temporary password this is, else the first one of the address. Records of two classes may
/// hold one address (made before registration refused that, or by another client), and the first sign-in must never
/// make the account for the other student's record.
Task<std::optional<Enrolment>> FindPendingRecord(StudentLookup& lookup, QString password, PasswordProof proof) {
    std::optional<Enrolment> first;
    while (auto found = co_await lookup.Next([](const QString& id) { Log::Info("Checking class: {0}", id); })) {
        // With a proof, the password is the account's own and is not compared with the temporary
        // one: the first record found is taken.
        if (proof != PasswordProof::None || HoldsTemporaryPassword(found->student, password)) co_return found;
        // Say classes A and B both hold the address and the password fits B: A is remembered, then
        // B is returned. If it fits neither, A is returned after the loop, and `RefusalOf` can
        // name the reason instead of reporting no registration.
        if (!first) first = std::move(found);
    }
    co_return first;
}

}  // namespace

Task<std::variant<Activation, QString>> LookUpFirstLogin(DocumentStore& store, QString email, QString password,
                                                         PasswordProof proof) {
    try {
        StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(store), email);
        Log::Info("Searching through {0} classes for student with email: {1}", lookup.ClassCount(), email);
        const auto found = co_await FindPendingRecord(lookup, password, proof);
        if (!found) {
            Log::Warning("No student account found with email: {0}", email);
            co_return noRegistrationText;
        }
        Log::Info("Student document found in class: {0}", found->classRecord.Id());
        const QString classCode = found->classRecord.Require("classCode").AsText();

        if (const auto refusal = RefusalOf(found->student, password, proof)) co_return *refusal;
        // Without a proof `accountPassword` stays empty, which makes `Activate` create the
        // account; otherwise it signs in with this password and changes it if the student chose
        // another.
        co_return Activation{.students = Paths::Students(found->classRecord.Reference()),
                             .currentStudentRef = found->student.Reference(),
                             .currentEmail = email,
                             .pendingClassCode = classCode,
                             .adminId = found->AdminId(),
                             .accountPassword = proof == PasswordProof::None ? QString() : password};
    } catch (const Failure& failure) {
        Log::Error("Error during first login attempt: {0}", failure.what());
        co_return "Failed to verify account. Please try again.";
    }
}

// Looks at each record of the address until one fits, as the first may belong to another class.
// False is also the answer when the lookup failed, so it does not prove that no such record
// exists.
Task<bool> IsPendingTemporaryPassword(DocumentStore& store, QString email, QString password) {
    try {
        StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(store), email);
        while (const auto found = co_await lookup.Next()) {
            if (HoldsTemporaryPassword(found->student, password)) co_return true;
        }
        co_return false;
    } catch (const Failure& failure) {
        Log::Error("Error looking for a pending record: {0}", failure.what());
        co_return false;
    }
}
