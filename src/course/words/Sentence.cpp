#include "course/words/Sentence.h"

#include "engine/elements/CodeLayout.h"

namespace {

/// As wide as a row and of no height, so that what follows starts a new row.
void AddLineBreak(Element container) {
    QQuickItem* lineBreak = container.AddChild("LineBreak");
    if (!lineBreak) return;
    const auto fillRow = [lineBreak] { lineBreak->setImplicitWidth(lineBreak->parentItem()->width()); };
    QObject::connect(container, &QQuickItem::widthChanged, lineBreak, fillRow);
    fillRow();
}

void AddText(const QString& text, const SentenceParts& parts) {
    Label::FirstIn(parts.textTemplate.Instantiate(parts.container)).SetText(text);
}

bool EndsToken(QChar character) {
    return character == u' ' || character == u'\t' || character == u'\n';
}

bool OpensOrClosesALiteral(const SentenceToken& token) {
    return token.text.count(u'"') % 2 == 1;
}

/// The words of a string literal in a right-to-left script stay in one piece, which shows them in their order: apart,
/// each would stand left of the word that follows it. A literal that holds a blank, a tab or a line break is left as
/// it is.
QList<SentenceToken> KeepRightToLeftLiteralsWhole(const QList<SentenceToken>& tokens) {
    QList<SentenceToken> kept;
    for (qsizetype first = 0; first < tokens.size(); ++first) {
        if (!OpensOrClosesALiteral(tokens[first])) {
            kept.append(tokens[first]);
            continue;
        }
        qsizetype last = first + 1;
        while (last < tokens.size() && !OpensOrClosesALiteral(tokens[last])) ++last;
        const QList<SentenceToken> words = tokens.mid(first, last - first + 1);
        QStringList texts;
        for (const SentenceToken& word : words) texts << word.text;
        const QString literal = texts.join(u' ');
        const bool isWhole = last < tokens.size() && std::ranges::none_of(words, &SentenceToken::hasBlank) &&
                             std::ranges::all_of(words.first(words.size() - 1), &QChar::isNull, &SentenceToken::end);
        if (isWhole && HoldsRightToLeft(literal)) {
            kept.append({.hasBlank = false, .text = literal, .end = words.last().end});
        } else {
            kept.append(words);
        }
        first = last;
    }
    return kept;
}

}  // namespace

QList<SentenceToken> SplitSentence(const QString& sentence, const QStringList& markers) {
    QList<SentenceToken> tokens;
    const QString text = QString(sentence).remove(u'\r');
    qsizetype start = 0;
    for (qsizetype index = 0; index <= text.size(); ++index) {
        if (index < text.size() && !EndsToken(text[index])) continue;
        const QString piece = text.mid(start, index - start);
        QString rest = piece;
        for (const QString& marker : markers) rest.remove(marker);
        const QChar end = index < text.size() && text[index] != u' ' ? text[index] : QChar();
        tokens.append({.hasBlank = rest != piece, .text = rest, .end = end});
        start = index + 1;
    }
    return KeepRightToLeftLiteralsWhole(tokens);
}

QList<QPointer<DropSlot>> BuildSentence(const QList<SentenceToken>& tokens, const QStringList& expectedWords,
                                        const SentenceParts& parts) {
    QList<QPointer<DropSlot>> blanks;
    for (const SentenceToken& token : tokens) {
        if (token.hasBlank) {
            const Element blank = parts.dropSlotTemplate.Instantiate(parts.container);
            auto* slot = blank.Get<DropSlot>();
            const bool expectsWord = slot && blanks.size() < expectedWords.size();
            blank.SetActive(expectsWord);
            if (expectsWord) {
                slot->correctAnswer = expectedWords[blanks.size()];
                blanks.append(slot);
            }
        }
        if (!token.hasBlank || !token.text.isEmpty()) AddText(token.text, parts);
        if (token.end == u'\n') AddLineBreak(parts.container);
        if (token.end == u'\t') AddText(token.end, parts);
    }
    return blanks;
}
