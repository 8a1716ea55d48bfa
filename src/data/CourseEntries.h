#pragma once

#include <optional>

#include "engine/tasks/Task.h"
#include "store/References.h"

/// The entries of a teacher's course: its chapters, or a chapter's lessons or tests. Whatever order the store gives,
/// they are read in the order of their numbers, as the teacher numbered them, so that every screen and rule walks a
/// course alike. Read them through this type, or through the cache-first and server-only reads that take it.
class CourseEntries {
public:
    CourseEntries() = default;
    explicit CourseEntries(CollectionReference collection) : collection(std::move(collection)) {}

    [[nodiscard]] DocumentReference Document(const QString& id) const { return collection.Document(id); }
    [[nodiscard]] Future<QuerySnapshot> Get(Source source = Source::Default) const;
    /// The collection as the store gives it, for a read that puts it in order with `Ordered`.
    [[nodiscard]] const CollectionReference& Collection() const { return collection; }

    /// Puts a read of these entries in their order.
    [[nodiscard]] static QuerySnapshot Ordered(const QuerySnapshot& entries);
    /// Whether entry id `a` comes before `b`. Numbers inside the ids compare by their value, so "ch-2" comes before
    /// "ch-10"; ids that are equal that way, such as "ch-01" and "ch-1", keep their plain text order.
    [[nodiscard]] static bool ComesBefore(QStringView a, QStringView b);

private:
    CollectionReference collection;
};
