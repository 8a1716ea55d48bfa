/*
 * Checks the records that the app stores about students, tests, lessons and answers, mostly by
 * writing them to a test server and reading them back. Where just the reading of odd values
 * matters, a snapshot is built in memory instead. One test follows a student through registration,
 * activation and deletion, which depends on its steps running in order. Others cut the connection
 * to see which failures are absorbed and which are thrown.
 */
#include "DataTest.h"
#include "data/ActivityLogEntry.h"
#include "data/AnswerTracking.h"
#include "data/CourseRecords.h"
#include "data/Paths.h"
#include "data/ProgressRecords.h"
#include "data/StudentRecord.h"
#include "data/TestHistoryRecord.h"

using testing::ElementsAre;

namespace {

class Records : public DataTest {
protected:
    Records() { server.Set("classes/7b", {{"classCode", "CODE7B"}}); }

    // Wraps the given fields in a snapshot without touching the server; the path is arbitrary, as
    // these checks look at the fields alone.
    [[nodiscard]] DocumentSnapshot Holding(const Fields& fields) {
        return {AccountStore(store), {DocumentPath::Parse("any/thing"), fields}};
    }

    const DocumentReference student = Paths::Student(AccountStore(store), "7b", uid);
    // A fixed time with milliseconds, so ids and stored times can be compared exactly.
    const QDateTime now = QDateTime::fromString("2026-01-31T17:05:09.007Z", Qt::ISODateWithMs);
};

}  // namespace

TEST_F(Records, TheServerTakesAStudentFromRegistrationToDeletion) {
    // Registration happens before the student has an account, so the first writes are made signed
    // out.
    device.Auth().SignOut();
    // Until there is a uid, the student's record is filed under the email address; activation
    // copies it to the record named by the uid.
    const DocumentReference pending = Paths::Student(AccountStore(store), "7b", "ada@example.org");
    Await(pending.Set(StudentRecord::Pending("2026000001", "Ada", "ada@example.org", QString(64, 'a'), now)));
    const DocumentReference skeleton = Paths::ChapterProgress(pending).Document("c1");
    Await(skeleton.Set(ChapterProgressRecord::FieldsFor(0, now)));
    Await(Paths::LessonProgress(skeleton).Document("l1").Set({}));
    Await(Paths::ActivityLogs(AccountStore(store))
              .NewDocument()
              .Set(ActivityLogEntry::Registration("CODE7B", "Ada", " 2026000001", "ada@example.org", now)));

    Await(device.Auth().SignIn("ada@example.org", TestDevice::password));
    // As an activation does, from here on as her account.
    const AccountStore ada(store);
    // A leftover that activation has to remove. The comparison below is exact, so it would fail if
    // this field or the 64-character string of the pending record survived.
    server.Set(student.Path(), {{"tempPassword", "left over"}});
    // Reads the pending record through the account that has just signed in and writes its fields,
    // changed for activation, to the student's own record.
    Await(student.Merge(StudentRecord::Activated(Await(pending.As(ada).Get()).AllFields(), uid, now)));
    Await(Paths::ActivityLogs(ada).NewDocument().Set(
        ActivityLogEntry::FirstLogin("CODE7B", "ada@example.org", uid, now)));
    // A progress that started as 0 must come back as a double, not as an integer.
    EXPECT_TRUE(Await(skeleton.As(ada).Get()).Get("progress").IsDouble());
    EXPECT_EQ(server.Get(student.Path()), (Fields{{"studentNumber", "2026000001"},
                                                  {"name", "Ada"},
                                                  {"email", "ada@example.org"},
                                                  {"status", "active"},
                                                  {"isActive", true},
                                                  {"firstLogin", false},
                                                  {"role", "Player"},
                                                  {"createdAt", now},
                                                  {"uid", uid},
                                                  {"timestamp", now}}));

    // Deletion changes the status and keeps the record, which can still be read afterwards.
    Await(student.Update(StudentRecord::Deleted(now)));
    EXPECT_EQ(Await(student.Get()).Text("status"), "deleted");
}

TEST_F(Records, ASavedTestIsNamedByItsTimeAtUtcPlusEightAndFoundByItsQuery) {
    const TestHistoryRecord record{.testType = "pretest", .chapterId = "g1", .startedAt = now, .completedAt = now};
    // 17:05:09.007 UTC on 31 January plus eight hours is 01:05:09.007 on 1 February, so the date
    // in the id moves on a day too. "pretest" is shortened to "pre".
    EXPECT_EQ(record.Id(), "pre_20260201_010509_007");
    Await(Paths::TestHistory(student).Document(record.Id()).Set(record.ToFields()));

    EXPECT_EQ(Await(TestHistoryRecord::ResultsOf(student, "g1", "pretest").Get()).Count(), 1);
    // The same chapter with the other test type finds nothing, so the query filters by type as
    // well.
    EXPECT_EQ(Await(TestHistoryRecord::ResultsOf(student, "g1", "posttest").Get()).Count(), 0);
}

