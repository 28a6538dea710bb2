#include "deferred/wave_channel.h"

#include <QAudioDevice>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace orvalen {
namespace {

// By its extension in any letter case, as the sound player routes it (the
// module links none of the program's own code).
bool isWave(const QString& path)
{
    return path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

// Qt keeps what it read of a file by its address, while one of its effects
// holds it: the file's size and time in the address make a changed file
// (or one that could not be read before) a new one there.
QUrl readableSource(const QString& path)
{
    const QFileInfo info(path);
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("size=%1&time=%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    return url;
}

bool hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace

WaveChannel::WaveChannel() = default;
WaveChannel::~WaveChannel() = default;

void WaveChannel::play(const QString& path, Passes passes)
{
    stop();
    m_path = path;
    m_passes = passes;
    if (!isWave(path)) {
        playOnMedia();
        return;
    }
    if (!hasOutput()) {
        qWarning().noquote() << "Sound" << path << "cannot play: there is no sound output";
        return;
    }
    const Kept& kept = keep(path);
    if (kept.unreadable) {
        playOnMedia();
        return;
    }
    // The kept effect holds the samples, so this one has them at once (or
    // as soon as they are read).
    m_effect = std::make_unique<QSoundEffect>();
    QSoundEffect* effect = m_effect.get();
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect, path] {
        if (effect->status() == QSoundEffect::Error)
            unreadable(path);
    });
    effect->setSource(kept.source);
    effect->setLoopCount(passes == Passes::Loop ? QSoundEffect::Infinite : 1);
    effect->play();
}

void WaveChannel::stop()
{
    m_effect.reset();
    if (m_media)
        m_media->stop();
    m_media = nullptr;
}

// With no sound output (no sound server) nothing is read: nothing can play.
void WaveChannel::load(const QStringList& paths)
{
    const bool output = hasOutput();
    for (auto it = m_kept.begin(); it != m_kept.end();)
        it = output && paths.contains(it->first) ? std::next(it) : m_kept.erase(it);
    if (!output)
        return;
    for (const QString& path : paths)
        if (isWave(path))
            keep(path);
}

bool WaveChannel::isPlaying() const
{
    if (m_effect)
        return m_effect->isPlaying();
    return m_media && m_media->isPlaying();
}

// The kept effect of a file, read again when the file has changed since.
const WaveChannel::Kept& WaveChannel::keep(const QString& path)
{
    Kept& kept = m_kept[path];
    const QUrl source = readableSource(path);
    if (kept.effect && kept.source == source)
        return kept;
    kept = Kept{std::make_unique<QSoundEffect>(), source, false};
    QSoundEffect* effect = kept.effect.get();
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect, path] {
        if (effect->status() == QSoundEffect::Error)
            unreadable(path);
    });
    effect->setSource(source);
    return kept;
}

// QSoundEffect reads PCM wave files only; the media player decodes the
// others (and tells when it cannot). A play waiting for the file goes there.
void WaveChannel::unreadable(const QString& path)
{
    const auto kept = m_kept.find(path);
    if (kept != m_kept.end() && !std::exchange(kept->second.unreadable, true))
        qWarning().noquote() << "Sound" << path << "is no PCM wave file: it plays through the media player";
    if (!m_effect || path != m_path)
        return;
    m_effect.release()->deleteLater();
    playOnMedia();
}

void WaveChannel::playOnMedia()
{
    m_media = new MediaPlay(m_path, m_passes);
    m_media->setParent(this);
}

} // namespace orvalen
