/*
 * Takes one student through one question at a time. StartQuestion copies what it needs from the
 * session, lays out the choices in the student's own order and starts the countdown. A press is
 * translated from the button's place to the stored index, scored, and saved in the background
 * while the buttons are locked. hasSubmittedAnswer is the gate: it closes before the save and
 * opens again if the save fails or another round starts. Begin has to come first, since the
 * shuffle and the answers use its user id.
 */
#include "live/session/QuestionRound.h"

#include <numeric>

#include "course/questions/Question.h"
#include "course/questions/Shuffles.h"
#include "course/words/LooksLikeCode.h"
#include "live/quiz/LiveRules.h"
#include "live/session/Toast.h"

void QuestionRound::Begin(const QString& uid, const QString& displayName) {
    currentUserId = uid;
    currentUserDisplayName = displayName;
    connect(buttons, &AnswerButtons::choicePressed, this, [this](int index) { StartRoutine(SubmitAnswer(index)); });
    connect(buttons, &AnswerButtons::trueFalsePressed, this,
            [this](bool selectedTrue) { StartRoutine(SubmitTrueFalseAnswer(selectedTrue)); });
    buttons->HidePanels();
}

void QuestionRound::StartQuestion(const GameSession& session) {
    const Identity started{session.currentQuestionIndex, session.currentQuestionStartedAt};
    // Session updates call this repeatedly during one question. Without this check each would
    // reshuffle, restart the countdown and reopen the answering. The currentQuestion test lets the
    // first question through even if its identity equals the default one.
    if (currentQuestion && started == identity) return;
    identity = started;
    sessionId = session.id;
    timeLimit = static_cast<float>(session.timeLimit);
    // The caller has to make sure that the index is in range, as HandleGameInProgress does.
    currentQuestion = session.questions.at(session.currentQuestionIndex);

    ShowCurrentQuestion();
    // The seconds come from the session and the present time, so a student who arrives midway need
    // not get the full limit.
    countdown->StartQuestionTimer(SecondsLeft(session, needs->clock.Now()), timeLimit, [this] { OnTimeUp(); });
}

void QuestionRound::ShowCurrentQuestion() {
    ResetAnswerState();
    questionText.SetText(currentQuestion->text);
    questionText.Write("code", LooksLikeCode(currentQuestion->text));
    questionView.ScrollTo(0);
    const bool isTrueFalse = IsTrueFalse(*currentQuestion);
    isTrueFalse ? ShowTrueFalseQuestion() : ShowMultipleChoiceQuestion();
    Log::Info("[GameSessionManager] Question displayed: {0} (Type: {1})", currentQuestion->text,
              isTrueFalse ? "True/False" : "Multiple Choice");
}

void QuestionRound::ResetAnswerState() {
    hasSubmittedAnswer = false;
    buttons->ResetChoiceButtonColors();
    buttons->ResetTrueFalseButtonColors();
    buttons->UnlockAnswerButtons();
    buttons->UnlockTrueFalseButtons();
}

void QuestionRound::ShowMultipleChoiceQuestion() {
    ShuffleChoicesForStudent();
    buttons->ShowChoices(shuffledChoices);
}

void QuestionRound::ShowTrueFalseQuestion() {
    ShuffleTrueFalseForStudent();
    buttons->ShowTrueFalse(isTrueFalseSwapped);
}

QRandomGenerator QuestionRound::StudentsGenerator() const {
    // Student abc on question 2 is seeded from the text abc_2, so showing that question again
    // gives the same order. Each call makes a fresh generator that starts from the seed.
    return QRandomGenerator(static_cast<quint32>(qHash(Format("{0}_{1}", currentUserId, identity.questionIndex))));
}

void QuestionRound::ShuffleChoicesForStudent() {
    const QStringList& choices = *currentQuestion->choices;
    choiceIndexMapping.resize(choices.size());
    // Starts as 0, 1, 2 and is then shuffled. If it becomes 2, 0, 1, the first button shows stored
    // choice 2, and pressing it submits 2.
    std::iota(choiceIndexMapping.begin(), choiceIndexMapping.end(), 0);
    ShuffleList(choiceIndexMapping, StudentsGenerator());

    shuffledChoices.clear();
    QStringList mapping;
    for (const int stored : std::as_const(choiceIndexMapping)) {
        shuffledChoices << choices[stored];
        mapping << ToText(stored);
    }
    Log::Info("[GameSessionManager] Shuffled choices for student {0}: {1}", currentUserId, shuffledChoices.join(", "));
    Log::Info("[GameSessionManager] Choice mapping: {0}", mapping.join(", "));
}

void QuestionRound::ShuffleTrueFalseForStudent() {
    isTrueFalseSwapped = StudentsGenerator().bounded(2) == 1;
    Log::Info(isTrueFalseSwapped ? "[GameSessionManager] Swapped True/False buttons for student {0}: True button shows "
                                   "'False', False button shows 'True'"
                                 : "[GameSessionManager] No swap for student {0}: buttons remain True/False",
              currentUserId);
}

