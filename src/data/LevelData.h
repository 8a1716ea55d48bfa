#pragma once

#include <QString>

#include "store/References.h"

/// The level that the topics screen hands to level play. A value stays until it is overwritten.
struct LevelData {
    static inline DocumentReference levelDocRef;  ///< The lesson-content entry, whose `levels` is the play order.
    static inline DocumentReference questionRef;
    static inline int questionIndex = 0;  ///< The level to start with, counted from 0.
    static inline QString questionType;   ///< Level play replaces it with the type of each level that it loads.
    static inline QString AdminId;
    static inline QString ClassCode;
    static inline QString ClassesDocId;
    static inline QString levelChapterId;    ///< The admin chapter id.
    static inline QString levelLessonId;     ///< The global lesson id.
    static inline QString levelLessonDocId;  ///< The admin lesson id.
    static inline QString levelLessonTitle;

    /// Back to the state at start, so that the next student on the device inherits nothing.
    static void Clear() {
        levelDocRef = questionRef = {};
        questionIndex = 0;
        questionType = AdminId = ClassCode = ClassesDocId = {};
        levelChapterId = levelLessonId = levelLessonDocId = levelLessonTitle = {};
    }
};

/// The stored settings that level play's back button leaves for the topics screen.
namespace BackToLevels {

inline constexpr auto flagKey = "ShouldLoadLevelsOnStart";
inline constexpr auto titleKey = "BackToLevels_LessonTitle";
inline constexpr auto adminKey = "BackToLevels_AdminId";

}  // namespace BackToLevels
