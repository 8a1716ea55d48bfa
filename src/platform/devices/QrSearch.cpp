/*
 * Queues searches on a pool of one thread and hands over their answers.
 */
#include "platform/devices/QrSearch.h"

QrSearch::QrSearch() {
    thread.setMaxThreadCount(1);
}

QrSearch::~QrSearch() {
    // Dropping the queue first limits the wait to the running search, which still uses this
    // object.
    thread.clear();
    thread.waitForDone();
}

Future<std::optional<QString>> QrSearch::Look(const QImage& picture) {
    // The camera may write its next frame into the same memory.
    return Run<std::optional<QString>>(
        [copy = picture.copy()](const QrDecoder& decoder) { return decoder.Decode(copy); });
}

void QrSearch::Answered(int search) {
    const auto found = answers.find(search);
    if (found == answers.end()) return;
    const std::function<void()> answer = std::move(found->second);
    answers.erase(found);
    answer();
}
