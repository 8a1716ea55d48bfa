#pragma once

#include "course/exam/TestSession.h"
#include "course/questions/QuestionBoard.h"
#include "course/topics/ChapterPage.h"

/// Plays a chapter's pre-test or post-test inside the topics screen, from the overview's Start to the saved result.
class TestEngine : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        const Clock& clock;
        RandomSource& random;
        BackgroundWork& background;
    };

    REFERENCE(ClassContext, context)
    REFERENCE(TopicsPanels, panels)
    REFERENCE(ChapterPage, chapterPage)
    REFERENCE(TestOverview, overview)
    REFERENCE(QuestionBoard, board)

    ELEMENT(Label, questionPanelTitle)
    ELEMENT(Label, instructionsTxt)
    ELEMENT(Label, questiontxt)
    /// The position, "2/5", for each way of answering.
    ELEMENT(Label, currentItem)
    ELEMENT(Label, matchingCurrentItem)
    ELEMENT(Label, dragDropCurrentItem)
    ELEMENT(Slider, progressSlider)
    /// Stands in for the submit button of a question with options when the board cannot make one.
    ELEMENT(Button, nextButton)
    ELEMENT(Label, nextButtonText)
    ELEMENT(Label, resultHead)
    ELEMENT(Label, resultSubHead)
    /// Waits for the result to be safe, on the server or in the queue on the device's disk.
    ELEMENT(Button, closeResultButton)

    /// Leaves the running test, of which nothing is saved.
    Q_INVOKABLE void BackTestOverview();
    Q_INVOKABLE void closeResultPanel();

private:
    void Start() override;
    void OnStartPressed(TestKind kind, const QString& title, const QStringList& items);
    Task<> PlayPreTest(QString preTitle, QStringList pretestId);
    Task<> PlayPostTest(QString postTitle, QStringList posttestId);
    Task<> Play(TestKind kind, QString title, QStringList ids);

    /// Shows the first question from `idx` on that can be played, or ends the test.
    Task<> LoadQuestion(int idx);
    /// None when it can be told neither what the record holds nor that it is missing.
    Task<std::optional<Fields>> ReadQuestion(QString questionId);
    // These throw `UnanswerableQuestion` when the question gets no button.
    void ShowQuestion(const Question& question);
    void LoadMultipleChoiceQuestion(const Question& question);
    void LoadMatchingQuestion(const Question& question);
    void LoadDebuggingQuestion(const Question& question);
    /// Puts the question on the board. False when that made no submit button.
    bool LoadSubmitButton(const Question& question, const QColor& color);

    void OnSubmit();
    void TrackAnswerResult(bool isCorrect, int questionIndex) const;
    void OnNext();
    void SetupNextButton();
    void SubmitAnswer();
    void GoToNextQuestion();

    void ShowResultPanel();
    /// Says that the test is completed once its save has ended, so that a kill before then leaves nothing that the
    /// screen called done.
    Task<> AnnounceOnceSaved();
    void EndUnsaved();
    void ResetTestUI();

    Wired<Needs> needs{this};
    TestSession session;
    Button currentSubmitButton;
    Routine loading;
    std::optional<Future<bool>> saving;
};
