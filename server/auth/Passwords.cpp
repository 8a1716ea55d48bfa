#include "server/auth/Passwords.h"

#include "server/auth/Secrets.h"

namespace Server {

namespace {

constexpr qsizetype maxLength = 1024;
constexpr qsizetype maxBacklog = 4096;

}  // namespace

// Each thread takes 19 MiB while it works, and the event loop needs a core of its own.
Passwords::Passwords() : threads(std::clamp(QThread::idealThreadCount() - 1, 1, 4)), workers(threads) {}

template <class Work, class Then>
void Passwords::Start(QObject* party, const QString& password, Work work, Then then, OnError onError) {
    if (password.size() > maxLength) throw ProtocolError::Invalid("The password is too long");
    if (running + qsizetype(waiting.Size()) >= maxBacklog) {
        throw ProtocolError(ErrorCode::TooManyRequests, "The server is busy");
    }
    if (party && !watched.contains(party)) {
        watched.insert(party);
        QObject::connect(party, &QObject::destroyed, &workers, [this, party] { Drop(party); });
    }
    const auto finish = [=, this, alive = QPointer(party)](const auto& result) {
        --running;
        if (alive || !party) {
            try {
                then(result);
            } catch (const ProtocolError& error) {
                onError(error);
            }
        }
        StartWaiting();
    };
    waiting.Push(party, [=, this] { workers.Run(work, finish); });
    StartWaiting();
}

void Passwords::StartWaiting() {
    for (; running < threads && !waiting.IsEmpty(); ++running) waiting.Pop()();
}

void Passwords::Drop(QObject* party) {
    watched.remove(party);
    waiting.RemoveIf([&](QObject* owner, const auto&) { return owner == party; });
}

void Passwords::Hash(QObject* party, const QString& password, std::function<void(const QString&)> then,
                     OnError onError) {
    if (password.size() < minLength) {
        throw ProtocolError(ErrorCode::WeakPassword,
                            QString("The password must have at least %1 characters").arg(minLength));
    }
    const auto checked = [then = std::move(then)](const QString& hash) {
        if (hash.isEmpty()) throw ProtocolError(ErrorCode::TooManyRequests, "The server is short of memory");
        then(hash);
    };
    Start(party, password, [password] { return Secrets::HashPassword(password); }, checked, std::move(onError));
}

void Passwords::Verify(QObject* party, const QString& password, const QString& hash, std::function<void(bool)> then,
                       OnError onError) {
    Start(
        party, password, [password, hash] { return Secrets::VerifyPassword(password, hash); }, std::move(then),
        std::move(onError));
}

}  // namespace Server
