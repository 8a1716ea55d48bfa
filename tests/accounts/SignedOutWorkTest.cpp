#include "accounts/AccountsTest.h"
#include "data/Paths.h"

namespace {

/// Work that begins while nobody is signed in, such as a registration, stays nobody's when a student signs in on the
/// device before it ends.
using SignedOutWork = AccountsTest;

TEST_F(SignedOutWork, ARegistrationGoesOnAsNobodyWhenAStudentSignsInMeanwhile) {
    const QString pendingPath = classPath + "/students/grace@example.org";
    AddStudent("Ada Lovelace", studentEmail, "2026000001");
    Open(SceneName::registration);
    FillIn({});
    // Slow enough that she signs in between two of its steps.
    proxy.DelayReplies(std::chrono::milliseconds(50));
    awaitsAnswers = false;
    TapWithoutWaiting("regButton");
    ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("Created chapterProgress doc for unit-1"); }));
    Await(GetServices().auth.SignIn(studentEmail, studentPassword));
    ASSERT_FALSE(log.Contains("Creating chapterProgress for chapter unit-3"));
    awaitsAnswers = true;
    WaitUntil([this] { return IsEnabled("regButton"); }, "the registration to end");
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    EXPECT_EQ(server.List(pendingPath + "/chapterProgress").size(), 3);

    // What it read after her sign-in is not in her cache.
    const CourseEntries lessons = Paths::LessonContent(
        Paths::ChapterContent(AccountStore(GetServices().store), "sample-teacher").Document("unit-3"));
    EXPECT_THROW(Await(lessons.Get(Source::Cache)), StoreFailure) << "read as hers";
}

}  // namespace
