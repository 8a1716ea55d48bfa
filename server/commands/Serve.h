/*
 * Carries the settings of one run to Serve, which checks them; an empty text means "not given",
 * and an empty `database` selects the SQLite file of the data folder.
 */
#pragma once

#include "server/DataFolder.h"
#include "server/auth/Passwords.h"
#include "server/auth/ResetMailer.h"

namespace Server {

struct ServeOptions {
    QString listen;
    QString database;
    QString tlsCertificate;
    QString tlsKey;
    bool allowPlaintext = false;
    QString publicUrl;
    MailSettings mail;
    qsizetype passwordBacklog = Passwords::defaultBacklog;
};

/// Runs the server until SIGINT or SIGTERM.
void Serve(const DataFolder& folder, const ServeOptions& options);

}  // namespace Server
