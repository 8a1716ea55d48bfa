/*
 * Translates error codes to the names that messages carry and back, with both directions searching
 * the same table, so they cannot drift apart.
 */
#include "protocol/ProtocolError.h"

namespace {

// Each code needs a row with a name of its own. NameOf has no fallback, so a code without a row
// would reach Q_UNREACHABLE, which is undefined behaviour.
constexpr std::pair<ErrorCode, const char*> names[] = {
    {ErrorCode::UserDisabled, "user-disabled"},
    {ErrorCode::EmailInUse, "email-in-use"},
    {ErrorCode::WrongPassword, "wrong-password"},
    {ErrorCode::TooManyRequests, "too-many-requests"},
    {ErrorCode::UserNotFound, "user-not-found"},
    {ErrorCode::WeakPassword, "weak-password"},
    {ErrorCode::InvalidEmail, "invalid-email"},
    {ErrorCode::RecentSignInNeeded, "recent-sign-in-needed"},
    {ErrorCode::Unauthenticated, "unauthenticated"},
    {ErrorCode::MailFailed, "mail-failed"},
    {ErrorCode::InvalidArgument, "invalid-argument"},
    {ErrorCode::PermissionDenied, "permission-denied"},
    {ErrorCode::NotFound, "not-found"},
    {ErrorCode::Conflict, "conflict"},
    {ErrorCode::StorageFailed, "storage-failed"},
    {ErrorCode::ServerBusy, "server-busy"},
    {ErrorCode::NoConnection, "no-connection"},
};

}  // namespace

QString NameOf(ErrorCode code) {
    for (const auto& [known, name] : names) {
        if (known == code) return name;
    }
    Q_UNREACHABLE();
}

ErrorCode ErrorCodeNamed(const QString& name) {
    for (const auto& [code, known] : names) {
        if (name == QLatin1String(known)) return code;
    }
    // An unknown name is no failure in itself: the caller still gets a code.
    return ErrorCode::InvalidArgument;
}
