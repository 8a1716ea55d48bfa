#include "engine/elements/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QTextLayout>
#include <algorithm>
#include <memory>

namespace {

bool IsMyanmar(QChar character) {
    const char16_t unit = character.unicode();
    return (unit >= 0x1000 && unit <= 0x109F) || (unit >= 0xA9E0 && unit <= 0xA9FF) ||
           (unit >= 0xAA60 && unit <= 0xAA7F);
}

icu::BreakIterator* LineBreaker() {
    static const std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createLineInstance(icu::Locale("my"), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return breaker.get();
}

/// Where ICU lets a line of the paragraph end, after its start and before its end.
QList<qsizetype> PlacesToBreak(QStringView paragraph) {
    icu::BreakIterator* breaker = LineBreaker();
    if (!breaker) return {};
    const icu::UnicodeString units(false, paragraph.utf16(), static_cast<int32_t>(paragraph.size()));
    breaker->setText(units);
    QList<qsizetype> places;
    for (int32_t at = breaker->next(); at != icu::BreakIterator::DONE && at < paragraph.size(); at = breaker->next()) {
        places << at;
    }
    // The breaker keeps a view of the text, which goes now.
    breaker->setText(icu::UnicodeString());
    return places;
}

/// How wide Qt sets it, without the blanks at its end, which hang past the line.
double WidthOf(QStringView line, const QFont& font) {
    QStringView shown = line;
    while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
    QTextLayout layout(shown.toString(), font);
    layout.beginLayout();
    const QTextLine only = layout.createLine();
    layout.endLayout();
    return only.isValid() ? only.naturalTextWidth() : 0;
}

QString ParagraphBroken(QStringView paragraph, const QFont& font, double width) {
    if (WidthOf(paragraph, font) <= width) return paragraph.toString();
    QString broken;
    qsizetype start = 0;
    qsizetype last = 0;
    const auto fits = [&](qsizetype end) { return WidthOf(paragraph.sliced(start, end - start), font) <= width; };
    const auto cut = [&](qsizetype end) {
        broken += paragraph.sliced(start, end - start);
        broken += QChar::LineSeparator;
        start = end;
    };
    QList<qsizetype> places = PlacesToBreak(paragraph);
    places << paragraph.size();
    for (const qsizetype place : places) {
        if (fits(place)) {
            last = place;
            continue;
        }
        if (last > start) cut(last);
        if (fits(place)) {
            last = place;
            continue;
        }
        // A word wider than a line stands on its own, and Qt breaks it.
        if (place < paragraph.size()) cut(place);
        last = start;
    }
    broken += paragraph.sliced(start);
    return broken;
}

}  // namespace

bool BreaksAnywhere(const QString& text) {
    return std::ranges::any_of(text, IsMyanmar);
}

QString WithLinesBroken(const QString& text, const QFont& font, double width) {
    if (width <= 0 || !BreaksAnywhere(text)) return text;
    // Measured as Qt measures its lines, so that a label whose width follows its text keeps these lines.
    QStringList paragraphs;
    for (const QStringView paragraph : QStringView(text).split(u'\n')) {
        paragraphs << ParagraphBroken(paragraph, font, width);
    }
    return paragraphs.join(u'\n');
}
