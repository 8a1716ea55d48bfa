/*
 * Checks the two screens that list the chapters, the hub and the topics scene: what they show, how
 * they refresh, and how they get by without a server, a student or sound records. The tests change
 * the server's records, open a scene and read its cards and status texts. A scene opened again may
 * show what the device has stored, so tests that need news from the server pull the list down. The
 * table near the end pairs a broken record with the texts and the number of cards expected.
 */
#include "app_support/CourseTest.h"
#include "data/SceneData.h"
#include "engine/elements/RawImage.h"
#include "engine/elements/ScrollView.h"
#include "shell/services/LoadingScreen.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Hub : public CourseTest {
protected:
    void SetUp() override { SignIn(); }

    // File names of the drawings now shown under `name`, in the order of the elements, so that two
    // scenes can be compared picture by picture.
    [[nodiscard]] QStringList Pictures(const QString& name) const {
        QStringList files;
        for (const Element& picture : FindAll(name)) files << picture.As<ImageView>().Shown().drawing.fileName();
        return files;
    }

    // Numbers start at 10 and so have two digits for up to 90 chapters: a count of 27 gives Extra
    // 10 to Extra 36.
    void AddChapters(int count) {
        QMap<QString, Fields> records;
        for (int number = 10; number < 10 + count; ++number) {
            records[Format("{0}/unit-x{1}", coursePath, number)] = {{"chapterID", Format("extra-{0}", number)}};
            records[Format("chapters/extra-{0}", number)] = {{"chapterTitle", Format("Extra {0}", number)}};
        }
        server.Import(records);
    }

    // Pulls the list down and waits for the line that ends a refresh. The log is cleared first, or
    // the line of an earlier refresh would end the wait at once. The topics scene ends with a line
    // of its own, which has to be passed in.
    void Refresh(Pointer pointer, const QString& lastLine = "✅ Game data refresh complete!") {
        log.Clear();
        PullDown("scrollRect", pointer);
        WaitUntil([&] { return log.Contains(lastLine); });
        Settle();
    }
};

TEST_F(Hub, ShowsTheStudentAndTheChaptersAndThenSleeps) {
    server.Merge(StudentPath(), {{"profilePicUrl", "profile3"}});
    Open(SceneName::game);

    EXPECT_EQ(TextOf("playerNameText"), "Ada Lovelace");
    EXPECT_THAT(Pictures("profileImage"), ElementsAre("avatar-3.svg"));
    EXPECT_THAT(TextsOf("chapterCard"), ElementsAre("First Steps", "Variables and Maths", "Decisions and Loops"));
    EXPECT_FALSE(IsShown("loadingPanel"));
    // With nothing left to load or move, no further frame may be asked for.
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
    Review("hub");

    const QStringList pictures{"chapter-1.svg", "chapter-2.svg", "chapter-3.svg"};
    EXPECT_EQ(Pictures("TopicImage"), pictures);
    Tap("topicsTab");
    EXPECT_EQ(Pictures("chapterCard/Image"), pictures);
}

TEST_F(Hub, ACardOpensItsPageWhichComesBackUntilTheTopicsTabLeavesIt) {
    Open(SceneName::game);
    TapText("Variables and Maths");
    EXPECT_EQ(TextOf("topicTitle"), "Variables and Maths");

    // Going home and back keeps the chapter page open; the topics tab leads to the list when it is
    // tapped on the page itself.
    Tap("homeTab");
    Tap("topicsTab");
    EXPECT_TRUE(IsShown("viewLessonPanel"));
    EXPECT_EQ(TextOf("topicTitle"), "Variables and Maths");

    // A refresh rebuilds the page, but not its bar.
    StoreResult("variables", "pretest");
    server.Set(StudentPath("chapterProgress/unit-2"), {{"progress", 35}});
    Refresh(Pointer::Finger, "✅ Profile & topics refresh complete!");
    EXPECT_THAT(Unlocked("lessonCard"), ElementsAre(true, true));
    EXPECT_EQ(TextOf("topicProgress"), "Completed 0% ");

    Tap("topicsTab");
    EXPECT_TRUE(IsShown("coloredPanel"));
    EXPECT_FALSE(IsShown("viewLessonPanel"));
}

