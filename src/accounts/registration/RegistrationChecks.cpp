#include "accounts/registration/RegistrationChecks.h"

#include <algorithm>

#include "data/Paths.h"
#include "platform/Log.h"

namespace {

bool HoldsEmail(const QuerySnapshot& students, const QString& email) {
    return std::ranges::any_of(students, [&](const DocumentSnapshot& student) {
        return student.Get("email") == email && student.Get("isDeleted") != true;
    });
}

/// A deleted student's number stays taken.
bool HoldsStudentNumber(const QuerySnapshot& students, const QString& studentNumber) {
    return std::ranges::any_of(
        students, [&](const DocumentSnapshot& student) { return student.Get("studentNumber") == studentNumber; });
}

/// Whether a class with another code holds the number, or the address too: one address is one student, whose first
/// sign-in would otherwise meet two records of it. Not knowing does not stop a registration.
Task<Refusal> CheckStudentNumberInAllClasses(AccountStore store, RegistrationForm form) {
    try {
        for (const DocumentSnapshot& other : co_await Paths::Classes(store).Get()) {
            if (other.Get("classCode") == form.classCode) continue;
            const QuerySnapshot students = co_await Paths::Students(other.Reference()).Get();
            if (HoldsEmail(students, form.email)) co_return emailTakenElsewhereText;
            if (HoldsStudentNumber(students, form.studentNumber)) {
                co_return "Student number already registered in another class";
            }
        }
    } catch (const Failure& failure) {
        Log::Error("Error checking student number in all classes: {0}", failure.what());
    }
    co_return std::nullopt;
}

}  // namespace

Task<std::optional<DocumentReference>> FindClassByCode(AccountStore store, QString classCode) {
    const QuerySnapshot classes = co_await Paths::Classes(store).WhereEqualTo("classCode", classCode).Get();
    if (classes.IsEmpty()) co_return std::nullopt;
    co_return classes.Documents().first().Reference();
}

Task<Refusal> CheckForDuplicate(AccountStore store, RegistrationForm form) {
    try {
        const auto classRef = co_await FindClassByCode(store, form.classCode);
        if (!classRef) co_return classNotFoundText;
        const QuerySnapshot students = co_await Paths::Students(*classRef).Get();
        if (HoldsEmail(students, form.email)) co_return emailTakenText;
        if (HoldsStudentNumber(students, form.studentNumber)) {
            co_return "Student number already registered in this class";
        }
        co_return co_await CheckStudentNumberInAllClasses(store, form);
    } catch (const Failure& failure) {
        Log::Error("Error checking for duplicates: {0}", failure.what());
        co_return "Error checking for duplicates";
    }
}
