/*
 * Keeps the number of lives and a row of hearts in step. SetupLivesUI must run before LoseOne,
 * which greys the hearts it made.
 */
#include "play/Lives.h"

#include "course/questions/QuestionElements.h"
#include "platform/Log.h"
#include "shell/services/AudioManager.h"

void Lives::SetupLivesUI() {
    Log::Info("[PlayLevelManager] Setting up lives UI with {0} hearts", maxLives);
    currentLives = maxLives;
    std::ranges::for_each(livesContainer.Children(), Discard);
    heartImages.clear();
    for (int number = 1; number <= maxLives; ++number) {
        heartImages.push_back(heartTemplate.Instantiate(livesContainer));
        Log::Info("[PlayLevelManager] Created heart {0} with orange color", number);
    }
}

void Lives::LoseOne() {
    // Counting down first gives the index of the heart to grey: from 3 lives to 2, the third
    // heart. At least one life must be left.
    --currentLives;
    Log::Info("[PlayLevelManager] Life lost! Remaining lives: {0}", currentLives);
    AudioManager::Try(&AudioManager::PlayLoseLifeSFX);
    heartImages.at(currentLives).Write("lost", true);
    Log::Info("[PlayLevelManager] Heart {0} turned gray", currentLives + 1);
    emit lost(currentLives);
}
