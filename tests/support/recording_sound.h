#pragma once
#include "services/sound_player.h"

#include <QStringList>

namespace orvalen::test {

// Keeps every sound call as "wav:<file>", "loop:<file>", "wavstop",
// "mp3:<file>", "mp3stop:<file>" (file names only), what the wave channel
// loops, and the files last prepared.
class RecordingSoundBackend final : public SoundBackend {
public:
    void playTrack(const QString& path) override { calls << QStringLiteral("mp3:") + name(path); }
    void stopTrack(const QString& path) override { calls << QStringLiteral("mp3stop:") + name(path); }
    void playWave(const QString& path) override
    {
        calls << QStringLiteral("wav:") + name(path);
        m_looping.clear();
    }
    void playWaveLoop(const QString& path) override
    {
        calls << QStringLiteral("loop:") + name(path);
        m_looping = name(path);
    }
    void stopWave() override
    {
        calls << QStringLiteral("wavstop");
        m_looping.clear();
    }
    void prepare(const QStringList& paths) override
    {
        prepared.clear();
        for (const QString& path : paths)
            prepared << name(path);
    }
    // The file the wave channel loops now; empty when nothing loops.
    QString looping() const { return m_looping; }
    // The calls since the last take().
    QStringList take()
    {
        QStringList out = calls.mid(m_taken);
        m_taken = calls.size();
        return out;
    }
    QStringList calls;
    QStringList prepared;

private:
    static QString name(const QString& path) { return path.section(u'/', -1); }
    int m_taken = 0;
    QString m_looping;
};

} // namespace orvalen::test
