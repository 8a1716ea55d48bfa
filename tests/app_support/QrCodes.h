#pragma once

#include <QImage>

/// A QR code made by `qrencode`, so that the decoder is held against another maker's encoder. Black on white, unless
/// `options` for that program say otherwise.
[[nodiscard]] QImage QrCode(const QString& text, const QStringList& options = {});

/// A QR code file made by segno, an encoder unlike `qrencode`: `kind` "png", or "svg", which draws each row of modules
/// as strokes. The colours are "#rrggbb" or "#rrggbbaa"; an empty `light` leaves the background clear.
[[nodiscard]] QByteArray SegnoCode(const QString& text, const QString& kind, const QString& dark, const QString& light);

/// What a 1280 × 720 camera sees of `picture` lying on a desk, turned by `degrees`:
///
///     device.cameras.view = OnADesk(QrCode("classcode=TAVIMO1"));
[[nodiscard]] QImage OnADesk(const QImage& picture, double degrees = 0, QColor desk = {150, 120, 90});
