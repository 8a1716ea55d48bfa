/*
 * Checks that a list of JSON entries survives repeated writes, a full disk and a damaged file. The
 * fixture looks at the same file in two ways: through NoteFile, as the app does, and directly on
 * the disk, as a later start would find it. The two may differ after a refused write, so the tests
 * choose the view on purpose. Reading through NoteFile also repairs the file, which makes the
 * order of reads and checks matter.
 */
#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "platform/NoteFile.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/Printers.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class NoteFiles : public testing::Test {
protected:
    // Each call makes a new NoteFile on the shared folder, so nothing a test relies on may live in
    // the NoteFile object alone.
    [[nodiscard]] NoteFile Notes() { return {folder, "notes.json", "accounts"}; }
    /// What the disk holds, as a crash would leave it.
    [[nodiscard]] QByteArray OnTheDisk(const QString& name) const {
        QFile file(temporary.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void PutOnTheDisk(const QString& name, const QByteArray& text) const {
        QFile file(temporary.filePath(name));
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    [[nodiscard]] QStringList Emails() {
        QStringList emails;
        // ReadAndMend may rewrite the file and log an error, so calling this is more than a look
        // at the list.
        for (const QJsonObject& entry : Notes().ReadAndMend()) emails << entry["email"].toString();
        return emails;
    }
    static QJsonObject Entry(const QString& email, const QString& password) {
        return {{"email", email}, {"password", password}};
    }

    QTemporaryDir temporary;
    // Built from the path of `temporary`, so it must stay declared after it.
    NoteFolder folder{temporary.path()};
    LogCapture log;
};

TEST_F(NoteFiles, KeepOneEntryForEachAddressAcrossRuns) {
    // Three students take turns on one tablet; the second comes back with a new password.
    ASSERT_TRUE(Notes().Put("email", Entry("ada@x", "one")));
    ASSERT_TRUE(Notes().Put("email", Entry("bo@x", "two")));
    ASSERT_TRUE(Notes().Put("email", Entry("cy@x", "three")));
    ASSERT_TRUE(Notes().Put("email", Entry("bo@x", "four")));

    // A second folder object on the same path stands for the next start of the app and has to find
    // the entries on the disk.
    NoteFolder nextFolder(temporary.path());
    const NoteFile nextRun(nextFolder, "notes.json", "accounts");
    // Put drops the old entry for bo@x and appends the new one, which moves it from second place
    // to last.
    EXPECT_THAT(Emails(), ElementsAre("ada@x", "cy@x", "bo@x"));
    EXPECT_EQ(nextRun.EntryWith("email", "ada@x"), Entry("ada@x", "one"));
    EXPECT_EQ(nextRun.EntryWith("email", "bo@x"), Entry("bo@x", "four"));
    EXPECT_EQ(nextRun.EntryWith("email", "dee@x"), std::nullopt);

    nextRun.RemoveWith("email", "cy@x");
    EXPECT_THAT(Emails(), ElementsAre("ada@x", "bo@x"));
    EXPECT_TRUE(log.Lines(Log::Level::Error).isEmpty());
}

TEST_F(NoteFiles, AreKeptOwnerOnly) {
    ASSERT_TRUE(Notes().Add(Entry("ada@x", "secret")));
    EXPECT_EQ(QFile::permissions(temporary.filePath("notes.json")) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(NoteFiles, AWriteThatTheDiskRefusesLeavesTheOldListWholeOnIt) {
    ASSERT_TRUE(Notes().Put("email", Entry("ada@x", "one")));
    const QByteArray before = OnTheDisk("notes.json");
    bool isWritten = true;
    OnAFullDisk([&] { isWritten = Notes().Put("email", Entry("bo@x", "two")); });
    EXPECT_FALSE(isWritten);
    EXPECT_EQ(OnTheDisk("notes.json"), before) << "a crash now would find the old list";
    EXPECT_THAT(Emails(), ElementsAre("ada@x", "bo@x")) << "while it runs, the app reads what it meant to write";
}

TEST_F(NoteFiles, ThatAreCutOrDamagedKeepTheirWholeEntriesAndPutTheFileAside) {
    // The first password contains braces and an escaped quote, so a reader that merely counted
    // braces would end that entry too early.
    const QByteArray whole = R"({"accounts":[{"email":"ada@x","password":"a}\"{b"},{"email":"bo@x","password":"two"},)"
                             R"({"email":"cy@x","password":"three"}]})";
    const struct {
        const char* name;
        QByteArray text;
        QStringList kept;
    } cases[] = {
        {"cut inside an entry", whole.first(whole.indexOf("two")), {"ada@x"}},
        {"cut between entries", whole.first(whole.indexOf(R"({"email":"cy@x")")), {"ada@x", "bo@x"}},
        {"bytes damaged inside one", QByteArray(whole).replace(R"("bo@x")", R"("bo@x" ~)"), {"ada@x", "cy@x"}},
        {"an entry that is no object",
         QByteArray(whole).replace(R"({"email":"bo@x","password":"two"})", "7"),
         {"ada@x", "cy@x"}},
        {"no list at all", "garbage", {}},
    };
    for (const auto& [name, text, kept] : cases) {
        SCOPED_TRACE(name);
        // Removes the copy left by the previous case; otherwise the check below could pass on an
        // old file.
        QFile::remove(temporary.filePath("notes.json.damaged"));
        PutOnTheDisk("notes.json", text);
        log.Clear();

        // This read does the mending, so it has to come before the checks of the log and of the
        // file put aside.
        EXPECT_EQ(Emails(), kept);
        ASSERT_EQ(log.Lines(Log::Level::Error).size(), 1);
        EXPECT_THAT(log.Lines(Log::Level::Error)[0].toStdString(),
                    HasSubstr(temporary.filePath("notes.json.damaged").toStdString()));
        EXPECT_EQ(OnTheDisk("notes.json.damaged"), text);
        if (!kept.isEmpty()) EXPECT_EQ(Notes().EntryWith("email", "ada@x"), Entry("ada@x", "a}\"{b"));
        // What was read is written back whole, so the next read finds no damage.
        log.Clear();
        EXPECT_EQ(Emails(), kept);
        EXPECT_TRUE(log.Lines(Log::Level::Error).isEmpty());
    }
}

}  // namespace
