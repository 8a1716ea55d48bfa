/*
 * Remembers chapters whose progress was worked out from incomplete records, and works them out
 * again later. A note is kept in memory and in a file, so it outlasts the running program. Two
 * ways lead to a new attempt: the delivery of the student's queued writes, and the showing of the
 * chapter, through Recheck. Both end in Start, which runs UpdateNotedChapterProgress in the
 * background; that calls Forget once a whole progress has been stored.
 */
#include "course/topics/ProgressRechecks.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "course/topics/ChapterProgress.h"
#include "platform/Log.h"
#include "platform/NoteFile.h"

namespace {

NoteFile RechecksNote(DataFolder& folder) {
    return {folder.Notes(), "progress-rechecks.json", "chapters"};
}

/// Where an older version kept the notes, as a JSON list in one setting.
constexpr auto oldSettingsKey = "progressRechecks";

}  // namespace

ProgressRechecks::ProgressRechecks(DataFolder& folder, StoredSettings& settings, DocumentStore& store,
                                   const AuthService& auth, BackgroundWork& background, const Clock& clock)
    : folder(folder), settings(settings), store(store), auth(auth), background(background), clock(clock) {}

void ProgressRechecks::Note(const StudentCourse& course, const QString& adminChapterId,
                            const QString& globalChapterId) {
    Entry note = NoteOf(course, adminChapterId);
    note.globalChapterId = globalChapterId;
    // Noting a chapter again replaces its note, so there is one per key, with the latest global
    // id.
    Notes()[KeyOf(note)] = note;
    // Written before the wait begins, so that the note is on file should the program end
    // meanwhile.
    Save();
    Log::Info(
        "[UpdateChapterProgress] Progress for chapter {0} will be worked out again once its records can be "
        "read",
        adminChapterId);
    // As the account of the save, which may sign out before its queue is sent.
    Resume(course.student.Account());
}

void ProgressRechecks::Resume(const AccountStore& account) {
    const QString& uid = account.Uid();
    // One wait per student is enough, since it takes up all of her notes when it ends.
    if (uid.isEmpty() || awaited.contains(uid)) return;
    if (std::ranges::none_of(Notes(), [&](const auto& entry) { return entry.second.uid == uid; })) return;
    // Entered before the task starts, because the task removes it again. The other way round, a
    // task that ended at once would leave the id behind and block later waits.
    awaited.insert(uid);
    waiting.Start(RecheckOnceDelivered(account));
}

void ProgressRechecks::ResumeAll() {
    QSet<QString> noted;
    // A set, so a student with several notes is resumed once.
    for (const auto& [key, note] : Notes()) noted.insert(note.uid);
    for (const QString& uid : std::as_const(noted)) {
        // Nobody's, and so passed over, when the device keeps no queue of hers: her next sign-in here takes it up.
        Resume(uid == auth.CurrentUid() ? AccountStore(store) : store.Departed(uid));
    }
}

void ProgressRechecks::Forget(const StudentCourse& course, const QString& adminChapterId) {
    // The file is written again only when a note was really removed.
    if (Notes().erase(KeyOf(NoteOf(course, adminChapterId))) > 0) Save();
}

Future<> ProgressRechecks::Recheck(const StudentCourse& course, const QString& adminChapterId) {
    const auto found = Notes().find(KeyOf(NoteOf(course, adminChapterId)));
    if (found == Notes().end()) {
        // A future that is already done lets the callers await in the same way whether or not
        // there is a note.
        const Promise<> nothingToDo;
        nothingToDo.Resolve();
        return nothingToDo.GetFuture();
    }
    return Start(course, found->second);
}

Future<> ProgressRechecks::Start(const StudentCourse& course, const Entry& note) {
    const QString key = KeyOf(note);
    // The chapter page and the chapter list may ask for the same chapter at once. The second gets
    // the first one's future instead of a second run.
    if (const auto found = running.find(key); found != running.end()) return found->second;
    const Future<> rechecked =
        background.Run(UpdateNotedChapterProgress, clock, *this, course, note.adminChapterId, note.globalChapterId);
    // Entered before the callback is attached, so that the erase finds the entry even if the run
    // is already over.
    running.emplace(key, rechecked);
    rechecked.WhenDone([this, key](const Future<>&) { running.erase(key); });
    return rechecked;
}

Task<> ProgressRechecks::RecheckOnceDelivered(AccountStore account) {
    const QString uid = account.Uid();
    try {
        co_await account.Delivered();
    } catch (const Failure&) {
        // Her queue was given up or kept for later: the chapter is worked out again when it is next shown.
        awaited.remove(uid);
        co_return;
    }
    // Removed before the rechecks, so that a chapter noted while they run can start a new wait.
    awaited.remove(uid);
    // Copied out of the map, because a recheck that succeeds erases its note through Forget while
    // this task is waiting.
    std::vector<Entry> ofStudent;
    for (const auto& [key, note] : Notes()) {
        if (note.uid == uid) ofStudent.push_back(note);
    }
    // Read and stored as her account, also once somebody else is signed in here; each note stays until its chapter's
    // progress has been worked out from everything and stored.
    for (const Entry& note : ofStudent) {
        // The course is rebuilt from the note, as the student may have notes from several classes.
        co_await Start(StudentCourse::Of(account, uid, note.classDocId, note.adminId), note);
    }
}

ProgressRechecks::Entry ProgressRechecks::NoteOf(const StudentCourse& course, const QString& adminChapterId) {
    // The global chapter id stays empty here. It is not part of the key, and Note fills it in.
    return {.uid = course.uid,
            .classDocId = course.classDocId,
            .adminId = course.adminId,
            .adminChapterId = adminChapterId};
}

QString ProgressRechecks::KeyOf(const Entry& note) {
    // No id holds a '/'.
    return QStringList{note.uid, note.classDocId, note.adminId, note.adminChapterId}.join(u'/');
}

std::map<QString, ProgressRechecks::Entry>& ProgressRechecks::Notes() {
    if (notes) return *notes;
    // Read on first use. The map must exist before the loop, as Add writes straight into it.
    notes.emplace();
    for (const QJsonObject& fields : RechecksNote(folder).ReadAndMend()) Add(fields);
    if (settings.HasKey(oldSettingsKey)) {
        for (const QJsonValue& fields : QJsonDocument::fromJson(settings.GetString(oldSettingsKey).toUtf8()).array()) {
            Add(fields.toObject());
        }
        // Saved to the file before the setting is deleted, so that stopping in between loses
        // nothing: the next start reads both, and equal keys fall together.
        Save();
        settings.DeleteKey(oldSettingsKey);
        settings.Save();
    }
    return *notes;
}

void ProgressRechecks::Add(const QJsonObject& fields) {
    const Entry note{.uid = fields["uid"].toString(),
                     .classDocId = fields["classDocId"].toString(),
                     .adminId = fields["adminId"].toString(),
                     .adminChapterId = fields["adminChapterId"].toString(),
                     .globalChapterId = fields["globalChapterId"].toString()};
    // Keeps the first of two equal keys. As the file is read before the old setting, its note
    // wins.
    notes->emplace(KeyOf(note), note);
}

void ProgressRechecks::Save() {
    QList<QJsonObject> entries;
    // Writes the whole map and needs it loaded, so its callers go through Notes() first.
    for (const auto& [key, note] : *notes) {
        entries << QJsonObject{{"uid", note.uid},
                               {"classDocId", note.classDocId},
                               {"adminId", note.adminId},
                               {"adminChapterId", note.adminChapterId},
                               {"globalChapterId", note.globalChapterId}};
    }
    RechecksNote(folder).Keep(entries);
}
