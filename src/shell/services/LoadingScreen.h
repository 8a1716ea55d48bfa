#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "engine/tasks/Cancellation.h"

/// The progress times 100, rounded half to even, and "%".
[[nodiscard]] QString PercentText(float progress);

/// The loading overlay, for the whole run. A screen's load shows it through a `LoadingScope`.
class LoadingScreen : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline LoadingScreen* Instance = nullptr;

    ELEMENT(Panel, panel)
    /// Everything but the dots: `ShowDots` hides it, so that nothing is left over from an earlier load.
    ELEMENT(Panel, details)
    ELEMENT(Element, spinner)
    ELEMENT(Slider, progressBar)
    ELEMENT(Label, percentText)
    ELEMENT(Label, statusText)
    ELEMENT(Button, cancelButton)
    ELEMENTS(Element, dots)

    /// Cancels the token of the previous `Show`.
    void Show(const QString& status, bool indeterminate, bool showCancel);
    void SetIndeterminate(bool indeterminate);
    void SetStatus(const QString& status) { statusText.SetText(status); }
    /// An empty status leaves the status line as it is, here and in `SetProgressSmooth`.
    void SetProgress(float progress, const QString& status);
    void SetProgressSmooth(float target, const QString& status, float duration);
    void EnableSpinnerAndSlider();
    void ShowDots();
    Q_INVOKABLE void HideDots();
    /// Does not cancel the token.
    void Hide();
    /// Cancels the token; hiding the overlay is up to the work that reads it.
    void Cancel();

    [[nodiscard]] CancellationToken Token() const { return source ? source->Token() : CancellationToken(); }
    /// Counts the times it was shown, which tells a load whether the overlay is still its own.
    [[nodiscard]] int Showing() const { return showing; }

private:
    void Awake() override;
    void OnDestroy() override;
    void ShowPanel(bool withDetails);
    void RestDots();
    Task<> SmoothProgress(float target, float duration);
    Task<> BounceDots();

    std::optional<CancellationSource> source;
    int showing = 0;
    Promise<> panelShown;
    Routine spinnerRoutine;
    Routine smoothRoutine;
    Routine dotsRoutine;
    std::vector<QPointF> basePositions;
};
