#pragma once

#include "app_support/AppTest.h"
#include "course/questions/QuestionBoard.h"
#include "engine/ScaledCanvas.h"

/// Adds the steps of answering a question to `AppTest` or a fixture built on it: `class Levels : Answering<ClassTest>`.
template <class Fixture>
class Answering : public Fixture {
protected:
    /// Answers the question on the screen, whatever its kind, and taps Submit.
    void AnswerRightly() { Answer(RightAnswer()); }
    void AnswerWrongly() { Answer(WrongAnswer()); }
    void Answer(const QStringList& answer) {
        Enter(answer);
        this->Tap("submitButton");
    }

    /// Taps the option, picks the answer of each row, or drags a word into each blank, and does not submit.
    void Enter(const QStringList& answer) {
        const Question question = ShownQuestion();
        for (int index = 0; index < answer.size(); ++index) {
            if (question.HasOptions()) {
                this->Tap(Reading("option", answer[index], question.kind == QuestionKind::TrueOrFalse));
            } else if (question.kind == QuestionKind::Matching) {
                this->Choose(this->FindAll("matching-dropdown").at(index), answer[index]);
            } else {
                DragWord(answer[index], index);
            }
        }
    }

    /// A blank that is out of sight is reached by holding the chip at the top of the scroll view.
    void DragWord(const QString& word, int blankIndex, Pointer pointer = Pointer::Finger) {
        const Element blank = this->FindAll("blank").at(blankIndex);
        const ScrollView view = ScrollView::Around(blank);
        const auto centreOf = [](QQuickItem* item) {
            return item->mapToScene(item->boundingRect().center()).toPoint();
        };
        const auto isInSight = [&] { return blank.Item()->mapToItem(view, QPointF()).y() >= 0; };

        // From the top, so that the chip does not end up beneath the sentence.
        view.ScrollTo(0);
        const QPoint start = this->Reach(Reading("wordChip", word, true));
        this->MovePointer(pointer, QEventPoint::Pressed, start);
        if (!isInSight()) {
            this->MovePointer(pointer, QEventPoint::Updated, view.Item()->mapToScene({view.Width() / 2, 10}).toPoint());
            this->WaitUntil(isInSight, "the blank to scroll into sight");
        }
        this->MovePointer(pointer, QEventPoint::Updated, (start + centreOf(blank)) / 2);
        this->Step();
        const QPoint end = centreOf(blank);
        this->MovePointer(pointer, QEventPoint::Updated, end);
        this->MovePointer(pointer, QEventPoint::Released, end);
        this->Settle();
    }

    /// The sentence row by row, with "@" for a blank: {"int one() {", " \t @ 1;", "}"}.
    [[nodiscard]] QStringList SentenceRows() const {
        QMap<int, QStringList> rows;
        for (const Element& piece : this->Find("dragDropContainer").Children()) {
            if (!piece.IsActive() || piece.Item()->height() == 0) continue;
            const bool isBlank = piece.Item()->objectName() == "blank";
            rows[qRound(piece.Item()->y())] << (isBlank ? "@" : Label::FirstIn(piece).Text());
        }
        QStringList joined;
        for (const QStringList& row : rows) joined << row.join(u' ');
        return joined;
    }

    /// The same as drawn, each row read by `DrawnRow`.
    [[nodiscard]] QStringList DrawnSentenceRows() const {
        QStringList drawn;
        for (const std::vector<Element>& row : SentencePieceRows()) drawn << this->DrawnRow(row);
        return drawn;
    }
    /// The same, each row by `RowFromTheLeft`.
    [[nodiscard]] QStringList SentenceRowsFromTheLeft() const {
        QStringList drawn;
        for (const std::vector<Element>& row : SentencePieceRows()) drawn << this->RowFromTheLeft(row);
        return drawn;
    }
    [[nodiscard]] QList<std::vector<Element>> SentencePieceRows() const {
        QMap<int, std::vector<Element>> rows;
        for (const Element& piece : this->Find("dragDropContainer").Children()) {
            if (piece.IsActive() && piece.Item()->height() > 0) rows[qRound(piece.Item()->y())].push_back(piece);
        }
        return rows.values();
    }

    [[nodiscard]] Question ShownQuestion() const {
        const std::optional<Question>& shown = this->template BehaviourOf<QuestionBoard>().Shown();
        if (!shown) throw std::logic_error("No question is on the screen");
        return *shown;
    }

    [[nodiscard]] QStringList RightAnswer() const {
        const Question question = ShownQuestion();
        if (question.HasOptions()) return question.answers;
        const bool isMatching = question.kind == QuestionKind::Matching;
        return question.answers.mid(0, std::ssize(this->FindAll(isMatching ? "matchingRow" : "blank")));
    }

    /// Wrong in every row and every blank.
    [[nodiscard]] QStringList WrongAnswer() const {
        const Question question = ShownQuestion();
        const QStringList offered =
            question.kind == QuestionKind::Matching ? question.answers : TextForms(question.choices);
        QStringList wrong;
        for (const QString& right : RightAnswer()) {
            const auto differs = [&](const QString& text) { return text.compare(right, Qt::CaseInsensitive) != 0; };
            const auto other = std::ranges::find_if(offered, differs);
            if (other == offered.end()) throw std::logic_error("There is no wrong answer");
            wrong << *other;
        }
        return wrong;
    }

private:
    /// The shown element of that name that reads `text`, exactly if there is one.
    [[nodiscard]] Element Reading(const QString& name, const QString& text, bool inAnyCase) const {
        for (const auto sensitivity : {Qt::CaseSensitive, inAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive}) {
            for (const Element& element : this->FindAll(name)) {
                if (this->TextOf(element).compare(text, sensitivity) == 0) return element;
            }
        }
        throw std::logic_error(Format("No {0} reads {1}", name, text).toStdString());
    }
};
