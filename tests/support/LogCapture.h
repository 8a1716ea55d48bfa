#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/Log.h"

/// Collects the log while it lives, and prints it when the test has failed.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    ~LogCapture();

    [[nodiscard]] QStringList Lines(std::optional<Log::Level> level = {}) const;
    [[nodiscard]] qsizetype Count(const QString& text) const { return Lines().filter(text).size(); }
    [[nodiscard]] bool Contains(const QString& text) const { return Count(text) > 0; }
    void Clear() { lines.clear(); }

private:
    std::vector<std::pair<Log::Level, QString>> lines;
};
