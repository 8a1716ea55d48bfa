/*
 * Runs a pretest or posttest from the press on Start to the saved result. Play shuffles the
 * question ids, begins a new session and loads the first question. LoadQuestion ends as soon as a
 * question is on screen, and from there the buttons drive the test: one press scores the answer,
 * the next loads the following index. `session` holds the state of the attempt and `loading` the
 * load in progress. Past the last index the result is saved in the background and then announced,
 * unless no question was answered.
 */
#include "course/exam/TestEngine.h"

#include "course/exam/TestResults.h"
#include "course/questions/Shuffles.h"
#include "course/topics/Access.h"
#include "data/AnswerTracking.h"
#include "shell/services/AudioManager.h"

namespace {

constexpr QColor submitColor(251, 223, 175);
constexpr QColor matchingSubmitColor(251, 140, 0);

}  // namespace

void TestEngine::Start() {
    connect(overview, &TestOverview::startPressed, this, &TestEngine::OnStartPressed);
    connect(overview, &TestOverview::closed, this, [this] {
        // The load goes first. Otherwise one still waiting for a record could put its question on
        // the screen that was just cleared.
        loading.Stop();
        ResetTestUI();
    });
}

void TestEngine::OnStartPressed(TestKind kind, const QString& title, const QStringList& items) {
    // Stays disabled while the test is being prepared, so a second press cannot start another one.
    // PlayPreTest enables it again when it refuses, and BackTestOverview when the user returns.
    overview->startTestButton.SetInteractable(false);
    loading.Stop();
    loading = StartRoutine(kind == TestKind::Pretest ? PlayPreTest(title, items) : PlayPostTest(title, items));
}

Task<> TestEngine::PlayPreTest(QString preTitle, QStringList pretestId) {
    // A result that is still on its way would be overlooked.
    if (saving) co_await *saving;
    // Looks under the same testHistoryChapId that ShowResultPanel writes into the result. The two
    // must agree, or a finished pretest would not be found.
    if (co_await CheckTestDone(context->Course(), chapterPage->testHistoryChapId, "pretest")) {
        overview->startTestButton.SetInteractable(true);
        co_return panels->ShowNotAvailable("Pretest Already Taken",
                                           "You have already completed the pretest. Please wait for the results.");
    }
    co_await Play(TestKind::Pretest, preTitle, pretestId);
}

// Makes no check for an earlier result, so a posttest can be taken again.
Task<> TestEngine::PlayPostTest(QString postTitle, QStringList posttestId) {
    return Play(TestKind::Posttest, std::move(postTitle), std::move(posttestId));
}

Task<> TestEngine::Play(TestKind kind, QString title, QStringList ids) {
    AudioManager::Try(&AudioManager::PlayLevelBGM);
    ResetTestUI();
    questionPanelTitle.SetText(title);
    // Shuffled before the session takes its copy, so that an index means the same question for the
    // whole attempt.
    ShuffleList(ids, needs->random.NewGenerator());
    // Replaces the whole session, which also drops the score and answers of the attempt before.
    session = {.currentTestType = kind, .currentTestQuestions = ids, .testStartedAt = needs->clock.Now()};
    // The value is the index while a question is open and one more once it is answered. With 10
    // questions it goes from 0 to 10.
    progressSlider.SetRange(0, session.Count());
    co_await LoadQuestion(0);
}

// Shows the first question from `idx` on that can be answered. If question 1 of three has no
// record, a call with 1 logs it and shows question 2. Running past the end finishes the test.
Task<> TestEngine::LoadQuestion(int idx) {
    for (; idx < session.Count(); ++idx) {
        session.currentQuestionIndex = idx;
        progressSlider.SetValue(idx);
        const std::optional<Fields> record = co_await ReadQuestion(session.QuestionId());
        // No value means that the read failed, which ends the test unsaved. An empty record means
        // that the question is missing, and only that question is skipped.
        if (!record) co_return EndUnsaved();
        try {
            if (record->isEmpty()) throw UnanswerableQuestion("Its record is missing");
            // Stays inside the try block because showing can throw as well, when a question turns
            // out to have no submit button.
            co_return ShowQuestion(Question::Parse(*record, PlayedAs::Test));
        } catch (const UnanswerableQuestion& fault) {
            Log::Warning("⚠ Skipping question {0}: {1}", session.QuestionId(), fault.what());
        }
    }
    session.answeredQuestions.isEmpty() ? EndUnsaved() : ShowResultPanel();
}

