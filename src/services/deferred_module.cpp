/*
 * Loads the optional deferred plugin once and fronts its sound backend and network probes.
 * deferredParts() finds the plugin's root object on first use and caches it, null included.
 * DeferredSoundBackend keeps a worker thread that starts with the first sound call. Every call is
 * queued onto that thread and runs against a backend made there on first need, so a missing module
 * turns sounds into no-ops. DeferredNetworkProbes makes its probes on first use and, without them,
 * still answers each request later through the event loop.
 */
#include "services/deferred_module.h"

#include "platform/logged_call.h"
#include "services/deferred_parts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QPluginLoader>
#include <utility>

namespace orvalen {

DeferredParts* deferredParts()
{
    // A function-local static initialises once even under concurrent first calls; a failed load is
    // cached as null and never retried.
    static DeferredParts* const parts = [] () -> DeferredParts* {
        // Stays loaded until the program ends.
        auto* loader = new QPluginLoader(QCoreApplication::applicationDirPath()
                                         + QStringLiteral("/liborvalen_deferred.so"));
        QObject* root = loader->instance();
        if (!root) {
            qWarning().noquote() << "No sounds, logo video or network time: the deferred module did not load:"
                                 << loader->errorString();
            return nullptr;
        }
        // Loaded from the sound thread when a sound comes first: the root
        // object lives on with the program, on its main thread.
        if (QCoreApplication::instance() && root->thread() != QCoreApplication::instance()->thread())
            root->moveToThread(QCoreApplication::instance()->thread());
        // A plugin whose root object is of another type also yields null.
        auto* found = qobject_cast<DeferredParts*>(root);
        if (!found)
            qWarning().noquote() << "No sounds, logo video or network time:" << loader->fileName()
                                 << "is not the program's deferred module";
        return found;
    }();
    return parts;
}

bool loadDeferredModule()
{
    return deferredParts() != nullptr;
}

// m_onThread lives on the sound thread, so lambdas queued on it run there once the thread is
// started.
DeferredSoundBackend::DeferredSoundBackend(MakeBackend make) : m_make(std::move(make))
{
    m_thread.setObjectName(QStringLiteral("sound"));
    m_onThread.moveToThread(&m_thread);
}

DeferredSoundBackend::~DeferredSoundBackend()
{
    // A thread that never started holds no backend, so there is nothing to tear down.
    if (!m_thread.isRunning())
        return;
    // The backend goes on the thread that made it; the thread ends after
    // every call queued before.
    QMetaObject::invokeMethod(&m_onThread, [this, home = QThread::currentThread()] {
        m_backend.reset();
        // Moving m_onThread back to the destroying thread before quitting lets it be destroyed
        // where it then lives; wait() blocks until this queued step has run.
        m_onThread.moveToThread(home);
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    m_thread.wait();
}

SoundBackend* DeferredSoundBackend::backend()
{
    // Only the first call tries to make a backend. An injected factory takes the place of the
    // module, and a null result stays null.
    if (!std::exchange(m_tried, true)) {
        if (m_make) {
            m_backend = m_make();
        } else if (DeferredParts* parts = deferredParts()) {
            m_backend = parts->makeSoundBackend();
        }
    }
    return m_backend.get();
}

void DeferredSoundBackend::post(std::function<void(SoundBackend&)> call)
{
    // The first posted call starts the thread.
    const bool starting = !m_thread.isRunning();
    if (starting)
        m_thread.start();
    queue(std::move(call));
    // Paths stored by prepare() before the start are queued right after this first call, so that
    // call runs first.
    if (starting && !m_toPrepare.isEmpty())
        queue([paths = std::exchange(m_toPrepare, {})](SoundBackend& b) { b.prepare(paths); });
}

void DeferredSoundBackend::queue(std::function<void(SoundBackend&)> call)
{
    QMetaObject::invokeMethod(&m_onThread, [this, call = std::move(call)] {
        // Without a backend the call is dropped; otherwise it runs wrapped by runLogged under the
        // tag "sound".
        if (SoundBackend* b = backend())
            runLogged("sound", [&] { call(*b); });
    }, Qt::QueuedConnection);
}

void DeferredSoundBackend::warm()
{
    post([](SoundBackend& b) { b.warm(); });
}

// Files to prepare before the first sound or warm() wait for the thread:
// preparing them loads nothing before then.
void DeferredSoundBackend::prepare(const QStringList& paths)
{
    // Once the thread runs, the paths go straight to the backend; before that only the latest list
    // is kept, each call replacing the one before.
    if (m_thread.isRunning())
        post([paths](SoundBackend& b) { b.prepare(paths); });
    else
        m_toPrepare = paths;
}

void DeferredSoundBackend::playTrack(const QString& path)
{
    post([path](SoundBackend& b) { b.playTrack(path); });
}

// Nothing plays before the first sound: a stop loads nothing.
void DeferredSoundBackend::stopTrack(const QString& path)
{
    if (m_thread.isRunning())
        post([path](SoundBackend& b) { b.stopTrack(path); });
}

void DeferredSoundBackend::playWave(const QString& path)
{
    post([path](SoundBackend& b) { b.playWave(path); });
}

void DeferredSoundBackend::playWaveLoop(const QString& path)
{
    post([path](SoundBackend& b) { b.playWaveLoop(path); });
}

void DeferredSoundBackend::stopWave()
{
    if (m_thread.isRunning())
        post([](SoundBackend& b) { b.stopWave(); });
}

DeferredNetworkProbes::DeferredNetworkProbes(TimerFactory& timers) : m_timers(timers) {}
DeferredNetworkProbes::~DeferredNetworkProbes() = default;

NetworkProbes* DeferredNetworkProbes::probes()
{
    // Probes are made at most once, and without the module they stay null.
    if (!std::exchange(m_tried, true)) {
        if (DeferredParts* parts = deferredParts())
            m_probes = parts->makeNetworkProbes(m_timers);
    }
    return m_probes.get();
}

void DeferredNetworkProbes::pingHost(const QString& hosts, std::function<void(bool)> done)
{
    if (NetworkProbes* p = probes()) {
        p->pingHost(hosts, std::move(done));
        return;
    }
    // Without probes, done(false) is queued on the application object, so the callback still
    // arrives later and never inside this call.
    QMetaObject::invokeMethod(qApp, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
}

void DeferredNetworkProbes::fetchWebDate(const QUrl& address, std::function<void(WebDate)> done)
{
    if (NetworkProbes* p = probes()) {
        p->fetchWebDate(address, std::move(done));
        return;
    }
    QMetaObject::invokeMethod(qApp, [done = std::move(done)] {
        // An invalid QDateTime with the error text reports the failure to the caller.
        done({QDateTime(), QStringLiteral("the deferred module did not load")});
    }, Qt::QueuedConnection);
}

} // namespace orvalen
