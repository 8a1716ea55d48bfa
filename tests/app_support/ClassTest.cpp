/*
 * Fills a test server with a sample class and drives the app against it through a proxy that can
 * slow or cut the line. The app's options name the proxy, while the fixture writes to and reads
 * from the server directly, so stored data stays within a test's reach when the app is offline.
 * The uid field ties the steps together: the sign-in methods set it, and StudentPath and UseDevice
 * read it.
 */
#include "app_support/ClassTest.h"

#include <QDir>

#include "accounts/SignOut.h"
#include "data/Paths.h"
#include "data/StudentRecord.h"

namespace {

constexpr auto sampleOrigin = "http://127.0.0.1:7654";

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::logic_error("Cannot read " + path.toStdString());
    return file.readAll();
}

}  // namespace

ClassTest::ClassTest(TestServerOptions serverOptions) : server(std::move(serverOptions)) {
    options.server = options.imageUploadBaseUrl = proxy.Url().toString();
    options.imageCloudName = "tavimo";
    options.imageUploadPreset = "students";

    const QDir sample(TAVIMO_SOURCE_DIR "/sample");
    for (const QFileInfo& slide : QDir(sample.filePath("slides")).entryInfoList(QDir::Files)) {
        std::ignore = server.AddSlide(slide.fileName(), ContentOf(slide.filePath()));
    }
    QFile records(folder.filePath("class.json"));
    records.open(QIODevice::WriteOnly);
    // Addresses in the sample records are turned to the proxy before the import, or what they
    // point to would bypass its delays and cuts.
    records.write(ContentOf(sample.filePath("class.json")).replace(sampleOrigin, options.server.toUtf8()));
    // Closing flushes the buffered text, which ImportFile needs because it opens the file by name.
    records.close();
    server.ImportFile(records.fileName());
}

QString ClassTest::AddStudent(const QString& name, const QString& email, const QString& studentNumber) {
    const QString newUid = server.AddAccount(email, studentPassword);
    const QDateTime now = device.clock.Now();
    server.Merge(classPath + "/students/" + newUid,
                 StudentRecord::Activated(StudentRecord::Pending(studentNumber, name, email, {}, now), newUid, now));
    return newUid;
}

void ClassTest::SignIn() {
    if (uid.isEmpty()) uid = AddStudent("Ada Lovelace", studentEmail, "2026000001");
    if (!app) Launch();
    Await(GetServices().auth.SignIn(studentEmail, studentPassword));
}

void ClassTest::SignInAnother(const QString& name) {
    const QString email = name.toLower().replace(' ', '.') + "@example.org";
    // The first extra student gets 2027000001, which cannot clash with the 2026 number that SignIn
    // gives.
    uid = AddStudent(name, email, Format("2027{0}", QString::number(++students).rightJustified(6, '0')));
    Await(GetServices().auth.SignIn(email, studentPassword));
}

void ClassTest::SignOut() {
    SignOutStudent(GetServices().auth, GetServices().settings);
    Open(SceneName::login);
}

void ClassTest::UseDevice(const QString& name) {
    options.dataFolder = folder.filePath(name == "phone" ? "app" : name);
    Launch();
    if (device.network.IsReachable()) SignIn();
    if (GetServices().auth.CurrentUid() != uid)
        throw std::logic_error("She is not signed in on the " + name.toStdString());
}

bool ClassTest::IsAllDelivered() const {
    // A missing store folder lists no files, so it counts as having nothing left to deliver.
    const QStringList kept = QDir(options.dataFolder + "/store").entryList({"departed-*.json", "ending-*.json"});
    return kept.isEmpty() && GetServices().background.IsIdle() && !GetServices().client.IsBusy();
}

bool ClassTest::SignOutDuringASave(int replies, const std::function<void()>& begin,
                                   const std::function<bool()>& isSaved, const QString& nextEmail, NextStudent next) {
    proxy.DelayReplies(std::chrono::milliseconds(50));
    awaitsAnswers = false;
    // Taken before the save begins, so that its first reply already counts as new.
    qint64 seen = proxy.ReplyBytes();
    begin();
    // isSaved may still be true from an earlier save, which would end the loop below at once.
    WaitUntil([&] { return !isSaved(); }, "the save to begin");
    // Replies are told apart by growth in the byte count, so two that arrive together count as
    // one. With 0 replies the sign-out comes as soon as the save has begun.
    for (int reply = 0; reply < replies && !isSaved(); ++reply) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return proxy.ReplyBytes() > seen || isSaved(); }))
            << "reply " << reply + 1 << " comes";
        seen = proxy.ReplyBytes();
    }
    const bool wasSaved = isSaved();
    SignOut();
    // By default 1 or 3 replies bring the next student in and 0 or 2 do not, so a test that steps
    // through the counts meets both cases.
    if (next == NextStudent::Always || replies % 2 == 1) Await(GetServices().auth.SignIn(nextEmail, studentPassword));
    proxy.Restore();
    awaitsAnswers = true;
    WaitUntil([&] { return IsAllDelivered(); }, "the signed-out student's writes");
    return wasSaved;
}

QString ClassTest::StudentPath(const QString& below) const {
    return classPath + "/students/" + uid + (below.isEmpty() ? "" : "/" + below);
}

Fields ClassTest::Stored(const QString& path) {
    if (auto fields = server.Get(path)) return *fields;
    throw std::logic_error("The server holds no " + path.toStdString());
}

void ClassTest::GoOffline() {
    device.network.SetReachable(false);
    proxy.Cut();
    // Lets handlers already queued by the loss run before the test goes on.
    QCoreApplication::processEvents();
}

void ClassTest::GoOnline() {
    device.network.SetReachable(true);
    proxy.Restore();
    if (!app) return;
    const auto isAnswered = [this] {
        try {
            // A document of its own, so that nothing the screens read gets into the cache by it.
            Await(Paths::Classes(AccountStore(GetServices().store)).Document("no-such-class").Get(Source::Server));
            // An answer from the server proves the line works, but the client may still be sending
            // queued requests. A failure just means another try until the wait runs out.
            return !GetServices().client.IsBusy();
        } catch (const Failure&) {
            return false;
        }
    };
    if (!ProcessEventsUntil(isAnswered)) throw std::logic_error("The app did not get back to the server");
}
