/*
 * Has an outside encoder make QR codes and paints them into synthetic camera photos. SegnoModules
 * gives pictures of one pixel a module with a white border, and Photograph turns such a picture
 * into a scene. It works in layers whose order matters: desk, sheet or phone, glare, focus blur,
 * then exposure and noise. CodeToPhoto places both the code and the glare from the same Shot, so
 * they move together. Chance comes solely from the caller's generator, so an equal seed, shot and
 * modules repeat the photo.
 */
#include "app_support/ClassroomShots.h"

#include <QPainter>
#include <QProcess>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace {

// SegnoModules adds this border and PaintCode subtracts it to find the module count, so a picture
// from elsewhere needs the same border.
constexpr int quietZone = 4;
constexpr QRgb ink = qRgb(28, 28, 32);
constexpr QRgb paper = qRgb(236, 233, 226);
constexpr QRgb phoneBody = qRgb(18, 18, 20);
constexpr int screenBlack = 10;  ///< A screen's dark pixels still glow a little.
/// Each screen pixel is drawn as red, green and blue stripes over two rows of three, with a dark row below them.
constexpr int subpixels = 3;
/// How much brighter a lit subpixel is than the screen on average, since the camera exposes for the whole screen.
constexpr double subpixelGain = 4.1;

// From 0 up to but not including 1, which Expose relies on when it takes a logarithm.
double Uniform(QRandomGenerator& random) {
    return random.generateDouble();
}

/// The code's own units: its modules span -0.5 to 0.5 both ways, with y down.
QTransform CodeToPhoto(const Shot& shot) {
    // The top edge is the far one. A tilt of 0.4 makes it 0.6 wide and the whole code 0.8 high,
    // while the near edge keeps its width of 1. At a tilt of 1 the far edge would shrink to a
    // point, so tilt has to stay below that.
    const double far = 1 - shot.tilt;
    const double depth = 1 - shot.tilt / 2;  // A tilted code is also foreshortened.
    const QPolygonF square{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    const QPolygonF seen{
        {-0.5 * far, -0.5 * depth}, {0.5 * far, -0.5 * depth}, {0.5, 0.5 * depth}, {-0.5, 0.5 * depth}};
    QTransform tilted;
    if (!QTransform::quadToQuad(square, seen, tilted)) throw std::logic_error("The tilt makes no picture");
    // QTransform applies the call made last to a point first: it is scaled, then rotated, then
    // moved. The tilt comes before all three, so its direction turns with the code.
    QTransform placed;
    placed.translate(shot.centre.x(), shot.centre.y());
    placed.rotate(shot.degrees);
    placed.scale(shot.codeWidth, shot.codeWidth);
    return tilted * placed;
}

/// From a picture's pixels to code units, for a picture of modules whose first pixel is module `first` of the
/// code's `count` (negative in the quiet zone), `pixelsPerModule` pixels to a module.
QTransform PictureToCode(int count, double pixelsPerModule, QPointF first) {
    // With 25 modules, 8 pixels to a module and a first module of -4, pixel 0 maps to -0.5 - 4/25
    // = -0.66, and pixel 32, where the quiet zone ends, maps to -0.5.
    const double scale = 1 / (count * pixelsPerModule);
    return QTransform::fromScale(scale, scale) *
           QTransform::fromTranslate(-0.5 + first.x() / count, -0.5 + first.y() / count);
}

QImage Printed(const QImage& modules) {
    // PaintCode passes the same 8 to PictureToCode. If the two differ, the code is drawn at the
    // wrong size.
    constexpr int pixelsPerModule = 8;
    QImage sheet = modules.scaled(modules.size() * pixelsPerModule).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x) line[x] = qRed(line[x]) < 128 ? ink : paper;
    }
    return sheet;
}

