#pragma once

#include <QImage>

/// Decodes a PNG, JPEG, WebP or SVG picture and turns it upright. With `longestSide`, a larger picture is scaled down
/// to it. The result is null for anything else, and for a picture of absurd size.
[[nodiscard]] QImage DecodePicture(const QByteArray& bytes, int longestSide = 0);

/// The same for a file.
[[nodiscard]] QImage LoadPicture(const QString& path, int longestSide = 0);

[[nodiscard]] QByteArray EncodePng(const QImage& picture);
