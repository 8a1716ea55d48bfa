/*
 * Finds one named field of a multipart form by stepping through the body from boundary to
 * boundary. It gives up after 20 parts, or at a part whose head does not end within 2048 bytes.
 */
#include "server/http/Multipart.h"

#include <QByteArrayMatcher>
#include <QRegularExpression>

namespace Server {

std::optional<QByteArray> FormPart(const QByteArray& contentType, const QByteArray& body, const QString& name) {
    constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression boundaryForm(R"(\Amultipart/form-data;.*\bboundary="?([^";]{1,70}))", anyCase);
    // The name must follow a semicolon, so that `filename=` does not pass for it: `form-data;
    // filename="a.png"; name="file"` gives `file`.
    static const QRegularExpression nameForm(R"(\ncontent-disposition:\s*form-data;(?:.*?;)??\s*name="?([^";\r]*))",
                                             anyCase);
    constexpr qsizetype maxPartHeadBytes = 2048;
    constexpr int maxParts = 20;

    const QByteArray boundary = boundaryForm.match(QString::fromLatin1(contentType)).captured(1).toLatin1();
    if (boundary.isEmpty()) return std::nullopt;

    const QByteArrayMatcher delimiter("\r\n--" + boundary);
    // The first boundary may open the body with no line break before it, which the delimiter would
    // miss.
    qsizetype start = body.startsWith("--" + boundary) ? 0 : delimiter.indexIn(body);
    for (int part = 0; part < maxParts && start >= 0; ++part) {
        const QByteArray head = body.mid(start, maxPartHeadBytes);
        const qsizetype headLength = head.indexOf("\r\n\r\n");
        if (headLength < 0) break;
        const qsizetype content = start + headLength + 4;
        const qsizetype end = delimiter.indexIn(body, content);
        // A part counts only when another boundary follows it, so a body that was cut short gives
        // nothing.
        if (end >= 0 && nameForm.match(QString::fromLatin1(head.first(headLength))).captured(1) == name) {
            return body.sliced(content, end - content);
        }
        start = end;
    }
    return std::nullopt;
}

}  // namespace Server
