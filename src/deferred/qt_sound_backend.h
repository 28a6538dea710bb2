#pragma once
#include "deferred/wave_channel.h"
#include "services/sound_player.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

namespace orvalen {


// Plays the stage sounds through Qt Multimedia: every MP3 path has a channel
// of its own (playing it again starts it anew from the beginning, on a
// fresh player), and all wave sounds share the wave channel (a new one
// replaces the playing one, a loop runs until stopped). A file that cannot
// be decoded is logged; the run goes on.
class QtSoundBackend final : public SoundBackend {
public:
    void playTrack(const QString& path) override;
    void stopTrack(const QString& path) override;
    void playWave(const QString& path) override;
    void playWaveLoop(const QString& path) override;
    void stopWave() override;
    void prepare(const QStringList& paths) override;
    void warm() override;

    // True while any channel is playing (or about to).
    bool isPlaying() const;

private:
    QObject m_trackOwner; // owns the tracks
    std::map<QString, QPointer<MediaPlay>> m_tracks;
    WaveChannel m_wave;
};

} // namespace orvalen
