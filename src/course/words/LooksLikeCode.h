#pragma once

#include <QString>

/// Whether a course text is code, to be set in the code font and laid out left to right. Records do not say, so this
/// goes by line breaks and by the signs that prose does without. Prose that quotes code stays prose: a line with two
/// right-to-left words in a row outside its literals and comments, or with a dash or a plus between words.
[[nodiscard]] bool LooksLikeCode(const QString& text);
