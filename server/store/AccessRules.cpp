/*
 * Decides what a caller may read and write by matching paths against a table of rules. The teacher
 * passes without it; for others a request is granted when at least one row fits the role, the
 * action and the path, and its condition, if it has one, accepts the change. Reads pass no change
 * and end in a Sight, where the whole document wins over the roster fields. Conditions see the
 * document before and after the write, and can read others in the state that the commit has
 * reached.
 */
#include "server/store/AccessRules.h"

#include <QRegularExpression>
#include <algorithm>

#include "protocol/Email.h"

namespace Server {

namespace {

// Conditions on writes.

/// What a stranger can leave behind is bounded.
bool IsSmall(const Change& change) {
    return change.bytesAfter <= 16 * 1024;
}

// The e-mail address has to be both the id and the field, so a record cannot be filed under one
// address and name another.
bool IsPending(const QString& id, const std::optional<Fields>& record) {
    return record && IsEmailAddress(id) && record->value("email") == id && record->value("status") == "pending";
}

bool IsPendingRecord(const Change& change) {
    return IsPending(change.path.Id(), change.after) && IsSmall(change);
}

bool LiesUnderPendingRecord(const Change& change) {
    // Keeps the first four segments: classes/c/students/s/chapterProgress/p becomes
    // classes/c/students/s. The record may come from the same commit, since change.read sees what
    // that has written so far.
    const DocumentPath record = DocumentPath::Parse(change.path.Text().section('/', 0, 3));
    return IsPending(record.Id(), change.read(record));
}

bool IsChapterSkeleton(const Change& change) {
    // `after` holds a value here, as the row with this condition allows only Create. Both known
    // fields are taken out and nothing may remain, so an updatedAt that is no timestamp is refused
    // too.
    Fields fields = *change.after;
    const Value progress = fields.take("progress");
    if (fields.value("updatedAt").IsTimestamp()) fields.remove("updatedAt");
    return (progress == 0.0 || progress == 0) && fields.isEmpty() && LiesUnderPendingRecord(change);
}

bool IsLessonSkeleton(const Change& change) {
    return change.after->isEmpty() && LiesUnderPendingRecord(change);
}

/// Changing a result that stays released would release a new one, so it is what the write leaves that counts.
bool ReleasesNoResult(const Change& change) {
    // Deleting passes, and so does a write to any collection other than testHistory. A missing
    // isReleased counts as false.
    if (!change.after || change.path.Parent().Id() != "testHistory") return true;
    return change.after->value("isReleased", false) == false;
}

/// The tracking transaction writes two whole lists back, one of them with the uid appended; it makes a list of a
/// field that was none, and creates a missing question.
bool OnlyAppendsOwnUid(const Change& change) {
    // Each list is taken out of both copies, so the last comparison covers all other fields. For
    // the uid u, [a] may become [a, u]; a missing field may become [] without counting, or [u],
    // which counts as one. No append at all is accepted only for a question that exists, so
    // creating one needs exactly one.
    Fields before = change.before.value_or(Fields());
    Fields after = *change.after;
    int appended = 0;
    for (const char* name : {"testCorrectList", "testIncorrectList", "realtimeCorrectList", "realtimeIncorrectList"}) {
        const Value stored = before.take(name);
        const Value written = after.take(name);
        Array list = stored.IsArray() ? stored.AsArray() : Array();
        if (written == stored || written == list) continue;
        list.append(change.caller.uid);
        if (written != list) return false;
        ++appended;
    }
    return before == after && (appended == 1 || (appended == 0 && change.before));
}

bool NamesNobodyElse(const Change& change) {
    return !change.after || change.after->value("uid", change.caller.uid) == change.caller.uid;
}

bool IsOwnAnswer(const Change& change) {
    // For 12_u_1 the capture is u_1: the digits end at the first underscore, so a uid may hold
    // more of them.
    static const QRegularExpression form(R"(\A\d+_(.+)\z)");
    return form.match(change.path.Id()).captured(1) == change.caller.uid && NamesNobodyElse(change);
}

// The table. The teacher may do everything; what no row allows to the others is refused.

enum Who { Anyone, Student };
enum Action { Read = 1, ReadRoster = 2, Create = 4, Alter = 8, Delete = 16, Write = Create | Alter | Delete };

struct Rule {
    Who who;
    int actions;
    /// `*` is any id, `{uid}` and `{email}` are the caller's own, and `**` is the document and all below it.
    const char* pattern;
    bool (*writeCondition)(const Change&) = nullptr;
    QStringList segments = QString(pattern).split('/');
};

// clang-format off
const Rule rules[] = {
    // Registration and the first-login lookup run signed out.
    {Anyone,  Read,           "classes/*"},
    {Anyone,  Read,           "admins/*/chapter-content/*"},
    {Anyone,  Read,           "admins/*/chapter-content/*/lessons/*"},
    {Anyone,  ReadRoster,     "classes/*/students/*"},
    {Anyone,  Create,         "classes/*/students/*",                                    IsPendingRecord},
    {Anyone,  Create,         "classes/*/students/*/chapterProgress/*",                  IsChapterSkeleton},
    {Anyone,  Create,         "classes/*/students/*/chapterProgress/*/lessonProgress/*", IsLessonSkeleton},
    {Anyone,  Create,         "activity_logs/*",                                         IsSmall},

    {Student, Read,           "admins/*/chapter-content/*/preTest/*"},
    {Student, Read,           "admins/*/chapter-content/*/postTest/*"},
    {Student, Read,           "chapters/*"},
    {Student, Read,           "chapters/*/lessons/*"},
    {Student, Read,           "questions/*"},
    {Student, Read,           "gameSessions/*"},
    {Student, Read,           "gameSessions/*/participants/*"},
    {Student, Read | Write,   "classes/*/students/{uid}/**",                             ReleasesNoResult},
    {Student, Read | Delete,  "classes/*/students/{email}/**"},
    {Student, Create | Alter, "questions/*",                                             OnlyAppendsOwnUid},
    {Student, Write,          "gameSessions/*/participants/{uid}",                       NamesNobodyElse},
    {Student, Write,          "gameSessions/*/answers/*",                                IsOwnAnswer},
};
// clang-format on

/// An empty segment stands for every id, and so matches only a wildcard.
bool Matches(const QStringList& pattern, const QStringList& path, const Caller& caller) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& wanted = pattern[i];
        if (wanted == u"**") return true;
        if (i == path.size()) return false;
        if (wanted == u"*") continue;
        const QString& segment = wanted == u"{uid}" ? caller.uid : wanted == u"{email}" ? caller.email : wanted;
        if (path[i].isEmpty() || path[i] != segment) return false;
    }
    return pattern.size() == path.size();
}

