/*
 * Runs the HTTP client against small local servers to pin down how it treats redirects, refused
 * posts, odd addresses and an unknown certificate. RawSite sends fixed bytes and so serves as the
 * redirecting hop, while HttpRecorder stands at the far end and shows which requests got through.
 * A picture request follows a redirect to another web address; a post does not.
 */
#include "platform/HttpClient.h"

#include <gmock/gmock.h>

#include <QProcess>
#include <QRandomGenerator>

#include "platform/Pictures.h"
#include "server_support/HttpRecorder.h"
#include "server_support/TestServer.h"
#include "support/Await.h"
#include "support/Printers.h"
#include "support/RawSite.h"

using testing::HasSubstr;

namespace {

QByteArray RedirectTo(const QString& address) {
    return "HTTP/1.1 307 Moved\r\nContent-Length: 0\r\nLocation: " + address.toUtf8() + "\r\n\r\n";
}

TEST(Http, FetchesAPictureThroughARedirect) {
    HttpClient http;
    HttpRecorder site;
    // Noise, so that the file is several times the client's read buffer.
    QImage picture(1200, 1000, QImage::Format_RGB32);
    QRandomGenerator noise;
    // Format_RGB32 keeps its top byte at ff. A row takes 1200 × 4 = 4800 bytes without padding, so
    // the pixels can be filled as one array.
    std::generate_n(reinterpret_cast<QRgb*>(picture.bits()), 1200 * 1000, [&] { return noise() | 0xff000000; });
    site.ReplyWith(200, EncodePng(picture), "image/png");
    const RawSite moved(RedirectTo(site.Url()));
    EXPECT_EQ(Await(http.GetPicture(moved.Url())), picture);
    EXPECT_FALSE(http.IsBusy());
}

TEST(Http, FailsOnWhatIsNoPictureFromTheWeb) {
    HttpClient http;
    HttpRecorder text;
    const QString file = "file://" TAVIMO_SOURCE_DIR "/assets/pictures/logo.svg";
    const RawSite toFile(RedirectTo(file));
    // Without a Content-Length, only the close of the connection marks the end of this body.
    const RawSite endless("HTTP/1.1 200 OK\r\n\r\n", QByteArray(1 << 20, 'x'));
    for (const QString& address : {file, toFile.Url(), endless.Url(), text.Url(), QString("profileX"), QString()}) {
        EXPECT_THROW(Await(http.GetPicture(address)), Failure) << address;
    }
}

TEST(Http, PostsReportTheServicesAnswerAndKeepSecretsFromOtherHosts) {
    HttpClient http;
    HttpRecorder site;
    site.ReplyWith(400, "too big");
    // Unescaped, the quote in this file name would end the quoted value and the line break would
    // start a new header line.
    const HttpReply refused = Await(http.PostForm(site.Url(), {{"file", "bytes", "a\"\r\nb.png", "image/png"}}, {}));
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, "too big");
    EXPECT_THAT(site.AwaitRequest().body.toStdString(), HasSubstr(R"(name="file"; filename="a%22%0D%0Ab.png")"));

    const RawSite moved(RedirectTo(site.Url()));
    EXPECT_FALSE(Await(http.PostJson(moved.Url(), "{}", {{"Authorization", "Bearer key"}})).Succeeded());
    // The one request is the form above; following the 307 would have repeated the JSON post here
    // and made two.
    EXPECT_EQ(site.Requests().size(), 1);
}

TEST(Http, RefusesACertificateThatNobodyVouchesFor) {
    const QTemporaryDir folder;
    const QString key = folder.filePath("key");
    const QString certificate = folder.filePath("certificate");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", key,
                              "-out", certificate});
    ASSERT_TRUE(openssl.waitForFinished());
    const TestServer server(TestServerOptions{.arguments = {"--tls-cert", certificate, "--tls-key", key}});

    HttpClient http;
    const HttpReply reply = Await(http.PostJson("https://127.0.0.1:" + QString::number(server.Port()), "{}", {}));
    // A failed handshake leaves no HTTP answer to take a status from, hence 0.
    EXPECT_EQ(reply.status, 0);
    EXPECT_THAT(reply.error.toStdString(), HasSubstr("SSL"));
}

}  // namespace
