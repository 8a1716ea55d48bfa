#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "play/PlayRules.h"

/// The win, lose and congratulations panels, of which one at most is shown. A button without an action is disabled.
class ResultPanels : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Action = std::function<void()>;

    ELEMENT(Panel, winPanel)
    ELEMENT(Label, winXPText)
    ELEMENT(Label, winCoinsText)
    ELEMENT(Button, winNextLevelButton)
    ELEMENT(Button, winHomeButton)

    ELEMENT(Panel, losePanel)
    ELEMENT(Button, loseTryAgainButton)
    ELEMENT(Button, loseHomeButton)

    ELEMENT(Panel, congratsPanel)
    ELEMENT(Label, bonusCoinsText)
    ELEMENT(Button, congratsHomeButton)

    /// Its buttons wait for `ArmWin`.
    void ShowWin(const Reward& reward, bool hasNextLevel) const;
    /// Without `next` that button is hidden.
    void ArmWin(const Action& next, const Action& home) const;

    void ShowLose(const Action& tryAgain, const Action& home) const;

    /// Its button waits for `ArmCongrats`, and the bonus for `ShowBonus`, since a lesson pays it once.
    void ShowCongrats() const;
    void ShowBonus(int bonusCoins) const;
    void ArmCongrats(const Action& home) const;

    void HideAll() const { ShowOnly({}); }

private:
    void ShowOnly(const Panel& shown) const;
};
