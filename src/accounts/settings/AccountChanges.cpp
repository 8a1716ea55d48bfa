#include "accounts/settings/AccountChanges.h"

#include "data/LevelData.h"
#include "data/LocalBalances.h"
#include "data/SceneData.h"
#include "data/StudentLookup.h"
#include "data/StudentRecord.h"
#include "platform/Log.h"
#include "shell/menu/LastActiveDate.h"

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
    co_await record.Update(StudentRecord::Deleted(clock.Now()));
    co_await auth.DeleteAccount();
    SignOutStudent(auth, settings);
    co_return true;
}

void SignOutStudent(AuthService& auth, StoredSettings& settings) {
    SceneData::Clear();
    LevelData::Clear();
    LastActiveDateCache::Drop(settings);
    LocalBalances::Drop(settings);
    auth.SignOut();
}
