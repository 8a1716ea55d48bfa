#pragma once

#include "course/common/StudentCourse.h"
#include "engine/elements/Controls.h"
#include "platform/Clock.h"

/// Works out the chapter's progress after a saved test and stores it, whether it is higher or lower than before. A
/// failure is logged. It is a save, so it is run through `BackgroundWork` or awaited by work that is.
Task<> UpdateChapterProgress(const Clock& clock, StudentCourse course, QString adminChapterId, QString globalChapterId);

/// Shows the stored progress on the chapter page. When it cannot be read, the bar keeps its value.
Task<> ShowChapterProgress(StudentCourse course, QString adminChapterId, Slider chapterProgressSlider,
                           Label topicProgress);

/// Shows it on a card of the chapter list. When it cannot be read, the bar is empty.
Task<> SetTopicProgressSlider(StudentCourse course, Slider slider, QString adminChapterId);
