#include "app/Options.h"

#include <QCommandLineParser>
#include <QStandardPaths>

#include "platform/Format.h"

namespace {

struct Setting {
    QString Options::* value;
    QString flag;
    QString valueName;
    QString meaning;
    QString fallback;

    [[nodiscard]] QString Variable() const { return "TAVIMO_" + flag.toUpper().replace(u'-', u'_'); }
};

QList<Setting> Settings() {
    return {
        {&Options::server, "server", "URL", "The class server's http or https address", "http://127.0.0.1:7654"},
        {&Options::dataFolder, "data", "DIR", "The folder for the sign-in, the cache and the stored settings",
         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)},
        {&Options::mailApiBaseUrl, "mail-api-base-url", "URL", "The mail service; without one no mail is sent"},
        {&Options::mailSenderAddress, "mail-sender-address", "ADDRESS", "The sender of the temporary password"},
        {&Options::mailTemplateId, "mail-template-id", "ID", "The mail service's template for it"},
        {&Options::imageUploadBaseUrl, "image-upload-base-url", "URL",
         "The picture host; without one, the class server"},
        {&Options::imageCloudName, "image-cloud-name", "NAME", "The account at the picture host", "tavimo"},
        {&Options::imageUploadPreset, "image-upload-preset", "NAME", "Its unsigned upload preset", "students"},
    };
}

constexpr auto description = R"(Tavimo: learn programming in your teacher's class.

Secrets are read from the environment only:
  TAVIMO_MAIL_API_KEY    The mail service's key
  TAVIMO_PROBE_PASSWORD  For the throw-away account with which registration
                         tests an e-mail address (default: a random one))";

}  // namespace

Options Options::FromCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"verbose", "Also writes the information log"});
    for (const Setting& setting : Settings()) {
        const QString fallback = setting.fallback.isEmpty() ? "" : "; default " + setting.fallback;
        parser.addOption(
            {setting.flag, Format("{0} ({1}{2})", setting.meaning, setting.Variable(), fallback), setting.valueName});
    }
    parser.process(arguments);
    if (!parser.positionalArguments().isEmpty()) parser.showHelp(EXIT_FAILURE);

    Options options{.verbose = parser.isSet("verbose")};
    for (const Setting& setting : Settings()) {
        const QString given = parser.isSet(setting.flag) ? parser.value(setting.flag)
                                                         : qEnvironmentVariable(qPrintable(setting.Variable()));
        options.*setting.value = given.isEmpty() ? setting.fallback : given;
    }
    options.mailApiKey = qEnvironmentVariable("TAVIMO_MAIL_API_KEY");
    options.probePassword = qEnvironmentVariable("TAVIMO_PROBE_PASSWORD");
    if (options.imageUploadBaseUrl.isEmpty()) options.imageUploadBaseUrl = options.server;
    return options;
}
