#pragma once

#include "app_support/TestTaking.h"
#include "data/LevelData.h"
#include "data/Paths.h"

/// Ada in the first chapter of the sample course. Its lesson "hello" has four levels: multiple choice, true or false,
/// matching and debugging.
class PlayFixture : public TestTaking {
protected:
    static inline const QString lessonPath = coursePath + "/unit-1/lessons/lesson-1";

    PlayFixture() { SignIn(); }

    /// Opens a level of "hello", counted from 0, as the level list would.
    void OpenLevel(int index) {
        HandOver(index);
        Open(SceneName::playLevel);
    }

    void HandOver(int index) const {
        const DocumentReference chapter =
            Paths::ChapterContent(AccountStore(GetServices().store), "sample-teacher").Document("unit-1");
        LevelData::levelDocRef = Paths::LessonContent(chapter).Document("lesson-1");
        LevelData::questionIndex = index;
        LevelData::questionType = "multipleChoice";
        LevelData::AdminId = "sample-teacher";
        LevelData::ClassesDocId = "cpp-beginners";
        LevelData::levelChapterId = "unit-1";
        LevelData::levelLessonId = "hello";
    }

    void WinAndGoOn() {
        AnswerRightly();
        Tap("winNextLevelButton");
    }

    void GiveCoins(const Value& coins) { server.Merge(StudentPath(), {{"coins", coins}}); }

    /// "coins/xp" on the server; a missing field is blank.
    [[nodiscard]] QString StoredBalances() {
        const Fields student = StoredStudent();
        return Format("{0}/{1}", student.value("coins"), student.value("xp"));
    }

    /// The same from the stored settings.
    [[nodiscard]] QString LocalBalances() const {
        const StoredSettings& settings = GetServices().settings;
        return Format("{0}/{1}", settings.GetInt("player_coins", -1), settings.GetInt("player_xp", -1));
    }

    /// "levelId:livesLeft" for each completed-level entry on the server.
    [[nodiscard]] QStringList StoredWins(const QString& lessonId = "hello") {
        QStringList wins;
        if (const auto record = server.Get(StudentPath("chapterProgress/unit-1/lessonProgress/" + lessonId))) {
            for (const Value& entry : record->value("completedLevels").AsArray()) {
                wins << Format("{0}:{1}", entry.AsMap()["levelId"], entry.AsMap()["livesLeft"]);
            }
        }
        return wins;
    }

    [[nodiscard]] double StoredProgress() {
        return Stored(StudentPath("chapterProgress/unit-1"))["progress"].AsDouble();
    }

    /// "♥♥·": full and lost hearts from left to right.
    [[nodiscard]] QString Hearts() const {
        QString hearts;
        for (const Element& heart : FindAll("heart")) hearts += heart.Read("lost").toBool() ? u'·' : u'♥';
        return hearts;
    }

    /// Until `ReleaseReplies`, every read and write stays under way.
    void HoldReplies() {
        awaitsAnswers = false;
        proxy.HoldReplies();
    }

    void ReleaseReplies() {
        proxy.Restore();
        awaitsAnswers = true;
        Settle();
    }
};
