// A Qt generic plugin that any Qt program loads with
// QT_QPA_GENERIC_PLUGINS=loopgap (and QT_PLUGIN_PATH naming the folder above
// generic/): once the first exposure of one of the program's windows has
// been painted (its first frame) it follows the event loop for 500 ms with a 1 ms timer and
// prints the longest time between two turns, the time the loop was held:
//
//   loop_gap_ms <longest gap, ms> turns <number of turns>
//
// The line goes to standard output once; the program runs on.
//
// Loaded as "loopgap:keys" (QT_QPA_GENERIC_PLUGINS=loopgap:keys) it
// follows the loop from the first frame on instead, and for every key press
// the X server sends (a global hotkey's among them) prints the longest time
// between two turns that ends in the 500 ms from the press, the turn that
// handled the press included:
//
//   key_gap_ms <longest gap, ms>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <xcb/xcb.h>

namespace {

constexpr qint64 kFollowedNs = 500'000'000;

class LoopGapProbe final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit LoopGapProbe(bool afterKeys) : m_afterKeys(afterKeys)
    {
        qApp->installEventFilter(this);
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, [this] { turn(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType()
            && static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            // The exposure paints the window after this filter: the
            // following starts once that frame is done.
            QMetaObject::invokeMethod(this, [this] {
                m_since.start();
                m_tick.start();
                // Installed after the program's own filters, so it sees a
                // key before they take it.
                if (m_afterKeys)
                    qApp->installNativeEventFilter(this);
            }, Qt::QueuedConnection);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t"
            && (static_cast<xcb_generic_event_t*>(message)->response_type & ~0x80) == XCB_KEY_PRESS && m_pressAt < 0) {
            m_pressAt = m_since.nsecsElapsed();
            m_longest = 0;
        }
        return false;
    }

private:
    void turn()
    {
        if (m_afterKeys) {
            turnAfterKeys();
            return;
        }
        const qint64 now = m_since.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        ++m_turns;
        if (now < kFollowedNs)
            return;
        m_tick.stop();
        std::printf("loop_gap_ms %.1f turns %d\n", double(m_longest) / 1e6, m_turns);
        std::fflush(stdout);
    }

    void turnAfterKeys()
    {
        const qint64 now = m_since.nsecsElapsed();
        if (m_pressAt >= 0 && now - m_pressAt <= kFollowedNs)
            m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        if (m_pressAt < 0 || now - m_pressAt <= kFollowedNs)
            return;
        m_pressAt = -1;
        std::printf("key_gap_ms %.1f\n", double(m_longest) / 1e6);
        std::fflush(stdout);
    }

    const bool m_afterKeys;
    qint64 m_pressAt = -1;
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_turns = 0;
};

class LoopGapPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "loop_gap_probe.json")
public:
    QObject* create(const QString& key, const QString& mode) override
    {
        if (key.compare(QLatin1String("loopgap"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new LoopGapProbe(mode == QLatin1String("keys"));
    }
};

} // namespace

#include "loop_gap_probe.moc"
