#pragma once

#include <exception>
#include <functional>

#include "engine/tasks/Task.h"
#include "platform/Future.h"
#include "protocol/ProtocolError.h"

/// Makes an account with `create`, whose result is the account's token or user.
///
/// With `mayExist`, an earlier try whose answer was lost may have made the account already; so when the e-mail is
/// taken, `signIn` tries the same password on it, and if that is refused too, the e-mail's refusal stands. A line that
/// drops fails as such, whichever of the two it cuts, since it says nothing of who owns the address.
template <class Account>
Task<Account> MakeAccount(std::function<Future<Account>()> create, std::function<Future<Account>()> signIn,
                          bool mayExist) {
    std::exception_ptr refusal;
    try {
        co_return co_await create();
    } catch (const ProtocolError& failure) {
        if (failure.Code() != ErrorCode::EmailInUse || !mayExist) throw;
        refusal = std::current_exception();
    }
    try {
        co_return co_await signIn();
    } catch (const ProtocolError& failure) {
        if (failure.Code() == ErrorCode::NoConnection) throw;
    }
    std::rethrow_exception(refusal);
}
