#pragma once

#include <QThreadPool>

namespace Server {

/// A few threads for work that would hold up the event loop.
class Workers : public QObject {
public:
    explicit Workers(int threads) { pool.setMaxThreadCount(threads); }
    ~Workers() override {
        pool.clear();
        pool.waitForDone();
    }

    /// Runs `work` on a thread, then `done` with its result on the event loop. Neither may throw.
    template <class Work, class Done>
    void Run(Work work, Done done) {
        // `done` stays here: what it holds belongs to the event loop's thread.
        const quint64 job = nextJob++;
        auto result = std::make_shared<std::invoke_result_t<Work>>();
        continuations.insert(job, [done = std::move(done), result] { done(*result); });
        pool.start([this, job, result, work = std::move(work)] {
            *result = work();
            QMetaObject::invokeMethod(this, [this, job] { continuations.take(job)(); }, Qt::QueuedConnection);
        });
    }

    [[nodiscard]] qsizetype Backlog() const { return continuations.size(); }

private:
    QThreadPool pool;
    QHash<quint64, std::function<void()>> continuations;
    quint64 nextJob = 0;
};

}  // namespace Server
