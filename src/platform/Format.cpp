/*
 * Turns floating-point numbers into text, and fills a pattern with texts in one pass from left to
 * right.
 */
#include "platform/Format.h"

#include <array>
#include <charconv>

namespace {

template <std::floating_point T>
QString ShortestText(T value) {
    // The shortest form of a double takes 24 characters at most, as in -2.2250738585072014e-308,
    // so 32 leave no failure to check.
    std::array<char, 32> digits{};
    const char* end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    return QString::fromLatin1(digits.data(), end - digits.data());
}

}  // namespace

QString ToText(float value) {
    return ShortestText(value);
}

QString ToText(double value) {
    return ShortestText(value);
}

QString FillPlaceholders(const QString& pattern, std::initializer_list<QString> values) {
    QString text;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // An index is a single digit: "{10}" is copied as it stands, and so is "{2}" when there
        // are only two values.
        const bool braced = pattern[at] == u'{' && at + 2 < pattern.size() && pattern[at + 2] == u'}';
        const int index = braced ? pattern[at + 1].digitValue() : -1;
        if (index >= 0 && index < std::ssize(values)) {
            text += values.begin()[index];
            at += 2;
        } else {
            text += pattern[at];
        }
    }
    return text;
}
