#include "accounts/settings/AccountChanges.h"

#include "accounts/SignOut.h"
#include "data/StudentLookup.h"
#include "data/StudentRecord.h"
#include "platform/Log.h"

namespace {

/// What undoes a write of `fields` into `record`: each field as it stands now, or its deletion.
Fields FieldsAsIn(const DocumentSnapshot& record, const Fields& fields) {
    Fields before;
    for (const QString& name : fields.keys()) before[name] = record.Has(name) ? record.Get(name) : Value::DeleteField();
    return before;
}

/// Never fails: the failure that called for it is the one to tell.
Task<> UndoMark(DocumentReference record, Fields unmark) {
    try {
        co_await record.Update(unmark);
    } catch (const Failure& failure) {
        Log::Error("Could not undo the deletion mark of {0}: {1}", record.Path(), failure.what());
    }
}

}  // namespace

Task<> SaveProfile(AccountStore store, AuthService& auth, DocumentReference record, Fields changes, QString password) {
    // Checked first, so that the account is not changed for a save that cannot succeed.
    if (!record.IsValid()) throw Failure("Student record not found.");
    if (!changes.contains("email")) co_return co_await record.Update(changes);

    const QString email = changes["email"].AsText();
    co_await auth.Reauthenticate(password);
    // The account has it already when an earlier save failed after this step.
    if (const auto user = auth.CurrentUser(); !user || user->email != email) co_await auth.ChangeEmail(email);
    co_await record.Update(changes);
    co_await UpdateEmailInAllStudentRecords(store, record.Id(), email);
}

Task<> UpdateEmailInAllStudentRecords(AccountStore store, QString uid, QString email) {
    try {
        StudentLookup lookup = co_await StudentLookup::Begin(store, uid);
        while (const std::optional<Enrolment> found = co_await lookup.Next()) {
            co_await found->student.Reference().Update(
                {{"email", email}, {"emailUpdatedAt", Value::ServerTimestamp()}});
            Log::Info("Updated email in class {0} for student {1}", found->classRecord.Id(), uid);
        }
    } catch (const Failure& failure) {
        Log::Error("Failed to update email in all student records: {0}", failure.what());
        throw;
    }
}

Task<> ChangePassword(AuthService& auth, QString currentPassword, QString newPassword) {
    co_await auth.Reauthenticate(currentPassword);
    co_await auth.ChangePassword(newPassword);
}

Task<bool> DeleteAccount(AuthService& auth, StoredSettings& settings, Clock& clock, DocumentReference record,
                         QString password) {
    co_await auth.Reauthenticate(password);
    if (!record.IsValid()) co_return false;
    // The record comes first: without the account nobody may write it.
    const Fields mark = StudentRecord::Deleted(clock.Now());
    const Fields unmark = FieldsAsIn(co_await record.Get(), mark);
    co_await record.Update(mark);
    Log::Info("Marked {0} as deleted", record.Path());
    std::exception_ptr failure;
    try {
        co_await auth.DeleteAccount();
    } catch (const Failure&) {
        failure = std::current_exception();
    }
    if (failure) {
        // Else the account would stay, and its student could not sign in to it again.
        co_await UndoMark(record, unmark);
        std::rethrow_exception(failure);
    }
    SignOutStudent(auth, settings);
    co_return true;
}
