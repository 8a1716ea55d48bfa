/*
 * Plays whole lessons on the level screen and checks how it moves from one level to the next and
 * how it ends. A win leads to the next level that can be played, and the last one to the
 * congratulations and a bonus that is paid once per lesson. Levels that are missing or have no
 * answer are passed over, whereas a failed read stops at a notice, so that an outage can't be
 * mistaken for progress. OpenLevel counts from 0, so with four levels 4 means past the end;
 * StartLevel, which goes through the level list, counts from 1.
 */
#include "app_support/QuestionRecords.h"
#include "play/PlayFixture.h"
#include "play/ValidateUIReferences.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

using Levels = PlayFixture;

TEST_F(Levels, ALessonIsPlayedThroughAllFourKindsToItsBonus) {
    OpenLevel(0);
    EXPECT_THAT(sounds, Contains("level-music"));
    int number = 0;
    // The order has to match the stored questions hello-1 to hello-4, since `number` picks the
    // document to compare with.
    for (const QString kind : {"multipleChoice", "trueOrFalse", "matchingType", "debugging"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(FindText(Format("Level {0} of 4", ++number)));
        EXPECT_EQ(TextOf("questionPanelTitle"), "Question Type: " + kind);
        EXPECT_EQ(LevelData::questionType, kind);
        EXPECT_EQ(TextOf("instructionsTxt"), Stored(Format("questions/hello-{0}", number))["instruction"].AsText());
        Review("level-" + kind);
        AnswerRightly();
        // The fourth win completes the lesson, so its sound differs before the next panel is even
        // opened.
        EXPECT_EQ(sounds.last(), number < 4 ? "win" : "congrats");
        if (number == 1) Review("level-won");
        Tap("winNextLevelButton");
    }

    EXPECT_EQ(TextOf("bonusCoinsText"), "+50 Bonus Coins!");
    EXPECT_TRUE(IsShown("congratsPanel"));
    EXPECT_FALSE(IsShown("winPanel") || IsShown("questionTypesPanel"));
    EXPECT_EQ(TextOf("coinsText"), "130");
    // Four wins give 4 × 20 = 80 coins and 4 × 50 = 200 XP, and the bonus brings the coins to 130.
    EXPECT_EQ(StoredBalances(), "130/200");
    EXPECT_THAT(log.Lines(Log::Level::Error), IsEmpty());
    Review("level-congratulations");

    Tap("congratsHomeButton");
    EXPECT_EQ(CurrentScene(), SceneName::topics);
    // Looks only at sounds from the first level music onwards, so menu music played earlier can't
    // satisfy the check.
    EXPECT_THAT(sounds.mid(sounds.indexOf("level-music")), Contains("menu-music"));

    OpenLevel(4);
    EXPECT_TRUE(IsShown("congratsPanel"));
    EXPECT_EQ(StoredBalances(), "130/200") << "the lesson's bonus is paid";
}

TEST_F(Levels, ABlankAfterATabOrALineBreakStaysOnItsLine) {
    server.Set("questions/hello-4", Debugging("int one() {\n\t@ 1;\n}", Array{"return", "break"}, "return"));
    OpenLevel(3);
    EXPECT_THAT(SentenceRows(), ElementsAre("int one() {", " \t @ 1;", "}"));
    // Dividing the width of a three-letter word by three gives one character's width, as the code
    // font has equal widths.
    const double character = FindText("int").As<Label>().PreferredWidth() / 3;
    EXPECT_NEAR(Find("blank").Item()->x(), 4 * character, 2) << "a tab indents as far as four spaces";
    Review("level-tabbed-code");
    AnswerRightly();
    EXPECT_TRUE(IsShown("winPanel"));
}

TEST_F(Levels, AReplayOfTheLastLevelEndsWithHomeAndNoBonus) {
    StoreWins("unit-1", "hello", 4);
    OpenLevel(3);
    AnswerRightly();
    EXPECT_EQ(sounds.last(), "congrats");
    EXPECT_FALSE(IsShown("winNextLevelButton"));
    // Only the win's own 20 coins; with the bonus it would be 70. The replay also adds no fifth
    // entry to the stored wins.
    EXPECT_EQ(StoredBalances(), "20/50");
    EXPECT_EQ(StoredWins().size(), 4);
    Tap("winHomeButton");
    EXPECT_EQ(CurrentScene(), SceneName::topics);
}

TEST_F(Levels, AStartPastTheLastLevelCongratulatesAndPaysTheLessonsBonusOnce) {
    OpenLevel(4);
    EXPECT_TRUE(IsShown("congratsPanel"));
    EXPECT_EQ(TextOf("bonusCoinsText"), "+50 Bonus Coins!");
    EXPECT_TRUE(IsEnabled("congratsHomeButton"));
    EXPECT_EQ(StoredBalances(), "50/");

    for (const char* when : {"again", "after a restart", "on another device"}) {
        SCOPED_TRACE(when);
        // Comparing with a string_view compares the text; two plain char pointers would compare
        // addresses.
        if (when == std::string_view("after a restart")) Launch();
        if (when == std::string_view("on another device")) {
            // A new data folder holds nothing from the earlier runs, so the paid bonus has to be
            // known from the server.
            options.dataFolder = folder.filePath("tablet");
            Launch();
            SignIn();
        }
        OpenLevel(4);
        EXPECT_TRUE(IsShown("congratsPanel"));
        EXPECT_FALSE(IsShown("bonusCoinsText"));
        EXPECT_TRUE(IsEnabled("congratsHomeButton"));
        EXPECT_EQ(TextOf("coinsText"), "50");
        EXPECT_EQ(StoredBalances(), "50/");
    }
    Review("level-congratulations-without-bonus");

    StoreWins("unit-1", "hello", 3);
    OpenLevel(3);
    WinAndGoOn();
    EXPECT_TRUE(IsShown("congratsPanel"));
    EXPECT_FALSE(IsShown("bonusCoinsText")) << "the win that completes the lesson brings no second bonus";
    // 50 from before plus 20 for the win; a second bonus would make 120.
    EXPECT_EQ(StoredBalances(), "70/50");
}

TEST_F(Levels, AFailedOpeningShowsNoPanelAndPaysNothing) {
    // The order matters, because the faults build on each other: the lesson is deleted, then
    // stored again without levels, then given a plain text where a list belongs. That last one is
    // reported with the same words as a failed read.
    const std::pair<QString, std::function<void()>> faults[] = {
        {"Missing level data or question type!", [] { LevelData::questionType.clear(); }},
        {"Failed to load the lesson's levels", [&] { GoOffline(); }},
        {"Lesson document doesn't exist!", [&] { server.Delete(lessonPath); }},
        {"No 'levels' field found in lesson document!", [&] { server.Set(lessonPath, {{"lessonID", "hello"}}); }},
        {"Failed to load the lesson's levels", [&] { server.Merge(lessonPath, {{"levels", "hello-1"}}); }},
    };
    for (const auto& [error, cause] : faults) {
        SCOPED_TRACE(error.toStdString());
        log.Clear();
        HandOver(0);
        // Must run between HandOver and Open: HandOver sets up the level data that the first fault
        // clears, and Open is what meets the fault.
        cause();
        Open(SceneName::playLevel);
        // Ends the outage of the second fault, so that the later ones and the look at the stored
        // balance reach the server.
        GoOnline();
        EXPECT_EQ(log.Lines(Log::Level::Error).filter(error).size(), 1);
        EXPECT_TRUE(IsShown("unavailableNotice"));
        EXPECT_FALSE(IsShown("congratsPanel") || IsShown("submitButton"));
        EXPECT_EQ(Hearts(), "♥♥♥");
        EXPECT_EQ(StoredBalances(), "/");
    }
    Review("level-unavailable");
    Tap("backButton");
    EXPECT_EQ(CurrentScene(), SceneName::topics);
}

TEST_F(Levels, MissingAndUnanswerableLevelsAreSkipped) {
    server.Set("questions/no-kind", {{"question", "What am I?"}});
    server.Set("questions/no-answer", {{"questionType", "multipleChoice"}, {"choices", Array{"main", "run"}}});
    // The list below names this level by the number 7, not by a text, and it still has to be
    // found.
    server.Set("questions/7", Stored("questions/hello-2"));
    server.Merge(lessonPath, {{"levels", Array{"hello-1", "gone", "no-kind", "no-answer", "a/b", 7, "gone"}}});
    OpenLevel(0);
    WinAndGoOn();
    // The number is the place in the lesson's full list: four entries are skipped after the first,
    // and the total still counts them.
    EXPECT_TRUE(FindText("Level 6 of 7"));
    EXPECT_THAT(TextsOf("option"), ElementsAre("True", "False"));
    EXPECT_TRUE(log.Contains("[PlayLevelManager] Question document gone doesn't exist!"));
    EXPECT_TRUE(log.Contains("[PlayLevelManager] No 'answer' field found!"));

    WinAndGoOn();
    // The last entry is missing as well, so the lesson ends in the notice. No bonus is paid: two
    // wins make 40 coins and 100 XP.
    EXPECT_TRUE(IsShown("unavailableNotice"));
    EXPECT_FALSE(IsShown("congratsPanel"));
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3", "7:3"));
    EXPECT_EQ(StoredBalances(), "40/100");
}

TEST_F(Levels, ALevelThatCannotBeReadIsNotSkipped) {
    // Opening the third level first keeps it readable offline. The second was never opened, so
    // skipping it would lead straight to the third.
    OpenLevel(2);
    OpenLevel(0);
    GoOffline();
    WinAndGoOn();
    EXPECT_TRUE(IsShown("unavailableNotice"));
    EXPECT_FALSE(IsShown("questionTypesPanel"));
}

TEST_F(Levels, NothingCanBeSubmittedOrBoughtWhileTheNextLevelLoads) {
    OpenLevel(0);
    AnswerRightly();
    HoldReplies();
    Tap("winNextLevelButton");
    EXPECT_TRUE(IsShown("loadingNotice"));
    Review("level-loading");
    Tap("submitButton");
    Tap("hintButton");
    ReleaseReplies();
    EXPECT_FALSE(IsShown("loadingNotice") || IsShown("winPanel"));
    EXPECT_TRUE(IsEnabled("hintButton"));
    // The reward of the one win; a hint bought during loading would have left 10 coins.
    EXPECT_EQ(StoredBalances(), "20/50");
}

TEST_F(Levels, BackLeadsToTheLevelListWithTheNextLevelOpen) {
    StoreResult("first-steps", "pretest");
    OpenChapter("First Steps");
    OpenLevels("Hello, C++!");
    // Reaches the first level by way of the level list, so that Back has that list to return to.
    StartLevel(1);
    WinAndGoOn();
    Tap("backButton");
    EXPECT_EQ(TextOf("levelsLessonTitle"), "Hello, C++!");
    EXPECT_THAT(Unlocked("levelButton"), ElementsAre(true, true, false, false));
}

TEST_F(Levels, TwoOpeningsWithoutAReturnStillLeadBackToTheMenuMusic) {
    // The second opening starts while level music is already playing, so that is not the music to
    // go back to.
    OpenLevel(0);
    OpenLevel(1);
    Tap("backButton");
    EXPECT_EQ(sounds.filter("music").last(), QString("menu-music"));
}

TEST_F(Levels, AnUnsetReferenceIsReportedByName) {
    OpenLevel(0);
    EXPECT_TRUE(log.Contains("✅ All required UI references are properly assigned."));
    // Clears the references on the live board after the opening has checked them, so the check has
    // to be called again by hand.
    BehaviourOf<QuestionBoard>().optionsParent = {};
    BehaviourOf<QuestionBoard>().dropSlotTemplate = {};
    ValidateUIReferences(BehaviourOf<QuestionBoard>());
    EXPECT_THAT(log.Lines(Log::Level::Error),
                ElementsAre("[PlayLevelManager] optionsParent is not assigned in the Inspector!",
                            "[PlayLevelManager] ❌ CRITICAL: dropSlotTemplate is not assigned in the Inspector!",
                            "[PlayLevelManager] ⚠️ Some required UI references are missing! Please assign them in the "
                            "Inspector."));
}
