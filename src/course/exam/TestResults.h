#pragma once

#include "course/common/StudentCourse.h"
#include "course/topics/ProgressRechecks.h"
#include "data/CacheFirstFetch.h"
#include "data/TestHistoryRecord.h"
#include "platform/Clock.h"

/// Stores a finished test under the time of the save, then the chapter's new progress. It is run through
/// `BackgroundWork`. False, with the reason in the log, when the result was not stored.
Task<bool> SaveTestResult(const Clock& clock, ProgressRechecks& rechecks, CacheFirstFetch fetch,
                          DocumentReference classRecord, StudentCourse course, QString adminChapterId,
                          TestHistoryRecord result);
