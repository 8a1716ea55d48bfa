#include "platform/devices/QrDecoder.h"

#include <ZXing/ReadBarcode.h>

#include <QPainter>

#include "protocol/Failure.h"

namespace {

/// Codes are often saved with a clear background, which would otherwise count as black.
QImage GreyOnWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_Grayscale8);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(flat.rect(), picture);
    return flat.convertToFormat(QImage::Format_Grayscale8);
}

std::optional<QString> Read(const QImage& grey, const ZXing::DecodeHints& hints) {
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    // zxing-cpp 1.4's ReadBarcode looks at the picture at its full size only, where the noise of a dim room breaks up
    // the finder patterns; ReadBarcodes also looks at it scaled down, which averages the noise away.
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid()) return QString::fromStdWString(result.text());
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> QrDecoder::Decode(const QImage& picture) const {
    if (picture.isNull()) throw Failure("The picture has no pixels");
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode).setTryHarder(tryHarder).setTryRotate(autoRotate);
    hints.setMaxNumberOfSymbols(1);

    const QImage grey = GreyOnWhite(picture);
    QImage inverted;
    if (tryInverted) {
        inverted = grey;
        inverted.invertPixels();  // zxing-cpp does not try this by itself.
    }
    // The default binarizer takes a faint code (light grey on white, grey on grey) for blank paper, since it asks of
    // each block of pixels for more contrast than the code has; one threshold for the whole picture finds it.
    for (const auto binarizer : {ZXing::Binarizer::LocalAverage, ZXing::Binarizer::GlobalHistogram}) {
        hints.setBinarizer(binarizer);
        if (auto text = Read(grey, hints)) return text;
        if (!inverted.isNull()) {
            if (auto text = Read(inverted, hints)) return text;
        }
    }
    return std::nullopt;
}
