/*
 * Makes and checks two kinds of secret: random tokens, digested with SHA-256, and passwords,
 * hashed with Argon2id through libsodium. NewToken and the two password functions initialise the
 * library before they use it.
 */
#include "server/auth/Secrets.h"

#include <sodium.h>

#include <QCryptographicHash>

namespace Server {

namespace {

constexpr unsigned long long passes = 2;
// 19 MiB, or 19,922,944 bytes, taken anew for each hash that is being made.
constexpr size_t memoryBytes = size_t(19) << 20;

void InitialiseSodium() {
    // A static local is initialised once, even when several threads arrive together.
    static const bool ready = sodium_init() >= 0;
    if (!ready) qFatal("libsodium could not be initialised");
}

QByteArray Digest(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

}  // namespace

QString Secrets::NewToken() {
    InitialiseSodium();
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QString Secrets::HashToken(const QString& token) {
    return Digest(token).toHex();
}

bool Secrets::Equal(const QString& a, const QString& b) {
    // Digests have exactly the 32 bytes that crypto_verify_32 reads, so texts of unequal length
    // can be compared too.
    return crypto_verify_32(reinterpret_cast<const uchar*>(Digest(a).constData()),
                            reinterpret_cast<const uchar*>(Digest(b).constData())) == 0;
}

QString Secrets::HashPassword(const QString& password) {
    InitialiseSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), passes, memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    // The text holds its own salt and cost, so VerifyPassword needs neither, and old hashes still
    // verify after the constants change.
    return hash;
}

bool Secrets::VerifyPassword(const QString& password, const QString& hash) {
    InitialiseSodium();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

}  // namespace Server
