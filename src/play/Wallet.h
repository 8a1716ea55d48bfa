#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Label.h"
#include "play/saves/Ledger.h"
#include "play/saves/Win.h"
#include "store/AuthService.h"

/// The coin balance on the screen, and the way to the saves that change it. A save runs after those begun before it,
/// and to its end even when the screen is left.
class Wallet : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        StoredSettings& settings;
        BackgroundWork& background;
        const Clock& clock;
        const Reachability& network;
    };

    ELEMENT(Label, coinsText)

    [[nodiscard]] int PlayerCoins() const { return playerCoins; }

    Task<> Load();
    Task<> PayForHint(int cost);
    Task<SavedWin> Collect(Win win);
    /// True when the bonus was paid, which it is once for each lesson.
    Task<bool> CollectBonus(int bonusCoins);

private:
    [[nodiscard]] Player CurrentPlayer() const;
    void SetCoins(int coins);

    Wired<Needs> needs{this};
    int playerCoins = startingCoins;
};
