#include "engine/elements/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace {

constexpr QChar zeroWidthSpace = u'\u200B';

/// Burmese and the other languages in Myanmar script, which Qt breaks anywhere. Qt keeps Khmer and Lao, which also
/// write their words together, whole up to the next space, so they are left alone.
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

}  // namespace

QString WithLineBreaksMarked(const QString& text) {
    icu::BreakIterator* breaker = std::ranges::any_of(text, IsMyanmar) ? LineBreaker() : nullptr;
    if (!breaker) return text;
    breaker->setText(icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()),
                                        static_cast<int32_t>(text.size())));
    QString marked;
    qsizetype from = 0;
    for (int32_t at = breaker->next(); at != icu::BreakIterator::DONE && at < text.size(); at = breaker->next()) {
        if (!IsMyanmar(text[at - 1]) || !IsMyanmar(text[at])) continue;
        marked += QStringView(text).sliced(from, at - from);
        marked += zeroWidthSpace;
        from = at;
    }
    // The breaker keeps a view of the text, which goes now.
    breaker->setText(icu::UnicodeString());
    return marked + text.sliced(from);
}
