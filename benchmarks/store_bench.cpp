// Store figures: how long the registry store and TimeData.db take to be read
// the first time (the start), how long a read takes afterwards (every tick
// and every 开始), and how long one write takes, for large files.
//   store_bench [rounds]   default 5 rounds of each file
#include "bench_support.h"
#include "platform/registry_store.h"
#include "platform/save_file.h"
#include "stores/ini_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace orvalen;

namespace {

// Each round adds one value to first and write and 200 to later, so with rounds of at least 1 no
// vector is empty.
struct Figures {
    std::vector<double> first, later, write;
};

void print(const char* what, const Figures& f)
{
    // Takes its vector by value and sorts the copy; front() and back() are then the minimum and
    // maximum.
    const auto show = [](const char* name, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("  %-16s min %9.3f  median %9.3f  max %9.3f ms\n", name, v.front(), bench::median(v), v.back());
    };
    std::printf("%s\n", what);
    show("first read", f.first);
    show("later read", f.later);
    show("one write", f.write);
}

double ms(QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Set by main before any measuring; every Figures vector is filled according to it.
int rounds = 5;

// Writes the file the benchmark reads, or ends it.
void prepare(const QString& path, const QByteArray& text)
{
    if (!saveFile(path, text))
        bench::cannotMeasure(qPrintable(QStringLiteral("%1 could not be written").arg(path)));
}

// A fresh RegistryStore each round, so the first timed read includes loading the whole file; the
// same store then answers 200 later reads.
Figures registry(const QString& path, int entries)
{
    QByteArray text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Vantoria]\n";
    for (int i = 0; i < entries; ++i)
        text += "\"value" + QByteArray::number(i) + "\"=\"计时 " + QByteArray::number(i) + "\"\n";
    prepare(path, text);
    Figures f;
    for (int round = 0; round < rounds; ++round) {
        RegistryStore store(path);
        QElapsedTimer t;
        t.start();
        store.readText(QStringLiteral("value7"));
        f.first.push_back(ms(t));
        for (int i = 0; i < 200; ++i) {
            t.restart();
            // The index i * 97 % entries spreads the reads over the file, e.g. i = 3 with 20000
            // entries asks for VALUE291; the names are written as value… but asked for as VALUE….
            store.readText(QStringLiteral("VALUE%1").arg(i * 97 % entries));
            f.later.push_back(ms(t));
        }
        t.restart();
        // The value differs in every round, so each write changes the stored text.
        store.writeText(QStringLiteral("vision"), QString::number(round));
        f.write.push_back(ms(t));
    }
    return f;
}

// Text is added until the file reaches at least `megabytes` MiB; one IniStore serves all rounds.
Figures timeData(const QString& path, int megabytes)
{
    QByteArray text = "[Marquee]\nMode=1\n[Hotkey]\nstart=无\n[pictureset]\nDelaytime=0\n[filler]\n";
    for (int i = 0; text.size() < megabytes * 1024 * 1024; ++i)
        text += "key" + QByteArray::number(i) + "=中层干部年终述职考评会 " + QByteArray::number(i) + "\n";
    prepare(path, text);
    Figures f;
    IniStore ini(path);
    for (int round = 0; round < rounds; ++round) {
        // The rewrite happens before the timer starts, so only the read of the changed file is
        // timed.
        prepare(path, text + "round=" + QByteArray::number(round) + "\n"); // a changed file: read again
        QElapsedTimer t;
        t.start();
        ini.read(QStringLiteral("pictureset"), QStringLiteral("Delaytime"), QStringLiteral("0"));
        f.first.push_back(ms(t));
        for (int i = 0; i < 200; ++i) {
            t.restart();
            // The same key 200 times, each read after the file was already read this round.
            ini.read(QStringLiteral("Hotkey"), QStringLiteral("start"), QString());
            f.later.push_back(ms(t));
        }
        t.restart();
        ini.write(QStringLiteral("Marquee"), QStringLiteral("currentrow"), QString::number(round));
        f.write.push_back(ms(t));
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Values below 1 become 1, so every figure has at least one sample.
    rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid())
        bench::cannotMeasure("no temporary folder");
    // Both sizes reuse one path; registry() rewrites it before measuring.
    for (int entries : {20000, 50000})
        print(qPrintable(QStringLiteral("registry.reg with %1 values").arg(entries)),
              registry(dir.filePath(QStringLiteral("registry.reg")), entries));
    print("TimeData.db of 10 MB", timeData(dir.filePath(QStringLiteral("TimeData.db")), 10));
    return 0;
}
