#pragma once

#include <QImage>

/// A QR code made by `qrencode`, so that the decoder is held against another maker's encoder. Black on white, unless
/// `options` for that program say otherwise.
[[nodiscard]] QImage QrCode(const QString& text, const QStringList& options = {});

/// What a 1280 × 720 camera sees of `picture` lying on a desk, turned by `degrees`:
///
///     device.cameras.view = OnADesk(QrCode("classcode=TAVIMO1"));
[[nodiscard]] QImage OnADesk(const QImage& picture, double degrees = 0);
