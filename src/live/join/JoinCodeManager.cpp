/*
 * Takes a student from a join code to the game lobby. Starting wires up the controls and looks up
 * the student's enrolment, and joining is refused until that has filled in `currentUserId`. Typed
 * and scanned codes both end in `ValidateAndJoinSession`, which either loads the next scene or
 * returns to the input with a message.
 */
#include "live/join/JoinCodeManager.h"

#include "data/StudentLookup.h"
#include "live/quiz/Joining.h"
#include "platform/Log.h"
#include "shell/navigation/SceneNames.h"
#include "shell/scanner/QrText.h"
#include "shell/widgets/StatusColors.h"

namespace {

constexpr auto prompt = "Enter or scan a game join code";
// Counts the characters in the input: at 3 the join button is off, at 4 it turns on.
constexpr qsizetype shortestCode = 4;
constexpr double secondsBeforeLobby = 0.3;

}  // namespace

void JoinCodeManager::Start() {
    // The prompt comes first, since the lookup may end at once and have something to say.
    SetupUI();
    StartRoutine(InitializeServices());
}

Task<> JoinCodeManager::InitializeServices() {
    try {
        if (const Readiness services = co_await needs->auth.CheckReadiness(); !services.isReady) {
            // Thrown to the handler below, so that services that are not ready and a lookup that
            // fails give the student the same message.
            throw Failure(services.status);
        }
        if (co_await ResolveStudentAdmin()) co_return;
        Log::Warning("⚠ Could not resolve admin for this student.");
        ShowFeedback("User not logged in!", StatusColor::error);
    } catch (const Failure& failure) {
        Log::Error("Error setting up the services: {0}", failure.what());
        ShowFeedback("Could not set up the online services.", StatusColor::error);
    }
}

// False means that nobody is signed in or that no enrolment was found. A failure during the lookup
// is not caught here and reaches the caller.
Task<bool> JoinCodeManager::ResolveStudentAdmin() {
    // Read once, before the waits, so that the id stored at the end is the one that was looked up.
    const QString uid = needs->auth.CurrentUid();
    if (uid.isEmpty()) {
        Log::Info("User not logged in");
        co_return false;
    }

    Log::Info("🔍 Resolving admin for student {0}", uid);
    StudentLookup lookup = co_await StudentLookup::Begin(AccountStore(needs->db), uid);
    if (lookup.ClassCount() == 0) Log::Info("No classes found in database");
    // Only the first enrolment is asked for; a student in several classes gets the name from the
    // one that the lookup yields first.
    const std::optional<Enrolment> enrolment = co_await lookup.Next();
    if (!enrolment) co_return false;

    Log::Info("current classes doc ID: {0}", enrolment->classRecord.Id());
    Log::Info("✅ Student belongs to class {0}, created by admin {1}, current userID {2}", enrolment->ClassCode(),
              enrolment->AdminId(), uid);
    // Both are set after the last wait, so a lookup that fails or finds nothing leaves them as
    // they were.
    currentUserDisplayName = enrolment->Name();
    currentUserId = uid;
    co_return true;
}

void JoinCodeManager::SetupUI() {
    joinButton.OnClick([this] { OnJoinButtonClicked(); });
    scanButton.OnClick([this] { OnScanButtonClicked(); });
    joinCodeInput.OnChanged([this](const QString& value) { OnJoinCodeChanged(value); });

    joinButton.SetInteractable(false);
    qrAndLoadingPanel.Show();
    displayQRPanel.Show();
    loadingPanel.Hide();
    ShowFeedback(prompt, StatusColor::prompt);
}

void JoinCodeManager::OnJoinCodeChanged(const QString& value) {
    joinButton.SetInteractable(value.size() >= shortestCode);
    // Other edits leave the feedback alone, so an error stays readable while the student corrects
    // the code.
    if (value.isEmpty()) ShowFeedback(prompt, StatusColor::prompt);
}

void JoinCodeManager::OnJoinButtonClicked() {
    qrAndLoadingPanel.Show();
    // " ab12 " becomes "AB12". Four spaces are long enough to turn the button on but leave nothing
    // here, hence the check that follows.
    const QString code = joinCodeInput.Text().trimmed().toUpper();
    if (code.isEmpty()) return ShowFeedback("Please enter a join code!", StatusColor::error);
    StartRoutine(ValidateAndJoinSession(code));
}

void JoinCodeManager::OnScanButtonClicked() {
    if (!qrScannerPanel) return ShowFeedback("QR Scanner not available", StatusColor::error);
    qrScannerPanel->Open([this](const QString& text) {
        const QString code = ParseJoinCode(text);
        if (code.isEmpty()) return ShowFeedback("Invalid QR code format", StatusColor::error);
        // The code also goes into the input, where it remains for another try if joining is
        // refused.
        joinCodeInput.SetText(code);
        ShowFeedback("Join code scanned successfully!", StatusColor::brightSuccess);
        StartRoutine(ValidateAndJoinSession(code));
    });
}

// The code is taken by value because the task runs on after its caller has returned. A code sent
// before the enrolment lookup has ended is turned down as not authenticated.
Task<> JoinCodeManager::ValidateAndJoinSession(QString joinCode) {
    Log::Info("Validating join code: {0}", joinCode);
    if (currentUserId.isEmpty()) co_return ShowFeedback("User not authenticated!", StatusColor::error);

    try {
        // Each step that is reported goes to `ShowLoading`, which turns both buttons off, so from
        // the first report on they cannot start a second join.
        const GameSession session =
            co_await JoinSession(needs->db, {joinCode, currentUserId, currentUserDisplayName, needs->clock.Now()},
                                 [this](const QString& step) { ShowLoading(step); });
        JoinedSessionId = session.id;
        JoinedSessionTitle = session.title;
    } catch (const SessionRefusal& refusal) {
        // A refusal's own text is shown to the student; other failures are logged and get a
        // general message instead.
        co_return Refuse(refusal.what());
    } catch (const Failure& failure) {
        Log::Error("Error validating/joining session: {0}", failure.what());
        co_return Refuse("Failed to join session. Please try again.");
    }

    ShowLoading("Loading game lobby...");
    // Lets the loop run with the new message before the scene change begins.
    co_await NextFrame();
    co_await Seconds(secondsBeforeLobby);
    Scenes().Load(SceneName::realtime);
}

void JoinCodeManager::Refuse(const QString& message) {
    HideLoading();
    ShowFeedback(message, StatusColor::error);
}

// Can be called again for each step: only the text then changes.
void JoinCodeManager::ShowLoading(const QString& message) {
    displayQRPanel.Hide();
    loadingPanel.Show();
    loadingText.SetText(message);
    joinButton.SetInteractable(false);
    scanButton.SetInteractable(false);
}

void JoinCodeManager::HideLoading() {
    displayQRPanel.Show();
    loadingPanel.Hide();
    // Depends on the text that is still in the input, so a refused code can be sent again without
    // typing.
    joinButton.SetInteractable(!joinCodeInput.Text().isEmpty());
    scanButton.SetInteractable(true);
}

void JoinCodeManager::CloseOverlayScene() {
    // Without the scene in the loaded list there is nothing to unload, so a second call after
    // closing only logs a warning.
    if (!Scenes().LoadedScenes().contains(SceneName::realtimeScan)) return Log::Warning("Overlay scene is not loaded.");
    Scenes().Unload(SceneName::realtimeScan);
    Log::Info("Overlay scene has been closed.");
}
