/*
 * Opens the profile screen and its test history in the running app and compares the shown texts
 * with records put on the server beforehand. A test changes the server, opens the scene, waits for
 * the load and then reads elements by name. Result builds one history record, and Card gathers the
 * three lines that are compared as a whole. Going offline, launching again and holding replies are
 * used in between to reach the cached and the overlapping loads.
 */
#include "profile/ProfileFixture.h"

namespace {

class Profile : public ProfileFixture {
protected:
    QStringList Card() const {
        return {TextOf("playerNameText"), TextOf("playerStudnumText"), TextOf("playerClassText")};
    }

    // Values in `more` replace the defaults, so passing a score of 5 yields 5/5. The default time,
    // 00:05 on February 1 at +08:00, is expected in the history as Jan 31, 04:05 PM.
    static Fields Result(const QString& chapter, const QString& testType, const Fields& more = {}) {
        Fields fields{{"chapterId", chapter.toLower()},
                      {"chapterTitle", chapter},
                      {"testType", testType},
                      {"score", 4},
                      {"totalScore", 5},
                      {"isReleased", true},
                      {"completedAt", *Timestamp::Parse("2026-02-01T00:05:00+08:00")}};
        fields.insert(more);
        return fields;
    }

    const QStringList ada{"Ada Lovelace", "Student #: 2026000001", "Class code: TAVIMO1"};
};

TEST_F(Profile, TheCardShowsTheFirstClassAndOpensOfflineOnceItWasSeen) {
    // With two classes joined, the card must still show the code of the first.
    JoinSecondClass();
    server.Merge(StudentPath(), {{"profilePicUrl", "profile3"}});
    // Going offline before the first opening leaves nothing cached to show.
    GoOffline();
    OpenLoaded(SceneName::profile);
    EXPECT_EQ(TextOf("playerNameText"), "⚠ Offline: No cached data.");

    GoOnline();
    PullDown("scrollRect");
    WaitForLoad();
    EXPECT_EQ(Card(), ada);
    EXPECT_EQ(log.Count("✅ Profile refresh complete!"), 1);
    EXPECT_TRUE(sounds.contains("refresh"));
    Review("profile");

    GoOffline();
    // After a new launch the card has to come from what was stored, not from the memory of the
    // earlier run.
    Launch();
    OpenLoaded(SceneName::profile);
    EXPECT_EQ(Card(), ada);
    EXPECT_EQ(ShownPicture(), "avatar-3.svg");

    Tap("profileSettingsButton");
    WaitForLoad();
    EXPECT_EQ(TextOf("playerNameInput"), "Ada Lovelace");
    Tap("backButton");
    EXPECT_EQ(CurrentScene(), "ProfileScene");
}

TEST_F(Profile, AMissingOrFaultyRecordIsToldOnTheCard) {
    // An empty record still fills the card with fallbacks, a number as the name fails the whole
    // card, and a missing record has texts of its own.
    const std::pair<std::optional<Fields>, QStringList> cases[] = {
        {Fields{}, {"Unknown", "Student #: Unknown", "Class code: TAVIMO1"}},
        {Fields{{"name", 7}}, {"Error loading student data.", "", ""}},
        {std::nullopt, {"Student data not found.", "Student num not found.", "Class code not found."}},
    };
    for (const auto& [record, card] : cases) {
        SCOPED_TRACE(record ? Value(*record).ToText() : "no record");
        record ? server.Set(StudentPath(), *record) : server.Delete(StudentPath());
        // Another device, which has cached nothing.
        options.dataFolder += "-next";
        // The suffix grows with each round, so no round reuses the folder of an earlier one.
        Launch();
        SignIn();
        OpenLoaded(SceneName::profile);
        EXPECT_EQ(Card(), card);
    }
    GetServices().auth.SignOut();
    OpenLoaded(SceneName::profile);
    EXPECT_EQ(TextOf("playerNameText"), "No user logged in.");
}

TEST_F(Profile, TheHistoryGroupsTheReleasedResultsOfEveryClass) {
    OpenLoaded(SceneName::profile);
    Tap("testHistoryButton");
    EXPECT_TRUE(IsShown("emptyNote"));
    Review("history-empty");
    Tap("backButton");

    server.Import({
        {StudentPath("testHistory/1"), Result("Variables", "pretest")},
        {StudentPath("testHistory/2"), Result("Loops", "pretest", {{"totalQuestions", 10}})},
        {StudentPath("testHistory/3"), Result("Variables", "posttest", {{"score", 5}})},
        {StudentPath("testHistory/4"), Result("Loops", "posttest", {{"isReleased", false}})},
        {StudentPath("testHistory/5"), {{"isReleased", true}}},
        {JoinSecondClass() + "/testHistory/1", {{"chapterId", "loops"}, {"isReleased", true}}},
    });
    Tap("testHistoryButton");

    EXPECT_FALSE(IsShown("profilePanel") || IsShown("emptyNote"));
    EXPECT_EQ(TextsOf("chapterTitle"), QStringList({"Variables", "Loops", "Unknown Chapter"}));
    // Rows follow their chapter, so the posttest of record 3 comes before the pretest of record 2.
    // That pretest reads 4/10 because totalQuestions, 10, wins over totalScore, 5.
    EXPECT_EQ(TextsOf("testRow"), QStringList({
                                      "PRETEST, Score: 4/5, Jan 31, 2026 04:05 PM",
                                      "POSTTEST, Score: 5/5, Jan 31, 2026 04:05 PM",
                                      "PRETEST, Score: 4/10, Jan 31, 2026 04:05 PM",
                                      "UNKNOWN TEST, Score: 0/0, Jan 01, 0001 12:00 AM",
                                  }));
    Review("history");
    Tap("testRow");
    EXPECT_TRUE(log.Contains("Clicked Variables - pretest"));
}

// The first load is left while its reply is held, and a second one starts. If both filled the
// list, PRETEST would appear twice. The second record has a text as its time, which ends the load:
// the row before it stays, and the valid third record is not shown.
TEST_F(Profile, ASecondPressReplacesTheHistoryLoadAndAFaultyRecordEndsIt) {
    server.Import({{StudentPath("testHistory/1"), Result("Loops", "pretest")},
                   {StudentPath("testHistory/2"), Result("Loops", "posttest", {{"completedAt", "today"}})},
                   {StudentPath("testHistory/3"), Result("Loops", "posttest")}});
    OpenLoaded(SceneName::profile);
    awaitsAnswers = false;
    proxy.HoldReplies();
    for (const char* button : {"testHistoryButton", "backButton", "testHistoryButton"}) Tap(button);
    proxy.Restore();
    awaitsAnswers = true;
    Settle();

    EXPECT_EQ(TextsOf("TestTitle"), QStringList{"PRETEST"});
    Tap("backButton");
    EXPECT_TRUE(IsShown("profilePanel"));
}

}  // namespace
