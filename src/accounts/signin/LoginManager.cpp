#include "accounts/signin/LoginManager.h"

#include "accounts/signin/BegunActivations.h"
#include "accounts/signin/FirstLoginLookup.h"
#include "accounts/signin/SignInChecks.h"
#include "platform/CatchSite.h"
#include "platform/Log.h"
#include "protocol/Email.h"
#include "shell/services/MainThreadDispatcher.h"
#include "shell/widgets/StatusColors.h"

namespace {

void SetButtonState(const Button& button, bool enabled, const char* logLine) {
    if (!button) return;
    button.SetInteractable(enabled);
    Log::Info(logLine, enabled ? "enabled" : "disabled");
}

bool IsValidEmail(const QString& email) {
    return IsEmailAddress(email);
}

}  // namespace

void LoginManager::Start() {
    Log::Info("=== LoginManager Start ===");
    StartRoutine(CheckServices());
}

void LoginManager::OnApplicationQuit() {
    // The next start would open the menu for whoever is signed in.
    if (isVetting) {
        StopAllRoutines();
        needs->auth.SignOut();
    }
}

Task<> LoginManager::CheckServices() {
    Log::Info("Initializing services...");
    try {
        const Readiness readiness = co_await needs->auth.CheckReadiness();
        Log::Info("Services status: {0}", readiness.status);
        if (!readiness.isReady) {
            Log::Error("Could not initialize the services: {0}", readiness.status);
            co_return feedbackText.SetText("Error initializing system. Please restart the application.",
                                           StatusColor::error);
        }
        areServicesReady = true;
        ShowLoginPanel();
        Log::Info("Services are ready.");
        feedbackText.SetText({});
        // Why the student is here, when something else sent them.
        if (const QString notice = needs->notice.Take(); !notice.isEmpty())
            feedbackText.SetText(notice, StatusColor::error);
    } catch (const std::exception& failure) {
        Log::Error("Initialization failed: {0}", failure.what());
        Log::Error("Stack trace: {0}", CatchSite());
        feedbackText.SetText("System initialization failed. Please restart the application.", StatusColor::error);
    }
}

bool LoginManager::RequireServices() const {
    if (areServicesReady) return true;
    Log::Error("Services are not initialized.");
    feedbackText.SetText("System not ready. Please restart the application.", StatusColor::error);
    return false;
}

void LoginManager::OnLoginButtonClick() {
    if (!loginButton.IsInteractable()) return;
    Log::Info("=== Login Button Clicked ===");
    buttonAnimator.SetTrigger("Clicked");
    StartRoutine([this]() -> Task<> {
        SetLoginButtonState(false);
        try {
            co_await LogIn(NormalEmail(emailInput.Text()), passwordInput.Text().trimmed());
        } catch (const std::exception& failure) {
            Log::Error("Unexpected error in login process: {0}", failure.what());
            Refuse(loginFailedText);
        }
        isVetting = false;
        SetLoginButtonState(true);
    });
}

Task<> LoginManager::LogIn(QString email, QString password) {
    if (!RequireServices() || !ValidateInput(email, password)) co_return;
    // An activation that failed half-way has left an account without a record, which only it can still finish.
    if (activation && activation->currentEmail == email && activation->accountPassword == password) {
        co_return ShowChangePasswordPanel();
    }
    Log::Info("Starting login process for email: {0}", email);
    feedbackText.SetText("Checking account...", StatusColor::busy);
    isVetting = true;
    const auto [state, refusal] = co_await CheckIfEmailExistsInAuth(email, password);
    if (state == AccountState::WrongPassword && co_await RefuseLeftTemporaryPassword(email, password)) co_return;
    if (state == AccountState::Exists || state == AccountState::WrongPassword) {
        Log::Info("Email {0} has an account.", email);
        co_await AttemptRegularLogin(refusal);
    } else if (state == AccountState::Unreachable) {
        Refuse(SignInRefusalText(ErrorCode::NoConnection));
    } else {
        Log::Info("Email {0} has no account.", email);
        co_await AttemptFirstLogin(email, password, state == AccountState::WithoutRecord);
    }
}