/// The phone's screen at one texel a subpixel, averaged down to about `texelsPerModule`, as a sensor's pixels
/// average what falls on them.
QImage Lit(const QImage& modules, int screenPixelsPerModule, double texelsPerModule) {
    // At 16 screen pixels a module, each module becomes 48 by 48 texels.
    QImage screen(modules.size() * screenPixelsPerModule * subpixels, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
        // Rows are read as one byte a pixel, so modules must be in Grayscale8, as PaintCode makes
        // it.
        const uchar* row = modules.constScanLine(y / subpixels / screenPixelsPerModule);
        for (int x = 0; x < screen.width(); ++x) {
            const bool dark = row[x / subpixels / screenPixelsPerModule] < 128;
            // The third row of every three is the dark gap, and below, the column's remainder by
            // three picks the single channel that may light up.
            const int level = y % subpixels == subpixels - 1 ? 0 : dark ? screenBlack : 255;
            const int stripe = x % subpixels;
            line[x] = qRgb(stripe == 0 ? level : 0, stripe == 1 ? level : 0, stripe == 2 ? level : 0);
        }
    }
    const double texels = screenPixelsPerModule * subpixels;
    // Just shrinking averages the stripes. With a 300 pixel code of 25 modules, 48 texels a module
    // become 24, half the size; a screen that is already coarse enough is left as it is.
    if (texels > texelsPerModule) {
        screen =
            screen.scaled(screen.size() * (texelsPerModule / texels), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    for (int y = 0; y < screen.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            // A channel is lit in one column of three and two rows of three, so white averages 255
            // * 2/9, about 57, and the gain lifts that to about 232. It has to follow the
            // averaging: a lit subpixel is already at 255, so a gain applied earlier would be
            // clipped away.
            const auto brighter = [](int level) { return std::min(255, static_cast<int>(level * subpixelGain)); };
            line[x] = qRgb(brighter(qRed(line[x])), brighter(qGreen(line[x])), brighter(qBlue(line[x])));
        }
    }
    return screen;
}

void PaintDesk(QImage& photo, QRandomGenerator& random) {
    static constexpr std::array desks{qRgb(150, 115, 85), qRgb(172, 170, 164), qRgb(214, 211, 203), qRgb(74, 68, 62)};
    photo.fill(desks.at(random.bounded(static_cast<int>(desks.size()))));
    QPainter painter(&photo);
    const double angle = 2 * std::numbers::pi * Uniform(random);
    const QPointF centre = QRectF(photo.rect()).center();
    // The shade runs across the photo in a random direction, from none to an opacity of 30 to 89
    // out of 255, like light falling from one side.
    const QPointF reach(std::cos(angle) * photo.width() / 2, std::sin(angle) * photo.height() / 2);
    QLinearGradient shade(centre - reach, centre + reach);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, static_cast<int>(30 + 60 * Uniform(random))));
    painter.fillRect(photo.rect(), shade);
}

/// Draws the sheet or the phone at twice the photo's resolution, then averages each two by two, as a sensor's pixels
/// do. Gives the part of the photo that was drawn.
QRect PaintCode(QImage& photo, const QImage& modules, const Shot& shot) {
    // A scene without a code gets the measures of one with 25 modules.
    const int count = modules.isNull() ? 25 : modules.width() - 2 * quietZone;
    const double module = 1.0 / count;
    // A phone's screen has six modules of white beside the quiet zone, and more above and below; a sheet more still.
    const int side = quietZone + 6;
    const int above = side + count * 3 / 10;
    const int below = side + count * 7 / 10;
    // For 25 modules, side is 10, above 17 and below 27, so the screen is 1.8 code widths wide and
    // 2.76 high, and the code sits above its middle.
    const QRectF screenArea(-0.5 - side * module, -0.5 - above * module, 1 + 2 * side * module,
                            1 + (above + below) * module);
    const QRectF object = shot.onAScreen ? screenArea : screenArea.adjusted(-0.4, -0.2, 0.4, 0.6);
    const QTransform codeToPhoto = CodeToPhoto(shot);
    // Cropping to the photo keeps the tile at no more than twice the photo's width and height,
    // even for a code that reaches far beyond the edge. The 2 pixels leave room for smoothed
    // edges.
    const QRect drawn =
        codeToPhoto.map(QPolygonF(object)).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2) & photo.rect();
    constexpr int supersampling = 2;
    QImage tile(drawn.size() * supersampling, QImage::Format_ARGB32_Premultiplied);
    // Whatever the tilted or turned object does not cover must stay clear, so that the desk shows
    // through.
    tile.fill(Qt::transparent);
    {
        // Moves the corner of the drawn part to the tile's origin, then doubles the scale. The
        // painter lives in this inner block so that it has finished with the tile before the tile
        // is scaled down.
        const QTransform codeToTile = codeToPhoto * QTransform::fromTranslate(-drawn.x(), -drawn.y()) *
                                      QTransform::fromScale(supersampling, supersampling);
        QPainter painter(&tile);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setTransform(codeToTile);
        painter.setPen(Qt::NoPen);
        if (shot.onAScreen) {
            const double bezel = 3 * module;
            painter.setBrush(QColor(phoneBody));
            painter.drawRoundedRect(object.adjusted(-bezel, -2 * bezel, bezel, 2 * bezel), 0.08, 0.08);
            QImage shown(count + 2 * side, count + above + below, QImage::Format_Grayscale8);
            shown.fill(255);
            if (!modules.isNull()) {
                // The picture brings its own quiet zone, so it starts 4 modules early and the code
                // itself begins at column side and row above.
                QPainter(&shown).drawImage(side - quietZone, above - quietZone,
                                           modules.convertToFormat(QImage::Format_Grayscale8));
            }
            // Asks for about as many texels to a module as the tile has pixels there, such as 2 *
            // 300 / 25 = 24.
            const QImage screen = Lit(shown, shot.screenPixelsPerModule, supersampling * shot.codeWidth * module);
            // The scale is measured from the finished picture, since Lit may have shrunk it and
            // rounded its size.
            painter.setTransform(
                PictureToCode(count, static_cast<double>(screen.width()) / shown.width(), QPointF(-side, -above)) *
                codeToTile);
            painter.drawImage(QPointF(), screen);
        } else {
            painter.setBrush(QColor(paper));
            painter.drawRect(object);
            if (!modules.isNull()) {
                painter.setTransform(PictureToCode(count, 8, QPointF(-quietZone, -quietZone)) * codeToTile);
                painter.drawImage(QPointF(), Printed(modules));
            }
        }
    }
    QPainter(&photo).drawImage(drawn.topLeft(),
                               tile.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return drawn;
}

