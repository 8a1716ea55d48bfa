/*
 * Posts a picture file as a form to the image host and reports the result through one of two
 * callbacks. Failures to open the file, to get a good reply or to find an address in it go to
 * onError; otherwise onSuccess gets the address.
 */
#include "accounts/settings/PictureUpload.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/Log.h"

// The host, path and actions are taken by value, so they live on in the coroutine while it waits.
// The client is a reference and must outlive the task.
Task<> UploadToCloudinary(HttpClient& http, ImageHost host, QString filePath, UploadAction onSuccess,
                          UploadAction onError) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) co_return onError("Upload failed: " + file.errorString());

    const HttpReply reply =
        co_await http.PostForm(Format("{0}/v1_1/{1}/image/upload", host.imageUploadBaseUrl, host.imageCloudName),
                               {
                                   {.name = "upload_preset", .content = host.imageUploadPreset.toUtf8()},
                                   {.name = "folder", .content = "students-profile"},
                                   {"file", file.readAll(), QFileInfo(filePath).fileName(), "image/png"},
                               },
                               {{"Accept", "application/json"}});
    if (!reply.Succeeded()) {
        const QString replyText = QString::fromUtf8(reply.body);
        Log::Error("Upload failed: {0}", reply.error);
        Log::Error("Response: {0}", replyText);
        co_return onError("Upload failed: " + replyText);
    }

    // A reply that is no JSON object reads as an empty one.
    const QJsonObject fields = QJsonDocument::fromJson(reply.body).object();
    // This also catches a successful reply whose body could not be parsed.
    if (!fields.contains("secure_url")) {
        Log::Warning("Upload succeeded but no URL found in response.");
        co_return onError("Upload succeeded but no URL returned.");
    }
    // A secure_url of null passes the check above and becomes an empty string here, so onSuccess
    // has to handle that.
    const QString address = fields["secure_url"].toVariant().toString();
    Log::Info("Upload successful: {0}", address);
    onSuccess(address);
}
