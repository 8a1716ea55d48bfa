/*
 * Tests music and effects by what the mixer puts out: a sample other than zero counts as heard.
 * The tests open the toggles in QML, call AudioManager, and pull the sound second by second, so no
 * real time passes. Besides that they compare sounds, the names of what was started, in order.
 */
#include "app_support/AppTest.h"
#include "shell/services/AudioManager.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Audio : public AppTest {
protected:
    void SetUp() override { OpenQml("AudioToggles { width: 600 }"); }

    /// Plays that many seconds, and tells whether the last of them was heard.
    bool IsHeardAfter(int seconds) {
        // Holds one second and is reused for each, so the check sees only the last. With 0 seconds
        // it stays silent.
        std::vector<qint16> samples(AudioMixer::sampleRate);
        for (int second = 0; second < seconds; ++second) GetServices().mixer.Mix(samples);
        return std::ranges::any_of(samples, [](qint16 sample) { return sample != 0; });
    }
    static AudioManager& Manager() { return *AudioManager::Instance; }
};

TEST_F(Audio, LevelMusicReplacesTheLoopingMenuMusicAndGivesItBack) {
    EXPECT_TRUE(IsHeardAfter(40));
    // Neither this nor the next call may start anything: the list at the end has "menu-music" only
    // once before "level-music".
    Manager().ResumePreviousBGM();
    Manager().PlayBGM(Manager().bgmSource->clip);
    Manager().PlayLevelBGM();
    Manager().PlayTestComplete();
    // By the tenth second the level music and the completion sound must both be over.
    EXPECT_FALSE(IsHeardAfter(10));
    Manager().ResumePreviousBGM();
    EXPECT_TRUE(IsHeardAfter(10));
    EXPECT_THAT(sounds, ElementsAre("menu-music", "level-music", "test-complete", "menu-music"));
}

TEST_F(Audio, EveryEffectHasASoundAndEffectsOverlap) {
    // Otherwise the music would be heard in place of the effects.
    Manager().PauseBGM();
    for (const auto effect :
         {&AudioManager::PlayButtonClick, &AudioManager::ButtonClickSFX, &AudioManager::PlayRefreshSFX,
          &AudioManager::HintClickSFX, &AudioManager::PlayLoseLifeSFX, &AudioManager::PlayWinPanelSFX,
          &AudioManager::PlayCongratsPanelSFX, &AudioManager::PlayLosePanelSFX}) {
        AudioManager::Try(effect);
        EXPECT_TRUE(IsHeardAfter(1)) << sounds.last();
        // Besides checking that the effect ends, this runs it out before the next one begins.
        EXPECT_FALSE(IsHeardAfter(5)) << sounds.last();
    }
    // Nothing removed means that no two effects share a sound.
    EXPECT_EQ(sounds.removeDuplicates(), 0);

    std::vector<qint16> once(2000);
    std::vector<qint16> twice(2000);
    Manager().PlayWinPanelSFX();
    GetServices().mixer.Mix(once);
    // Lets the first sound run out, so that it does not mix into the second measurement.
    IsHeardAfter(5);
    Manager().PlayWinPanelSFX();
    Manager().PlayWinPanelSFX();
    GetServices().mixer.Mix(twice);
    // Two effects started together add up sample by sample: a peak of 1000 becomes 2000.
    EXPECT_EQ(std::ranges::max(twice), 2 * std::ranges::max(once));
}

TEST_F(Audio, TheTogglesSilenceItAcrossRestarts) {
    Tap("sfxButton");
    Tap("musicButton");
    EXPECT_EQ(Find("musicButton").Read("glyph"), "music_off");
    EXPECT_FALSE(IsHeardAfter(3));

    Launch();
    Step();
    sounds.clear();
    Manager().PlayWinPanelSFX();
    EXPECT_THAT(sounds, IsEmpty());
    EXPECT_FALSE(GetServices().mixer.IsAudible());

    OpenQml("AudioToggles { width: 600 }");
    Tap("musicButton");
    EXPECT_TRUE(IsHeardAfter(1));
}

TEST_F(Audio, OnlyAStoredOneIsOnAndTheTogglesOverruleTheService) {
    // Neither 0 nor 1, to show that only exactly 1 switches the music on.
    GetServices().settings.SetInt("MusicEnabled", 2);
    Launch();
    Step();
    EXPECT_FALSE(IsHeardAfter(1));

    const AudioManager* kept = AudioManager::Instance;
    // The toggles make the music heard despite the stored 2. The second service must leave the
    // first as Instance.
    OpenQml("AudioToggles { width: 600 } AudioService { id: second }");
    EXPECT_TRUE(IsHeardAfter(1));
    EXPECT_EQ(AudioManager::Instance, kept);
    EXPECT_FALSE(IsShown("second"));
}

}  // namespace
