/*
 * Puts one question at a time on the screen and takes it through to a verdict. `Present` clears
 * the old question, keeps a copy of the new one in `shown` and has the presenter for its kind fill
 * the containers by way of `PanelSizing`. `Submit` later asks the same presenter to check the
 * answer. `shown` and `answerSubmitted` guard that step: with no question shown, or once a verdict
 * is out, `Submit` gives nothing.
 */
#include "course/questions/QuestionBoard.h"

#include "course/words/LooksLikeCode.h"

Button QuestionBoard::Present(const Question& question, std::function<void()> onSubmit) {
    // A copy first, since `question` may be the one that is shown.
    const Question next = question;
    if (shown) ClearAllChoices();
    // Has to follow the clearing, which empties `shown`.
    shown = next;
    answerSubmitted = false;
    asksInCode = LooksLikeCode(next.text) || std::ranges::any_of(next.items, LooksLikeCode);
    answersInCode = std::ranges::any_of(next.HasOptions() ? TextForms(next.choices) : next.answers, LooksLikeCode);
    // Notifies for both font flags, so it comes after they are set; bindings then read the values
    // of the new question.
    emit presented();

    ShowPanelOf(next.kind);
    if (next.HasOptions()) LoadMultipleChoice(next);
    if (next.kind == QuestionKind::Matching) LoadMatching(next);
    if (next.kind == QuestionKind::Debugging) LoadDragDrop(next);
    questionScroll.ScrollTo(0);
    // Attached only now because the loader above has replaced the button, and a handler set
    // earlier would have gone with the old one.
    activeSubmitButton.OnClick(std::move(onSubmit));
    return activeSubmitButton;
}

void QuestionBoard::LoadMultipleChoice(const Question& question) {
    sizing.LayOutChoices([&] { options.SetupChoices(question); });
    SetupSubmitButton(multipleChoiceButtonParent, "multipleChoiceButtonParent");
    if (!isTest && activeSubmitButton) StartRoutine(sizing.ValidateHeightsAfterDelay());
}

void QuestionBoard::LoadMatching(const Question& question) {
    sizing.LayOutMatching([&] { matching.CreateRows(question); });
    SetupSubmitButton(matchingButtonParent, "matchingButtonParent");
}

void QuestionBoard::LoadDragDrop(const Question& question) {
    sizing.LayOutDragDrop([&] { sentence.CreateSentenceAndBank(question); });
    SetupSubmitButton(dragDropButtonParent, "dragDropButtonParent");
    if (!isTest) StartRoutine(sizing.RefreshDragDropLayoutAfterDelay());
}

void QuestionBoard::SetupSubmitButton(const Element& parent, const QString& parentName) {
    DestroySubmitButton();
    activeSubmitButton = submitButtonTemplate.Instantiate(parent).As<Button>();
    activeSubmitButton.SetText("Submit");
    // A button that could not be made ends in a log entry, not an exception: a warning in a test,
    // an error in a level.
    if (activeSubmitButton) return;
    if (isTest) return Log::Warning("submitButtonTemplate or {0} is not assigned", parentName);
    Log::Error("[PlayLevelManager] Cannot create the submit button. submitButtonTemplate set: {0}, {1} set: {2}",
               submitButtonTemplate != nullptr, parentName, parent.Item() != nullptr);
}

void QuestionBoard::DestroySubmitButton() {
    // The member is emptied before the element is destroyed, so no handle to a dying button stays
    // behind. For the first question there is no button yet, and an unset handle is passed on.
    Discard(std::exchange(activeSubmitButton, {}));
}

std::optional<Verdict> QuestionBoard::Submit() {
    if (!shown || answerSubmitted) return std::nullopt;
    std::optional<Verdict> verdict = shown->HasOptions()                     ? options.CheckAnswer(*shown)
                                     : shown->kind == QuestionKind::Matching ? matching.CheckMatchingAnswers(*shown)
                                                                             : sentence.CheckDragDropAnswers();
    // An incomplete answer leaves this false, so the student can go on and submit again.
    answerSubmitted = verdict.has_value();
    return verdict;
}

void QuestionBoard::ResetAttempt() {
    // Lifts the block in `Submit`. All three presenters are then reset, whatever kind is shown.
    answerSubmitted = false;
    options.ResetChoiceVisuals();
    matching.ResetMatchingVisuals();
    sentence.ResetDragDropVisuals();
}

void QuestionBoard::ShowPanelOf(std::optional<QuestionKind> kind) const {
    // An empty optional equals none of the kinds, so without one each comparison is false and the
    // three panels are hidden.
    multiplePanel.SetActive(kind == QuestionKind::MultipleChoice || kind == QuestionKind::TrueOrFalse);
    matchingPanel.SetActive(kind == QuestionKind::Matching);
    dragDropPanel.SetActive(kind == QuestionKind::Debugging);
}

void QuestionBoard::ClearAllChoices() {
    Trace("Clearing all choices but preserving buttons...");
    const auto clear = [this](const Element& container, const QString& button) {
        for (const Element& child : container.Children()) {
            // The submit button may sit in the same container as the answers, so it is recognised
            // by its item and spared.
            child.Item() == activeSubmitButton.Item() ? Trace("Preserving {0}: {1}", button, child.Name())
                                                      : Discard(child);
        }
    };
    clear(optionsParent, "submit button");
    clear(matchingContainer, "matching submit button");
    clear(dragDropChoicesParent, "drag-drop submit button");
    // No exception is made here: whatever stands in the sentence's container goes.
    std::ranges::for_each(dragDropContainer.Children(), Discard);
    multipleQuestionTxt.SetText({});
    dragDropQuestion.SetText({});
    shown.reset();
    Trace("✅ Cleared all choices while preserving buttons");
}

void QuestionBoard::RecalculateAllPanelHeights() {
    sizing.RecalculateAllPanelHeights(shown ? std::optional(shown->kind) : std::nullopt);
}
