#include "deferred/qt_sound_backend.h"

#include "deferred/media_play.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace orvalen {

// A track that has played lets its player go by itself.
void QtSoundBackend::playTrack(const QString& path)
{
    stopTrack(path);
    auto* track = new MediaPlay(path, Passes::Once);
    track->setParent(&m_trackOwner);
    m_tracks[path] = track;
}

void QtSoundBackend::stopTrack(const QString& path)
{
    const auto it = m_tracks.find(path);
    if (it == m_tracks.end())
        return;
    if (it->second)
        it->second->stop();
    m_tracks.erase(it);
}

void QtSoundBackend::playWave(const QString& path)
{
    m_wave.play(path, Passes::Once);
}

void QtSoundBackend::playWaveLoop(const QString& path)
{
    m_wave.play(path, Passes::Loop);
}

void QtSoundBackend::stopWave()
{
    m_wave.stop();
}

void QtSoundBackend::prepare(const QStringList& paths)
{
    m_wave.load(paths);
}

// Connects to the sound server (or finds none) and sets up the media
// player's framework, which the first sound would otherwise wait for.
void QtSoundBackend::warm()
{
    QMediaDevices::defaultAudioOutput();
    QMediaPlayer setUp;
}

bool QtSoundBackend::isPlaying() const
{
    for (const auto& [path, track] : m_tracks)
        if (track && track->isPlaying())
            return true;
    return m_wave.isPlaying();
}

} // namespace orvalen
