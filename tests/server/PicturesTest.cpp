/*
 * Sends pictures and raw HTTP requests to a running server and checks what it stores, serves and
 * refuses. Each test starts a TestServer of its own, so its data folder and log can be checked as
 * a whole. An upload answers with JSON, from which AddressIn takes the address that is then
 * fetched.
 */
#include <QDir>

#include "Steps.h"
#include "Web.h"
#include "protocol/Json.h"

namespace {

QString AddressIn(const WebReply& reply) {
    return Json::ParseObject(reply.body)["secure_url"].toString();
}

TEST(Uploads, ComeBackUnchangedUnderANameAndTypeOfTheServers) {
    TestServer server;
    for (const QByteArray format : {"png", "jpeg", "webp"}) {
        SCOPED_TRACE(format.toStdString());
        const QByteArray picture = NoisePicture(format, 700);
        const QString address = AddressIn(Upload(server.Url(), picture));
        EXPECT_THAT(
            address.toStdString(),
            testing::MatchesRegex("http://127.0.0.1:[0-9]+/pictures/uploads/[A-Za-z0-9]{20}." + format.toStdString()));
        const WebReply served = Fetch(address);
        EXPECT_EQ(served.type, "image/" + format);
        // Compared inside EXPECT_TRUE, so a failure does not print two whole pictures.
        EXPECT_TRUE(served.body == picture);
    }
    // The public address has a path and a slash at its end; the result must keep that path and
    // have one slash before "pictures". Only the text is checked, and nothing is fetched from that
    // host.
    TestServer behindProxy({.arguments = {"--public-url", "https://school.example/tavimo/"}});
    EXPECT_TRUE(AddressIn(Upload(behindProxy.Url(), NoisePicture("png", 8)))
                    .startsWith("https://school.example/tavimo/pictures/uploads/"));
}

TEST(Uploads, AreOnlyRealPicturesOfBoundedSize) {
    TestServer server;
    const QByteArray png = NoisePicture("png", 100);
    QByteArray damaged = png;
    // Inverting the bits changes the byte whatever it was. Length and header stay as they were, so
    // the damage is found only by reading on into the file.
    damaged[damaged.size() / 2] = char(~damaged[damaged.size() / 2]);
    QByteArray vast = NoisePicture("bmp", 8);
    // A BMP keeps width and height from byte 18 on as two little-endian 32-bit numbers: 30 75 00
    // 00 is 0x7530, which is 30,000.
    vast.replace(18, 8, QByteArray::fromHex("3075000030750000"));  // Claims 30,000 × 30,000 pixels.
    const std::pair<QByteArray, int> cases[] = {
        {"", 400},
        {"<html><script>alert(1)</script>", 400},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)", 400},
        {png.first(png.size() / 2), 400},
        {damaged, 400},
        {vast, 400},
        {png + QByteArray(10 << 20, 0), 413},
        {png + QByteArray(30 << 20, 0), 413},
    };
    for (const auto& [file, status] : cases) {
        SCOPED_TRACE(std::to_string(file.size()) + " bytes");
        const WebReply reply = Upload(server.Url(), file);
        EXPECT_EQ(reply.status, status);
        EXPECT_TRUE(Json::ParseObject(reply.body).contains("error"));
    }
    // Here the picture is a good one and only the type sent with it is wrong.
    EXPECT_EQ(Fetch(server.Url().toString() + "/v1_1/x/image/upload", "text/plain", png).status, 400);
    EXPECT_TRUE(QDir(server.DataFolder() + "/pictures/uploads").isEmpty());
    // Anybody may send these: the log has one line of the server's own for each that was read (the largest is refused
    // at the door), and none of a decoder's.
    const QStringList lines = server.Log().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QRegularExpression("^Refused an upload: ")), lines) << server.Log();
    // Nine uploads were refused above, the eight cases and the one sent as text; less the largest,
    // that leaves eight lines.
    EXPECT_EQ(lines.size(), std::size(cases)) << server.Log();
}

TEST(Slides, AreServedAndNothingElseOfTheDataFolderIs) {
    TestServer server;
    const WebReply slide = Fetch(server.AddSlide("lesson é 1.svg", "<svg/>"));
    EXPECT_EQ(slide.type + ' ' + slide.body, "image/svg+xml <svg/>");

    // With a picture's ending, the copy cannot be refused for its name, only for lying outside the
    // served folder. The text file below is the reverse: the right folder, the wrong ending.
    ASSERT_TRUE(QFile::copy(server.DataFolder() + "/teacher.key", server.DataFolder() + "/outside.png"));
    server.AddSlide("notes.txt", "private");
    for (const QByteArray name : {"../teacher.key", "../outside.png", "%2e%2e/outside.png", "..%2foutside.png",
                                  "slides/../../outside.png", "slides/notes.txt", "slides", "slides/missing.png"}) {
        QTcpSocket socket;  // A well-mannered client would tidy these paths.
        socket.connectToHost("127.0.0.1", server.Port());
        socket.write("GET /pictures/" + name + " HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(ProcessEventsUntil([&] { return socket.canReadLine(); })) << name.toStdString();
        EXPECT_TRUE(socket.readLine().startsWith("HTTP/1.1 404")) << name.toStdString();
    }
}

}  // namespace