void QuestionRound::OnTimeUp() const {
    // The buttons are already locked then, and the save may still be under way.
    if (hasSubmittedAnswer) return;
    LockAllButtons();
    ShowToast("Time's up! Waiting for results...");
}

void QuestionRound::LockAllButtons() const {
    buttons->LockAnswerButtons();
    buttons->LockTrueFalseButtons();
}

Task<> QuestionRound::SubmitAnswer(int displayChoiceIndex) {
    if (hasSubmittedAnswer || !currentQuestion) co_return;
    // Built before the wait for the save, so the points depend on the time left at the press and
    // not on how long storing takes.
    const Answer answer = AnswerFor(choiceIndexMapping.at(displayChoiceIndex), shuffledChoices.at(displayChoiceIndex));
    if (!co_await Submit(answer, [=, this] { buttons->HighlightSelectedChoice(displayChoiceIndex); })) co_return;
    Log::Info(
        "[GameSessionManager] Answer submitted - Display index: {0}, Original index: {1}, Correct: {2}, Points: {3}",
        displayChoiceIndex, answer.selectedChoice, answer.isCorrect, answer.pointsEarned);
}

Task<> QuestionRound::SubmitTrueFalseAnswer(bool selectedTrue) {
    if (hasSubmittedAnswer || !currentQuestion) co_return;
    // Turns the button into the label it shows. With a swap, the True button gives true != true,
    // which is false, the answer that the student read on it.
    const bool label = selectedTrue != isTrueFalseSwapped;
    const Answer answer = AnswerFor(StoredIndexOf(*currentQuestion, label), ToText(label));
    if (!co_await Submit(answer, [=, this] { buttons->HighlightTrueFalseChoice(selectedTrue); })) co_return;
    Log::Info(
        "[GameSessionManager] True/False answer submitted - Selected: {0}, Actual: {1}, Correct: {2}, Points: {3}",
        selectedTrue, label, answer.isCorrect, answer.pointsEarned);
}

Answer QuestionRound::AnswerFor(int selectedChoice, const QString& choiceText) const {
    // Both are indexes in the stored order, so the shuffle has no say in what is right.
    const bool isCorrect = selectedChoice == currentQuestion->correctAnswer;
    return {.uid = currentUserId,
            .questionIndex = identity.questionIndex,
            .selectedChoice = selectedChoice,
            .choiceText = choiceText,
            .submittedAt = Timestamp::FromDateTime(needs->clock.Now()),
            .isCorrect = isCorrect,
            .pointsEarned = PointsFor(isCorrect, countdown->TimeRemaining(), timeLimit)};
}

Task<bool> QuestionRound::Submit(Answer answer, std::function<void()> highlight) {
    // Closed before the wait, so that a second press during the save is turned away by the checks
    // in the two submit methods.
    hasSubmittedAnswer = true;
    LockAllButtons();
    const Identity answered = identity;
    const bool isStored = co_await needs->background.Run(SaveAnswer, AccountStore(needs->db),
                                                         {sessionId, *currentQuestion, answer, currentUserDisplayName});
    if (isStored) {
        ShowToast("Answer submitted! " +
                  (answer.isCorrect ? Format("+{0} points!", answer.pointsEarned) : "Incorrect"));
    }
    // The next round has reset the buttons by now. Highlighting or unlocking here would act on a
    // question that this answer does not belong to.
    if (identity != answered) co_return isStored;

    if (isStored) {
        highlight();
        co_return true;
    }
    hasSubmittedAnswer = false;
    // Both tests are needed: Stop leaves the remaining time as it was, and the timer counts as
    // running for a second after zero. So a failed save gives another try while the question is
    // open, but not after its results or its end.
    if (countdown->IsTimerRunning() && HasTimeLeft()) {
        buttons->UnlockAnswerButtons();
        buttons->UnlockTrueFalseButtons();
    }
    co_return false;
}

void QuestionRound::ShowQuestionResults() {
    // Nothing has been started yet when a student comes in between two questions.
    if (!currentQuestion) return;
    // Stopped first, so that the time-up callback cannot come after the results.
    countdown->Stop();
    LockAllButtons();

    if (IsTrueFalse(*currentQuestion)) {
        // The same swap as on a press: if True is right and the buttons are swapped, the False
        // button is marked, since it shows True.
        buttons->ShowRightTrueFalse(IsTrueCorrect(*currentQuestion) != isTrueFalseSwapped);
    } else if (const qsizetype place = choiceIndexMapping.indexOf(currentQuestion->correctAnswer); place >= 0) {
        // Looks the mapping up backwards: with 2, 0, 1 and a right answer of 0, the second button
        // is marked. A right answer that is not among the choices marks none.
        buttons->ShowRightChoice(static_cast<int>(place));
    }
    if (!currentQuestion->explanation.isEmpty()) ShowToast("Explanation: " + currentQuestion->explanation);
}
