#pragma once
#include <QString>

namespace orvalen {

class ProgramFolder;

// How sounds are played: MP3 files each on their own channel addressed by
// path (playing the same path again restarts it), WAV files on one shared
// wave channel (a new WAV replaces the playing one; stopping any WAV path
// stops the channel). The program uses Qt Multimedia; tests record calls.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void playTrack(const QString& path) = 0;
    virtual void stopTrack(const QString& path) = 0;
    virtual void playWave(const QString& path) = 0;
    virtual void playWaveLoop(const QString& path) = 0;
    virtual void stopWave() = 0;
    // Sets up what the first sound would otherwise set up (the audio
    // output), so that it starts without delay. Does nothing by default.
    virtual void warm() {}
};

// The stage sound player: chooses the route by extension (any letter case),
// plays nothing for a missing file, and stops by name alone (the file may be
// gone by then).
class SoundPlayer {
public:
    explicit SoundPlayer(SoundBackend& backend) : m_backend(backend) {}
    void playSound(const QString& path);
    void stopSound(const QString& path);
    void playWaveLoop(const QString& path);
    SoundBackend& backend() { return m_backend; }

private:
    SoundBackend& m_backend;
};

// The file a stage sound stored by its name (a file of the program folder's
// sounds/) plays: the file the name finds inside sounds/
// (ProgramFolder::resolve). No name plays nothing; a name that finds no file
// there, because the file is missing, or a name that leads out of the folder
// by its form (an absolute path, a drive or a ".." step, "\" read as "/", as
// a hand-edited or foreign plan may hold), plays nothing and is logged.
QString soundToPlay(const ProgramFolder& folder, const QString& name);
// The file a stage sound is stopped by: the file it plays, or, for a name
// that stays inside sounds/ but finds no file there (deleted while it
// played), its path by the name alone. A name that leads out of the folder
// stops nothing.
QString soundToStop(const ProgramFolder& folder, const QString& name);

} // namespace orvalen
