/*
 * Holds the scene names that controllers pass to the scene loader, so that each is spelt in one
 * place. A misspelt constant fails to compile, whereas a wrong string here would not.
 */
#pragma once

namespace SceneName {

inline constexpr auto splash = "SplashScene";
// This value lacks the "Scene" ending that the others have.
inline constexpr auto slides = "Slides";
inline constexpr auto login = "LoginScene";
inline constexpr auto registration = "RegisterScene";
inline constexpr auto menu = "MenuScene";
inline constexpr auto about = "AboutScene";
inline constexpr auto game = "GameScene";
inline constexpr auto topics = "TopicsScene";
inline constexpr auto lessonSlides = "LessonSlidesScene";
inline constexpr auto playLevel = "PlayLevelScene";
inline constexpr auto realtimeScan = "RealtimeScanScene";
inline constexpr auto realtime = "RealtimeScene";
inline constexpr auto profile = "ProfileScene";
inline constexpr auto profileSettings = "ProfileSettingsScene";
inline constexpr auto practice = "PracticeScene";
inline constexpr auto leaderboards = "LeaderboardsScene";

}  // namespace SceneName
