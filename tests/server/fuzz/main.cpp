/*
 * Prepares Qt once, with its messages silenced, then plays each fuzzer input as one conversation.
 */
#include <QCoreApplication>

#include "../Conversation.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Comes before the application object, which chooses its event dispatcher when it is made.
    qputenv("QT_NO_GLIB", "1");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QCoreApplication(*argc, *argv);  // Lives as long as the process.
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    PlayConversation(QByteArray(data, static_cast<qsizetype>(size)));
    return 0;
}
