/*
 * Runs the form that deletes the account: it checks the input, hands the work to DeleteAccount in
 * the background, and on success shows a farewell before it loads the login scene. The routine
 * held in deleting covers the whole run, the farewell pause included, so a further click during
 * that time starts nothing.
 */
#include "accounts/settings/AccountDeleter.h"

#include "accounts/settings/AccountChanges.h"
#include "platform/CatchSite.h"
#include "platform/Log.h"
#include "shell/navigation/SceneNames.h"

namespace {

constexpr double farewellSeconds = 1.5;

}  // namespace

void AccountDeleter::OpenDeleteAccountPanel() {
    deleteAccountPanel.Show();
    // Clears what an earlier attempt left behind, both the password and its message.
    deletePasswordInput.SetText({});
    deleteFeedbackText.SetText({});
}

void AccountDeleter::OnDeleteAccountButtonClicked() {
    // A second run would find the account gone, and put "incorrect password" over the success.
    if (!deleting.IsRunning()) deleting = StartRoutine(OnDeleteAccountSubmitted());
}

Task<> AccountDeleter::OnDeleteAccountSubmitted() {
    const QString password = deletePasswordInput.Text().trimmed();
    if (password.isEmpty()) co_return deleteFeedbackText.SetText("Please enter your password to confirm.");
    if (!needs->auth.CurrentUser()) co_return deleteFeedbackText.SetText("No user logged in.");

    try {
        const bool hadRecord = co_await needs->background.Run(DeleteAccount, needs->auth, needs->settings, needs->clock,
                                                              editor->Record(), password);
        // False comes back before anything is marked or removed, so the form stays open with the
        // reason.
        if (!hadRecord) co_return deleteFeedbackText.SetText("Student record not found.");
    } catch (const Failure& failure) {
        Log::Error("Error deleting account: {0}\n{1}", failure.what(), CatchSite());
        co_return deleteFeedbackText.SetText("❌ Incorrect password. Please try again.");
    }
    deleteAccountPanel.Hide();
    farewellPanel.Show();
    deleteFeedbackText.SetText("Account deleted successfully. Logging out...");
    // DeleteAccount has already signed the student out; this wait only keeps the farewell on the
    // screen for 1.5 seconds.
    co_await Seconds(farewellSeconds);
    Scenes().Load(SceneName::login);
}
