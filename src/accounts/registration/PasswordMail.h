#pragma once

#include "engine/tasks/Task.h"
#include "platform/HttpClient.h"

/// An account at SendGrid, or at a service that speaks its v3 mail-send API.
struct MailService {
    QString mailApiBaseUrl;
    QString mailApiKey;
    QString mailSenderAddress;
    QString mailTemplateId;
};

/// Whether the service took the mail. There is no time limit and no second try.
Task<bool> SendTemporaryPasswordEmail(HttpClient& http, MailService service, QString toEmail, QString tempPassword,
                                      QString fullName);
