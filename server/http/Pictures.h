#pragma once

#include <QHttpServerRequest>

#include "server/Workers.h"
#include "server/http/Exchange.h"

namespace Server {

/// Serves the data folder's pictures, and takes uploads in the image-hosting service's form.
class Pictures {
public:
    static constexpr qint64 maxUploadBytes = 10 << 20;
    static constexpr const char* tooLarge = "The picture is larger than 10 MiB";

    /// With an empty `publicUrl`, an upload's address names the host that the uploader used.
    Pictures(QString folder, QUrl publicUrl, QString scheme);

    void Serve(const QString& name, const Exchange& exchange) const;
    void Upload(const QHttpServerRequest& request, const Exchange& exchange);

    [[nodiscard]] static QByteArray ErrorBody(const QString& message);

private:
    const QString folder;
    const QUrl publicUrl;
    const QString scheme;
    Workers decoder{1};
};

}  // namespace Server
