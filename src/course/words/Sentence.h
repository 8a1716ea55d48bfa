#pragma once

#include "course/words/DropSlot.h"

/// What stands between two spaces, tabs or line breaks of a sentence.
struct SentenceToken {
    bool hasBlank = false;  ///< However many markers it holds.
    QString text;           ///< Without the markers. It stands after the blank, wherever the marker was.
    QChar end;              ///< The tab or line break that ends it, which the sentence keeps; null after a space.
    /// A word of a right-to-left string literal that holds a blank: it reads as prose, and the literal's words stand
    /// from the right.
    bool readsRightToLeft = false;

    bool operator==(const SentenceToken&) const = default;
};

/// Splits at every single space, tab and line break, so that indentation becomes empty tokens and a blank at the start
/// of a line stays there. Only a string literal in a right-to-left script without a blank keeps its words together.
[[nodiscard]] QList<SentenceToken> SplitSentence(const QString& sentence, const QStringList& markers);

/// Where a sentence is built, and from what.
struct SentenceParts {
    Element container;
    Template textTemplate;
    Template dropSlotTemplate;
};

/// Makes the texts and blanks, and returns the blanks that expect a word. Those beyond `expectedWords` are hidden.
QList<QPointer<DropSlot>> BuildSentence(const QList<SentenceToken>& tokens, const QStringList& expectedWords,
                                        const SentenceParts& parts);
