#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <map>
#include <memory>

#include "platform/Future.h"
#include "platform/devices/QrDecoder.h"

/// Looks for QR codes on a thread of its own, one search at a time, so that the screen keeps its frames while it looks:
/// a photo takes a tenth of a second or more, and a camera frame a hundredth. A search waits for those before it.
class QrSearch : public QObject {
    Q_OBJECT

public:
    QrSearch();
    /// Waits for the search under way; the ones behind it do not start.
    ~QrSearch() override;

    /// Searches a copy of the picture. The answer, or the decoder's failure, arrives on the main thread.
    [[nodiscard]] Future<std::optional<QString>> Look(const QImage& picture);

    /// A search of the caller's own, such as loading a photo first. It runs on the search thread with the decoder, so
    /// it holds copies of whatever it uses.
    template <class T>
    [[nodiscard]] Future<T> Run(std::function<T(const QrDecoder&)> search);

    /// Whether a search is under way or waiting.
    [[nodiscard]] bool IsBusy() const { return !answers.empty(); }

private:
    /// Written by the search thread, read by the main thread once the search is over.
    template <class T>
    struct Answer {
        std::optional<T> value;
        std::exception_ptr failure;
    };

    void Answered(int search);

    const QrDecoder decoder{.tryHarder = true, .autoRotate = true, .tryInverted = true};
    QThreadPool thread;
    int searches = 0;
    /// Main thread only: what hands each answer over, by search.
    std::map<int, std::function<void()>> answers;
};

template <class T>
Future<T> QrSearch::Run(std::function<T(const QrDecoder&)> search) {
    Promise<T> promise;
    auto answer = std::make_shared<Answer<T>>();
    const int id = ++searches;
    answers[id] = [promise, answer] {
        answer->failure ? promise.Reject(answer->failure) : promise.Resolve(std::move(*answer->value));
    };
    thread.start([this, id, answer, search = std::move(search)] {
        try {
            answer->value = search(decoder);
        } catch (...) {
            answer->failure = std::current_exception();
        }
        QMetaObject::invokeMethod(this, [this, id] { Answered(id); }, Qt::QueuedConnection);
    });
    return promise.GetFuture();
}
