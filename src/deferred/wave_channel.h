#pragma once
#include "deferred/media_play.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <memory>

class QSoundEffect;

namespace orvalen {

// The one wave channel: a new sound replaces the one playing, a loop plays
// until it is stopped or replaced. WAV files play from memory through
// QSoundEffect: each file is read once (ahead of time by load(), else on
// its first play) and kept, and every play runs on an effect of its own
// made from it, since an effect played again and again soon falls silent.
// Any other file, and a WAV that QSoundEffect cannot read (one that is not
// PCM), plays through MediaPlay.
class WaveChannel final : public QObject {
public:
    WaveChannel();
    ~WaveChannel() override;

    void play(const QString& path, Passes passes);
    void stop();
    // Keeps the WAV files of `paths` read, ready to play at once; other
    // files read before are let go.
    void load(const QStringList& paths);
    bool isPlaying() const;

private:
    // A file read and kept: an effect that never plays holds its samples.
    struct Kept {
        std::unique_ptr<QSoundEffect> effect;
        QUrl source;             // the file, with its size and time when it was read
        bool unreadable = false; // no PCM wave file
    };
    const Kept& keep(const QString& path);
    void unreadable(const QString& path);
    void playOnMedia();

    std::map<QString, Kept> m_kept;
    QString m_path; // what plays, or played last
    Passes m_passes = Passes::Once;
    std::unique_ptr<QSoundEffect> m_effect; // playing it, for a WAV
    QPointer<MediaPlay> m_media;            // playing it, otherwise
};

} // namespace orvalen
