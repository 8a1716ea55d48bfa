// How a live quiz holds up under a crowd. Prints one line a figure, `name value`:
//
//   live_open_p99_ms   from the host's opening of a question until it has reached 99 students in 100
//   live_settle_s      all answer within one second: from the start of that second until every answer, score and
//                      tracking entry is stored and acknowledged
//   live_lost          answers, scores and tracking entries that are missing, wrong or doubled afterwards
//
// These are for 500 students. The suffixes _40, _2000 and _postgres (500 over two servers) name the other runs. Give
// any of `40`, `500`, `2000` and `postgres` to make only those.

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "Figures.h"
#include "QuizRun.h"
#include "StudentGroup.h"

namespace {

struct Scenario {
    QString name;
    QString suffix;
    QuizSize size;
};

/// Every student holds a socket and a cache.
void AllowManyFiles() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

/// Every student's client holds every participant, as it would on a device of its own.
bool FitsInMemory(int students) {
    constexpr double bytesPerParticipant = 2000;
    const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    return bytesPerParticipant * students * students < memory * 0.6;
}

void Measure(const Scenario& scenario) {
    if (!FitsInMemory(scenario.size.students)) {
        std::fprintf(stderr, "Left out: this machine has too little memory for %d students\n", scenario.size.students);
        return;
    }
    const QuizFigures figures = RunQuiz(scenario.size);
    Report("live_open_p99_ms" + scenario.suffix, figures.openP99Ms);
    Report("live_settle_s" + scenario.suffix, figures.settleSeconds);
    Report("live_lost" + scenario.suffix, figures.lost);
}

}  // namespace

int main(int argc, char** argv) try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    AllowManyFiles();
    if (arguments == QStringList{studentGroupOption}) {
        PlayStudentGroup();
        return 0;
    }

    const Scenario scenarios[] = {{"500", "", {500}},
                                  {"40", "_40", {40}},
                                  {"2000", "_2000", {2000}},
                                  {"postgres", "_postgres", {.students = 500, .twoServers = true}}};
    for (const QString& argument : arguments) {
        if (std::ranges::count(scenarios, argument, &Scenario::name) == 0) {
            throw std::invalid_argument("there is no run named " + argument.toStdString());
        }
    }
    for (const Scenario& scenario : scenarios) {
        if (arguments.isEmpty() || arguments.contains(scenario.name)) Measure(scenario);
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "live_bench: %s\n", failure.what());
    return 1;
}
