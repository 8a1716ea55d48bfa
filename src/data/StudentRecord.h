#pragma once

#include "protocol/Value.h"

/// What is written into a student record as it goes from pending through active to deleted. `Enrolment` reads it.
namespace StudentRecord {

/// The whole pending record, whose id is its `email`. `tempPassword` is the hash of the temporary password.
inline Fields Pending(const QString& studentNumber, const QString& name, const QString& email,
                      const QString& tempPassword, const QDateTime& now) {
    return {{"studentNumber", studentNumber},
            {"name", name},
            {"email", email},
            {"tempPassword", tempPassword},
            {"status", "pending"},
            {"isActive", false},
            {"firstLogin", true},
            {"role", "Player"},
            {"createdAt", now}};
}

/// To be merged into the record whose id is `uid`.
inline Fields Activated(Fields pending, const QString& uid, const QDateTime& now) {
    pending.insert(Fields{{"isActive", true},
                          {"uid", uid},
                          {"firstLogin", false},
                          {"status", "active"},
                          {"tempPassword", Value::DeleteField()},
                          {"timestamp", now}});
    return pending;
}

/// An update: the record and everything under it stay in place.
inline Fields Deleted(const QDateTime& now) {
    return {{"isDeleted", true}, {"isActive", false}, {"status", "deleted"}, {"deletedAt", now}};
}

}  // namespace StudentRecord
