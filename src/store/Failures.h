#pragma once

#include "protocol/ProtocolError.h"

/// A read, write or transaction of the document store failed. Without the server, `Code()` is `NoConnection`.
class StoreFailure : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
    explicit StoreFailure(const ProtocolError& cause) : ProtocolError(cause) {}
};

/// A call of the auth service failed. `static_cast<int>(Code())` is the error's number, such as 12 for a wrong
/// password.
class AuthFailure : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
    explicit AuthFailure(const ProtocolError& cause) : ProtocolError(cause) {}
};
