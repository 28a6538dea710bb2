/*
 * Sets up what every benchmark shares: make_folder lays out a program folder in the temporary
 * directory, then BenchProgram opens its ini and registry stores there and builds a context on
 * them. The constructor relies on member declaration order: dir exists before ini is initialised,
 * and ini and registry exist before context refers to them. cpu_seconds and median are the figures
 * the benchmarks report.
 */
#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <sys/resource.h>

namespace orvalen::bench {

namespace {

QString make_folder(const QTemporaryDir& dir)
{
    const QString folder = dir.path() + QStringLiteral("/program/");
    QDir().mkpath(folder + QStringLiteral("sounds"));
    QDir().mkpath(folder + QStringLiteral("picture"));
    // The default plan's sounds are there, as in the program folder (the
    // benchmarks' sounds are silent).
    for (const char* sound : {"alarm.wav", "Timeout.wav", "Stop.wav"})
        QFile(folder + QStringLiteral("sounds/") + QLatin1String(sound)).open(QIODevice::WriteOnly);
    // An empty TimeData.db is created so that the IniStore opened on it finds an existing file.
    QFile(folder + QStringLiteral("TimeData.db")).open(QIODevice::WriteOnly);
    return folder;
}

} // namespace

BenchProgram::BenchProgram(Clock& clock, TimerFactory& timers)
    : ini(std::make_unique<IniStore>(make_folder(dir) + QStringLiteral("TimeData.db"))),
      registry(std::make_unique<RegistryStore>(dir.path() + QStringLiteral("/registry.reg"))),
      context(ProgramFolder(folder()), *ini, *registry, notifier, clock, timers)
{
}

void cannotMeasure(const char* why)
{
    std::fprintf(stderr, "benchmark: cannot measure: %s\n", why);
    std::exit(2);
}

double cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // The microsecond parts are summed before dividing. For example, user 1 s 600000 us and system
    // 0 s 500000 us give 1 + 0 + 1.1 = 2.1 s.
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Takes values by value, so the sort does not reorder the caller's vector.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Averages the two middle elements. With n=4 and sorted {1,2,3,4}, indices 1 and 2 give 2.5.
    // With odd n=3, both indices are 1, giving the middle value itself.
    return (values[(n - 1) / 2] + values[n / 2]) / 2;
}

} // namespace orvalen::bench
