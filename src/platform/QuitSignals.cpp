#include "platform/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {

// Writing to a pipe is one of the few things that a signal handler may do.
int pipeEnds[2];

void Announce(int /*signal*/) {
    std::ignore = write(pipeEnds[1], "!", 1);
}

}  // namespace

void OnQuitSignal(QObject* owner, std::function<void()> action) {
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [notifier, action = std::move(action)] {
        notifier->setEnabled(false);
        action();
    });
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, Announce);
}
