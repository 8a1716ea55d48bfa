#include "course/words/Sentence.h"

#include <map>
#include <ranges>

#include "engine/elements/TextLayout.h"

namespace {

/// As wide as a row and of no height, so that what follows starts a new row.
void AddLineBreak(Element container) {
    QQuickItem* lineBreak = container.AddChild("LineBreak");
    if (!lineBreak) return;
    const auto fillRow = [lineBreak] { lineBreak->setImplicitWidth(lineBreak->parentItem()->width()); };
    QObject::connect(container, &QQuickItem::widthChanged, lineBreak, fillRow);
    fillRow();
}

void AddText(const SentenceToken& token, const SentenceParts& parts) {
    const Label label = Label::FirstIn(parts.textTemplate.Instantiate(parts.container));
    if (token.readsRightToLeft) label.Write("laidOutAsCode", false);
    label.SetText(token.text);
}

bool EndsToken(QChar character) {
    return character == u' ' || character == u'\t' || character == u'\n';
}

bool OpensOrClosesALiteral(const SentenceToken& token) {
    return token.text.count(u'"') % 2 == 1;
}

/// The words of a literal, marked to read from the right, and the code that its first and last word hold outside its
/// quotes, such as `x=` and `;`, apart from them, since that code reads left to right.
QList<SentenceToken> ReadingFromTheRight(QList<SentenceToken> words) {
    QList<SentenceToken> split;
    const qsizetype opening = words.first().text.indexOf(u'"');
    if (opening > 0 && !words.first().hasBlank) {
        split.append({.text = words.first().text.left(opening)});
        words.first().text.remove(0, opening);
    }
    std::optional<SentenceToken> after;
    const qsizetype closing = words.last().text.lastIndexOf(u'"') + 1;
    if (closing < words.last().text.size() && !words.last().hasBlank) {
        after = SentenceToken{.text = words.last().text.sliced(closing), .end = std::exchange(words.last().end, {})};
        words.last().text.truncate(closing);
    }
    for (SentenceToken& word : words) word.readsRightToLeft = true;
    split.append(words);
    if (after) split.append(*after);
    return split;
}

/// A string literal in a right-to-left script reads from the right. Without a blank it stays in one piece, which shows
/// its words in their order; apart, each would stand left of the word that follows it. With one, its words read as
/// prose and stand in its order (`BuildSentence`). A literal that a tab or a line break ends inside is left as it is.
QList<SentenceToken> MarkRightToLeftLiterals(const QList<SentenceToken>& tokens) {
    QList<SentenceToken> kept;
    for (qsizetype first = 0; first < tokens.size(); ++first) {
        if (!OpensOrClosesALiteral(tokens[first])) {
            kept.append(tokens[first]);
            continue;
        }
        qsizetype last = first + 1;
        while (last < tokens.size() && !OpensOrClosesALiteral(tokens[last])) ++last;
        QList<SentenceToken> words = tokens.mid(first, last - first + 1);
        QStringList texts;
        for (const SentenceToken& word : words) texts << word.text;
        const QString literal = texts.join(u' ');
        const bool isOnOneLine = last < tokens.size() && std::ranges::all_of(words.first(words.size() - 1),
                                                                             &QChar::isNull, &SentenceToken::end);
        if (!isOnOneLine || !HoldsRightToLeft(literal)) {
            kept.append(words);
        } else if (std::ranges::none_of(words, &SentenceToken::hasBlank)) {
            kept.append({.text = literal, .end = words.last().end});
        } else {
            kept.append(ReadingFromTheRight(words));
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
    return MarkRightToLeftLiterals(tokens);
}

QList<QPointer<DropSlot>> BuildSentence(const QList<SentenceToken>& tokens, const QStringList& expectedWords,
                                        const SentenceParts& parts) {
    std::map<qsizetype, QPointer<DropSlot>> blanks;
    qsizetype blanksMade = 0;
    const auto addBlank = [&](qsizetype position) {
        const Element blank = parts.dropSlotTemplate.Instantiate(parts.container);
        auto* slot = blank.Get<DropSlot>();
        const bool expectsWord = slot && position < expectedWords.size();
        blank.SetActive(expectsWord);
        if (!expectsWord) return;
        slot->correctAnswer = expectedWords[position];
        blanks[position] = slot;
    };
    const auto hasText = [](const SentenceToken& token) { return !token.hasBlank || !token.text.isEmpty(); };

    for (qsizetype index = 0; index < tokens.size(); ++index) {
        if (tokens[index].readsRightToLeft) {
            // From the right: the last word first, and the word that stands after a blank before it.
            qsizetype last = index;
            while (last + 1 < tokens.size() && tokens[last + 1].readsRightToLeft) ++last;
            const auto words = tokens.mid(index, last - index + 1);
            qsizetype position = blanksMade + std::ranges::count_if(words, &SentenceToken::hasBlank);
            blanksMade = position;
            for (const SentenceToken& word : std::views::reverse(words)) {
                if (hasText(word)) AddText(word, parts);
                if (word.hasBlank) addBlank(--position);
            }
            index = last;
        } else {
            if (tokens[index].hasBlank) addBlank(blanksMade++);
            if (hasText(tokens[index])) AddText(tokens[index], parts);
        }
        const QChar end = tokens[index].end;
        if (end == u'\n') AddLineBreak(parts.container);
        if (end == u'\t') AddText({.text = end}, parts);
    }
    QList<QPointer<DropSlot>> inSentenceOrder;
    for (const auto& [position, slot] : blanks) inSentenceOrder.append(slot);
    return inSentenceOrder;
}
