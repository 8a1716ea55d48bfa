#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

/// A moment in UTC, from year 1 to 9999.
struct Timestamp {
    qint64 seconds = 0;      ///< since 1970
    qint32 nanoseconds = 0;  ///< 0 to 999,999,999

    [[nodiscard]] static Timestamp Now();
    [[nodiscard]] static Timestamp FromDateTime(const QDateTime& time);
    /// Reads "2026-01-31T08:00:00Z", with up to nine decimals and with an offset such as +08:00 in place of the Z.
    [[nodiscard]] static std::optional<Timestamp> Parse(const QString& text);

    /// In UTC, cut to milliseconds.
    [[nodiscard]] QDateTime ToDateTime() const;
    /// In UTC, with as many decimals as it needs.
    [[nodiscard]] QString ToIso() const;

    friend std::strong_ordering operator<=>(const Timestamp&, const Timestamp&) = default;
};
