// Figures for the display: time to the first painted frame, the cost of one
// clock repaint over a full-screen background picture, and idle CPU.
//   display_bench first-frame   prints the wall-clock ms (epoch) of the first
//                               paint of the display
//   display_bench repaint N     prints min, median and max ms of N clock
//                               repaints, and 1 when the background is a picture
//   display_bench idle S        prints min, median and max CPU % of one core
//                               over each of S idle seconds
#include "bench_support.h"
#include "display/display_window.h"
#include "state/run_state.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvalen;
using namespace orvalen::bench;

namespace {

// The first paint of the display window or of any of its elements.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QWidget& window) : m_window(window) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (e->type() == QEvent::Paint && !done && w && (w == &m_window || m_window.isAncestorOf(w))) {
            done = true;
            // Report after this paint has been handled.
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
    bool done = false;

private:
    const QWidget& m_window;
};

void printSpread(std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    std::printf("min %.3f median %.3f max %.3f %s\n", values.front(), median(values), values.back(), unit);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("first-frame");
    const int count = argc > 2 ? std::max(1, atoi(argv[2])) : 0;
    if (mode != QLatin1String("first-frame") && mode != QLatin1String("repaint") && mode != QLatin1String("idle"))
        cannotMeasure("no such measure; use first-frame, repaint N or idle S");

    SystemClock clock;
    QtTimerFactory timers;
    BenchProgram program(clock, timers);
    if (mode == QLatin1String("repaint")) {
        // A full-screen photo-like background, as picture/1.jpg of the default plan.
        QImage bg(1920, 1080, QImage::Format_RGB32);
        QPainter p(&bg);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::yellow);
        p.fillRect(bg.rect(), g);
        p.end();
        bg.save(program.folder() + "picture/1.jpg", "JPG");
    }
    HostState host;
    CurrentPlan currentPlan;
    QuietHost displayHost;

    DisplayWindow window(program.context, host, currentPlan, displayHost);
    FirstPaint first(window);
    if (mode == QLatin1String("first-frame"))
        app.installEventFilter(&first);
    window.load();

    if (mode == QLatin1String("first-frame"))
        return app.exec();

    if (mode == QLatin1String("repaint")) {
        // Let the first frame settle, then time new digits on the clock.
        for (int i = 0; i < 20; ++i)
            app.processEvents();
        const int n = count > 0 ? count : 500;
        CountView& view = window.countView();
        const BackgroundView& background = window.backgroundView();
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            const int s = 3599 - i % 3600;
            QElapsedTimer t;
            t.start();
            // Painted and onto the screen now, not at the next event round.
            view.showClockText(QString::asprintf("%02d:%02d", s / 60, s % 60));
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        if (!background.backgroundIsPicture())
            cannotMeasure("the display shows no background picture (picture/1.jpg)");
        printSpread(ms, "ms");
        return 0;
    }

    // idle
    for (int i = 0; i < 20; ++i)
        app.processEvents();
    const int seconds = count > 0 ? count : 5;
    std::vector<double> shares;
    double cpu = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        const double now = cpu_seconds();
        shares.push_back(100.0 * (now - cpu) / (wall.restart() / 1e3));
        cpu = now;
        if (int(shares.size()) == seconds)
            app.quit();
    });
    second.start(1000);
    app.exec();
    printSpread(shares, "%");
    return 0;
}
