/*
 * Fills the settings form from the signed-in student's record, and compares the record's e-mail
 * with the account's when the screen comes back into view or focus. Loads go through
 * `LoadCurrentStudentData`, which owns the loading overlay and turns a `Failure` into a status
 * text, while `FillForm` does the reading. After a return, a load and an e-mail sync run side by
 * side as coroutines and share the editor and one status label; `loadStatus` tells a load's own
 * text from the sync's. Showing or focusing the screen loads nothing until `Start` has set
 * `isOpen`.
 */
#include "accounts/settings/ProfileSettingsManager.h"

#include "accounts/SignOut.h"
#include "accounts/settings/AccountChanges.h"
#include "data/StudentLookup.h"
#include "platform/CatchSite.h"
#include "platform/Log.h"

namespace {

using Edits = ProfileEditor::Edits;

constexpr float stepSeconds = 0.3F;
constexpr double lingerSeconds = 0.5;

}  // namespace

void ProfileSettingsManager::Awake() {
    // The signal reports only later changes of visibility, so the state at this moment is handled
    // by the direct call.
    connect(Item(), &QQuickItem::visibleChanged, this, &ProfileSettingsManager::OnEnable);
    OnEnable();
}

void ProfileSettingsManager::Start() {
    isOpen = true;
    pullToRefresh->Configure({
        .startedLog = "🔄 Refreshing profile data...",
        .finishedLog = "✅ Profile refresh complete!",
        .pullDegrees = 180,
        .spins = true,
        .spinDegreesPerSecond = 360,
        .playsSound = true,
        .reload = [this] { return Refresh(); },
        .holdSeconds = 0.5,
    });
    emailChangePopup.Hide();
    popupOkButton.OnClick([this] { OnPopupOkClicked(); });
    // The first load asks the editor to replace what the inputs hold; the loads from `Resume` pass
    // `Keep`, for the sake of unsaved typing.
    StartRoutine(LoadCurrentStudentData(Edits::Replace));
}

void ProfileSettingsManager::OnEnable() {
    if (Item()->isVisible()) Resume("Cannot load data - user not logged in");
}

void ProfileSettingsManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) Resume("Cannot load data on focus - user not logged in");
}

void ProfileSettingsManager::Resume(const char* warningWithoutUser) {
    if (!isOpen || !needs->auth.CurrentUser()) return Log::Warning(warningWithoutUser);
    StartRoutine(LoadCurrentStudentData(Edits::Keep));
    StartRoutine(SyncStoreEmailIfChanged());
}

Task<> ProfileSettingsManager::Refresh() {
    editor->EmptyInputs();
    picture->ShowDefault();
    SetLoadStatus("Refreshing profile...");
    // The load goes on under the overlay after the indicator has stopped.
    StartRoutine(LoadCurrentStudentData(Edits::Replace));
    co_await NextFrame();
}

Task<> ProfileSettingsManager::LoadCurrentStudentData(Edits edits) {
    // Lives in this coroutine's frame until `FillForm` has ended, also by a failure, so the
    // reference passed down stays valid across its suspensions.
    const LoadingScope loading(LoadingScope::Look::SpinnerAndBar);
    try {
        co_await FillForm(loading, edits);
    } catch (const Failure& failure) {
        Log::Error("Error retrieving student data: {0}", failure.what());
        SetLoadStatus("Error loading student data.");
        loading.SetStatus("Error loading profile settings.");
    }
}

Task<> ProfileSettingsManager::FillForm(const LoadingScope& loading, Edits edits) {
    const QString uid = needs->auth.CurrentUid();
    if (uid.isEmpty()) co_return SetLoadStatus("No user logged in.");
    loading.SetProgressSmooth(0.33F, stepSeconds);

    StudentLookup lookup =
        co_await StudentLookup::Begin(AccountStore(needs->store), uid, CacheFirstFetch::ForSettings(needs->network));
    // Zero classes is taken as having nothing cached, while classes without this student end in
    // the not-found text below.
    if (lookup.ClassCount() == 0) {
        SetLoadStatus("⚠ Offline: No cached profile data.");
        co_return loading.SetStatus("No cached profile data.");
    }
    loading.SetProgressSmooth(0.66F, stepSeconds);

    const std::optional<Enrolment> found = co_await lookup.Next();
    if (!found) {
        SetLoadStatus("Student data not found.");
        co_return loading.SetStatus("Student data not found.");
    }
    editor->Fill(found->student, edits);
    picture->ShowStored(found->student, PictureRule::settings);
    loading.SetProgressSmooth(1, stepSeconds);
    co_await Seconds(lingerSeconds);
    // Suppose the label read "Refreshing profile..." and a sync then wrote its success text: the
    // two differ, and the student still gets to read the news. An unchanged label is emptied.
    if (feedbackText.Text() == loadStatus) SetLoadStatus({});
}

void ProfileSettingsManager::SetLoadStatus(const QString& text) {
    loadStatus = text;
    feedbackText.SetText(text);
}

Task<> ProfileSettingsManager::SyncStoreEmailIfChanged() {
    const std::optional<AuthUser> before = needs->auth.CurrentUser();
    if (!before) co_return Log::Warning("Cannot sync the email: the auth service has no user");
    try {
        Log::Info("User before reload: {0}", before->email);
        co_await needs->auth.Reload();
        const std::optional<AuthUser> user = needs->auth.CurrentUser();
        if (!user) {
            Log::Error("User was logged out after ReloadAsync!");
            co_return HandleUserLoggedOut();
        }
        Log::Info("User after reload: {0}", user->email);
        // Until a record is loaded there is no saved e-mail, which is not the same as a changed one.
        const QString known = editor->Record().IsValid() ? editor->SavedEmail() : before->email;
        // An empty e-mail from the account never overwrites the stored one.
        if (user->email.isEmpty() || user->email == known) co_return;

        // The records come first. When this throws a `Failure`, `AdoptEmail` is skipped and the
        // form keeps the old saved e-mail, so a later sync can still see the difference and try
        // again.
        co_await needs->background.Run(UpdateEmailInAllStudentRecords, AccountStore(needs->store), user->uid,
                                       user->email);
        editor->AdoptEmail(user->email);
        feedbackText.SetText("Your email has been updated successfully!");
        Log::Info("The stored email was synced with the account's.");
    } catch (const Failure& failure) {
        Log::Error("Failed to sync the email with the document store: {0}", failure.what());
        Log::Error("Stack trace: {0}", CatchSite());
    }
}

void ProfileSettingsManager::HandleUserLoggedOut() {
    Log::Info("User has been logged out - cleaning up and redirecting");
    editor->Forget();
    feedbackText.SetText("Session expired. Please log in again.");
}

void ProfileSettingsManager::OnPopupOkClicked() {
    emailChangePopup.Hide();
    ForceLogoutAndRedirect();
}

void ProfileSettingsManager::ForceLogoutAndRedirect() {
    try {
        SignOutStudent(needs->auth, needs->settings);
        editor->Forget();
    } catch (const Failure& failure) {
        Log::Error("Error during force logout: {0}", failure.what());
    }
    // Reached after a caught `Failure` too, so the login screen is loaded even when signing out
    // did not go through.
    Scenes().Load(SceneName::login);
}
