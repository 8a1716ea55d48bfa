/*
 * The command line of the server program, which either runs the server or carries out one operator
 * command. The options are declared and parsed first; then the first positional word picks the
 * command, and the remaining words become its arguments. Errors travel up as exceptions to `main`,
 * which prints them and turns them into exit code 1.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "protocol/Messages.h"
#include "server/OperatorError.h"
#include "server/auth/Passwords.h"
#include "server/commands/OperatorCommands.h"
#include "server/commands/Serve.h"

using namespace Server;

namespace {

// The list comes from the same table that Run searches, so a new operator command shows up in the
// help by itself.
QString Description() {
    QString text =
        "Tavimo's class server: the documents, accounts and pictures that the app and a teacher's tool share.\n\n"
        "Commands (all but the first talk to the server that runs on the same --data):\n";
    const auto add = [&](const QString& usage, const char* help) {
        // The padding lines up the help texts: `serve` gets 14 spaces. A usage of 19 characters or
        // more is not cut, and its help follows without a gap.
        text += "  " + usage.leftJustified(19) + help + '\n';
    };
    add("serve", "run the server");
    for (const OperatorCommand& command : OperatorCommands())
        add(QString("%1 %2").arg(command.name, command.arguments), command.help);
    return text + "\nThe mail service's key is read from TAVIMO_MAIL_API_KEY.";
}

void AddOptions(QCommandLineParser& parser) {
    parser.addHelpOption();
    parser.addPositionalArgument("command", "One of the commands above, with its arguments.");
    // The last text of an entry, where there are four, is the default that `value` returns when
    // the option is not given. For the mail options it is read from the environment, so the
    // command line wins. An entry without a value name is a plain switch.
    parser.addOptions({
        {"data", "The server's data folder.", "DIR"},
        {"listen",
         "Where to listen; port 0 picks a free one. Default: 127.0.0.1:" + QString::number(Protocol::defaultPort) + '.',
         "HOST:PORT", "127.0.0.1:" + QString::number(Protocol::defaultPort)},
        {"database", "Use PostgreSQL in place of the SQLite file in the data folder.", "postgresql://..."},
        {"tls-cert", "The certificate chain, as PEM.", "FILE"},
        {"tls-key", "Its private key, as PEM.", "FILE"},
        {"allow-plaintext", "Listen beyond loopback without TLS."},
        {"public-url", "The address under which students reach the server, for links in mails and to uploads.", "URL"},
        {"mail-api-base-url", "The mail service. Default: TAVIMO_MAIL_API_BASE_URL.", "URL",
         qEnvironmentVariable("TAVIMO_MAIL_API_BASE_URL")},
        {"mail-sender-address", "The sender of reset mails. Default: TAVIMO_MAIL_SENDER_ADDRESS.", "EMAIL",
         qEnvironmentVariable("TAVIMO_MAIL_SENDER_ADDRESS")},
        {"password-backlog",
         "How many password checks may wait or run at once; more are refused as busy. Default: " +
             QString::number(Passwords::defaultBacklog) + '.',
         "COUNT", QString::number(Passwords::defaultBacklog)},
    });
}

// Called for `serve` alone, so a bad backlog does not stop the other commands.
ServeOptions ReadServeOptions(const QCommandLineParser& parser) {
    bool isNumber = false;
    const qsizetype passwordBacklog = parser.value("password-backlog").toLongLong(&isNumber);
    // A failed conversion also returns 0, which is a valid backlog, so only the flag tells the two
    // apart.
    if (!isNumber || passwordBacklog < 0) throw OperatorError("--password-backlog takes a whole number");
    return {
        .listen = parser.value("listen"),
        .database = parser.value("database"),
        .tlsCertificate = parser.value("tls-cert"),
        .tlsKey = parser.value("tls-key"),
        .allowPlaintext = parser.isSet("allow-plaintext"),
        .publicUrl = parser.value("public-url"),
        .mail = {.apiBaseUrl = parser.value("mail-api-base-url"),
                 .apiKey = qEnvironmentVariable("TAVIMO_MAIL_API_KEY"),
                 .senderAddress = parser.value("mail-sender-address")},
        .passwordBacklog = passwordBacklog,
    };
}

// Checks what all commands need before it looks at the name, so even an unknown command is first
// told that `--data` is missing.
void Run(const QCommandLineParser& parser) {
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) throw OperatorError("No command given; see --help");
    if (parser.value("data").isEmpty()) throw OperatorError("--data DIR is needed");
    // Taking the name off leaves only the command's own arguments, which the counts below rely on.
    const QString name = arguments.takeFirst();
    // Made before the command is chosen, and alive until the command has returned.
    const DataFolder folder(parser.value("data"));

    if (name == "serve") {
        if (!arguments.isEmpty()) throw OperatorError("serve takes only options; see --help");
        return Serve(folder, ReadServeOptions(parser));
    }
    for (const OperatorCommand& command : OperatorCommands()) {
        if (name != command.name) continue;
        // Both bounds are inclusive: with a least of 1 and a most of 2, no argument or three give
        // the usage line.
        if (arguments.size() < command.leastArguments || arguments.size() > command.mostArguments) {
            throw OperatorError(QString("Usage: tavimo-server %1 --data DIR %2").arg(command.name, command.arguments));
        }
        return command.run(folder, arguments);
    }
    throw OperatorError("Unknown command " + name + "; see --help");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, whose constructor picks the event loop.
    qputenv("QT_NO_GLIB", "1");  // Qt's own event loop is the quicker one with many sockets.
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    AddOptions(parser);
    // This ends the program by itself after `--help` or an unknown option, so Run sees only
    // options that were declared.
    parser.process(application);
    try {
        Run(parser);
        return 0;
    } catch (const std::runtime_error& error) {
        // An error has to derive from `std::runtime_error` to be reported here.
        std::fprintf(stderr, "tavimo-server: %s\n", error.what());
        return 1;
    }
}
