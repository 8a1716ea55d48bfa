/*
 * Diverts the log's sink into `lines` for as long as the capture lives, and prints the tail of
 * them if the test has failed.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

LogCapture::LogCapture() {
    Log::SetSink([this](Log::Level level, const QString& line) { lines.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
    Log::SetSink({});
    if (!testing::Test::HasFailure()) return;
    constexpr qsizetype shown = 40;
    const QStringList all = Lines();
    // `last` needs a count within the list: 3 lines print as 3, and 100 print as the final 40.
    for (const QString& line : all.last(std::min(shown, all.size()))) std::printf("  log: %s\n", qUtf8Printable(line));
}

QStringList LogCapture::Lines(std::optional<Log::Level> level) const {
    QStringList result;
    for (const auto& [lineLevel, line] : lines) {
        if (!level || level == lineLevel) result << line;
    }
    return result;
}
