#pragma once

#include <QString>

namespace Server {

/// Who a connection speaks for.
struct Caller {
    enum class Role {
        SignedOut,
        Student,
        Teacher,
        /// Its hello was refused, or its sign-in has ended: it may do nothing in the store.
        Refused,
    };

    Role role = Role::SignedOut;
    // Of a student:
    QString uid;
    QString email;
    /// Also of a caller refused because this sign-in ended.
    QString tokenHash;

    [[nodiscard]] bool IsTeacher() const { return role == Role::Teacher; }
    /// The student's uid. The teacher counts as one account, and so does everybody who is signed out.
    [[nodiscard]] QString Account() const { return IsTeacher() ? "teacher" : uid; }
};

}  // namespace Server
