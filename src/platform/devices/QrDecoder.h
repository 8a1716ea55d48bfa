#pragma once

#include <QImage>
#include <optional>

/// Finds a QR code, and no other kind of code, in a picture.
struct QrDecoder {
    bool tryHarder = true;
    bool autoRotate = true;
    bool tryInverted = true;

    /// The code's text, or nothing when there is no code. Throws when the picture cannot be searched.
    [[nodiscard]] std::optional<QString> Decode(const QImage& picture) const;
};
