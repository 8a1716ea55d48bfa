#pragma once

#include "play/PlayRules.h"
#include "play/saves/Player.h"

/// A won level.
struct Win {
    QString levelId;
    QStringList lessonLevels;
    int livesLeft = 0;
    Reward reward;
    /// Paid on top when this win is the one that completes the lesson, and the lesson has not paid it yet.
    int bonusCoins = 0;
};

struct SavedWin {
    int playerCoins = 0;
    bool completesLesson = false;
    /// The lesson's bonus came with it, which it does only once for each lesson.
    bool isBonusPaid = false;
};

struct PaidBonus {
    int playerCoins = 0;
    bool isPaid = false;
};

/// Stores all that a win brings: the reward, the completed level, the lesson's bonus, and the chapter's progress. The
/// bonus is paid here, ahead of the panel that announces it, because no later win would bring it back to a student who
/// left in between. A step that fails is logged, and the others still run.
Task<SavedWin> SaveWin(Player player, Win win, int playerCoins);

/// Pays the lesson's bonus unless it was paid before, and gives the balance after it.
Task<PaidBonus> PayLessonBonus(Player player, int bonusCoins, int playerCoins);
