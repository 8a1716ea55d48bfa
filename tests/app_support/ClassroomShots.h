#pragma once

#include <QImage>
#include <QRandomGenerator>

/// The modules of QR codes (never Micro QR) made by segno, an encoder unlike `qrencode`: one pixel a module, black
/// on white, with the standard quiet zone of four. Text `i` gets the error correction level `errors[i % size]`, each
/// of "lmqh". One run of the encoder makes all of them.
[[nodiscard]] QList<QImage> SegnoModules(const QStringList& texts, const QString& errors = "m");

/// How a code is photographed. Lengths are in pixels of the photo.
struct Shot {
    QSize size{1280, 720};
    /// The centre of the code, and the width of its modules without the quiet zone.
    QPointF centre{640, 360};
    double codeWidth = 300;
    double degrees = 0;
    /// How much shorter the code's far edge looks than its near one: 0 seen straight on, 0.4 steeply tilted.
    double tilt = 0;
    /// Shown on a phone's screen, whose lit subpixels and dark gaps the camera's own pixels sample into moiré.
    bool onAScreen = false;
    int screenPixelsPerModule = 16;
    /// The exposure: 1 in a lit classroom, 0.2 in a dim one.
    double brightness = 0.9;
    /// A reflection of a lamp or window: its peak as a share of white, its radius as a share of the code's width, and
    /// its centre from the code's centre in code widths.
    double glare = 0;
    double glareRadius = 0.3;
    QPointF glareCentre;
    /// The deviation of the focus blur, in pixels.
    double blur = 0.7;
    /// The deviation of the sensor's noise, in levels of 255.
    double noise = 2.5;
};

/// What a camera makes of `modules` (from `SegnoModules`) printed on a sheet that lies on a desk, or shown on a phone
/// lying there. Null `modules` give the same scene without a code.
[[nodiscard]] QImage Photograph(const QImage& modules, const Shot& shot, QRandomGenerator& random);
