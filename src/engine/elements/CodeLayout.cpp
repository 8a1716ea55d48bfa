#include "engine/elements/CodeLayout.h"

#include <QtQml/qqml.h>
#include <QRegularExpression>

namespace {

constexpr QChar leftToRightMark = u'\u200E';
constexpr QChar rightToLeftIsolate = u'\u2067';
constexpr QChar firstStrongIsolate = u'\u2068';
constexpr QChar popDirectionalIsolate = u'\u2069';

bool IsRightToLeft(QChar character) {
    return character.direction() == QChar::DirR || character.direction() == QChar::DirAL;
}

bool IsNumber(QChar character) {
    return character.direction() == QChar::DirEN || character.direction() == QChar::DirAN;
}

/// A line that begins in a right-to-left script is prose, even where it quotes code.
bool IsCode(const QString& line) {
    const auto start = std::ranges::find_if_not(line, [](QChar character) { return character.isSpace(); });
    return LooksLikeCode(line) && (start == line.end() || !IsRightToLeft(*start));
}

/// Ends a right-to-left run of code: a left-to-right letter, or the quote that closes a literal.
bool EndsRun(QChar character) {
    return character.direction() == QChar::DirL || character == u'"' || character == u'\'' || character == u'`';
}

/// Sets each run of right-to-left words in a line of code apart, so that it turns nothing around it: without it, the
/// number in `"שבע" + 0` would join the Hebrew word and stand left of it. A run goes from a right-to-left letter to
/// the last such letter or number before a left-to-right letter or a quote.
QString IsolateRightToLeftRuns(const QString& line) {
    QString laidOut;
    qsizetype index = 0;
    while (index < line.size()) {
        if (!IsRightToLeft(line[index])) {
            laidOut += line[index++];
            continue;
        }
        qsizetype end = index + 1;
        for (qsizetype next = end; next < line.size() && !EndsRun(line[next]); ++next) {
            if (IsRightToLeft(line[next]) || IsNumber(line[next]) || line[next].isMark()) end = next + 1;
        }
        laidOut += rightToLeftIsolate + line.mid(index, end - index) + popDirectionalIsolate;
        index = end;
    }
    return laidOut;
}

}  // namespace

bool HoldsRightToLeft(const QString& text) {
    return std::ranges::any_of(text, IsRightToLeft);
}

bool LooksLikeCode(const QString& text) {
    static const QRegularExpression signs(R"([\n;{}<>=#\\\[\]|&_*%"]|::|\(\)|//|\w\(|\b[a-z]\w*(\+\+|--)| [-+/] |  )");
    return text.contains(signs);
}

QString LaidOutAsCode(const QString& text) {
    if (!HoldsRightToLeft(text)) return text;
    QStringList lines = text.split(u'\n');
    if (!std::ranges::any_of(lines, IsCode)) return text;
    for (QString& line : lines) {
        if (!HoldsRightToLeft(line)) continue;
        line = IsCode(line) ? IsolateRightToLeftRuns(line) : firstStrongIsolate + line + popDirectionalIsolate;
    }
    return leftToRightMark + lines.join(u'\n');
}

CodeLayout::CodeLayout(QObject* label) : QObject(label), label(label), written(label->property("text").toString()) {
    shown = written;
    connect(label, SIGNAL(textChanged(QString)), this, SLOT(Follow()));
}

const CodeLayout* CodeLayout::Of(const QObject* label) {
    return qobject_cast<const CodeLayout*>(qmlAttachedPropertiesObject<CodeLayout>(label, false));
}

void CodeLayout::SetCode(bool isCode) {
    if (code == isCode) return;
    code = isCode;
    Show();
    emit codeChanged();
}

void CodeLayout::Follow() {
    const QString text = label->property("text").toString();
    // Its own writing comes back here too.
    if (text == shown) return;
    written = text;
    Show();
}

void CodeLayout::Show() {
    shown = code ? LaidOutAsCode(written) : written;
    if (label && label->property("text").toString() != shown) label->setProperty("text", shown);
}