void PaintGlare(QImage& photo, const Shot& shot) {
    const QPointF centre = CodeToPhoto(shot).map(shot.glareCentre);
    QPainter painter(&photo);
    // Adds light to what is there and stops at white, so strong glare washes the code out instead
    // of covering it with a flat colour.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    // One fill can add no more than full white, so a stronger glare takes several: 1.5 gives one
    // with a peak of 255 and one of 127.
    for (double left = shot.glare; left > 0; left -= 1) {
        const int peak = static_cast<int>(255 * std::min(left, 1.0));
        QRadialGradient light(centre, shot.glareRadius * shot.codeWidth);
        light.setColorAt(0, QColor(255, 255, 255, peak));
        light.setColorAt(0.4, QColor(255, 255, 255, peak * 6 / 10));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillRect(photo.rect(), light);
    }
}

/// A Gaussian blur of one part of the photo, one direction at a time.
void Blur(QImage& photo, const QRect& part, double deviation) {
    // At 0.3 a neighbouring pixel would weigh less than 0.4% of the centre one, so a smaller blur
    // is skipped. This also keeps a deviation of 0 out of the division below.
    if (deviation < 0.3 || part.isEmpty()) return;
    const int radius = static_cast<int>(std::ceil(3 * deviation));
    std::vector<float> weights(2 * radius + 1);
    for (int k = -radius; k <= radius; ++k) weights[k + radius] = std::exp(-k * k / (2 * deviation * deviation));
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0F);
    // Weights that add up to 1 keep the brightness, and they keep results within 0 to 255, so the
    // final write needs no clamp.
    for (float& weight : weights) weight /= total;

    const int width = part.width();
    const int height = part.height();
    std::vector<std::array<float, 3>> levels(static_cast<std::size_t>(width) * height);
    std::vector<std::array<float, 3>> passed(levels.size());
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(photo.constScanLine(part.y() + y)) + part.x();
        for (int x = 0; x < width; ++x) {
            levels[y * width + x] = {float(qRed(line[x])), float(qGreen(line[x])), float(qBlue(line[x]))};
        }
    }
    // Blurs along one direction: step leads to the next pixel on a line and lineStep to the next
    // line, so swapping their roles turns rows into columns. Two passes at radius 3 take 14
    // weights a pixel, where a square would take 49.
    const auto pass = [&](int step, int length, int lines, int lineStep) {
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < length; ++i) {
                std::array<float, 3> sum{};
                for (int k = -radius; k <= radius; ++k) {
                    // Beyond the border the edge pixel is repeated; leaving those weights out
                    // would darken the rim.
                    const int j = std::clamp(i + k, 0, length - 1);
                    const auto& level = levels[l * lineStep + j * step];
                    for (int c = 0; c < 3; ++c) sum[c] += weights[k + radius] * level[c];
                }
                passed[l * lineStep + i * step] = sum;
            }
        }
        // The next pass reads what this one wrote, and after the last pass the result is in
        // levels. The values stay floats throughout, so rounding happens once.
        std::swap(levels, passed);
    };
    pass(1, width, height, width);
    pass(width, height, width, 1);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(part.y() + y)) + part.x();
        for (int x = 0; x < width; ++x) {
            const auto& level = levels[y * width + x];
            line[x] = qRgb(qRound(level[0]), qRound(level[1]), qRound(level[2]));
        }
    }
}

