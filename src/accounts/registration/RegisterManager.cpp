#include "accounts/registration/RegisterManager.h"

#include "accounts/TemporaryPassword.h"
#include "accounts/registration/RegistrationChecks.h"
#include "accounts/registration/ThrowAwayAccounts.h"
#include "accounts/registration/UnansweredRegistrations.h"
#include "platform/Log.h"
#include "shell/scanner/QrText.h"
#include "shell/widgets/StatusColors.h"

namespace {

constexpr int temporaryPasswordLength = 8;

}  // namespace

void RegisterManager::Start() {
    termsToggle.OnChanged([this](bool isOn) { OnTermsToggleChanged(isOn); });
    SetRegButtonState(termsToggle.IsOn());
    tos.Hide();
    pp.Hide();
}

void RegisterManager::OnTermsToggleChanged(bool isOn) {
    SetRegButtonState(isOn && !isRegistering);
}

void RegisterManager::SetRegButtonState(bool enabled) const {
    if (!regButton) return;
    regButton.SetInteractable(enabled && (!termsToggle || termsToggle.IsOn()));
    Log::Info("Register button {0}", regButton.IsInteractable() ? "enabled" : "disabled");
}

void RegisterManager::OnTapScanClassCode() {
    if (!qrScannerPanel) return;
    qrScannerPanel->Open([this](const QString& scanned) {
        classCodeInput.SetText(ParseClassCode(scanned).toUpper());
        ShowStatus("Class code scanned.", QColor::fromRgbF(0.15F, 0.59F, 0.26F));
    });
}

void RegisterManager::OnRegisterClick() {
    if (!regButton.IsInteractable()) return;
    Log::Info("=== Reg Button Clicked ===");
    buttonAnimator.SetTrigger("Clicked");
    StartRoutine(Register(RegistrationForm::FromTyped(studentNumberInput.Text(), fullNameInput.Text(),
                                                      emailInput.Text(), classCodeInput.Text())));
}

Task<> RegisterManager::Register(RegistrationForm form) {
    ++runs;
    isRegistering = true;
    // Whoever left now might never see the temporary password.
    loginLink.SetInteractable(false);
    SetRegButtonState(false);
    try {
        const Refusal refusal = co_await Check(form);
        if (!refusal) {
            co_await Enrol(form);
        } else if (const auto tempPassword = co_await PasswordOfOwnRecord(*refusal, form)) {
            ShowStatus(UnansweredRegistrations::shownAgainText + *tempPassword, StatusColor::success, true);
        } else {
            ShowStatus(*refusal, StatusColor::error);
        }
    } catch (const std::exception& failure) {
        Log::Error("Registration error: {0}", failure.what());
        ShowStatus("Registration failed. Please try again.", StatusColor::error);
    }
    isRegistering = false;
    loginLink.SetInteractable(true);
    SetRegButtonState(true);
}

Task<Refusal> RegisterManager::Check(RegistrationForm form) {
    if (const Refusal problem = form.Problem()) co_return problem;
    if (!Path::IsValidSegment(form.email)) throw Failure("The e-mail cannot be the id of a record");
    if (const Refusal refusal = co_await CheckForDuplicate(AccountStore(needs->store), form)) co_return refusal;

    const QString probePassword = needs->probePassword.isEmpty() ? GenerateProbePassword() : needs->probePassword;
    co_return co_await needs->background.Run(ProbeEmail, needs->auth, needs->folder, needs->clock, form.email,
                                             probePassword);
}

Task<std::optional<QString>> RegisterManager::PasswordOfOwnRecord(QString refusal, RegistrationForm form) {
    if (refusal != emailTakenText) co_return std::nullopt;
    co_return co_await UnansweredRegistrations::PasswordOfOwnRecord(AccountStore(needs->store), needs->folder, form);
}

Task<> RegisterManager::Enrol(RegistrationForm form) {
    const auto report = std::make_shared<RegistrationReport>(GenerateTemporaryPassword(temporaryPasswordLength));
    UnansweredRegistrations::Note(needs->folder, form.email, report->tempPassword, needs->clock.Now());
    StartRoutine([this, form, report, run = runs]() -> Task<> {
        const bool isSent = co_await SendTemporaryPasswordEmail(needs->http, needs->mail, form.email,
                                                                report->tempPassword, form.fullName);
        // The status line belongs to the latest run: an earlier student's mail would tell this one the wrong thing.
        if (run != runs) co_return;
        using enum RegistrationReport::Mail;
        Update(*report, form.email, [&] { report->mail = isSent ? Sent : Failed; });
    });
    const RecordOutcome outcome = co_await needs->background.Run(
        AddStudentToClass, AccountStore(needs->store), needs->clock, form, HashPassword(report->tempPassword));
    Update(*report, form.email, [&] { report->record = outcome; });
}

void RegisterManager::Update(RegistrationReport& report, const QString& email,
                             const std::function<void()>& change) const {
    const auto before = report.StatusLine();
    change();
    if (report.IsPasswordSettled()) UnansweredRegistrations::Forget(needs->folder, email);
    const auto line = report.StatusLine();
    if (!line || line == before) return;
    ShowStatus(line->text, line->isSuccess ? StatusColor::success : StatusColor::error, line->holdsPassword);
}

void RegisterManager::ShowStatus(const QString& text, const QColor& color, bool holdsPassword) const {
    feedbackText.Write("holdsPassword", holdsPassword);
    feedbackText.SetText(text, color);
}
