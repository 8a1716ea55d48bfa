#pragma once

#include "server/Session.h"
#include "server/auth/Accounts.h"
#include "server/auth/ResetMailer.h"

namespace Server {

/// The account requests. Each answers through `reply`, or throws ProtocolError.
class AuthService {
public:
    AuthService(Accounts& accounts, QString teacherKey, MailSettings mail);

    void Hello(const QJsonObject& request, const Reply& reply);
    void CreateAccount(const QJsonObject& request, const Reply& reply);
    void SignIn(const QJsonObject& request, const Reply& reply);
    void Reload(const QJsonObject& request, const Reply& reply);
    void Reauthenticate(const QJsonObject& request, const Reply& reply);
    void ChangePassword(const QJsonObject& request, const Reply& reply);
    void ChangeEmail(const QJsonObject& request, const Reply& reply);
    void DeleteAccount(const QJsonObject& request, const Reply& reply);
    void SignOut(const QJsonObject& request, const Reply& reply);
    void SendPasswordReset(const QJsonObject& request, const Reply& reply);
    // For the teacher.
    void SetDisabled(const QJsonObject& request, const Reply& reply);
    void DeleteAccountOf(const QJsonObject& request, const Reply& reply);

    /// Brings a student's session in line with their account, after it has changed.
    void Recheck(Session& session);

private:
    Accounts& accounts;
    const QString teacherKey;
    ResetMailer mailer;
};

}  // namespace Server
