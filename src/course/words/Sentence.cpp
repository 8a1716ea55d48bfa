#include "course/words/Sentence.h"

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
    const QStringList lines = QString(text).remove(u'\r').split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (index > 0) AddLineBreak(parts.container);
        Label::FirstIn(parts.textTemplate.Instantiate(parts.container)).SetText(lines[index]);
    }
}

}  // namespace

QList<SentenceToken> SplitSentence(const QString& sentence, const QStringList& markers) {
    QList<SentenceToken> tokens;
    for (const QString& piece : sentence.split(u' ')) {
        QString rest = piece;
        for (const QString& marker : markers) rest.remove(marker);
        tokens.append({.hasBlank = rest != piece, .text = rest});
    }
    return tokens;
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
    }
    return blanks;
}
