#pragma once

#include "store/Snapshots.h"

// The course as the teacher's tool writes it. A chapter and a lesson each have two ids, which need not be equal: the
// admin id names the entry in a teacher's course, and the global id the shared record with the title and the content.
//
// Each type reads a snapshot one field at a time, so that a field of the wrong type (a `Failure`) or a missing required
// one fails only the reader that needs it: `ChapterRecord{snapshot}.Title()`.

/// One chapter of a teacher's course. Its id is the admin chapter id.
struct ChapterContentEntry {
    DocumentSnapshot snapshot;

    /// Empty when the entry names no chapter.
    [[nodiscard]] QString GlobalChapterId() const { return snapshot.Text("chapterID"); }
};

/// One pre-test or post-test.
struct TestListEntry {
    DocumentSnapshot snapshot;

    /// The question ids. Required.
    [[nodiscard]] QStringList Items() const;
};

/// One lesson of a teacher's chapter. Its id is the admin lesson id.
struct LessonContentEntry {
    DocumentSnapshot snapshot;

    /// Required, but may be empty.
    [[nodiscard]] QString GlobalLessonId() const { return snapshot.Require("lessonID").AsText(); }
    [[nodiscard]] bool HasLevels() const { return snapshot.Has("levels"); }
    /// The question ids in play order; none when the field is missing.
    [[nodiscard]] QStringList Levels() const { return snapshot.Texts("levels"); }
};

struct ChapterRecord {
    DocumentSnapshot snapshot;

    [[nodiscard]] QString Title(const QString& fallback = "Untitled") const {
        return snapshot.Text("chapterTitle", fallback);
    }
    [[nodiscard]] QString Description() const { return snapshot.Text("chapterDesc", "No description available"); }
    [[nodiscard]] std::optional<QString> Label() const;
};

struct LessonRecord {
    DocumentSnapshot snapshot;

    [[nodiscard]] QString Title() const { return snapshot.Text("lessonTitle", "Untitled"); }
    [[nodiscard]] QString RequiredTitle() const { return snapshot.Require("lessonTitle").AsText(); }
    [[nodiscard]] QString Description() const { return snapshot.Text("lessonDesc", "No description"); }
    /// The pictures' addresses in the order of their numbers, those without a number last. A `slides` that is no map
    /// gives a warning and no slides; a null in the map is a failure.
    [[nodiscard]] QStringList Slides() const;
};