Task<std::optional<Fields>> TestEngine::ReadQuestion(QString questionId) {
    const DocumentReference question = Paths::Question(AccountStore(context->Store()), questionId);
    // An id that makes no valid path counts as a missing record, so it costs one question and not
    // the test.
    if (!question.IsValid()) co_return Fields();
    if (const auto record = co_await context->TopicsFetch().GetDocumentCacheFirst(question)) {
        co_return record->AllFields();
    }
    // The fetch also gives nothing when the server says that there is no such record, but the cache then knows.
    try {
        co_return (co_await question.Get(Source::Cache)).AllFields();
    } catch (const Failure& failure) {
        Log::Warning("⚠ Could not read question {0}: {1}", questionId, failure.what());
        co_return std::nullopt;
    }
}

void TestEngine::ShowQuestion(const Question& question) {
    panels->questionTypespanel.Show();
    panels->testOverviewPanel.Hide();
    instructionsTxt.SetText(question.instruction);
    nextButton.Hide();
    if (question.HasOptions()) LoadMultipleChoiceQuestion(question);
    if (question.kind == QuestionKind::Matching) LoadMatchingQuestion(question);
    if (question.kind == QuestionKind::Debugging) LoadDebuggingQuestion(question);
    // Added last, because the loaders above can throw. A question that is skipped must not raise
    // the total the student is measured against.
    session.totalScore += PointsWorth(question);
}

void TestEngine::LoadMultipleChoiceQuestion(const Question& question) {
    currentItem.SetText(session.Position());
    // Questions with options can fall back on the screen's own Next button. Matching and debugging
    // questions have no such fallback and are skipped without a submit button.
    if (!LoadSubmitButton(question, submitColor)) SetupNextButton();
}

void TestEngine::LoadMatchingQuestion(const Question& question) {
    matchingCurrentItem.SetText(session.Position());
    if (!LoadSubmitButton(question, matchingSubmitColor)) throw UnanswerableQuestion("It has no submit button");
}

void TestEngine::LoadDebuggingQuestion(const Question& question) {
    dragDropCurrentItem.SetText(session.Position());
    if (!LoadSubmitButton(question, submitColor)) throw UnanswerableQuestion("It has no submit button");
}

bool TestEngine::LoadSubmitButton(const Question& question, const QColor& color) {
    currentSubmitButton = board->Present(question, [this] { OnSubmit(); });
    currentSubmitButton.SetColor(color);
    return currentSubmitButton.Item() != nullptr;
}

void TestEngine::OnSubmit() {
    const std::optional<Verdict> verdict = board->Submit();
    // Without a verdict nothing is recorded and the button keeps its role, so the student can
    // complete the answer and press again.
    if (!verdict) return;
    session.Record(*board->Shown(), *verdict, board->Options().ShownChoices());
    TrackAnswerResult(verdict->isCorrect, session.currentQuestionIndex);
    // Answering the question at index 3 moves the bar to 4. If the next question loads at index 4,
    // the bar stays where it is.
    progressSlider.SetValue(session.currentQuestionIndex + 1);
    currentSubmitButton.SetText(session.IsOnLastQuestion() ? "Finish" : "Next");
    currentSubmitButton.OnClick([this] { OnNext(); });
}

// Needs a signed-in student, because the answer is tracked under their id. The test goes on
// without waiting for the tracking to finish.
void TestEngine::TrackAnswerResult(bool isCorrect, int questionIndex) const {
    if (context->Uid().isEmpty()) {
        return Log::Warning("[TrackAnswerResult] User not authenticated, skipping answer tracking");
    }
    if (questionIndex >= session.Count()) {
        return Log::Warning("[TrackAnswerResult] Invalid question index, skipping answer tracking");
    }
    TrackAnswer(AccountStore(context->Store()), session.currentTestQuestions[questionIndex], context->Uid(), isCorrect,
                TrackingLists::ForTests());
}

void TestEngine::OnNext() {
    // A second press during the load would start another load of the same index.
    currentSubmitButton.SetInteractable(false);
    currentSubmitButton.SetText("Loading...");
    // A matching or debugging panel is taken away at once, while the panel of a question with
    // options stays up during the load.
    if (!board->Shown()->HasOptions()) board->ShowPanelOf(std::nullopt);
    GoToNextQuestion();
}

void TestEngine::GoToNextQuestion() {
    nextButton.SetInteractable(false);
    // Nothing has to be stopped first, since the load that showed the current question ended in
    // doing so. The index already includes skipped questions, so adding one does not return to
    // them.
    loading = StartRoutine(LoadQuestion(session.currentQuestionIndex + 1));
}

