#pragma once

#include <QString>

#include "protocol/Failure.h"

/// Why a request failed. Messages carry the name; the numbers below 100 are the auth service's error codes.
enum class ErrorCode {
    UserDisabled = 5,
    EmailInUse = 8,
    WrongPassword = 12,
    TooManyRequests = 13,
    UserNotFound = 14,
    WeakPassword = 23,

    InvalidEmail = 100,
    RecentSignInNeeded,
    /// The token or key is unknown, or its sign-in has ended.
    Unauthenticated,
    MailFailed,
    InvalidArgument,
    PermissionDenied,
    NotFound,
    /// A document changed after the transaction had read it.
    Conflict,
    /// The database failed, as on a full disk. The request may be sent again later.
    StorageFailed,
    /// Too much password work waits on the server. Unlike TooManyRequests, it says nothing of the account.
    ServerBusy,
    /// Never sent by the server: a client's own code for having no connection.
    NoConnection,
};

[[nodiscard]] QString NameOf(ErrorCode code);
/// A name that this version does not know reads as InvalidArgument.
[[nodiscard]] ErrorCode ErrorCodeNamed(const QString& name);

/// A refused request, or a value, path or message that breaks the protocol's rules. `what()` is UTF-8.
class ProtocolError : public Failure {
public:
    ProtocolError(ErrorCode code, const QString& message) : Failure(message), code(code) {}

    [[nodiscard]] static ProtocolError Invalid(const QString& message) { return {ErrorCode::InvalidArgument, message}; }

    [[nodiscard]] ErrorCode Code() const { return code; }
    [[nodiscard]] QString Message() const { return QString::fromUtf8(what()); }
    /// The same error, with the place where it was found put in front of its message.
    [[nodiscard]] ProtocolError At(const QString& place) const { return {code, place + ": " + Message()}; }

private:
    ErrorCode code;
};
