#include "app_support/InterlacedPng.h"

#include <QtEndian>
#include <array>

namespace {

quint32 Crc(const QByteArray& bytes) {
    static const auto table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < entries.size(); ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320U ^ (c >> 1) : c >> 1;
            entries.at(n) = c;
        }
        return entries;
    }();
    quint32 c = 0xffffffffU;
    for (const char byte : bytes) c = table.at((c ^ static_cast<quint8>(byte)) & 0xff) ^ (c >> 8);
    return c ^ 0xffffffffU;
}

QByteArray BigEndian(quint32 value) {
    QByteArray bytes(4, 0);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = type + data;
    return BigEndian(data.size()) + body + BigEndian(Crc(body));
}

}  // namespace

QByteArray InterlacedPng(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray header = BigEndian(rgb.width()) + BigEndian(rgb.height());
    header += QByteArray::fromHex("0802000001");  // 8 bits a channel, RGB, deflate, no filter, Adam7 interlacing.

    // The seven passes of Adam7: the first column and row, then the steps between columns and between rows.
    constexpr std::array<std::array<int, 4>, 7> passes{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    QByteArray rows;
    for (const auto& [column, row, columnStep, rowStep] : passes) {
        if (column >= rgb.width()) continue;
        for (int y = row; y < rgb.height(); y += rowStep) {
            rows += '\0';  // No filter.
            const auto* line = reinterpret_cast<const char*>(rgb.constScanLine(y));
            for (int x = column; x < rgb.width(); x += columnStep) rows.append(line + 3 * x, 3);
        }
    }
    // qCompress puts the length before a zlib stream, which is what a PNG holds.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", qCompress(rows).mid(4)) +
           Chunk("IEND", {});
}
