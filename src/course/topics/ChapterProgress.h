#pragma once

#include "course/common/StudentCourse.h"
#include "engine/elements/Controls.h"
#include "platform/Clock.h"

class ProgressRechecks;

/// Works out the chapter's progress after a saved test and stores it, whether it is higher or lower than before. A
/// failure is logged. It is a save, so it is run through `BackgroundWork` or awaited by work that is. When records
/// could not be read for want of the server, the progress only raises what the server holds, and `rechecks` notes the
/// chapter, to work it out again later.
Task<> UpdateChapterProgress(const Clock& clock, ProgressRechecks& rechecks, StudentCourse course,
                             QString adminChapterId, QString globalChapterId);
/// The same for a chapter so noted, but it stores only a progress that is worked out from every record.
Task<> UpdateNotedChapterProgress(const Clock& clock, ProgressRechecks& rechecks, StudentCourse course,
                                  QString adminChapterId, QString globalChapterId);

/// Shows the stored progress on the chapter page, worked out again first when `rechecks` holds the chapter. When it
/// cannot be read, the bar keeps its value.
Task<> ShowChapterProgress(ProgressRechecks& rechecks, StudentCourse course, QString adminChapterId,
                           Slider chapterProgressSlider, Label topicProgress);

/// Shows it on a card of the chapter list, in the same way. When it cannot be read, the bar is empty.
Task<> SetTopicProgressSlider(ProgressRechecks& rechecks, StudentCourse course, Slider slider, QString adminChapterId);
