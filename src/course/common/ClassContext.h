#pragma once

#include "course/common/StudentCourse.h"
#include "course/topics/ProgressRechecks.h"
#include "data/StudentLookup.h"
#include "engine/Behaviour.h"
#include "engine/elements/Label.h"
#include "store/AuthService.h"

/// The signed-in student's class and teacher, as one screen last looked them up.
class ClassContext : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        const Reachability& network;
        ProgressRechecks& rechecks;
    };

    /// The student's name, or why there is none.
    ELEMENT(Label, playerNameText)

    // Only a lookup that finds the student changes these.
    QString currentClassesDocId;
    QString currentClassCode;
    QString currentAdminId;

    /// True when a class holds the student. Fails on a record whose fields are not text.
    Task<bool> ResolveStudentAdmin(CacheFirstFetch fetch);

    [[nodiscard]] DocumentStore& Store() const { return needs->store; }
    /// Empty when nobody is signed in.
    [[nodiscard]] QString Uid() const { return needs->auth.CurrentUid(); }
    /// Until the class is known, every read through it fails.
    [[nodiscard]] StudentCourse Course() const;
    [[nodiscard]] ProgressRechecks& Rechecks() const { return needs->rechecks; }

    [[nodiscard]] CacheFirstFetch HubFetch(bool serverFirst) const;
    [[nodiscard]] CacheFirstFetch TopicsFetch() const;

private:
    Wired<Needs> needs{this};
};
