/*
 * Builds a sentence with drop slots and a bank of word chips, and reads the answer back from the
 * slots. `CreateSentenceAndBank` fills `dropSlots`, which checking and resetting walk later. Its
 * entries are `QPointer`s that turn null when a slot is destroyed, so both methods remove the null
 * ones first. The chips are not kept but looked up under the bank's container when they are to be
 * locked or released.
 */
#include "course/questions/Presenters.h"
#include "course/questions/Shuffles.h"
#include "course/words/Sentence.h"

QSizeF MinimumChipSize(int screenWidth) {
    // The factor is 1 at 1920 pixels and stays within 0.6 and 1.5. A width of 600 gives 72x24,
    // raised below to 80x30; 1000 gives 72x24, raised to 100x35; 1920 gives 120x40; from 2880 on
    // it stays at 180x60.
    const QSizeF size = QSizeF(120, 40) * std::clamp(screenWidth / 1920.0, 0.6, 1.5);
    if (screenWidth < 800) return size.expandedTo({80, 30}).boundedTo({150, 50});
    return screenWidth < 1200 ? size.expandedTo({100, 35}).boundedTo({180, 55}) : size;
}

void SentencePresenter::CreateSentenceAndBank(const Question& question) {
    board.dragDropQuestion.SetText(question.text);
    question.hasSingleAnswer ? board.Trace("Found single correct answer: {0}", question.answers.value(0))
                             : board.Trace("Found {0} correct answers", question.answers.size());
    QStringList currentChoices = TextForms(question.choices);
    // Only a level shuffles the bank; a test shows it in stored order. The shuffle works on a
    // copy, so the question keeps its own order.
    if (!board.isTest) ShuffleForward(currentChoices, board.Random().Shared());
    board.Trace("Shuffled drag-drop choices: {0}", currentChoices.join(", "));

    BuildDynamicSentence(question);
    CreateDraggableChoices(currentChoices);
}

void SentencePresenter::BuildDynamicSentence(const Question& question) {
    // Replaces the whole list, so slots of an earlier question are no longer checked or reset.
    dropSlots = BuildSentence(SplitSentence(question.text, BlankMarkers()), question.answers,
                              {board.dragDropContainer, board.textTemplate, board.dropSlotTemplate});
    for (qsizetype index = 0; index < dropSlots.size(); ++index) {
        board.Trace("Created drop slot {0} expecting: {1}", index, dropSlots[index]->correctAnswer);
    }
    board.Trace("Created {0} drop slots", dropSlots.size());
}

void SentencePresenter::CreateDraggableChoices(const QStringList& words) const {
    for (const QString& word : words) {
        const Element chip = board.draggableWordTemplate.Instantiate(board.dragDropChoicesParent);
        Label::FirstIn(chip).SetText(word);
        auto* draggable = chip.Get<DraggableWord>();
        if (draggable) draggable->Initialize(word);
        if (!board.isTest) EnsureDraggableWordResponsiveSize(draggable);
        board.Trace("Created draggable choice: {0}", word);
    }
}

void SentencePresenter::EnsureDraggableWordResponsiveSize(const DraggableWord* draggable) const {
    // The caller passes on what it found on the chip, which is null when the template has no
    // `DraggableWord`.
    if (!draggable || !draggable->label) return;
    Log::Info("[RESPONSIVE DRAG] Setting up responsive size for: {0}", draggable->word);
    const QSizeF size = MinimumChipSize(board.GetEngine().ScreenSize().width());
    Element(draggable->Item()).Write("minimumSize", size);
    Log::Info("[RESPONSIVE DRAG] Set container size to: {0}x{1}", size.width(), size.height());
    draggable->label.Centre();
}

std::optional<Verdict> SentencePresenter::CheckDragDropAnswers() {
    dropSlots.removeAll(nullptr);
    if (dropSlots.isEmpty()) {
        Log::Warning(board.isTest ? "⚠️ No DropSlots found!" : "[PlayLevelManager] No DropSlots found!");
        return std::nullopt;
    }
    // Both early returns come before the chips are disabled, so an incomplete answer can still be
    // completed.
    if (!std::ranges::all_of(dropSlots, &DropSlot::IsFilled)) {
        board.isTest ? Log::Info("Not all blanks are filled yet") : board.Trace("Not all blanks are filled yet");
        return std::nullopt;
    }
    for (DraggableWord* chip : board.dragDropChoicesParent.GetInChildren<DraggableWord>()) chip->SetEnabled(false);

    QStringList given;
    // Reads the label inside the slot's first child, which relies on the check above that each
    // slot is filled.
    for (const DropSlot* slot : std::as_const(dropSlots)) given << Label::FirstIn(slot->FirstChild()).Text();
    // Stops at the first wrong slot, so the log names just that one. The sentence is all or
    // nothing: two right words out of three give 0 points.
    const auto wrong = std::ranges::find_if_not(dropSlots, &DropSlot::IsFilledCorrectly);
    const bool isCorrect = wrong == dropSlots.end();
    if (!isCorrect) board.Trace("Slot with expected '{0}' is incorrect", (*wrong)->correctAnswer);
    board.Trace(isCorrect ? "All drag and drop answers correct! Level completed!" : "Drag and drop answers incorrect!");
    return Verdict{.isCorrect = isCorrect, .points = isCorrect ? 1 : 0, .given = given};
}

void SentencePresenter::ResetDragDropVisuals() {
    // `QuestionBoard::ResetAttempt` calls this for other kinds too, when the list may still hold
    // slots of an earlier sentence that have since been destroyed.
    dropSlots.removeAll(nullptr);
    for (const DropSlot* slot : std::as_const(dropSlots)) slot->Empty();
    for (DraggableWord* chip : board.dragDropChoicesParent.GetInChildren<DraggableWord>()) chip->SetEnabled(true);
}
