#include "shell/services/LoadingScope.h"

LoadingScope::LoadingScope(Look look) {
    LoadingScreen* overlay = LoadingScreen::Instance;
    if (!overlay) return;
    switch (look) {
    case Look::Spinner:
        overlay->Show({}, true, true);
        break;
    case Look::SpinnerAndBar:
        overlay->Show({}, false, false);
        overlay->EnableSpinnerAndSlider();
        overlay->percentText.Hide();
        break;
    case Look::Dots:
        overlay->ShowDots();
        break;
    }
    showing = overlay->Showing();
}

void LoadingScope::SetStatus(const QString& status) const {
    if (LoadingScreen* overlay = Own()) overlay->SetStatus(status);
}

void LoadingScope::SetProgress(float progress, const QString& status) const {
    if (LoadingScreen* overlay = Own()) overlay->SetProgress(progress, status);
}

void LoadingScope::SetProgressSmooth(float target, float duration) const {
    if (LoadingScreen* overlay = Own()) overlay->SetProgressSmooth(target, {}, duration);
}

void LoadingScope::EnableSpinnerAndSlider() const {
    if (LoadingScreen* overlay = Own()) overlay->EnableSpinnerAndSlider();
}

void LoadingScope::Hide() const {
    if (LoadingScreen* overlay = Own()) overlay->Hide();
}

bool LoadingScope::IsCancellationRequested() {
    return LoadingScreen::Instance && LoadingScreen::Instance->Token().IsCancellationRequested();
}

LoadingScreen* LoadingScope::Own() const {
    LoadingScreen* overlay = LoadingScreen::Instance;
    return overlay && overlay->Showing() == showing ? overlay : nullptr;
}
