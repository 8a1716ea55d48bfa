#pragma once

#include <QString>

// What the teacher's QR codes say. A code stands after its key, usually at the end of a link, and whatever follows it
// stays part of it.

/// What follows "classcode=", else the whole text; trimmed.
[[nodiscard]] QString ParseClassCode(const QString& scanned);

/// What follows "joincode=" or "gamecode=", else a whole text of 4 to 8 characters; trimmed and in upper case. Empty
/// when the text is neither.
[[nodiscard]] QString ParseJoinCode(const QString& scanned);
