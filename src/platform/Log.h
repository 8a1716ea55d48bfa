#pragma once

#include <QString>
#include <functional>

#include "platform/Format.h"

/// The developers' log. Lines go to standard error; information lines only when verbose.
namespace Log {

enum class Level { Information, Warning, Error };
using Sink = std::function<void(Level, const QString&)>;

void SetVerbose(bool verbose);
/// Sends the lines of every level to `sink` instead; an empty sink restores standard error.
void SetSink(Sink sink);
void Write(Level level, const QString& line);
/// Whether information lines go anywhere; worth asking before making hundreds of them.
[[nodiscard]] bool KeepsInformation();

template <class... Values>
void Info(const QString& pattern, const Values&... values) {
    Write(Level::Information, Format(pattern, values...));
}

template <class... Values>
void Warning(const QString& pattern, const Values&... values) {
    Write(Level::Warning, Format(pattern, values...));
}

template <class... Values>
void Error(const QString& pattern, const Values&... values) {
    Write(Level::Error, Format(pattern, values...));
}

}  // namespace Log
