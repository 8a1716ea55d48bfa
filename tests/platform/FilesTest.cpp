/*
 * Checks what the app keeps on disk and how it reads pictures: settings, files in a data folder,
 * notes that wait for room, and decoding within limits. Each file test works in a temporary
 * directory of its own and reads back what was really written, often through a second object or
 * straight from the file. Full disks are brought about on purpose, and the captured log shows
 * whether a failure was reported as often as it should be.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <csignal>

#include "platform/Pictures.h"
#include "platform/StoredSettings.h"
#include "support/Await.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/Printers.h"

namespace {

TEST(Format, FillsEachPlaceholderOnceAndWritesNumbersShort) {
    // The text put in for {0} is itself "{1}" and is not filled again. {9} has no argument and
    // stays as it is.
    EXPECT_EQ(Format("{1} {0} {2} {3} {4} {9}", "{1}", 35.0F, 100.0F / 3, true, 7), "35 {1} 33.333332 True 7 {9}");
}

TEST(StoredSettings, WhatWasSavedSurvivesAKillAndGarbageIsIgnored) {
    const QTemporaryDir temporary;
    // Neither of the two folders exists yet, so the first write has to create them.
    const DataFolder folder(temporary.filePath("new/folder"));
    LogCapture log;
    ASSERT_TRUE(folder.Write("settings.json", "\xff{ not json"));

    StoredSettings running(folder);
    running.SetInt("coins", 3);
    running.SetString("name", "Zoë");
    running.SetString("gone", "x");
    running.DeleteKey("gone");
    ASSERT_TRUE(running.Save());

    // Read while `running` is still alive, so nothing can depend on its destructor, which a kill
    // would skip.
    const StoredSettings next(folder);
    EXPECT_EQ(next.GetInt("coins"), 3);
    EXPECT_EQ(next.GetString("name"), "Zoë");
    // A text asked for as a number gives the default.
    EXPECT_EQ(next.GetInt("name", 9), 9);
    EXPECT_FALSE(next.HasKey("gone"));
}

TEST(DataFolder, RefusesOtherPlacesAndReportsAFailedWrite) {
    const QTemporaryDir temporary;
    const DataFolder folder(temporary.filePath("data"));
    LogCapture log;
    EXPECT_FALSE(folder.Write("../outside", "x"));
    EXPECT_FALSE(QFile::exists(temporary.filePath("outside")));

    // To a writer, a limit on the size of files is a full disk.
    ASSERT_TRUE(folder.Write("picture", "old"));
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 4 bytes. The hard one stays, as a process without privileges
    // could not raise it again.
    const rlimit tiny{4, usual.rlim_max};
    // By default this signal ends the process. Ignored, it leaves the write to fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = folder.Write("picture", "new and too long");
    // The limit goes back before anything is checked, because it would also hit whatever the test
    // itself writes to a file.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(written);
    EXPECT_EQ(folder.Read("picture"), "old");
    // One line for the refused path and one for the failed write.
    EXPECT_EQ(log.Lines(Log::Level::Error).size(), 2);
}

TEST(NoteFolder, HoldsANoteThatTheDiskRefusesUntilThereIsRoomAndMovesOneWithoutRoom) {
    const QTemporaryDir temporary;
    const auto onDisk = [&](const QString& name) -> std::optional<QByteArray> {
        QFile file(temporary.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    };
    LogCapture log;
    NoteFolder notes(temporary.path(), std::chrono::milliseconds(10));
    ASSERT_TRUE(notes.Write("sign-in.json", "ada"));
    ASSERT_TRUE(notes.Write("older.json", "old"));
    OnAFullDisk([&] {
        EXPECT_TRUE(notes.Move("sign-in.json", "departed.json")) << "a move needs no room";
        EXPECT_FALSE(notes.Write("older.json", "new"));
        EXPECT_FALSE(notes.Write("added.json", "added"));
        EXPECT_FALSE(notes.Write("added.json", "added again"));
        // False means not on disk yet. The note has still changed its name in memory, as the reads
        // below show.
        EXPECT_FALSE(notes.Move("added.json", "moved.json"));
    });
    EXPECT_EQ(onDisk("departed.json"), "ada");
    EXPECT_FALSE(onDisk("sign-in.json"));
    EXPECT_EQ(onDisk("older.json"), "old") << "whole or not at all";
    // There is room again, but no events have run since, so the new text is still in memory.
    // `Read` and `Names` put that ahead of the disk.
    EXPECT_EQ(notes.Read("older.json"), "new");
    EXPECT_EQ(notes.Read("moved.json"), "added again");
    EXPECT_FALSE(notes.Read("added.json"));
    EXPECT_THAT(notes.Names("*.json"), testing::UnorderedElementsAre("departed.json", "older.json", "moved.json"));
    // The notes are "older.json" and "added.json"; the second write to the latter is not reported
    // again.
    EXPECT_EQ(log.Count("It is kept in memory and written once there is room"), 2) << "once for each note";

    // The retry needs the event loop, so events are processed until the file appears.
    ASSERT_TRUE(ProcessEventsUntil([&] { return onDisk("moved.json").has_value(); }));
    EXPECT_EQ(onDisk("moved.json"), "added again");
    EXPECT_EQ(onDisk("older.json"), "new");
    EXPECT_FALSE(onDisk("added.json"));
    EXPECT_EQ(log.Count("now that there is room"), 2);
    // Notes may be about a sign-in, so neither the group nor others may read the file.
    EXPECT_FALSE(QFile::permissions(temporary.filePath("moved.json")) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_THAT(log.Lines(Log::Level::Error).filter("lost"), testing::IsEmpty());

    // An app that ends before there is room says what it loses.
    OnAFullDisk([&] {
        // The folder is destroyed inside the lambda, while the disk is still full, so its last
        // attempt has to fail.
        NoteFolder ending(temporary.path());
        ending.Write("last.json", "x");
    });
    EXPECT_TRUE(log.Contains(temporary.filePath("last.json") + " is lost"));
}

QByteArray Encoded(QSize size, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    // A new image has undefined pixels until it is filled.
    picture.fill(Qt::red);
    QBuffer buffer;
    // The buffer need not be opened first, as Qt's image writer does that itself.
    picture.save(&buffer, format);
    return buffer.data();
}

TEST(Pictures, DecodeUprightAndWithinTheirLimits) {
    // An orientation tag that says "turn a quarter clockwise".
    const auto tag =
        QByteArray::fromHex("ffe10022457869660000 4d4d002a00000008 0001 011200030000000100060000 00000000");
    const auto drawing = [](int width, int height) {
        return Format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}"/>)", width, height).toUtf8();
    };
    const struct {
        const char* name;
        QByteArray bytes;
        int longestSide;
        QSize expected;
    } cases[] = {
        {"png", Encoded({40, 20}, "png"), 0, {40, 20}},
        {"scaled down", Encoded({40, 20}, "webp"), 10, {10, 5}},
        {"never scaled up", Encoded({40, 20}, "jpeg"), 100, {40, 20}},
        {"turned", Encoded({40, 20}, "jpeg").insert(2, tag), 20, {10, 20}},
        {"drawing", drawing(4, 2), 0, {1280, 640}},
        {"absurd", drawing(100000, 100000), 0, {0, 0}},
        {"other format", Encoded({40, 20}, "bmp"), 0, {0, 0}},
        {"garbage", "not a picture", 0, {0, 0}},
    };
    for (const auto& [name, bytes, longestSide, expected] : cases) {
        // A picture that is refused comes back as a null image, whose size is 0 × 0.
        EXPECT_EQ(DecodePicture(bytes, longestSide).size(), expected) << name;
    }
}

}  // namespace
