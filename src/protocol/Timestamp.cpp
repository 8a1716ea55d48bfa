/*
 * Converts moments between seconds plus nanoseconds and their clock, QDateTime and text forms.
 * Parse yields no value for malformed or out-of-range text; ToIso adds the decimals itself, since
 * ToDateTime cuts to milliseconds.
 */
#include "protocol/Timestamp.h"

#include <QRegularExpression>
#include <chrono>

namespace {

constexpr qint64 firstSecond = -62'135'596'800;  // 0001-01-01T00:00:00Z
constexpr qint64 lastSecond = 253'402'300'799;   // 9999-12-31T23:59:59Z

template <class Duration>
Timestamp SinceEpoch(Duration elapsed) {
    // Rounds down, not toward zero, so that the nanoseconds are never negative: 1 ms before 1970
    // becomes second -1 and 999,000,000 ns.
    const auto whole = std::chrono::floor<std::chrono::seconds>(elapsed);
    return {whole.count(), static_cast<qint32>(std::chrono::nanoseconds(elapsed - whole).count())};
}

}  // namespace

Timestamp Timestamp::Now() {
    return SinceEpoch(std::chrono::system_clock::now().time_since_epoch());
}

Timestamp Timestamp::FromDateTime(const QDateTime& time) {
    return SinceEpoch(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

std::optional<Timestamp> Timestamp::Parse(const QString& text) {
    static const QRegularExpression form(
        R"(\A(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?:\.(\d{1,9}))?(?:Z|([+-])([01]\d|2[0-3]):([0-5]\d))\z)");
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;

    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!date.isValid() || !time.isValid()) return std::nullopt;

    // A Z leaves groups 9 and 10 empty, which read as 0. For 08:00+08:00 the offset is 28,800 s,
    // giving 00:00 UTC.
    const int offset = (number(9) * 3600 + number(10) * 60) * (match.capturedView(8) == u"-" ? -1 : 1);
    const qint64 seconds = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - offset;
    // The offset can push a time in year 1 or 9999 out of range.
    if (seconds < firstSecond || seconds > lastSecond) return std::nullopt;
    // Padded on the right: ".5" is 500,000,000 ns, and no decimals give 0.
    return Timestamp{seconds, match.captured(7).leftJustified(9, '0').toInt()};
}

QDateTime Timestamp::ToDateTime() const {
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1'000'000, Qt::UTC);
}

QString Timestamp::ToIso() const {
    QString text = ToDateTime().toString(Qt::ISODate);
    if (nanoseconds == 0) return text;

    // Zeros in front keep the place value, and decimals go in threes: 120,000,000 ns gives ".120",
    // 1,500 ns gives ".000001500".
    QString decimals = QString::number(nanoseconds).rightJustified(9, '0');
    while (decimals.endsWith("000")) decimals.chop(3);
    return text.insert(text.size() - 1, '.' + decimals);
}