TEST_F(Hub, OnlyAFullPullAsksTheServerForNewChapters) {
    Open(SceneName::game);
    AddChapters(1);
    Open(SceneName::game);
    // Far enough to turn the indicator, but too short to count as a pull, so the chapter added
    // above stays unseen.
    DragBy("chapterCard", {0, 90}, Pointer::Mouse, [this] { EXPECT_LT(Find("refreshIndicator").Rotation(), 0); });
    Wait(1);
    EXPECT_EQ(FindAll("chapterCard").size(), 3U);

    Refresh(Pointer::Finger);
    EXPECT_EQ(TextsOf("chapterCard").mid(2), (QStringList{"Decisions and Loops", "Extra 10"}));
    // One pull, one refresh: the log was cleared just before it.
    EXPECT_EQ(log.Count("🔄 Refreshing GAME data from server..."), 1);
    EXPECT_TRUE(sounds.contains("refresh"));

    // A refresh must also take away a chapter that the server no longer has.
    server.Delete(coursePath + "/unit-1");
    Refresh(Pointer::Mouse);
    EXPECT_THAT(TextsOf("chapterCard"), ElementsAre("Variables and Maths", "Decisions and Loops", "Extra 10"));
    EXPECT_FALSE(IsShown("refreshIndicator"));
}

TEST_F(Hub, TheLastOfThirtyChaptersCanBeReachedAndEachKeepsItsPicture) {
    AddChapters(27);
    for (const char* scene : {SceneName::game, SceneName::topics}) {
        SCOPED_TRACE(scene);
        // The first round ends on an open chapter page. Forgetting it lets the topics scene begin
        // with its list.
        SceneData::panelToShow.clear();
        Open(scene);
        ASSERT_EQ(FindAll("chapterCard").size(), 30U);
        const auto view = Find("scrollRect").As<ScrollView>();
        // Turns the wheel until a turn no longer moves the list. Starting from -1 lets the first
        // turn happen at position 0.
        for (double before = -1; view.Position() > before;) {
            before = view.Position();
            TurnWheel(view, 20);
        }
        const double end = view.Position();
        const Element last = FindAll("chapterCard").back();
        // If this still moves the list, the wheel alone could not have brought the last card into
        // view.
        ScrollIntoView(last);
        EXPECT_EQ(view.Position(), end) << "the wheel stopped short of the last card";

        Tap(last);
        EXPECT_EQ(TextOf("topicTitle"), "Extra 36");
        // The list was at its end, but the page that opens must begin at its top.
        EXPECT_EQ(Find("scrollRect").As<ScrollView>().Position(), 0);
    }

    // A copy of the chosen pictures, held against the map after another load to show that no
    // chapter changes its picture.
    const auto chosen = SceneData::topicImageMap;
    Open(SceneName::game);
    EXPECT_EQ(SceneData::topicImageMap, chosen);
    EXPECT_EQ(Pictures("TopicImage").at(7), "chapter-8.svg");
    EXPECT_FALSE(Pictures("TopicImage").contains(""));
}

TEST_F(Hub, CancelDoesNotEndTheLoad) {
    // The scene is loaded by hand and given a single frame, so that the handler below is in place
    // before the cards are added.
    GetEngine().Scenes().Load(SceneName::game);
    GetServices().frames.RunFrame();
    // Cancels the loading screen whenever the content gains or loses a child, so in the middle of
    // the load. All three cards must arrive all the same.
    QObject::connect(Find("topicsContent"), &QQuickItem::childrenChanged, LoadingScreen::Instance,
                     &LoadingScreen::Cancel);
    Settle();
    EXPECT_EQ(FindAll("chapterCard").size(), 3U);
    EXPECT_FALSE(IsShown("loadingPanel"));
}

TEST_F(Hub, EverythingVisitedBeforeOpensAfterARestartWithoutTheServer) {
    StoreResult("first-steps", "pretest");
    StoreWins("unit-1", "hello", 1);
    server.Set(StudentPath("chapterProgress/unit-1"), {{"progress", 40}});
    // The same walk runs three times: with the server, which fills the device's store, and then
    // twice without it. Whatever is read here must have been seen in the first walk.
    const auto browse = [this] {
        Open(SceneName::game);
        EXPECT_EQ(TextOf("playerNameText"), "Ada Lovelace");
        TapText("First Steps");
        EXPECT_EQ(TextOf("topicProgress"), "Completed 40% ");
        EXPECT_THAT(Unlocked("posttestCard"), ElementsAre(false));
        OpenLevels("Hello, C++!");
        EXPECT_THAT(Unlocked("levelButton"), ElementsAre(true, true, false, false));
        Tap("topicsTab");
        EXPECT_THAT(TextsOf("chapterCard/percent"), ElementsAre("40%", "0%", "0%"));
    };
    browse();

    server.Kill();
    // A device that believes it has a network and one that knows it has none are different cases;
    // neither may hang or log an error.
    for (const bool hasNetwork : {true, false}) {
        device.network.SetReachable(hasNetwork);
        Launch();
        browse();
    }
    EXPECT_THAT(log.Lines(Log::Level::Error), IsEmpty());
}

