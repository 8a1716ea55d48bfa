#pragma once

#include "shell/services/LoadingScreen.h"

/// One load's use of the loading overlay. The overlay goes when the scope does, however the load ends, also when
/// its screen is left. Without an overlay, or once a later load has taken it over, the operations do nothing.
class LoadingScope {
public:
    enum class Look {
        Spinner,        ///< With a Cancel button.
        SpinnerAndBar,  ///< Without the percent label and without Cancel.
        Dots,
    };

    explicit LoadingScope(Look look);
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
    ~LoadingScope() { Hide(); }

    void SetStatus(const QString& status) const;
    void SetProgress(float progress, const QString& status) const;
    void SetProgressSmooth(float target, float duration) const;
    void EnableSpinnerAndSlider() const;
    void Hide() const;

    /// By the overlay's current token, whoever showed it last.
    [[nodiscard]] static bool IsCancellationRequested();

private:
    [[nodiscard]] LoadingScreen* Own() const;

    int showing = 0;
};
