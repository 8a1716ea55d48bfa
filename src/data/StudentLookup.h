#pragma once

#include <functional>
#include <variant>

#include "data/CacheFirstFetch.h"
#include "store/DocumentStore.h"

/// A student's record and the class that holds it. A field that is not text makes its reader throw.
struct Enrolment {
    DocumentSnapshot classRecord;
    DocumentSnapshot student;

    [[nodiscard]] QString ClassCode() const { return classRecord.Text("classCode", "Unknown"); }
    /// The teacher who owns the class; empty when the class names none.
    [[nodiscard]] QString AdminId() const { return classRecord.Text("createdBy", {}); }
    [[nodiscard]] QString Name() const { return student.Text("name", "Unknown"); }
};

/// The store's default source. A failed read ends the whole lookup with that failure.
struct DefaultReads {};
/// `GetCollectionServerFirst` and `GetDocumentServerFirst`.
struct ServerOnlyReads {};
using LookupReads = std::variant<DefaultReads, ServerOnlyReads, CacheFirstFetch>;

/// Goes through the classes in the store's order, one read at a time, looking for a student's record in each:
///
///     StudentLookup lookup = co_await StudentLookup::Begin(store, uid, fetch);
///     if (lookup.ClassCount() == 0) ...
///     const std::optional<Enrolment> first = co_await lookup.Next();
class StudentLookup {
public:
    /// Reads the classes. `recordId` is the uid, or the e-mail of a pending record; with an empty one (nobody is signed
    /// in) nothing is read.
    static Task<StudentLookup> Begin(AccountStore store, QString recordId, LookupReads reads = {});

    [[nodiscard]] qsizetype ClassCount() const { return classes.size(); }

    /// The next class that holds the student, or none; later classes are not read. `onClass` hears the id of each class
    /// before it is searched.
    Task<std::optional<Enrolment>> Next(std::function<void(const QString&)> onClass = {});

private:
    StudentLookup(QString recordId, LookupReads reads) : recordId(std::move(recordId)), reads(reads) {}

    QString recordId;
    LookupReads reads;
    QList<DocumentSnapshot> classes;
    qsizetype searched = 0;
};

/// The first class that holds the student.
Task<std::optional<Enrolment>> FindStudent(AccountStore store, QString uid, LookupReads reads = {});
