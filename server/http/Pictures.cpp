/*
 * Serves picture files from a folder and stores uploaded ones there. A download is checked and
 * handed to the exchange at once. An upload is cut out of its form and queued for the decoder, and
 * the stored name or the failure becomes the JSON answer. Only bytes that decode as a picture are
 * stored, under a name that owes nothing to the client's file name.
 */
#include "server/http/Pictures.h"

#include <png.h>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "protocol/Json.h"
#include "protocol/Path.h"
#include "server/http/Multipart.h"

namespace Server {

using Status = Exchange::Status;

namespace {

constexpr qint64 maxPixels = 64'000'000;
// Every waiting upload keeps its bytes in memory, so 50 of at most 10 MiB hold up to about 500
// MiB.
constexpr qsizetype maxUploadsWaiting = 50;

const QHash<QString, QByteArray> typesBySuffix = {
    {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},   {"webp", "image/webp"},
    {"gif", "image/gif"}, {"bmp", "image/bmp"},  {"svg", "image/svg+xml"},
};

// The 64-bit sides keep the product from overflowing: 100000 by 100000 is 10 billion, too much for
// 32 bits. 8000 by 8000 is exactly the limit and passes. A reader that cannot tell the size
// reports negative sides, which fail.
bool IsUsableSize(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width * height <= maxPixels;
}

/// Whether the bytes decode as a PNG of a usable size. Unlike Qt's reader, libpng's simplified one prints nothing about
/// a broken file, which anybody may send.
bool IsUsablePng(const QByteArray& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.constData(), bytes.size()) == 0) return false;
    if (!IsUsableSize(image.width, image.height)) {
        // After a successful start libpng holds memory for the image until the read is finished,
        // so leaving early has to free it.
        png_image_free(&image);
        return false;
    }
    // The pixels only prove that the file decodes and are then dropped. In gray, the largest
    // picture takes 64 MB here.
    image.format = PNG_FORMAT_GRAY;  // A byte a pixel
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // It frees the image either way.
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

/// The format, when the bytes decode as a picture in one of those that phones make. SVG is a document, and no upload.
QByteArray PictureFormat(QByteArray bytes) {
    // Whatever has the PNG signature is settled here and never reaches Qt's reader.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return IsUsablePng(bytes) ? "png" : QByteArray();
    for (const char* format : {"jpeg", "webp", "gif", "bmp"}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        // Otherwise the reader could go by the contents and accept another format than the one
        // asked for.
        reader.setAutoDetectImageFormat(false);
        if (!reader.canRead()) continue;

        const QSize size = reader.size();
        // The size is known before the pixels are decoded, so an oversized picture is refused
        // before it can take much memory.
        if (!IsUsableSize(size.width(), size.height())) return {};
        reader.setScaledSize({16, 16});  // Spares the memory where the format allows it.
        return reader.read().isNull() ? QByteArray() : QByteArray(format);
    }
    return {};
}

struct Stored {
    Status status = Status::Ok;
    /// The name inside the folder, or what went wrong.
    QString text;
};

Stored Store(const QString& folder, const QByteArray& bytes) {
    const QByteArray format = PictureFormat(bytes);
    if (format.isEmpty())
        return {Status::BadRequest, "The file is no PNG, JPEG, WebP, GIF or BMP picture of a usable size"};

    // The detected format becomes the suffix. Each one that PictureFormat returns is also in
    // `typesBySuffix`, without which Serve would not find the picture again.
    const QString name = "uploads/" + RandomId() + '.' + format;
    QSaveFile file(folder + '/' + name);
    // QSaveFile writes to a temporary file and renames it in `commit`, so a failed write leaves no
    // half picture under the final name.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit()) {
        return {Status::Ok, name};
    }
    qWarning("Cannot store an upload: %s", qPrintable(file.errorString()));
    return {Status::InsufficientStorage, "The server cannot store the picture"};
}

void Refuse(const Exchange& exchange, Status status, const QString& message) {
    exchange.Send(status, "application/json", Pictures::ErrorBody(message));
}

/// With one line of the server's own, whatever the decoders found.
void RefuseUpload(const Exchange& exchange, Status status, const QString& message) {
    qInfo("Refused an upload: %s", qPrintable(message));
    Refuse(exchange, status, message);
}

}  // namespace

Pictures::Pictures(QString folder, QUrl publicUrl, QString scheme)
    : folder(std::move(folder)), publicUrl(std::move(publicUrl)), scheme(std::move(scheme)) {}

void Pictures::Serve(const QString& name, const Exchange& exchange) const {
    const QFileInfo info(folder + '/' + name);
    const QByteArray type = typesBySuffix.value(info.suffix().toLower());
    // The name comes from the URL. `uploads/a.png` is checked as two segments, and a backslash is
    // refused as well, since Windows takes it for a separator.
    const bool staysInside = std::ranges::all_of(name.split('/'), Path::IsValidSegment) && !name.contains('\\');

    auto file = std::make_unique<QFile>(info.filePath());
    // The order matters: the file is looked up and opened only once its suffix and path have
    // passed. Every failure gets the same answer.
    if (type.isEmpty() || !staysInside || !info.isFile() || !file->open(QIODevice::ReadOnly)) {
        return Refuse(exchange, Status::NotFound, "There is no such picture");
    }
    exchange.SendFile(type, std::move(file));
}

void Pictures::Upload(const QHttpServerRequest& request, const Exchange& exchange) {
    const std::optional<QByteArray> bytes = FormPart(request.value("Content-Type"), request.body(), "file");
    if (!bytes) return RefuseUpload(exchange, Status::BadRequest, "The form has no file");
    if (bytes->size() > maxUploadBytes) return RefuseUpload(exchange, Status::PayloadTooLarge, tooLarge);
    if (decoder.Backlog() >= maxUploadsWaiting) {
        return RefuseUpload(exchange, Status::ServiceUnavailable, "The server is busy");
    }

    const QUrl server = publicUrl.isEmpty() ? QUrl(scheme + "://" + request.value("Host")) : publicUrl;
    // The job and its callback capture values, not the request, which may be gone by the time they
    // run.
    decoder.Run([folder = folder, bytes] { return Store(folder, *bytes); },
                [exchange, server](const Stored& stored) {
                    if (stored.status != Status::Ok) return RefuseUpload(exchange, stored.status, stored.text);
                    const QString url = server.toString(QUrl::StripTrailingSlash) + "/pictures/" + stored.text;
                    exchange.Send(Status::Ok, "application/json", Json::Serialize(QJsonObject{{"secure_url", url}}));
                });
}

// Gives, for example, `{"error": {"message": "The server is busy"}}`.
QByteArray Pictures::ErrorBody(const QString& message) {
    return Json::Serialize(QJsonObject{{"error", QJsonObject{{"message", message}}}});
}

}  // namespace Server
