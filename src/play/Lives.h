#pragma once

#include "engine/Behaviour.h"

/// The lives of a level, shown as hearts.
class Lives : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    SETTING(int, maxLives, 3)
    ELEMENT(Panel, livesContainer)
    /// A full heart, with a property `lost` that turns it grey.
    TEMPLATE(heartTemplate)

    [[nodiscard]] int Left() const { return currentLives; }

    /// Gives every life back.
    void SetupLivesUI();
    /// Takes one, from the last heart towards the first.
    void LoseOne();

signals:
    void lost(int livesLeft);

private:
    int currentLives = 0;
    std::vector<Element> heartImages;
};