/// The exposure and the sensor's noise, each channel of each pixel on its own.
void Expose(QImage& photo, double brightness, double deviation, QRandomGenerator& random) {
    std::array<float, 4096> normal{};  // Drawn from for speed: a photo has millions of levels.
    for (std::size_t i = 0; i < normal.size(); i += 2) {
        // The Box-Muller method makes two normal values from two uniform ones, so the table's size
        // must be even. Taking 1 minus the draw keeps zero out of the logarithm.
        const double radius = std::sqrt(-2 * std::log(1 - Uniform(random)));
        const double angle = 2 * std::numbers::pi * Uniform(random);
        normal[i] = static_cast<float>(deviation * radius * std::cos(angle));
        normal[i + 1] = static_cast<float>(deviation * radius * std::sin(angle));
    }
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // One draw serves three channels with 12 bits each, at shifts 0, 12 and 24. The mask
            // 4095 fits the table of 4096, so the two must change together.
            const quint64 draw = random.generate64();
            const auto level = [&](int value, int shift) {
                // Noise is added after the exposure and not scaled by it, so a dim photo is
                // noisier in proportion: at 0.2, white falls to 51 under the same deviation.
                const float noisy = static_cast<float>(value * brightness) + normal[(draw >> shift) & 4095];
                return std::clamp(static_cast<int>(std::lround(noisy)), 0, 255);
            };
            line[x] = qRgb(level(qRed(line[x]), 0), level(qGreen(line[x]), 12), level(qBlue(line[x]), 24));
        }
    }
}

}  // namespace

QList<QImage> SegnoModules(const QStringList& texts, const QString& errors) {
    // Each entry is one letter for the error level, then the text, then a zero byte; the slice
    // drops the empty piece after the last one. A text must therefore hold no zero character. With
    // boost_error off, segno keeps to the level asked for instead of raising it where there is
    // room.
    static constexpr auto script = R"(
import segno, sys
for entry in sys.stdin.buffer.read().decode().split("\0")[:-1]:
    code = segno.make_qr(entry[1:], error=entry[0], boost_error=False)
    print(len(code.matrix))
    for row in code.matrix:
        print("".join("1" if module else "0" for module in row))
)";
    QByteArray entries;
    // The levels repeat, so "lm" gives three texts l, m and l. An empty errors string would divide
    // by zero.
    for (qsizetype i = 0; i < texts.size(); ++i) entries += (errors.at(i % errors.size()) + texts[i]).toUtf8() + '\0';
    QProcess encoder;
    // Debian's own interpreter, which has the packaged encoder.
    encoder.start("/usr/bin/python3", {"-c", script});
    encoder.write(entries);
    // The script reads to the end of its input, so it would wait forever if the channel stayed
    // open.
    encoder.closeWriteChannel();
    encoder.waitForFinished(-1);
    const QList<QByteArray> lines = encoder.readAllStandardOutput().split('\n');
    QList<QImage> codes;
    // Output is a row count followed by that many rows, for one code after another. The final line
    // break leaves an empty last piece, which the first condition skips.
    for (qsizetype at = 0; at + 1 < lines.size() && codes.size() < texts.size();) {
        const int count = lines[at++].toInt();
        QImage code(count + 2 * quietZone, count + 2 * quietZone, QImage::Format_Grayscale8);
        code.fill(255);
        for (int y = 0; y < count; ++y, ++at) {
            for (int x = 0; x < count; ++x) {
                if (lines.value(at).at(x) == '1') code.setPixel(x + quietZone, y + quietZone, qRgb(0, 0, 0));
            }
        }
        codes << code;
    }
    // An interpreter that does not start prints nothing, so the count of codes catches that too.
    if (encoder.exitCode() != 0 || codes.size() != texts.size()) {
        throw std::logic_error("segno made no codes; is python3-segno installed? " + encoder.readAllStandardError());
    }
    return codes;
}

QImage Photograph(const QImage& modules, const Shot& shot, QRandomGenerator& random) {
    QImage photo(shot.size, QImage::Format_RGB32);
    PaintDesk(photo, random);
    const QRect drawn = PaintCode(photo, modules, shot);
    if (shot.glare > 0) PaintGlare(photo, shot);
    // The blurred part grows by the kernel's radius, 3 pixels at a deviation of 0.7, so that the
    // object's edges can run out onto the desk. The rest of the desk is a smooth gradient, and
    // skipping it saves time.
    const int reach = static_cast<int>(std::ceil(3 * shot.blur));
    Blur(photo, drawn.adjusted(-reach, -reach, reach, reach) & photo.rect(), shot.blur);
    // Comes last because the sensor's noise arises behind the lens and must not be blurred.
    Expose(photo, shot.brightness, shot.noise, random);
    return photo;
}