void TestEngine::SetupNextButton() {
    // The exception reaches LoadQuestion, which skips the question.
    if (!nextButton) throw UnanswerableQuestion("It has no submit button");
    nextButton.Show();
    nextButton.SetInteractable(true);
    nextButton.OnClick([this] { SubmitAnswer(); });
    nextButtonText.SetText("Submit");
}

// The first press scores the selected option and locks the options, and the button then leads on
// to the next question.
void TestEngine::SubmitAnswer() {
    const OptionPresenter& options = board->Options();
    const std::optional<Verdict> verdict = options.HasSelection() ? board->Submit() : std::nullopt;
    if (!verdict) return Log::Info("⚠ Please select an option first!");
    session.RecordFallback(*board->Shown(), *verdict, options.ShownChoices());
    options.DisableOptions();
    // Elsewhere the bar moves when the next question loads. After the last one nothing more loads,
    // so it is filled here: with 5 questions, from 4 to 5.
    if (session.IsOnLastQuestion()) progressSlider.SetValue(session.Count());
    nextButtonText.SetText(session.IsOnLastQuestion() ? "Proceed" : "Next");
    nextButton.OnClick([this] { GoToNextQuestion(); });
}

void TestEngine::ShowResultPanel() {
    resultHead.SetText("Saving your result…");
    resultSubHead.SetText({});
    // The panel cannot be closed until AnnounceOnceSaved enables the button, so the student stays
    // on it while the save runs.
    closeResultButton.SetInteractable(false);
    panels->questionTypespanel.Hide();
    board->ShowPanelOf(std::nullopt);
    panels->resultPanel.Show();

    const TestHistoryRecord result{.chapterLabel = chapterPage->currentChapterLabel,
                                   .testType = session.TestType(),
                                   .chapterId = chapterPage->testHistoryChapId,
                                   .chapterTitle = chapterPage->topicTitle.Text(),
                                   .score = session.score,
                                   .totalScore = session.totalScore,
                                   .startedAt = session.testStartedAt,
                                   .questions = session.answeredQuestions};
    // The future is kept in a member so that a pretest started later can wait for this save before
    // it looks for earlier results.
    saving =
        needs->background.Run(SaveTestResult, needs->clock, context->Rechecks(), context->TopicsFetch(),
                              Paths::Classes(AccountStore(context->Store())).Document(context->currentClassesDocId),
                              context->Course(), chapterPage->saveChapId, result);
    StartRoutine(AnnounceOnceSaved());
}

Task<> TestEngine::AnnounceOnceSaved() {
    // A copy of its own, so the wait stays with this save even if the member is given a newer one
    // meanwhile.
    const Future<bool> save = *saving;
    const bool isSaved = co_await save;
    AudioManager::Try(&AudioManager::PlayTestComplete);
    resultHead.SetText(session.currentTestType == TestKind::Pretest
                           ? " Congratulations! You have completed the pre-test."
                           : "Congratulations! You have completed the post-test.");
    resultSubHead.SetText("Let's keep building your knowledge by learning and playing more levels!");
    closeResultButton.SetInteractable(true);
    if (isSaved) chapterPage->Reload();
}

// The session survives the reset of the screen, so its test type can still be read for the message
// afterwards.
void TestEngine::EndUnsaved() {
    closeResultPanel();
    overview->SayNotAvailable(session.currentTestType);
}

// Stops the load before clearing the labels, so no late question can fill them again, and gives
// back the Start button that OnStartPressed disabled.
void TestEngine::BackTestOverview() {
    loading.Stop();
    for (const Label& label : {panels->overviewLessonDesc, panels->testTitle, currentItem, questiontxt}) {
        label.SetText({});
    }
    panels->ShowOnly(panels->viewLessonPanel);
    panels->testOverviewPanel.Show();
    overview->startTestButton.SetInteractable(true);
}

void TestEngine::closeResultPanel() {
    panels->ShowOnly(panels->viewLessonPanel);
    // The counterpart of PlayLevelBGM in Play.
    AudioManager::Try(&AudioManager::ResumePreviousBGM);
    ResetTestUI();
}

// Clears only what is on screen and leaves `session` alone. Play relies on this coming before it
// sets the title, which would otherwise be wiped.
void TestEngine::ResetTestUI() {
    for (const Label& label : {instructionsTxt, questionPanelTitle, currentItem, questiontxt}) label.SetText({});
    board->ClearAllChoices();
    board->DestroySubmitButton();
    board->ShowPanelOf(std::nullopt);
}
