/*
 * Starts the server from its options, runs the event loop until a signal, and takes things down in
 * order. Serve checks most options before it touches the process or the folder, then opens the
 * database and listens. Listening comes before the gateway is built, because the port may be known
 * only then and the address can go into mail links. The address is published last, when the
 * doorway is already wired to the gateway and the pages. Mistakes in the options come out as
 * OperatorError.
 */
#include "server/commands/Serve.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QSslKey>
#include <csignal>

#include "server/OperatorError.h"
#include "server/http/Doorway.h"
#include "server/http/Routes.h"

namespace Server {

namespace {

void PrepareProcess() {
    // Files made from here on give no rights to group or others, so this has to run before the
    // folder and the database are opened.
    umask(077);
    // A write past a file-size limit then fails as on a full disk, and does not kill the server.
    std::signal(SIGXFSZ, SIG_IGN);
    // Each student is a socket, and the usual soft limit is 1,024.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
        // A process may raise its soft limit to the hard one without privileges. If that fails,
        // the server runs on with the old limit.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

void QuitOnSignals() {
    // A signal handler may call write() but not Qt, so it puts a byte into a pipe, and the
    // notifier turns that into quit() on the event loop. A signal during start-up waits in the
    // pipe and ends the loop as soon as it runs. `ends` is static because a handler cannot
    // capture.
    static int ends[2];
    if (pipe(ends) != 0) throw OperatorError("Cannot create a pipe");
    for (const int number : {SIGINT, SIGTERM}) std::signal(number, [](int) { std::ignore = write(ends[1], "", 1); });
    QObject::connect(new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp), &QSocketNotifier::activated, qApp,
                     &QCoreApplication::quit);
}

QSslConfiguration LoadTls(const ServeOptions& options) {
    if (options.tlsCertificate.isEmpty() != options.tlsKey.isEmpty())
        throw OperatorError("--tls-cert and --tls-key go together");
    if (options.tlsKey.isEmpty()) return {};

    const auto read = [](const QString& name) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) throw OperatorError("Cannot read " + name + ": " + file.errorString());
        return file.readAll();
    };
    const QList<QSslCertificate> chain = QSslCertificate::fromData(read(options.tlsCertificate));
    if (chain.isEmpty()) throw OperatorError(options.tlsCertificate + " holds no PEM certificate");
    // QSslKey must be told the algorithm, RSA or EC for instance. It is taken from the first
    // certificate, so the server's own must lead the chain.
    const QSslKey key(read(options.tlsKey), chain.first().publicKey().algorithm());
    if (key.isNull()) throw OperatorError(options.tlsKey + " holds no PEM private key for this certificate");

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    // Clients are not asked for a certificate.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

// An empty text passes and gives an empty URL, which callers read as "not set". "example.org" is
// refused, since without a scheme QUrl takes it for a path and finds no host.
QUrl WebAddress(const QString& text, const QString& option) {
    const QUrl url(text);
    if (!text.isEmpty() && (url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))) {
        throw OperatorError(option + " takes an address that starts with https:// or http://");
    }
    return url;
}

/// Returns the address under which this machine reaches the server.
QUrl Listen(Doorway& doorway, const ServeOptions& options) {
    const bool encrypted = !options.tlsKey.isEmpty();
    QUrl url((encrypted ? "https://" : "http://") + options.listen);
    if (url.host().isEmpty() || url.port() < 0) throw OperatorError("--listen takes HOST:PORT");

    QHostAddress host(url.host());
    // Not a literal address, so it is looked up, and the first result is taken.
    if (host.isNull()) host = QHostInfo::fromName(url.host()).addresses().value(0);
    if (host.isNull()) throw OperatorError("Unknown host: " + url.host());
    if (!host.isLoopback() && !encrypted && !options.allowPlaintext) {
        throw OperatorError(
            "Beyond loopback, passwords would travel in the clear: give --tls-cert and --tls-key, or --allow-plaintext");
    }
    if (!doorway.listen(host, url.port()))
        throw OperatorError("Cannot listen on " + options.listen + ": " + doorway.errorString());

    if (host == QHostAddress::AnyIPv4) host = QHostAddress::LocalHost;
    if (host == QHostAddress::AnyIPv6) host = QHostAddress::LocalHostIPv6;
    url.setHost(host.toString());
    url.setPort(doorway.serverPort());
    return url;
}

/// The link in a mail is never built from a request's Host header, which a stranger could choose.
MailSettings CompleteMail(const ServeOptions& options, const Doorway& doorway, const QUrl& address) {
    MailSettings mail = options.mail;
    // Without a mail service the settings stay as they are; the empty apiBaseUrl is what
    // ResetMailer::RequireService tests for.
    if (WebAddress(mail.apiBaseUrl, "--mail-api-base-url").isEmpty()) return mail;
    // Beyond loopback the listening address will not do for links, as Listen turns a wildcard into
    // a loopback address that other machines cannot use.
    if (options.publicUrl.isEmpty() && !doorway.serverAddress().isLoopback()) {
        throw OperatorError("The links in reset mails need --public-url");
    }
    mail.publicUrl = options.publicUrl.isEmpty() ? address : QUrl(options.publicUrl);
    return mail;
}

}  // namespace

void Serve(const DataFolder& folder, const ServeOptions& options) {
    const bool onSqlite = options.database.isEmpty();
    if (!onSqlite && !Database::IsPostgreSql(options.database))
        throw OperatorError("--database takes a postgresql:// URL");
    const QUrl publicUrl = WebAddress(options.publicUrl, "--public-url");
    const QSslConfiguration tls = LoadTls(options);

    PrepareProcess();
    QuitOnSignals();
    folder.Prepare();
    // Locals are destroyed in reverse order, so the lock outlasts the database that it guards.
    const std::unique_ptr<QLockFile> lock = onSqlite ? folder.Lock() : nullptr;
    Database database(onSqlite ? folder.SqliteFile() : options.database);

    // On the heap, so that it can be destroyed before the objects declared after it.
    auto doorway = std::make_unique<Doorway>(tls);
    const QUrl address = Listen(*doorway, options);
    Accounts accounts(database, Timestamp::Now, options.passwordBacklog);
    Gateway gateway(database, accounts, folder.TeacherKey(), CompleteMail(options, *doorway, address), Timestamp::Now);
    Pictures pictures(folder.Pictures(), publicUrl, address.scheme());
    QHttpServer pages;
    AddRoutes(pages, pictures, accounts);
    doorway->Serve(gateway, pages);

    folder.Publish(address, tls.localCertificate());
    std::printf("Listening on %s\n", address.toEncoded().constData());
    // Output to a pipe or file is buffered, and exec() would hold the line back until the server
    // quits.
    std::fflush(stdout);
    QCoreApplication::exec();
    doorway.reset();  // Its connections use everything else.
}

}  // namespace Server
