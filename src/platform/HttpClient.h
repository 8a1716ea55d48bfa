#pragma once

#include <QImage>
#include <QList>
#include <QNetworkAccessManager>
#include <memory>

#include "platform/AppService.h"
#include "platform/Future.h"

struct HttpReply {
    int status = 0;  ///< 0 when no answer came.
    QByteArray body;
    QString error;  ///< Empty when the transfer worked and the status is a success.

    [[nodiscard]] bool Succeeded() const { return error.isEmpty(); }
};

/// One part of a multipart form; it is a file when it has a file name.
struct FormPart {
    QString name;
    QByteArray content;
    QString fileName;
    QString contentType;
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

/// Speaks http and https only, checks certificates, and gives up on an answer of absurd size.
class HttpClient : public AppService {
public:
    HttpClient() = default;
    ~HttpClient();

    /// Fails with a `Failure` when the download or the decoding does.
    [[nodiscard]] Future<QImage> GetPicture(const QString& address);

    /// These two never fail: the reply tells how it went.
    [[nodiscard]] Future<HttpReply> PostJson(const QString& address, const QByteArray& json,
                                             const HttpHeaders& headers);
    [[nodiscard]] Future<HttpReply> PostForm(const QString& address, const QList<FormPart>& parts,
                                             const HttpHeaders& headers);

    [[nodiscard]] bool IsBusy() const { return running > 0; }

private:
    using Sender = std::function<QNetworkReply*(QNetworkAccessManager&, QNetworkRequest&)>;
    Future<HttpReply> Send(const QString& address, const HttpHeaders& headers, const Sender& send);

    std::unique_ptr<QNetworkAccessManager> network;  // Made at first use: it is slow to start.
    int running = 0;
};
