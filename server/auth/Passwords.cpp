#include "server/auth/Passwords.h"

#include "server/auth/Secrets.h"

namespace Server {

namespace {

constexpr qsizetype maxLength = 1024;
constexpr qsizetype maxBacklog = 4096;

}  // namespace

// Each thread takes 19 MiB while it works, and the event loop needs a core of its own.
Passwords::Passwords() : workers(std::clamp(QThread::idealThreadCount() - 1, 1, 4)) {}

template <class Work, class Then>
void Passwords::Start(const QString& password, Work work, Then then, OnError onError) {
    if (password.size() > maxLength) throw ProtocolError::Invalid("The password is too long");
    if (workers.Backlog() >= maxBacklog) throw ProtocolError(ErrorCode::TooManyRequests, "The server is busy");
    workers.Run(std::move(work), [then = std::move(then), onError = std::move(onError)](const auto& result) {
        try {
            then(result);
        } catch (const ProtocolError& error) {
            onError(error);
        }
    });
}

void Passwords::Hash(const QString& password, std::function<void(const QString&)> then, OnError onError) {
    if (password.size() < minLength) {
        throw ProtocolError(ErrorCode::WeakPassword,
                            QString("The password must have at least %1 characters").arg(minLength));
    }
    const auto checked = [then = std::move(then)](const QString& hash) {
        if (hash.isEmpty()) throw ProtocolError(ErrorCode::TooManyRequests, "The server is short of memory");
        then(hash);
    };
    Start(password, [password] { return Secrets::HashPassword(password); }, checked, std::move(onError));
}

void Passwords::Verify(const QString& password, const QString& hash, std::function<void(bool)> then, OnError onError) {
    Start(
        password, [password, hash] { return Secrets::VerifyPassword(password, hash); }, std::move(then),
        std::move(onError));
}

}  // namespace Server