bool LoginManager::ValidateInput(const QString& email, const QString& password) const {
    if (email.isEmpty() || password.isEmpty()) {
        Log::Warning("Email or password field is empty.");
        feedbackText.SetText("Please fill in all fields.", StatusColor::error);
        return false;
    }
    if (!IsValidEmail(email)) {
        Log::Warning("Invalid email format entered.");
        feedbackText.SetText("Please enter a valid email address.", StatusColor::error);
        return false;
    }
    return true;
}

Task<AccountCheck> LoginManager::CheckIfEmailExistsInAuth(QString email, QString password) {
    const AccountCheck check = co_await ProbeAccount(needs->auth, needs->store, email, password);
    if (check.state == AccountState::Exists) co_return check;
    needs->auth.SignOut();
    if (check.state == AccountState::Inactive) feedbackText.SetText("Your account does not exist.");
    co_return check;
}

Task<> LoginManager::AttemptRegularLogin(std::optional<AuthFailure> refusal) {
    Log::Info("=== Attempting Regular Login ===");
    feedbackText.SetText("Logging in...", StatusColor::busy);
    if (refusal) {
        Log::Warning("Regular login failed: {0} (Code: {1})", refusal->what(), static_cast<int>(refusal->Code()));
        co_return Refuse(SignInRefusalText(refusal->Code()));
    }
    const std::optional<AuthUser> user = needs->auth.CurrentUser();
    if (!user) {
        Log::Error("Unexpected error during regular login: the sign-in has ended");
        co_return Refuse(loginFailedText);
    }
    Log::Info("Regular login successful for user: {0}", user->uid);
    if (!co_await CheckIfRoleIsPlayer(needs->store, user->uid)) {
        Log::Info("You are not allowed to login. Only Player accounts can access this system.");
        co_return Refuse("Invalid Credentials.");
    }
    isVetting = false;
    feedbackText.SetText("Login successful! Loading...", StatusColor::success);
    co_await LoadMenuScene();
}

Task<> LoginManager::AttemptFirstLogin(QString email, QString password, bool isAccountPassword) {
    Log::Info("=== Attempting First Login ===");
    feedbackText.SetText("Checking for first-time login...", StatusColor::busy);
    using enum PasswordProof;
    const PasswordProof proof = !isAccountPassword                                ? None
                                : BegunActivations::IsNoted(needs->folder, email) ? AccountPasswordWhereBegun
                                                                                  : AccountPassword;
    const auto found = co_await LookUpFirstLogin(needs->store, email, password, proof);
    if (const auto* refusal = std::get_if<QString>(&found)) co_return Refuse(*refusal);

    activation = std::make_shared<Activation>(std::get<Activation>(found));
    if (activation->accountPassword.isEmpty()) co_return ShowChangePasswordPanel();
    co_await FinishActivation();
}

Task<bool> LoginManager::RefuseLeftTemporaryPassword(QString email, QString password) {
    if (!co_await IsPendingTemporaryPassword(needs->store, email, password)) co_return false;
    Log::Info("The temporary password of {0} was given after the account was made.", email);
    // It proves that the student is the one who registered, so their own password may finish the activation here.
    BegunActivations::Note(needs->folder, email, needs->clock.Now());
    Refuse(signInWithChosenPasswordText);
    co_return true;
}

Task<> LoginManager::FinishActivation() {
    Log::Info("Finishing the activation that made the account of {0}", activation->currentEmail);
    feedbackText.SetText("Creating your account...", StatusColor::busy);
    const std::optional<QString> failure =
        co_await needs->background.Run(Activate, needs->auth, AccountStore(needs->store), needs->folder, needs->clock,
                                       activation, activation->accountPassword);
    if (failure) {
        // So that the next press tries again from the sign-in, rather than asking for a new password.
        activation.reset();
        co_return Refuse(*failure);
    }
    isVetting = false;
    feedbackText.SetText("Login successful! Loading...", StatusColor::success);
    co_await LoadMenuScene();
}

void LoginManager::ShowChangePasswordPanel() const {
    loginPanel.Hide();
    changePasswordPanel.Show();
    changePassFeedbackText.SetText("Please create a new password for your account.", StatusColor::busy);
    newPasswordInput.SetText({});
    confirmPasswordInput.SetText({});
    newPasswordInput.Focus();
}

