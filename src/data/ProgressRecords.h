#pragma once

#include "store/Snapshots.h"

/// A student's progress in one chapter.
struct ChapterProgressRecord {
    DocumentSnapshot snapshot;

    /// In percent; none without the record or the field.
    [[nodiscard]] std::optional<float> Progress() const {
        return snapshot.Has("progress") ? std::optional(static_cast<float>(snapshot.Double("progress"))) : std::nullopt;
    }

    [[nodiscard]] static Fields FieldsFor(float progress, const QDateTime& now) {
        return {{"progress", progress}, {"updatedAt", now}};
    }
};

/// The levels that a student has won in one lesson.
struct LessonProgressRecord {
    DocumentSnapshot snapshot;

    /// Every entry counts, whatever it holds; none without the record or the field.
    [[nodiscard]] int CompletedCount() const { return static_cast<int>(snapshot.List("completedLevels").size()); }

    /// The `levelId` of each entry that has one.
    [[nodiscard]] QStringList CompletedLevelIds() const {
        QStringList ids;
        for (const Value& entry : snapshot.List("completedLevels")) {
            if (entry.IsMap() && entry.AsMap().contains("levelId")) ids.append(entry.AsMap()["levelId"].ToText());
        }
        return ids;
    }

    /// To be merged: appends one completed-level entry.
    [[nodiscard]] static Fields FieldsForWin(const QString& levelId, int livesLeft, const QDateTime& now) {
        const Fields entry{{"levelId", levelId}, {"completedAt", now}, {"livesLeft", livesLeft}};
        return {{"completedLevels", Value::ArrayUnion({entry})}};
    }
};
