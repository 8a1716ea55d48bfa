/*
 * Fills the profile card of the signed-in student and switches between the card and the test
 * history. The first load and each pull to refresh run the same LoadCurrentStudentData, which owns
 * the loading display and turns a failure into text on the card. FillCard does the lookup inside
 * it, and moves the progress bar on as each part arrives.
 */
#include "accounts/profile/ProfileManager.h"

#include "data/StudentLookup.h"
#include "platform/Log.h"

namespace {

constexpr float stepSeconds = 0.3F;
constexpr double lingerSeconds = 0.5;

}  // namespace

void ProfileManager::Start() {
    pullToRefresh->Configure({
        .startedLog = "🔄 Refreshing profile data...",
        .finishedLog = "✅ Profile refresh complete!",
        .pullDegrees = 180,
        .spins = true,
        .playsSound = true,
        .reload =
            [this] {
                // Emptied before the reload, so that a failed refresh does not leave old details
                // beside the error message.
                SetLines({}, {}, {});
                picture->ShowDefault();
                return LoadCurrentStudentData();
            },
        .holdSeconds = 0,
    });
    ShowCard();
    StartRoutine(LoadCurrentStudentData());
}

void ProfileManager::OnShowTestHistory() {
    Log::Info("📋 click show test history...");
    profilePanel.Hide();
    viewTestHistoryPanel.Show();
    history->Reload();
}

void ProfileManager::ShowCard() {
    viewTestHistoryPanel.Hide();
    profilePanel.Show();
}

Task<> ProfileManager::LoadCurrentStudentData() {
    // Lives in this coroutine until it ends, so FillCard may hold a reference to it across its own
    // waits.
    const LoadingScope loading(LoadingScope::Look::SpinnerAndBar);
    try {
        co_await FillCard(loading);
    } catch (const Failure& failure) {
        Log::Error("Error retrieving student data: {0}", failure.what());
        playerNameText.SetText("Error loading student data.");
        loading.SetStatus("Error loading profile.");
    }
}

Task<> ProfileManager::FillCard(const LoadingScope& loading) {
    const QString uid = needs->auth.CurrentUid();
    if (uid.isEmpty()) co_return playerNameText.SetText("No user logged in.");

    StudentLookup lookup =
        co_await StudentLookup::Begin(AccountStore(needs->store), uid, CacheFirstFetch::ForProfile(needs->network));
    // No classes at all is reported as being offline with an empty cache, unlike the case below,
    // where there are classes but the student is found in none.
    if (lookup.ClassCount() == 0) {
        playerNameText.SetText("⚠ Offline: No cached data.");
        co_return loading.SetStatus("No cached data found.");
    }
    loading.SetProgressSmooth(0.33F, stepSeconds);

    // Only the first enrolment found is shown; Next is not called again.
    const std::optional<Enrolment> found = co_await lookup.Next();
    if (!found) {
        SetLines("Student data not found.", "Student num not found.", "Class code not found.");
        co_return loading.SetStatus("Student data not found.");
    }
    SetLines(found->Name(), "Student #: " + found->student.Text("studentNumber", "Unknown"),
             "Class code: " + found->ClassCode());
    loading.SetProgressSmooth(0.66F, stepSeconds);

    picture->ShowStored(found->student, PictureRule::profile);
    loading.SetProgressSmooth(1, stepSeconds);
    // The bar takes 0.3 of these 0.5 seconds to fill, which leaves 0.2 to see it full before the
    // loading display ends with the caller's scope.
    co_await Seconds(lingerSeconds);
}

void ProfileManager::SetLines(const QString& name, const QString& studentNumber, const QString& classCode) {
    playerNameText.SetText(name);
    playerStudnumText.SetText(studentNumber);
    playerClassText.SetText(classCode);
}