void LoginManager::OnChangePasswordSubmit() {
    if (!activation || !changePasswordButton.IsInteractable()) return;
    Log::Info("=== Change Password Submit ===");
    buttonChangeAnimator.SetTrigger("Clicked");
    StartRoutine([this]() -> Task<> {
        SetChangePasswordButtonState(false);
        co_await SubmitNewPassword(newPasswordInput.Text().trimmed(), confirmPasswordInput.Text().trimmed());
        SetChangePasswordButtonState(true);
    });
}

Task<> LoginManager::SubmitNewPassword(QString password, QString confirmation) {
    std::optional<QString> failure = NewPasswordProblem(password, confirmation);
    if (!failure) {
        changePassFeedbackText.SetText("Creating your account...", StatusColor::busy);
        failure = co_await needs->background.Run(Activate, needs->auth, AccountStore(needs->store), needs->folder,
                                                 needs->clock, activation, password);
    }
    if (failure) co_return changePassFeedbackText.SetText(*failure, StatusColor::error);

    changePassFeedbackText.SetText("Account created successfully!", StatusColor::success);
    changePasswordPanel.Hide();
    co_await LoadMenuScene();
}

void LoginManager::BackToLogin() {
    needs->auth.SignOut();
    passwordInput.SetText({});
    feedbackText.SetText({});
    ShowLoginPanel();
    passwordInput.Focus();
}

Task<> LoginManager::LoadMenuScene() {
    Log::Info("Loading menu scene...");
    try {
        co_await Scenes().LoadAsync(menuSceneName);
        Log::Info("Menu scene loaded successfully.");
    } catch (const Failure& failure) {
        Log::Error("Failed to load menu scene: {0}", failure.what());
        ShowLoginPanel();
        feedbackText.SetText("Login successful but failed to load menu. Please restart.", StatusColor::busy);
    }
}

void LoginManager::OnForgotPasswordClicked() {
    const QString email = emailInput.Text().trimmed();
    if (email.isEmpty()) return feedbackText.SetText("Please enter your email first.");
    if (!RequireServices()) return;
    feedbackText.SetText("Sending password reset email...", StatusColor::busy);
    StartRoutine(SendPasswordReset(email));
}

Task<> LoginManager::SendPasswordReset(QString email) {
    std::optional<QString> failure;
    try {
        co_await needs->auth.SendPasswordResetEmail(email);
    } catch (const Failure& reported) {
        failure = reported.what();
    }
    MainThreadDispatcher::Instance().Enqueue(this, [this, failure] {
        if (failure) {
            Log::Error("Password reset request failed: {0}", *failure);
            return feedbackText.SetText("Error sending reset email.");
        }
        Log::Info("Password reset email sent successfully.");
        feedbackText.SetText("Password reset email sent! Check your inbox/spam.", StatusColor::brightSuccess);
    });
}

void LoginManager::RegisterButtonClick() {
    Log::Info("Register button clicked. Loading register scene...");
    StartRoutine([this]() -> Task<> {
        try {
            co_await Scenes().LoadAsync(registerSceneName);
        } catch (const Failure& failure) {
            Log::Error("Failed to load register scene: {0}", failure.what());
        }
    });
}

void LoginManager::Refuse(const QString& text) {
    needs->auth.SignOut();
    feedbackText.SetText(text, StatusColor::error);
}

void LoginManager::ShowLoginPanel() const {
    changePasswordPanel.Hide();
    loginPanel.Show();
}

void LoginManager::SetLoginButtonState(bool enabled) const {
    SetButtonState(loginButton, enabled, "Login button {0}");
}

void LoginManager::SetChangePasswordButtonState(bool enabled) const {
    SetButtonState(changePasswordButton, enabled, "Change password button {0}");
}

void LoginManager::Flip(bool& isVisible, const InputField& input, const IconView& icon) const {
    isVisible = !isVisible;
    input.SetMasked(!isVisible);
    input.Focus();
    UpdateIcon(icon, isVisible);
}

void LoginManager::UpdateIcon(const IconView& icon, bool isVisible) const {
    icon.SetSprite(isVisible ? eyeClosedSprite : eyeOpenSprite);
}
