/*
 * Sends web requests and turns what comes back, good or bad, into futures. The public methods each
 * hand Send a small function that starts their kind of request; Send checks the address, sets the
 * shared rules and gathers the answer as it streams in. Its promise is only ever resolved, with
 * any trouble written in the reply's error, and GetPicture alone turns such an error into a
 * rejected future.
 */
#include "platform/HttpClient.h"

#include <QHttpMultiPart>
#include <QNetworkReply>

#include "platform/Format.h"
#include "platform/Pictures.h"
#include "protocol/Failure.h"

namespace {

constexpr qsizetype largestAnswer = qsizetype{32} << 20;
constexpr qsizetype readBufferSize = qsizetype{1} << 20;
constexpr int mostRedirects = 8;

/// A name inside a header's quotes must not be able to end them, or the line.
QString Quoted(QString name) {
    return u'"' + name.replace(u'"', "%22").replace(u'\r', "%0D").replace(u'\n', "%0A").replace(u'\\', "%5C") + u'"';
}

QHttpPart ToHttpPart(const FormPart& part) {
    QString disposition = "form-data; name=" + Quoted(part.name);
    if (!part.fileName.isEmpty()) disposition += "; filename=" + Quoted(part.fileName);
    QHttpPart result;
    result.setRawHeader("Content-Disposition", disposition.toUtf8());
    if (!part.contentType.isEmpty()) result.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
    result.setBody(part.content);
    return result;
}

}  // namespace

HttpClient::~HttpClient() {
    if (!network) return;
    // The replies are children of the manager, which is destroyed after this body. Ending a
    // running one can emit finished, whose handler uses this client, so the handlers are cut off
    // first. Futures still waiting are then never answered.
    for (QNetworkReply* reply : network->findChildren<QNetworkReply*>()) reply->disconnect(reply);
}

Future<QImage> HttpClient::GetPicture(const QString& address) {
    // Send calls this after setting its own redirect policy, so the looser one here wins.
    // GetPicture passes no headers that a redirect could carry along.
    const auto get = [](QNetworkAccessManager& network, QNetworkRequest& request) {
        // Qt follows a redirect only to http or https; this also rules out a step down from https.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        return network.get(request);
    };
    const Promise<QImage> promise;
    Send(address, {}, get).WhenDone([promise](const Future<HttpReply>& answer) {
        const HttpReply reply = answer.Result();
        if (!reply.Succeeded()) return promise.Reject(Failure(reply.error));
        const QImage picture = DecodePicture(reply.body);
        if (picture.isNull()) return promise.Reject(Failure("The answer is not a readable picture"));
        promise.Resolve(picture);
    });
    return promise.GetFuture();
}

Future<HttpReply> HttpClient::PostJson(const QString& address, const QByteArray& json, const HttpHeaders& headers) {
    // Capturing by reference works because Send calls the function before it returns, never later.
    return Send(address, headers, [&](QNetworkAccessManager& network, QNetworkRequest& request) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return network.post(request, json);
    });
}

Future<HttpReply> HttpClient::PostForm(const QString& address, const QList<FormPart>& parts,
                                       const HttpHeaders& headers) {
    return Send(address, headers, [&](QNetworkAccessManager& network, QNetworkRequest& request) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const FormPart& part : parts) form->append(ToHttpPart(part));
        QNetworkReply* reply = network.post(request, form);
        // Qt reads the form while it uploads, so the form must live as long as the reply, which
        // now deletes it.
        form->setParent(reply);
        return reply;
    });
}

Future<HttpReply> HttpClient::Send(const QString& address, const HttpHeaders& headers, const Sender& send) {
    const Promise<HttpReply> promise;
    const QUrl url(address);
    if ((url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty()) {
        promise.Resolve({.error = "Not an http or https address"});
        return promise.GetFuture();
    }

    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    // Headers and bodies may hold secrets, which a redirect must not carry to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(mostRedirects);
    if (!network) network = std::make_unique<QNetworkAccessManager>();
    QNetworkReply* reply = send(*network, request);
    // Unthrottled, Qt takes in a fast stream without telling us, and so past any limit.
    reply->setReadBufferSize(readBufferSize);
    ++running;

    const auto result = std::make_shared<HttpReply>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, result] {
        // Asks for at most one byte above the limit: an answer of exactly 33554432 bytes still
        // passes, and one more ends the transfer.
        result->body += reply->read(largestAnswer + 1 - result->body.size());
        if (result->body.size() <= largestAnswer) return;
        *result = {.error = "The answer is too large"};
        // This emits finished at once, so the error has to be in place before it; the handler
        // below then keeps that error.
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, result, promise] {
        reply->disconnect(reply);
        reply->deleteLater();
        // Counted down before the promise resolves, since whoever waits runs inside Resolve and
        // may ask IsBusy.
        --running;
        result->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The first error found stays. Qt reports a 404 as an error of its own; the next line
        // catches what Qt lets pass, such as a 304, which becomes "HTTP status 304".
        if (result->Succeeded() && reply->error() != QNetworkReply::NoError) result->error = reply->errorString();
        if (result->Succeeded() && result->status / 100 != 2) result->error = Format("HTTP status {0}", result->status);
        promise.Resolve(std::move(*result));
    });
    return promise.GetFuture();
}
