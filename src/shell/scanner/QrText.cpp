/*
 * Extracts class and join codes from scanned text by looking for a key in any letter case.
 */
#include "shell/scanner/QrText.h"

#include <optional>

namespace {

constexpr qsizetype shortestBareJoinCode = 4;
constexpr qsizetype longestBareJoinCode = 8;

std::optional<QString> TextAfter(QStringView key, const QString& text) {
    const qsizetype start = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (start < 0) return std::nullopt;
    return text.sliced(start + key.size()).trimmed();
}

}  // namespace

QString ParseClassCode(const QString& scanned) {
    return TextAfter(u"classcode=", scanned).value_or(scanned.trimmed());
}

QString ParseJoinCode(const QString& scanned) {
    const QString text = scanned.trimmed();
    // "joincode=" wins even if "gamecode=" stands earlier. A code found after a key skips the
    // length check below, which is for bare text: " ab12 " gives "AB12", while "abc" gives an
    // empty string.
    for (const QStringView key : {u"joincode=", u"gamecode="}) {
        if (const auto code = TextAfter(key, text)) return code->toUpper();
    }
    return text.size() >= shortestBareJoinCode && text.size() <= longestBareJoinCode ? text.toUpper() : QString();
}
