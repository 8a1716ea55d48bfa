#pragma once

#include <QHttpServer>

#include "server/auth/Accounts.h"
#include "server/http/Pictures.h"

namespace Server {

/// Everything that the server answers over plain HTTP.
void AddRoutes(QHttpServer& server, Pictures& pictures, Accounts& accounts);

}  // namespace Server