struct Trouble {
    const char* name;
    /// Empty for the student's own record.
    QString path;
    /// None deletes it.
    std::optional<Fields> record;
    // Expected text where the student's name stands: the name or a message.
    const char* header;
    // Expected text of the loading status.
    const char* status;
    // Cards expected in both scenes.
    int cards;

    // PrintToStringParamName makes the test's name from this, so names must be unique and hold
    // nothing but letters, digits and underscores.
    friend std::ostream& operator<<(std::ostream& out, const Trouble& trouble) { return out << trouble.name; }
};

class HubTrouble : public Hub, public testing::WithParamInterface<Trouble> {};

TEST_P(HubTrouble, IsToldAndLeavesNoOverlay) {
    const Trouble& trouble = GetParam();
    const QString path = trouble.path.isEmpty() ? StudentPath() : trouble.path;
    // Set replaces the whole record: NoTeacher, for one, keeps the class code and thereby loses
    // `createdBy`.
    trouble.record ? server.Set(path, *trouble.record) : server.Delete(path);

    Open(SceneName::game);
    EXPECT_EQ(TextOf("playerNameText"), trouble.header);
    EXPECT_EQ(TextOf("loadingStatus"), trouble.status);
    EXPECT_EQ(IsShown("emptyNote"), trouble.cards == 0);
    if (trouble.path == "classes") Review("hub-empty");
    for (const char* scene : {SceneName::game, SceneName::topics}) {
        Open(scene);
        EXPECT_EQ(std::ssize(FindAll("chapterCard")), trouble.cards) << scene;
        EXPECT_FALSE(IsShown("loadingPanel")) << scene;
    }
}

const QString course = "admins/sample-teacher/chapter-content";
constexpr auto ada = "Ada Lovelace";
constexpr auto noAdmin = "Could not resolve admin.";
constexpr auto failed = "Error loading topics.";
// A bare {} as the record is an empty optional and deletes; a record without fields would have to
// be written Fields{}. Two cards can come with different counts: an entry that names no chapter is
// left out of "Loaded 2/3", while a chapter that is missing still counts in "Loaded 3/3". A title
// that is no text ends the load, which leaves the one card before it.
const Trouble troubles[] = {
    {"NoClasses", "classes", {}, "⚠ No class data available.", noAdmin, 0},
    {"NotEnrolled", {}, {}, "⚠ Student not enrolled in any class.", noAdmin, 0},
    {"NameIsNoText", {}, Fields{{"name", 7}}, "Error loading student data.", failed, 0},
    {"NoTeacher", "classes/cpp-beginners", Fields{{"classCode", "TAVIMO1"}}, ada, noAdmin, 0},
    {"TeacherIsAPath", "classes/cpp-beginners", Fields{{"createdBy", "a/b"}}, ada, "No chapters found.", 0},
    {"NoChapters", course, {}, ada, "No chapters found.", 0},
    {"EntryNamesNoChapter", course + "/unit-2", Fields{{"chapterID", ""}}, ada, "Loaded 2/3", 2},
    {"ChapterIsMissing", "chapters/variables", {}, ada, "Loaded 3/3", 2},
    {"TitleIsNoText", "chapters/variables", Fields{{"chapterTitle", 7}}, ada, failed, 1},
};
INSTANTIATE_TEST_SUITE_P(, HubTrouble, testing::ValuesIn(troubles), testing::PrintToStringParamName());

TEST_F(Hub, SaysWhenNobodyIsSignedIn) {
    // The app keeps running, so the scenes meet a session that has just ended.
    GetServices().auth.SignOut();
    for (const char* scene : {SceneName::game, SceneName::topics}) {
        SCOPED_TRACE(scene);
        Open(scene);
        EXPECT_EQ(TextOf("playerNameText"), "No user logged in.");
        EXPECT_FALSE(IsShown("loadingPanel"));
    }
}

}  // namespace
