#pragma once

#include "data/CourseEntries.h"
#include "platform/Clock.h"
#include "store/DocumentStore.h"

/// Gives `student` the progress records of the teacher's course that it lacks: for each chapter-content entry a chapter
/// progress record at 0, and below it an empty lesson progress record for each of the entry's lessons. A record that
/// is there already is kept as it is, whatever it holds.
Task<> CompleteProgressSkeleton(CourseEntries course, DocumentReference student, Clock& clock);
