#pragma once

#include <QFont>
#include <QString>

/// Whether Qt would break its lines anywhere: it holds Burmese, or another language in Myanmar script. Qt sees a place
/// to break between any two letters of those, even inside a syllable, and a word joiner does not stop it. Khmer and
/// Lao, which Qt keeps whole up to the next space, are fine as they are.
[[nodiscard]] bool BreaksAnywhere(const QString& text);

/// The text with a line separator at the end of each line, as wide as `width` at most with `font`, each line ending
/// where ICU, which knows the words of those scripts, lets a line end, so that Qt has no line to break. A word that is
/// wider than a line is still broken where it must.
[[nodiscard]] QString WithLinesBroken(const QString& text, const QFont& font, double width);
