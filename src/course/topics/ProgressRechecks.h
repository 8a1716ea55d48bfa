#pragma once

#include <map>

#include "course/common/StudentCourse.h"
#include "engine/tasks/BackgroundWork.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/StoredSettings.h"
#include "store/AuthService.h"

/// The chapters whose stored progress was worked out without some of the student's records (lesson progress, test
/// results), which could not be read for want of the server. Each is worked out again once they can be read: when the
/// student's queued writes have reached the server, or when the chapter's progress is next shown. So a test taken
/// offline ends with the progress that it would have stored online. Kept in a note on the device, for each student,
/// across restarts, until the progress worked out from everything is stored.
///
/// The re-check is the student's own work: it reads and stores as her account, also under her departed sign-in once
/// she has signed out here, and never as whoever is signed in by then.
class ProgressRechecks : public AppService {
public:
    /// `settings` may still hold the notes of an older version, which move to the note at the first read.
    ProgressRechecks(DataFolder& folder, StoredSettings& settings, DocumentStore& store, const AuthService& auth,
                     BackgroundWork& background, const Clock& clock);

    /// By the save that stored such a progress.
    void Note(const StudentCourse& course, const QString& adminChapterId, const QString& globalChapterId);
    /// By the save that stored a progress worked out from everything.
    void Forget(const StudentCourse& course, const QString& adminChapterId);

    /// Works the chapter's progress out again and stores it, when it was noted and the records can be read now. Ends
    /// at once for a chapter that was not noted.
    [[nodiscard]] Future<> Recheck(const StudentCourse& course, const QString& adminChapterId);
    /// Works out again every chapter noted for the student of `account` once her queued writes have reached the
    /// server, as her account whoever is signed in by then: for a run that did not note them itself, after a kill or on
    /// her next sign-in here.
    void Resume(const AccountStore& account);
    /// At the start: the same for the student who is signed in, and for each whose queue an earlier run left.
    void ResumeAll();

private:
    struct Entry {
        QString uid;
        QString classDocId;
        QString adminId;
        QString adminChapterId;
        QString globalChapterId;
    };

    [[nodiscard]] static Entry NoteOf(const StudentCourse& course, const QString& adminChapterId);
    [[nodiscard]] static QString KeyOf(const Entry& note);
    [[nodiscard]] std::map<QString, Entry>& Notes();
    void Add(const QJsonObject& fields);
    void Save();
    Future<> Start(const StudentCourse& course, const Entry& note);
    Task<> RecheckOnceDelivered(AccountStore account);

    DataFolder& folder;
    StoredSettings& settings;
    DocumentStore& store;
    const AuthService& auth;
    BackgroundWork& background;
    const Clock& clock;
    /// By key, once read from the note.
    std::optional<std::map<QString, Entry>> notes;
    std::map<QString, Future<>> running;
    /// The students whose queued writes are waited for, by uid.
    QSet<QString> awaited;
    TaskScope waiting;
};
