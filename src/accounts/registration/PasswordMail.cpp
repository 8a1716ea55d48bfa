#include "accounts/registration/PasswordMail.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/Log.h"

namespace {

// The body is put together as text, because `QJsonObject` would sort its fields.

using Members = QList<std::pair<QString, QString>>;

QString JsonText(const QString& text) {
    const QString inArray = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return inArray.sliced(1, inArray.size() - 2);
}

QString Indented(const QString& lines) {
    return QString(u'\n' + lines).replace("\n", "\n  ") + u'\n';
}

QString JsonArrayOf(const QString& element) {
    return u'[' + Indented(element) + u']';
}

QString JsonObject(const Members& members) {
    QStringList lines;
    for (const auto& [name, json] : members) lines << JsonText(name) + ": " + json;
    return u'{' + Indented(lines.join(",\n")) + u'}';
}

struct SendGridEmail {
    QString email;
    QString name;

    [[nodiscard]] QString ToJson() const { return JsonObject({{"email", JsonText(email)}, {"name", JsonText(name)}}); }
};

struct SendGridPersonalization {
    SendGridEmail to;
    Members dynamic_template_data;

    [[nodiscard]] QString ToJson() const {
        Members data = dynamic_template_data;
        for (auto& [name, value] : data) value = JsonText(value);
        return JsonObject({{"to", JsonArrayOf(to.ToJson())}, {"dynamic_template_data", JsonObject(data)}});
    }
};

struct SendGridTemplatePayload {
    SendGridPersonalization personalization;
    SendGridEmail from;
    QString template_id;

    [[nodiscard]] QString ToJson() const {
        return JsonObject({{"personalizations", JsonArrayOf(personalization.ToJson())},
                           {"from", from.ToJson()},
                           {"template_id", JsonText(template_id)}});
    }
};

/// An answer may quote the request, and a network error names the address.
QString ForTheLog(QString text, const MailService& service, const QString& tempPassword) {
    for (const QString& secret : {tempPassword, service.mailApiKey, service.mailTemplateId, service.mailSenderAddress,
                                  service.mailApiBaseUrl, QUrl(service.mailApiBaseUrl).host()}) {
        if (!secret.isEmpty()) text.replace(secret, "[hidden]");
    }
    return text;
}

}  // namespace

Task<bool> SendTemporaryPasswordEmail(HttpClient& http, MailService service, QString toEmail, QString tempPassword,
                                      QString fullName) {
    const QString name = fullName.isEmpty() ? "Student" : fullName;
    const SendGridTemplatePayload payload{
        .personalization = {{toEmail, name}, {{"passcode", tempPassword}, {"name", name}, {"app_name", "Tavimo"}}},
        .from = {service.mailSenderAddress, "Pellunet Support"},
        .template_id = service.mailTemplateId,
    };
    const QString address = QUrl(service.mailApiBaseUrl).toString(QUrl::StripTrailingSlash) + "/v3/mail/send";
    const HttpReply reply = co_await http.PostJson(address, payload.ToJson().toUtf8(),
                                                   {{"Authorization", "Bearer " + service.mailApiKey.toUtf8()}});

    const QString answer = ForTheLog(QString::fromUtf8(reply.body), service, tempPassword);
    if (reply.Succeeded()) {
        Log::Info("Temporary password sent via SendGrid template.");
        Log::Info("SendGrid Response: {0}", answer);
    } else {
        Log::Error("SendGrid Error: {0}", ForTheLog(reply.error, service, tempPassword));
        Log::Error("Response Code: {0}", reply.status);
        Log::Error("Response Text: {0}", answer);
    }
    co_return reply.Succeeded();
}