TEST_F(Records, EveryEntryOfCompletedLevelsCountsAndOfflineAnUnreadRecordNone) {
    const CollectionReference lessons = Paths::LessonProgress(Paths::ChapterProgress(student).Document("c1"));
    const DocumentReference lesson = lessons.Document("l1");
    EXPECT_EQ(LessonProgressRecord{Await(lesson.Get())}.CompletedCount(), 0);
    // An entry that is not a map still counts as a completed level but has no id to list. After
    // the win is added to it, the count is 2 and the ids are just "q1".
    Await(lesson.Set({{"completedLevels", Array{"not a map"}}}));
    Await(lesson.Merge(LessonProgressRecord::FieldsForWin("q1", 2, now)));

    const LessonProgressRecord record{Await(lesson.Get())};
    EXPECT_EQ(record.CompletedCount(), 2);
    EXPECT_THAT(record.CompletedLevelIds(), ElementsAre("q1"));
    // Null is treated like an absent field and counts as 0, while a number, as in the next check,
    // is an error.
    EXPECT_EQ(LessonProgressRecord{Holding({{"completedLevels", nullptr}})}.CompletedCount(), 0);
    EXPECT_THROW(std::ignore = LessonProgressRecord{Holding({{"completedLevels", 3}})}.CompletedCount(), Failure);

    // Offline, the lesson read before comes from the cache with its 2 levels, and one that was
    // never read counts as 0.
    device.proxy.Cut();
    EXPECT_EQ(Await(LessonProgressRecord::Read(lesson)).CompletedCount(), 2);
    EXPECT_EQ(Await(LessonProgressRecord::Read(lessons.Document("never-read"))).CompletedCount(), 0);
    // ".." is not a valid document id. That failure is passed on and not mistaken for a record
    // that was never read.
    EXPECT_THROW(Await(LessonProgressRecord::Read(lessons.Document(".."))), StoreFailure);
}

TEST_F(Records, SlidesGoByTheirNumbers) {
    const auto slidesOf = [&](const Value& slides) { return LessonRecord{Holding({{"slides", slides}})}.Slides(); };
    // Keys may carry a sign and spaces: " +2 " sorts as 2, between 1 and 10, and "-1" comes first.
    // The very large number still precedes "intro", which is no number.
    EXPECT_THAT(
        slidesOf(Fields{{"10", "d"}, {" +2 ", "c"}, {"1", "b"}, {"-1", "a"}, {"intro", "f"}, {"9999999999", "e"}}),
        ElementsAre("a", "b", "c", "d", "e", "f"));
    EXPECT_THROW(slidesOf(Fields{{"1", nullptr}}), Failure);
    // Slides given as an array are not read as slides: the result is empty and a warning names the
    // type found.
    EXPECT_THAT(slidesOf(Array{"a"}), testing::IsEmpty());
    EXPECT_TRUE(log.Contains("⚠ Slides field exists but type is unexpected: an array"));
}

TEST_F(Records, TrackingCountsEveryAnswerAndOnlyLogsItsFailure) {
    server.Set("questions/q1", {{"question", "Why?"}, {"testCorrectList", Array{"bob"}}, {"testIncorrectList", 7}});
    // Neither call is awaited, so two updates of the same question are under way together. Both
    // must arrive, which is why the uid is expected twice below.
    TrackAnswer(AccountStore(store), "q1", uid, true, TrackingLists::ForTests());
    TrackAnswer(AccountStore(store), "q1", uid, true, TrackingLists::ForTests());
    TrackAnswer(AccountStore(store), "new", uid, false, TrackingLists::ForLiveSessions());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !store.IsBusy(); }));

    // Existing entries and other fields are kept, and the 7 that stood where a list belongs gives
    // way to an empty list.
    EXPECT_EQ(
        server.Get("questions/q1"),
        (Fields{{"question", "Why?"}, {"testCorrectList", Array{"bob", uid, uid}}, {"testIncorrectList", Array()}}));
    // Tracking a question that has no record creates one with both lists, the unused one empty.
    EXPECT_EQ(server.Get("questions/new"),
              (Fields{{"realtimeCorrectList", Array()}, {"realtimeIncorrectList", Array{uid}}}));
    EXPECT_TRUE(log.Contains("Adding user " + uid + " to testCorrectList for question q1 (total entries: 3)"));
    EXPECT_TRUE(log.Contains("Successfully updated question new with realtime answer tracking"));

    device.proxy.Cut();
    // Awaiting completes without an exception although the line is cut; the failure appears in the
    // log alone.
    Await(TrackAnswer(AccountStore(store), "q1", uid, true, TrackingLists::ForTests()));
    EXPECT_TRUE(log.Contains("❌ Error tracking answer result: No connection"));
}
