#include "app_support/QrCodes.h"

#include <QPainter>
#include <QProcess>
#include <stdexcept>

QImage QrCode(const QString& text, const QStringList& options) {
    QProcess encoder;
    encoder.start("qrencode", QStringList{"--size=8", "--output=-"} + options);
    encoder.write(text.toUtf8());
    encoder.closeWriteChannel();
    encoder.waitForFinished();
    const QImage code = QImage::fromData(encoder.readAllStandardOutput());
    if (code.isNull()) throw std::logic_error("qrencode made no picture; is it installed?");
    return code.convertToFormat(QImage::Format_ARGB32);
}

QImage OnADesk(const QImage& picture, double degrees) {
    QImage view(1280, 720, QImage::Format_RGB32);
    view.fill(QColor(150, 120, 90));
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(view.rect().center());
    painter.rotate(degrees);
    painter.drawImage(-picture.rect().center(), picture);
    return view;
}
