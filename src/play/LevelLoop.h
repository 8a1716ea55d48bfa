#pragma once

#include "course/questions/QuestionBoard.h"
#include "data/CacheFirstFetch.h"
#include "store/DocumentStore.h"

/// Goes through the levels of the lesson in `LevelData`: reads their records and puts each on the board.
class LevelLoop : public Behaviour {
    Q_OBJECT
    QML_ELEMENT
    /// The level in play, counted from 1; 0 before the first.
    Q_PROPERTY(int levelNumber MEMBER levelNumber NOTIFY levelChanged)
    Q_PROPERTY(int totalLevelsInLesson MEMBER totalLevelsInLesson NOTIFY levelChanged)

public:
    struct Needs {
        DocumentStore& store;
        const Reachability& network;
    };

    REFERENCE(QuestionBoard, board)
    ELEMENT(Panel, questionTypesPanel)
    ELEMENT(Label, questionPanelTitle)
    ELEMENT(Label, instructionsTxt)

    /// Takes the lesson and the level to start with from `LevelData`. False, after an error log, when it cannot.
    Task<bool> Open();
    /// Presents the level at the index, or the first after it that can be played. False, after an error log, when
    /// there is none or a record cannot be read.
    Task<bool> LoadCurrentLevel();
    /// Presents the loaded question, newly shuffled.
    void LoadCurrentQuestion();
    /// Clears the question area and moves the index on.
    void Advance();

    [[nodiscard]] bool IsPastTheEnd() const { return currentLevelIndex >= totalLevelsInLesson; }
    [[nodiscard]] bool HasNextLevel() const { return currentLevelIndex + 1 < totalLevelsInLesson; }
    [[nodiscard]] QString CurrentLevelId() const { return levelQuestionIds.value(currentLevelIndex); }
    [[nodiscard]] const QStringList& LevelIds() const { return levelQuestionIds; }

signals:
    void levelChanged();
    /// A complete answer was submitted.
    void answered(bool isCorrect);

private:
    void ShowKind(const QString& questionType) const;
    Task<bool> LoadLessonLevels(DocumentReference lessonDocRef);
    Task<bool> LoadLevelData(QString questionId);
    Task<DocumentSnapshot> Read(DocumentReference document) const;

    Wired<Needs> needs{this};
    QStringList levelQuestionIds;
    int totalLevelsInLesson = 0;
    int currentLevelIndex = 0;
    int levelNumber = 0;
    Question currentQuestionData;
};
