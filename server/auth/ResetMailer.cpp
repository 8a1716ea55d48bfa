/*
 * Sends a reset link by one JSON POST to a web mail service. Send builds the request from the
 * settings, has Payload shape the body, and returns at once; the outcome reaches `done` later,
 * from the event loop. Send does not repeat the check in RequireService, so a caller makes that
 * one first.
 */
#include "server/auth/ResetMailer.h"

#include <QNetworkReply>

#include "protocol/Json.h"
#include "protocol/ProtocolError.h"

namespace Server {

namespace {

// Qt aborts a transfer in which no bytes move for this long. The reply then finishes with an
// error, so `done` still hears of it.
constexpr int timeoutMs = 20'000;

QJsonObject Payload(const QString& to, const QString& from, const QString& link) {
    const QString text = "Hello,\n\nOpen this link to choose a new password for your Tavimo account:\n\n" + link +
                         "\n\nThe link works once, within an hour. If you did not ask for it, ignore this mail.\n";
    return {
        {"personalizations", QJsonArray{QJsonObject{{"to", QJsonArray{QJsonObject{{"email", to}}}}}}},
        {"from", QJsonObject{{"email", from}, {"name", "Pellunet Support"}}},
        {"subject", "Reset your Tavimo password"},
        {"content", QJsonArray{QJsonObject{{"type", "text/plain"}, {"value", text}}}},
        // Otherwise the service may send the link, token and all, through its own redirector.
        {"tracking_settings", QJsonObject{{"click_tracking", QJsonObject{{"enable", false}}}}},
    };
}

}  // namespace

void ResetMailer::RequireService() const {
    if (settings.apiBaseUrl.isEmpty()) throw ProtocolError(ErrorCode::MailFailed, "The server has no mail service set");
}

void ResetMailer::Send(const QString& email, const QString& token, std::function<void(const QString&)> done) {
    QNetworkRequest request(QUrl(settings.apiBaseUrl).toString(QUrl::StripTrailingSlash) + "/v3/mail/send");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", "Bearer " + settings.apiKey.toUtf8());
    // A redirect to another origin fails the request, so that the bearer key is not carried to a
    // different host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(timeoutMs);

    const QString link = settings.publicUrl.toString(QUrl::StripTrailingSlash) + "/reset?token=" + token;
    QNetworkReply* reply = network.post(request, Json::Serialize(Payload(email, settings.senderAddress, link)));
    // With `network` as its context the connection ends with the mailer, and `done` does not run
    // after that.
    QObject::connect(reply, &QNetworkReply::finished, &network, [reply, done = std::move(done)] {
        reply->deleteLater();
        // Not the reply's error text: it names the service's address, and goes to whoever asked.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply->error() == QNetworkReply::NoError) return done({});
        // A status exists once HTTP headers have come in: a refusal gives "status 401", a failed
        // connection the other text.
        done(status.isValid() ? "The mail service answered with status " + status.toString()
                              : "The mail service cannot be reached");
    });
}

}  // namespace Server