// The condition is tested last, so it runs only for an action and a path that its row names; those
// that read `after` unchecked rely on their rows leaving out Delete.
bool Allows(const Caller& caller, Action action, const QStringList& path, const Change* change = nullptr) {
    return caller.IsTeacher() || std::ranges::any_of(rules, [&](const Rule& rule) {
               return (rule.actions & action) && (rule.who == Anyone || caller.role == Caller::Role::Student) &&
                      Matches(rule.segments, path, caller) &&
                      (!change || !rule.writeCondition || rule.writeCondition(*change));
           });
}

Sight SightAt(const Caller& caller, const QStringList& path) {
    if (Allows(caller, Read, path)) return Sight::Whole;
    return Allows(caller, ReadRoster, path) ? Sight::RosterFields : Sight::Nothing;
}

}  // namespace

Sight AccessRules::SightOf(const Caller& caller, const DocumentPath& document) {
    return SightAt(caller, document.Segments());
}

Sight AccessRules::SightOf(const Caller& caller, const CollectionPath& collection) {
    // The empty id makes the collection as long as a document's path. A student gets the roster
    // fields of classes/c/students, because {uid} and {email} do not match it and only the `*` row
    // does.
    return SightAt(caller, collection.Segments() << QString());
}

bool AccessRules::Allow(const Change& change) {
    const Action action = !change.after ? Delete : change.before ? Alter : Create;
    return Allows(change.caller, action, change.path.Segments(), &change);
}

Fields AccessRules::RosterFields(const Fields& record, Asked asked) {
    // A field that is not named here stays hidden, and one that the record lacks is left out, not
    // set to null.
    QStringList shown{"email", "studentNumber", "isDeleted", "firstLogin"};
    if (asked == Asked::ByExactPath) shown.append("tempPassword");

    Fields fields;
    for (const QString& name : shown) {
        if (record.contains(name)) fields.insert(name, record[name]);
    }
    return fields;
}

}  // namespace Server
