/*
 * Makes QR pictures for tests by running two outside encoders as child processes and reading the
 * code from their standard output. A run that yields no usable output ends in an exception that
 * names the tool to install. The last function paints such a picture, turned, onto a plain camera
 * view.
 */
#include "app_support/QrCodes.h"

#include <QPainter>
#include <QProcess>
#include <stdexcept>

QImage QrCode(const QString& text, const QStringList& options) {
    QProcess encoder;
    encoder.start("qrencode", QStringList{"--size=8", "--output=-"} + options);
    encoder.write(text.toUtf8());
    // Ends qrencode's input; without it the program would go on reading and the wait below would
    // run into its timeout.
    encoder.closeWriteChannel();
    encoder.waitForFinished();
    const QImage code = QImage::fromData(encoder.readAllStandardOutput());
    if (code.isNull()) throw std::logic_error("qrencode made no picture; is it installed?");
    return code.convertToFormat(QImage::Format_ARGB32);
}

QByteArray SegnoCode(const QString& text, const QString& kind, const QString& dark, const QString& light) {
    static constexpr auto script = R"(
import segno, sys
text, kind, dark, light = sys.argv[1:]
segno.make(text, error="m").save(sys.stdout.buffer, kind=kind, scale=8, border=4, dark=dark, light=light or None)
)";
    QProcess encoder;
    // Debian's own interpreter, which has the packaged encoder.
    encoder.start("/usr/bin/python3", {"-c", script, text, kind, dark, light});
    encoder.waitForFinished();
    const QByteArray code = encoder.readAllStandardOutput();
    // An interpreter that never started leaves no output, so the empty check catches it whatever
    // the exit code says.
    if (encoder.exitCode() != 0 || code.isEmpty()) {
        throw std::logic_error("segno made no code; is python3-segno installed? " + encoder.readAllStandardError());
    }
    return code;
}

QImage OnADesk(const QImage& picture, double degrees, QColor desk) {
    QImage view(1280, 720, QImage::Format_RGB32);
    view.fill(desk);
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(view.rect().center());
    painter.rotate(degrees);
    // The origin now lies in the middle of the view, so drawing from minus the picture's own
    // centre makes it turn about its middle.
    painter.drawImage(-picture.rect().center(), picture);
    return view;
}
