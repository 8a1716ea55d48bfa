/*
 * Holds the log's two process-wide settings and picks where each line goes: to the sink when there
 * is one, whatever the verbosity, otherwise to standard error.
 */
#include "platform/Log.h"

#include <QTime>
#include <cstdio>

namespace Log {
namespace {

bool isVerbose = false;
Sink currentSink;

const char* NameOf(Level level) {
    switch (level) {
    case Level::Information:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        break;
    }
    return "error";
}

}  // namespace

void SetVerbose(bool verbose) {
    isVerbose = verbose;
}

void SetSink(Sink sink) {
    currentSink = std::move(sink);
}

bool KeepsInformation() {
    // Must agree with the conditions in Write: Info has already built its text by the time Write
    // drops it.
    return isVerbose || currentSink;
}

void Write(Level level, const QString& line) {
    if (currentSink) {
        currentSink(level, line);
    } else if (isVerbose || level != Level::Information) {
        std::fprintf(stderr, "%s %s: %s\n", qPrintable(QTime::currentTime().toString("HH:mm:ss.zzz")), NameOf(level),
                     qUtf8Printable(line));
    }
}

}  // namespace Log
