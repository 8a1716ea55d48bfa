#pragma once

#include "course/questions/Question.h"
#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "engine/elements/ScrollView.h"
#include "platform/Log.h"
#include "platform/Random.h"

/// What the presenters work on: the containers and templates that `QuestionView.qml` sets. See `QuestionBoard`.
class QuestionElements : public Behaviour {
    Q_OBJECT
    QML_ANONYMOUS

public:
    struct Needs {
        RandomSource& random;
    };

    /// Follow the rules of tests instead of those of levels.
    SETTING(bool, isTest, false)
    ELEMENT(ScrollView, questionScroll)
    TEMPLATE(submitButtonTemplate)

    ELEMENT(Panel, multiplePanel)
    ELEMENT(Label, multipleQuestionTxt)
    ELEMENT(Panel, optionsParent)
    TEMPLATE(optionTemplate)
    ELEMENT(Panel, multipleChoiceButtonParent)

    ELEMENT(Panel, matchingPanel)
    ELEMENT(Panel, matchingParentPanel)
    ELEMENT(Panel, matchingContainer)
    TEMPLATE(matchingRowTemplate)
    ELEMENT(Panel, matchingButtonParent)

    ELEMENT(Panel, dragDropPanel)
    ELEMENT(Label, dragDropQuestion)
    ELEMENT(Panel, dragDropContainer)
    ELEMENT(Panel, dragDropChoicesParent)
    TEMPLATE(dropSlotTemplate)
    TEMPLATE(textTemplate)
    TEMPLATE(draggableWordTemplate)
    ELEMENT(Panel, dragDropButtonParent)

    bool answerSubmitted = false;

    [[nodiscard]] RandomSource& Random() const { return needs->random; }

    /// Levels log every step, under their screen's tag; tests keep quiet.
    template <class... Values>
    void Trace(const QString& pattern, const Values&... values) const {
        if (!isTest) Log::Info("[PlayLevelManager] " + pattern, values...);
    }

private:
    Wired<Needs> needs{this};
};

/// Destroys the element, and hides it until then, so that it is neither drawn nor measured beside its successor.
inline void Discard(const Element& element) {
    element.Hide();
    element.Destroy();
}
