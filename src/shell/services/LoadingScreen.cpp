#include "shell/services/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "shell/widgets/Spin.h"

namespace {

constexpr QPointF dotJump(0, 40);
constexpr double dotSeconds = 0.2;

}  // namespace

QString PercentText(float progress) {
    return Format("{0}%", std::lrint(progress * 100.0F));
}

void LoadingScreen::Awake() {
    if (Instance) return Element(Item()).Destroy();
    Instance = this;
    panel.Hide();
}

void LoadingScreen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoadingScreen::Show(const QString& status, bool indeterminate, bool showCancel) {
    if (source) source->Cancel();
    source.emplace();
    ShowPanel(true);
    SetIndeterminate(indeterminate);
    SetStatus(status);
    if (!indeterminate) SetProgress(0, {});
    cancelButton.SetActive(showCancel);
    cancelButton.OnClick([this] { Cancel(); });
}

void LoadingScreen::SetIndeterminate(bool indeterminate) {
    spinner.SetActive(indeterminate);
    progressBar.SetActive(!indeterminate);
    percentText.SetActive(!indeterminate);
    if (!indeterminate) {
        spinnerRoutine.Stop();
    } else if (!spinnerRoutine.IsRunning()) {
        spinnerRoutine = StartRoutine(Spin(GetEngine().Frames(), spinner));
    }
}

void LoadingScreen::SetProgress(float progress, const QString& status) {
    progressBar.SetValue(std::clamp(progress, 0.0F, 1.0F));
    percentText.SetText(PercentText(progress));
    if (!status.isEmpty()) SetStatus(status);
}

void LoadingScreen::SetProgressSmooth(float target, const QString& status, float duration) {
    if (!status.isEmpty()) SetStatus(status);
    smoothRoutine.Stop();
    smoothRoutine = StartRoutine(SmoothProgress(target, duration));
}

void LoadingScreen::EnableSpinnerAndSlider() {
    spinner.Show();
    progressBar.Show();
    if (!spinnerRoutine.IsRunning()) spinnerRoutine = StartRoutine(Spin(GetEngine().Frames(), spinner));
}

void LoadingScreen::ShowDots() {
    dotsRoutine.Stop();
    ShowPanel(false);
    RestDots();
    basePositions.clear();
    for (const Element& dot : dots) basePositions.push_back(dot.LocalPosition());
    if (!dots.empty()) dotsRoutine = StartRoutine(BounceDots());
}

void LoadingScreen::HideDots() {
    panel.Hide();
    dotsRoutine.Stop();
}

void LoadingScreen::Hide() {
    panel.Hide();
    source.reset();
    spinnerRoutine.Stop();
}

void LoadingScreen::Cancel() {
    if (source) source->Cancel();
    SetStatus("Cancelled.");
}

void LoadingScreen::ShowPanel(bool withDetails) {
    ++showing;
    details.SetActive(withDetails);
    panel.Show();
    std::exchange(panelShown, {}).Resolve();
}

void LoadingScreen::RestDots() {
    for (std::size_t index = 0; index < basePositions.size(); ++index)
        dots[index].SetLocalPosition(basePositions[index]);
}

Task<> LoadingScreen::SmoothProgress(float target, float duration) {
    const auto start = static_cast<float>(progressBar.Value());
    float elapsed = 0;
    // Each step counts the frame that it runs in, so the bar reaches the target's value a frame before it is set.
    for (float frame = GetEngine().Frames().FrameDuration(); elapsed < duration; frame = co_await NextFrame()) {
        elapsed += frame;
        SetProgress(std::lerp(start, target, std::clamp(elapsed / duration, 0.0F, 1.0F)), {});
    }
    SetProgress(target, {});
}

Task<> LoadingScreen::BounceDots() {
    for (std::size_t raised = 0;; raised = (raised + 1) % dots.size()) {
        // Nobody sees them bounce behind a hidden panel, and the app should sleep.
        if (!panel.IsActive()) co_await panelShown.GetFuture();
        RestDots();
        dots[raised].SetLocalPosition(basePositions[raised] + dotJump);
        co_await Seconds(dotSeconds);
    }
}
