/*
 * Reads a lesson progress record, turning only a `NoConnection` failure into one without a
 * snapshot.
 */
#include "data/ProgressRecords.h"

Task<LessonProgressRecord> LessonProgressRecord::Read(DocumentReference record) {
    try {
        co_return LessonProgressRecord{co_await record.Get()};
    } catch (const StoreFailure& failure) {
        if (failure.Code() != ErrorCode::NoConnection) throw;
    }
    co_return LessonProgressRecord{};
}
