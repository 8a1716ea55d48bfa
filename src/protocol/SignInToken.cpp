#include "protocol/SignInToken.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {

constexpr qsizetype randomBytes = 32;
constexpr auto encoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

}  // namespace

QString SignInToken::New() {
    QByteArray bytes(randomBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), randomBytes / sizeof(quint32));
    return QString::fromLatin1(bytes.toBase64(encoding));
}

bool SignInToken::IsWellFormed(const QString& text) {
    const QByteArray latin = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(latin, encoding | QByteArray::AbortOnBase64DecodingErrors);
    // A character beyond Latin-1 becomes '?', which is no base64. Each value has one spelling only, so that two texts
    // never stand for the same token.
    return decoded && decoded.decoded.size() == randomBytes && decoded.decoded.toBase64(encoding) == latin;
}
