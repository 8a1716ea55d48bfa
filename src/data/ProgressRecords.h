#pragma once

#include "engine/tasks/Task.h"
#include "store/References.h"

/// A student's progress in one chapter.
struct ChapterProgressRecord {
    DocumentSnapshot snapshot;

    /// In percent; none without the record or the field.
    [[nodiscard]] std::optional<float> Progress() const {
        return snapshot.Has("progress") ? std::optional(static_cast<float>(snapshot.Double("progress"))) : std::nullopt;
    }

    /// Replaces what is stored.
    [[nodiscard]] static Fields FieldsFor(float progress, const QDateTime& now) {
        return {{"progress", progress}, {"updatedAt", now}};
    }

    /// To be merged: the server keeps the larger of this and what it holds, so a device whose copy of the records is
    /// older never lowers what another one stored.
    [[nodiscard]] static Fields FieldsForRaise(float progress, const QDateTime& now) {
        return {{"progress", Value::Maximum(progress)}, {"updatedAt", now}};
    }
};

/// The levels that a student has won in one lesson.
struct LessonProgressRecord {
    /// None for a record that could not be read for want of the server, which counts as empty.
    std::optional<DocumentSnapshot> snapshot;

    /// Reads the record for what it counts. Without the server, a record that this device has never read counts as
    /// empty, as it stands until the student's first win there: so progress worked out offline is what it would be
    /// online. A record that was read and is malformed still fails where it is counted.
    [[nodiscard]] static Task<LessonProgressRecord> Read(DocumentReference record);

    /// False when the record could not be read for want of the server, and so counted as empty.
    [[nodiscard]] bool WasRead() const { return snapshot.has_value(); }

    /// Every entry counts, whatever it holds; none without the record or the field.
    [[nodiscard]] int CompletedCount() const { return static_cast<int>(CompletedLevels().size()); }

    /// The `levelId` of each entry that has one.
    [[nodiscard]] QStringList CompletedLevelIds() const {
        QStringList ids;
        for (const Value& entry : CompletedLevels()) {
            if (entry.IsMap() && entry.AsMap().contains("levelId")) ids.append(entry.AsMap()["levelId"].ToText());
        }
        return ids;
    }

    /// To be merged: appends one completed-level entry.
    [[nodiscard]] static Fields FieldsForWin(const QString& levelId, int livesLeft, const QDateTime& now) {
        const Fields entry{{"levelId", levelId}, {"completedAt", now}, {"livesLeft", livesLeft}};
        return {{"completedLevels", Value::ArrayUnion({entry})}};
    }

private:
    [[nodiscard]] Array CompletedLevels() const { return snapshot ? snapshot->List("completedLevels") : Array(); }
};
