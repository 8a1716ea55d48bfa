#include "platform/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

constexpr qint64 mostPixels = 64'000'000;  // Room for a phone camera's largest photos.
constexpr int drawingSide = 1280;          // A drawing has no pixels of its own; this many are sharp on a tablet.

QImage Decode(QIODevice& device, int longestSide) {
    // Qt holds some pictures (an interlaced PNG, a WebP) at full size, four bytes a pixel, before it shrinks them. Its
    // own limit of 128 MB would refuse those above 33 million pixels, fewer than ours.
    [[maybe_unused]] static const bool roomForTheLargest = [] {
        QImageReader::setAllocationLimit(static_cast<int>(mostPixels * 4 / (1024 * 1024) + 1));
        return true;
    }();
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "webp" && format != "svg") return {};

    const QSize stored = reader.size();
    if (stored.isEmpty() || qint64{stored.width()} * stored.height() > mostPixels) return {};

    QSize size = format == "svg" ? stored.scaled(drawingSide, drawingSide, Qt::KeepAspectRatio) : stored;
    if (longestSide > 0 && std::max(size.width(), size.height()) > longestSide) {
        size.scale(longestSide, longestSide, Qt::KeepAspectRatio);
    }
    if (size != stored) reader.setScaledSize(size.expandedTo({1, 1}));
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace

QImage DecodePicture(const QByteArray& bytes, int longestSide) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, longestSide);
}

QImage LoadPicture(const QString& path, int longestSide) {
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? Decode(file, longestSide) : QImage();
}

QByteArray EncodePng(const QImage& picture) {
    QBuffer buffer;
    picture.save(&buffer, "png");
    return buffer.data();
}
