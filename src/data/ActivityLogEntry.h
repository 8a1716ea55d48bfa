/*
 * Builds the fields of the two entries. The time comes from the caller, so the result depends on
 * the arguments alone.
 */
#pragma once

#include "protocol/Value.h"

/// The two kinds of entry in the teacher's activity log. The app never reads them.
namespace ActivityLogEntry {

inline Fields Registration(const QString& classCode, const QString& fullName, const QString& studentNumberAsTyped,
                           const QString& email, const QDateTime& now) {
    // For the name Dana and the class 7B, the description reads "Dana registered to class 7B".
    return {{"action", "register"}, {"classCode", classCode},
            {"regName", fullName},  {"studentNumber", studentNumberAsTyped},
            {"email", email},       {"description", QString(fullName + " registered to class " + classCode)},
            {"timestamp", now}};
}

// Names the account by both email and uid, while a registration has no uid field.
inline Fields FirstLogin(const QString& classCode, const QString& email, const QString& uid, const QDateTime& now) {
    return {{"action", "First login complete"},
            {"classCode", classCode},
            {"performedByEmail", email},
            {"description", "The first login was completed and the account was created."},
            {"timestamp", now},
            {"performedBy", uid}};
}

}  // namespace ActivityLogEntry
