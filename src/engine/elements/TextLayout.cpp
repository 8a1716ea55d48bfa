#include "engine/elements/TextLayout.h"

#include <QtQml/qqml.h>

#include "engine/elements/LineBreaks.h"

namespace {

constexpr QChar leftToRightMark = u'\u200E';
constexpr QChar leftToRightIsolate = u'\u2066';
constexpr QChar rightToLeftIsolate = u'\u2067';
constexpr QChar firstStrongIsolate = u'\u2068';
constexpr QChar popDirectionalIsolate = u'\u2069';

bool IsRightToLeft(QChar character) {
    return character.direction() == QChar::DirR || character.direction() == QChar::DirAL;
}

/// Eastern Arabic digits, which, unlike Latin ones, join a right-to-left run beside them.
bool IsArabicNumber(QChar character) {
    return character.direction() == QChar::DirAN;
}

/// A right-to-left sign, such as the Arabic question mark, goes with the word before it.
bool IsWordPart(QChar character) {
    return character.isLetterOrNumber() || character.isMark() || character == u'_' || character == u'\u200C' ||
           character == u'\u200D' || IsRightToLeft(character);
}

bool IsQuote(QChar character) {
    return character == u'"' || character == u'\'' || character == u'`';
}

bool IsSpace(QChar character) {
    return character == u' ' || character == u'\t';
}

/// What ends a sentence or a clause, which stays with the prose rather than with the code that it follows.
bool IsProsePunctuation(QChar character) {
    return character == u'.' || character == u',' || character == u'!' || character == u'?' || character == u':';
}

std::optional<QChar::Direction> FirstStrongDirection(QStringView text) {
    for (const QChar character : text) {
        if (character.direction() == QChar::DirL) return QChar::DirL;
        if (IsRightToLeft(character)) return QChar::DirR;
    }
    return std::nullopt;
}

QString ProseLine(QStringView line);

/// The words of a literal or a comment in their own direction, apart from the code around them, which keeps the blanks
/// on either side.
QString AsProseWithin(QStringView words) {
    if (!HoldsRightToLeft(words.toString()) && std::ranges::none_of(words, IsArabicNumber)) return words.toString();
    const qsizetype first = std::find_if_not(words.begin(), words.end(), IsSpace) - words.begin();
    const qsizetype end = words.rend() - std::find_if_not(words.rbegin(), words.rend(), IsSpace);
    QString laidOut = words.first(first).toString();
    laidOut += firstStrongIsolate + ProseLine(words.sliced(first, end - first)) + popDirectionalIsolate;
    laidOut += words.sliced(end);
    return laidOut;
}

qsizetype EndOfWord(QStringView line, qsizetype from) {
    while (from < line.size() && IsWordPart(line[from])) ++from;
    return from;
}

/// Where a run of right-to-left words that begins at `from` ends: with the last of the words that follow each other
/// with blanks between, and with the punctuation that ends the line after them.
qsizetype EndOfRightToLeftWords(QStringView line, qsizetype from) {
    qsizetype end = EndOfWord(line, from);
    for (;;) {
        qsizetype next = end;
        while (next < line.size() && IsSpace(line[next])) ++next;
        if (next == end || next == line.size() || !IsRightToLeft(line[next])) break;
        end = EndOfWord(line, next);
    }
    qsizetype last = end;
    while (last < line.size() && IsProsePunctuation(line[last])) ++last;
    const bool endsTheLine = std::all_of(line.begin() + last, line.end(), IsSpace);
    return endsTheLine ? last : end;
}

QString CodeLine(QStringView line) {
    QString laidOut;
    qsizetype index = 0;
    while (index < line.size()) {
        const QChar character = line[index];
        const QStringView rest = line.sliced(index);
        if (IsQuote(character)) {
            qsizetype close = index + 1;
            while (close < line.size() && line[close] != character) close += line[close] == u'\\' ? 2 : 1;
            close = std::min(close, line.size());
            laidOut += character + AsProseWithin(line.sliced(index + 1, close - index - 1));
            if (close < line.size()) laidOut += character;
            index = close + 1;
        } else if (rest.startsWith(u"//") || character == u'#') {
            const qsizetype words = character == u'#' ? 1 : 2;
            laidOut += rest.first(words);
            laidOut += AsProseWithin(rest.sliced(words));
            break;
        } else if (rest.startsWith(u"/*")) {
            const qsizetype close = rest.indexOf(u"*/", 2);
            laidOut += QStringLiteral("/*") + AsProseWithin(rest.sliced(2, (close < 0 ? rest.size() : close) - 2));
            if (close < 0) break;
            laidOut += u"*/";
            index += close + 2;
        } else if (IsWordPart(character)) {
            const qsizetype end = EndOfWord(line, index);
            const QStringView word = line.sliced(index, end - index);
            if (HoldsRightToLeft(word.toString())) {
                const qsizetype runEnd = EndOfRightToLeftWords(line, index);
                laidOut += rightToLeftIsolate;
                laidOut += line.sliced(index, runEnd - index);
                laidOut += popDirectionalIsolate;
                index = runEnd;
                continue;
            }
            laidOut += std::ranges::any_of(word, IsArabicNumber)
                           ? leftToRightIsolate + word.toString() + popDirectionalIsolate
                           : word.toString();
            index = end;
        } else {
            laidOut += character;
            ++index;
        }
    }
    return laidOut;
}

/// Where a piece of code that begins with a Latin letter at `from` ends in a right-to-left line: before the next
/// right-to-left letter outside a literal, without the blanks and punctuation before it, or a bracket or a quote that
/// it did not open.
qsizetype EndOfCodeInProse(QStringView line, qsizetype from) {
    qsizetype end = from;
    int depth = 0;
    QChar literal;
    for (qsizetype index = from; index < line.size(); ++index) {
        const QChar character = line[index];
        if (!literal.isNull()) {
            if (character == literal) literal = QChar();
            end = index + 1;
            continue;
        }
        if (IsRightToLeft(character)) break;
        // A quote right after a word closes the prose's own quotation: `"main"?`.
        if (IsQuote(character) && index > from && IsWordPart(line[index - 1])) break;
        if (IsQuote(character)) literal = character;
        if (character == u'(' || character == u'[' || character == u'{') ++depth;
        if (character == u')' || character == u']' || character == u'}') {
            if (depth == 0) break;
            --depth;
        }
        if (!character.isSpace() && !IsProsePunctuation(character)) end = index + 1;
    }
    return end;
}

QString ProseLine(QStringView line) {
    if (FirstStrongDirection(line) != QChar::DirR) return line.toString();
    QString laidOut;
    qsizetype index = 0;
    while (index < line.size()) {
        if (line[index].direction() != QChar::DirL) {
            laidOut += line[index++];
            continue;
        }
        const qsizetype end = EndOfCodeInProse(line, index);
        laidOut += leftToRightIsolate + CodeLine(line.sliced(index, end - index)) + popDirectionalIsolate;
        index = end;
    }
    return laidOut;
}

}  // namespace

