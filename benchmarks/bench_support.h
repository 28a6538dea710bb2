#pragma once
// What the benchmark programs share: a display host that does nothing, a
// temporary program folder with its stores, and a few figures.
#include "display/display_host.h"
#include "support/quiet_display_host.h"
#include "support/recording_notifier.h"
#include "platform/clock.h"
#include "platform/engine_timer.h"
#include "platform/registry_store.h"
#include "services/app_context.h"
#include "stores/ini_store.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace orvalen::bench {

using QuietHost = test::QuietDisplayHost;

// A program folder in a temporary directory (with sounds/ holding the
// default plan's sounds, picture/ and an empty TimeData.db), its ini and
// registry stores, a notifier that keeps the messages and answers Yes, and a
// context on them with the given clock and timers (its sounds are silent).
struct BenchProgram {
    BenchProgram(Clock& clock, TimerFactory& timers);
    QString folder() const { return dir.path() + QStringLiteral("/program/"); }

    QTemporaryDir dir;
    std::unique_ptr<IniStore> ini;
    std::unique_ptr<RegistryStore> registry;
    test::RecordingNotifier notifier;
    AppContext context;
};

// Ends the benchmark with status 2, saying on standard error what it could
// not measure and why: a benchmark that cannot measure prints no figure.
[[noreturn]] void cannotMeasure(const char* why);

// `thing` when it is there; otherwise the benchmark ends, naming `what` is
// missing.
template <typename T>
T* required(T* thing, const char* what)
{
    if (!thing) {
        std::fprintf(stderr, "benchmark: %s is missing\n", what);
        std::exit(2);
    }
    return thing;
}

// CPU seconds this process has used, user and system.
double cpu_seconds();

// The median of `values` (0 when empty).
double median(std::vector<double> values);

} // namespace orvalen::bench
