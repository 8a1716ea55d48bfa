#pragma once

#include <QString>

/// Marks with an invisible space each place where a line may break in a script that writes its words together, such as
/// Burmese. Qt finds no such place in it and, once a line is full, breaks it anywhere, even inside a syllable; ICU
/// knows the words of those scripts. A text without such a script comes back as it is.
[[nodiscard]] QString WithLineBreaksMarked(const QString& text);

/// Whether it is the mark that `WithLineBreaksMarked` sets.
[[nodiscard]] constexpr bool IsLineBreakMark(QChar character) {
    return character == u'\u200B';
}