bool HoldsRightToLeft(const QString& text) {
    return std::ranges::any_of(text, IsRightToLeft);
}

QString LaidOutAsCode(const QString& text) {
    if (!HoldsRightToLeft(text) && std::ranges::none_of(text, IsArabicNumber)) return text;
    QStringList lines;
    for (const QStringView line : QStringView(text).split(u'\n')) lines << CodeLine(line);
    return leftToRightMark + lines.join(u'\n');
}

QString LaidOutAsProse(const QString& text) {
    if (!HoldsRightToLeft(text)) return text;
    // Qt sets the lines of a label as one paragraph, in the direction of the text's first letter.
    const std::optional<QChar::Direction> paragraph = FirstStrongDirection(text);
    QStringList lines;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const std::optional<QChar::Direction> own = FirstStrongDirection(line);
        const QString laidOut = ProseLine(line);
        if (!own || own == paragraph) {
            lines << laidOut;
        } else {
            lines << (own == QChar::DirR ? rightToLeftIsolate : leftToRightIsolate) + laidOut + popDirectionalIsolate;
        }
    }
    return lines.join(u'\n');
}

TextLayout::TextLayout(QObject* label) : QObject(label), label(label), written(label->property("text").toString()) {
    shown = written;
    connect(label, SIGNAL(textChanged(QString)), this, SLOT(Follow()));
    // Where the lines break follows the room and the type, once the bindings that set them are done: a label whose
    // width follows its text would otherwise change its width while it is being set.
    for (const char* change : {SIGNAL(widthChanged()), SIGNAL(fontChanged(QFont)), SIGNAL(leftPaddingChanged()),
                               SIGNAL(rightPaddingChanged()), SIGNAL(wrapModeChanged())}) {
        connect(label, change, this, SLOT(Rewrap()), Qt::QueuedConnection);
    }
    Show();
}

const TextLayout* TextLayout::Of(const QObject* label) {
    return qobject_cast<const TextLayout*>(qmlAttachedPropertiesObject<TextLayout>(label, false));
}

void TextLayout::SetCode(bool isCode) {
    if (code == isCode) return;
    code = isCode;
    Show();
    emit codeChanged();
}

void TextLayout::Follow() {
    const QString text = label->property("text").toString();
    // Its own writing comes back here too.
    if (text == shown) return;
    written = text;
    Show();
    emit writtenChanged();
}

void TextLayout::Rewrap() {
    if (BreaksAnywhere(written)) Show();
}

void TextLayout::Show() {
    if (!label) return;
    shown = code ? LaidOutAsCode(written) : LaidOutAsProse(written);
    if (label->property("wrapMode").toInt() != 0 && BreaksAnywhere(shown)) {
        const double room = label->property("width").toDouble() - label->property("leftPadding").toDouble() -
                            label->property("rightPadding").toDouble();
        shown = WithLinesBroken(shown, label->property("font").value<QFont>(), room);
    }
    if (label->property("text").toString() != shown) label->setProperty("text", shown);
}
