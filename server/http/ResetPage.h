#pragma once

#include <QHttpServerRequest>

#include "server/auth/Accounts.h"
#include "server/http/Exchange.h"

namespace Server {

/// The page that a reset mail links to. Opening it uses nothing up, since mail scanners open links too.
void ShowResetForm(Accounts& accounts, const QHttpServerRequest& request, const Exchange& exchange);
void SubmitResetForm(Accounts& accounts, const QHttpServerRequest& request, const Exchange& exchange);

}  // namespace Server
