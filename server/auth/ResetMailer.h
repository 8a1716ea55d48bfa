#pragma once

#include <QNetworkAccessManager>
#include <QUrl>
#include <functional>

namespace Server {

/// The same mail service that the app sends temporary passwords through.
struct MailSettings {
    QString apiBaseUrl;
    QString apiKey;
    QString senderAddress;
    /// The address under which students reach this server, for the link.
    QUrl publicUrl;
};

class ResetMailer {
public:
    explicit ResetMailer(MailSettings settings) : settings(std::move(settings)) {}

    /// Throws ProtocolError when no mail service is set.
    void RequireService() const;
    /// `done` gets the reason of a failure, or an empty text when the service has taken the mail.
    void Send(const QString& email, const QString& token, std::function<void(const QString& failure)> done);

private:
    const MailSettings settings;
    QNetworkAccessManager network;
};

}  // namespace Server
