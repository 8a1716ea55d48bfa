/*
 * Blocking HTTP helpers for tests of the server's web side. Upload and plain requests both go
 * through Fetch, which makes its own network manager for each call and runs the event loop until
 * the answer is complete, so a Qt application object must exist first. NoisePicture makes image
 * files whose size grows with the side length.
 */
#pragma once

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>

#include "support/Await.h"

struct WebReply {
    int status;
    QByteArray type;
    QByteArray body;
};

/// A GET, or with a content type a POST. It accepts any certificate.
inline WebReply Fetch(const QUrl& url, const QByteArray& contentType = {}, const QByteArray& body = {}) {
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", contentType);
    QNetworkReply* reply = contentType.isEmpty() ? network.get(request) : network.post(request, body);
    // Comes before the event loop runs, because the handshake and its errors happen only there.
    reply->ignoreSslErrors();
    if (!ProcessEventsUntil([&] { return reply->isFinished(); })) throw std::logic_error("No HTTP answer came");
    // A connection that fails also finishes the reply. It has no status attribute then, so the
    // status is 0.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("Content-Type"),
            reply->readAll()};
}

/// Uploads as the app does.
inline WebReply Upload(const QUrl& server, const QByteArray& file) {
    const auto part = [](const QByteArray& name, const QByteArray& content) {
        return "--b\r\nContent-Disposition: form-data; name=" + name + "\r\n\r\n" + content + "\r\n";
    };
    // The name given to part may carry more header text: for the file it also holds the filename
    // and a Content-Type line, which end up before the blank line.
    return Fetch(server.toString() + "/v1_1/tavimo/image/upload", "multipart/form-data; boundary=\"b\"",
                 part("\"upload_preset\"", "x") + part("\"folder\"", "students-profile") +
                     part("\"file\"; filename=\"../../teacher.key\"\r\nContent-Type: image/png", file) + "--b--\r\n");
}

/// A square picture that does not compress.
inline QByteArray NoisePicture(const char* format, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run. RGB32 takes 4 bytes a pixel, so rows have
    // no padding and side * side numbers fill the image exactly: 10,000 for a side of 100.
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(image.bits()), qsizetype(side) * side);
    QBuffer buffer;
    image.save(&buffer, format);
    return buffer.data();
}
