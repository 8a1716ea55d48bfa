#pragma once

#include "engine/tasks/Task.h"
#include "platform/HttpClient.h"

/// The picture host, which takes unsigned uploads.
struct ImageHost {
    QString imageUploadBaseUrl;
    QString imageCloudName;
    QString imageUploadPreset;
};

using UploadAction = std::function<void(const QString&)>;

/// Sends the file as it is, and calls one of the two actions: with the stored picture's address, which may be empty,
/// or with an error text.
Task<> UploadToCloudinary(HttpClient& http, ImageHost host, QString filePath, UploadAction onSuccess,
                          UploadAction onError);
