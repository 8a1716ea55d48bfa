#pragma once

#include "course/common/StudentCourse.h"
#include "engine/tasks/Task.h"

// What a student's stored results have opened. Every call reads them anew, from the server when it can be reached.
// A check that fails is logged and gives false, so that what it guards stays locked.

/// `testType` is "pretest" or "posttest".
Task<bool> CheckTestDone(StudentCourse course, QString globalChapterId, QString testType);
/// The same, but none when the results could not be read for want of the server.
Task<std::optional<bool>> FindTestDone(StudentCourse course, QString globalChapterId, QString testType);

/// A chapter's lessons open with its pre-test, whatever the score.
Task<bool> CanAccessLesson(StudentCourse course, QString globalChapterId);

/// The post-test needs the pre-test and a completed level in every lesson.
Task<bool> CanAccessPosttest(StudentCourse course, QString globalChapterId, QString adminChapterId);

/// Unlike the others, this one passes a failed read on to its caller.
Task<bool> IsLevelUnlocked(StudentCourse course, QString adminChapterId, QString globalLessonId, int levelIndex);
