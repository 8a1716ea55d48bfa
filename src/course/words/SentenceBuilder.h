#pragma once

#include "course/words/Sentence.h"

/// Builds one fixed fill-in-the-blank sentence when its screen opens.
class SentenceBuilder : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    SETTING(QString, sentenceTemplate, "The [____] jump over the [____].")
    TEMPLATE(dropSlotTemplate)
    TEMPLATE(textTemplate)
    ELEMENT(Panel, container)
    /// One for each blank, in order.
    SETTING(QStringList, correctAnswers)

private:
    void Start() override { BuildSentence(); }
    void BuildSentence() const {
        ::BuildSentence(SplitSentence(sentenceTemplate, {"[____]"}), correctAnswers,
                        {container, textTemplate, dropSlotTemplate});
    }
};
