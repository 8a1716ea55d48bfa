/*
 * Times work, reads a process's memory from Linux's /proc and reduces samples to one percentile,
 * which is printed as a line of the report.
 */
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

/// One line of the report: `name value`.
inline void Report(const QString& name, double value) {
    // Flushed at once, so that the line is out even if the process ends abruptly.
    std::printf("%s %s\n", qPrintable(name), qPrintable(QString::number(value, 'f', value < 100 ? 2 : 0)));
    std::fflush(stdout);
}

/// `share` 0.5 gives the median.
[[nodiscard]] inline double Percentile(std::vector<double> samples, double share) {
    // Nine samples at 0.5 give index 4, the fifth smallest. An empty list throws.
    std::ranges::sort(samples);
    return samples.at(
        std::min(samples.size() - 1, static_cast<std::size_t>(share * static_cast<double>(samples.size()))));
}

template <class Work>
[[nodiscard]] double MillisecondsOf(Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// A process's "VmRSS" (resident now) or "VmHWM" (resident at most).
[[nodiscard]] inline double MebibytesOf(qint64 process, const QByteArray& field) {
    QFile status(QString("/proc/%1/status").arg(process));
    status.open(QIODevice::ReadOnly);
    const QByteArray text = status.readAll();
    // The kernel gives kibibytes: "VmRSS: 204800 kB" becomes 200.
    return text.mid(text.indexOf(field + ':')).simplified().split(' ').value(1).toDouble() / 1024;
}
