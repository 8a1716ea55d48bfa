#pragma once

#include <QStringList>

#include "store/StoreOptions.h"

/// The app's settings. Each comes from the command line, else from the environment; secrets only from the latter,
/// since other users can read a command line.
struct Options {
    /// Ends the process after `--help`, `--version` or a mistake.
    [[nodiscard]] static Options FromCommandLine(const QStringList& arguments);

    bool verbose = false;
    QString dataFolder;
    QString server;

    QString mailApiBaseUrl;
    QString mailApiKey;
    QString mailSenderAddress;
    QString mailTemplateId;
    QString probePassword;

    QString imageUploadBaseUrl;
    QString imageCloudName;
    QString imageUploadPreset;

    StoreOptions store;
};
