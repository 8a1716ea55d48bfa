// Two apps on one data folder would share one sign-in, one cache and one write queue, so the second one stops.

#include <gmock/gmock.h>

#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "support/Await.h"

namespace {

/// The real app in a process of its own, with no server to reach.
class AppProcess {
public:
    explicit AppProcess(const QString& dataFolder) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(TAVIMO_BUILD_DIR "/bin/tavimo",
                      {"--verbose", "--data", dataFolder, "--server", "http://127.0.0.1:1"});
    }
    ~AppProcess() {
        process.kill();
        process.waitForFinished();
    }

    /// Whether it shows its first screen; false when it ends first.
    [[nodiscard]] bool ComesUp() {
        return ProcessEventsUntil([&] { return Said().contains("The first screen is up.") || !IsRunning(); }) &&
               IsRunning();
    }
    [[nodiscard]] bool IsRunning() const { return process.state() != QProcess::NotRunning; }
    /// Its exit code.
    [[nodiscard]] int End() {
        if (!ProcessEventsUntil([&] { return !IsRunning(); })) throw std::logic_error("The app does not end");
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    void Kill() {
        process.kill();
        process.waitForFinished();
    }
    void Quit() { process.terminate(); }
    [[nodiscard]] const QString& Said() {
        said += QString::fromUtf8(process.readAll());
        return said;
    }

private:
    QProcess process;
    QString said;
};

QByteArray Content(const QString& file) {
    QFile opened(file);
    return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
}

TEST(OneAppPerFolder, ASecondAppSaysThatTheFolderIsInUseAndACrashedAppsFolderIsTakenOver) {
    const QTemporaryDir temporary;
    const QString folder = temporary.filePath("data");
    const QString lock = folder + "/in-use.lock";
    AppProcess first(folder);
    ASSERT_TRUE(first.ComesUp()) << first.Said().toStdString();
    const QByteArray holder = Content(lock);
    ASSERT_FALSE(holder.isEmpty());

    AppProcess second(folder);
    EXPECT_EQ(second.End(), EXIT_FAILURE);
    EXPECT_THAT(second.Said().toStdString(),
                testing::HasSubstr("error: Another Tavimo app is using the data folder " + folder.toStdString() +
                                   ". Close that one first, or give this one a folder of its own with --data."));
    EXPECT_FALSE(second.Said().contains("The first screen is up."));
    EXPECT_TRUE(first.IsRunning());
    EXPECT_EQ(Content(lock), holder);

    // A crash leaves the lock file behind, naming a process that is gone.
    first.Kill();
    ASSERT_EQ(Content(lock), holder);
    AppProcess third(folder);
    ASSERT_TRUE(third.ComesUp()) << third.Said().toStdString();
    EXPECT_NE(Content(lock), holder);
    third.Quit();
    EXPECT_EQ(third.End(), 0) << third.Said().toStdString();
    AppProcess fourth(folder);
    EXPECT_TRUE(fourth.ComesUp()) << "after a clean end: " << fourth.Said().toStdString();
}

// What a power cut, a copied folder or a damaged card may leave where the lock was. No running app holds any of them.
TEST(OneAppPerFolder, ALockThatNoRunningAppHoldsIsTakenOverWhateverItHolds) {
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> leftovers = {
        {"an empty file", [](const QString& lock) { QFile(lock).open(QIODevice::WriteOnly); }},
        {"another machine's lock",
         [](const QString& lock) {
             QFile file(lock);
             file.open(QIODevice::WriteOnly);
             file.write("1\ntavimo\nother-tablet\n0123456789abcdef\n");
         }},
        {"a file that nobody may read",
         [](const QString& lock) {
             QFile file(lock);
             file.open(QIODevice::WriteOnly);
             file.write("garbage");
             file.setPermissions({});
         }},
        {"a folder", [](const QString& lock) { QDir().mkpath(lock + "/inside"); }},
    };
    for (const auto& [what, leave] : leftovers) {
        const QTemporaryDir temporary;
        const QString folder = temporary.filePath("data");
        QDir().mkpath(folder);
        leave(folder + "/in-use.lock");
        AppProcess app(folder);
        EXPECT_TRUE(app.ComesUp()) << what << ": " << app.Said().toStdString();
        AppProcess second(folder);
        EXPECT_EQ(second.End(), EXIT_FAILURE) << what << ": the lock is held again";
    }
}

}  // namespace
