#pragma once
#include <QString>
#include <QStringList>

namespace orvalen {

class ProgramFolder;

// How sounds are played: MP3 files each on their own channel addressed by
// path (playing the same path again restarts it), WAV files and loops on one
// shared wave channel (a new sound there replaces the playing one; stopping
// any WAV path stops the channel). The program uses Qt Multimedia; tests
// record calls.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void playTrack(const QString& path) = 0;
    virtual void stopTrack(const QString& path) = 0;
    virtual void playWave(const QString& path) = 0;
    virtual void playWaveLoop(const QString& path) = 0;
    virtual void stopWave() = 0;
    // Reads the files ahead, so that each starts at once when it plays;
    // files read for an earlier call may be let go. Does nothing by default.
    virtual void prepare(const QStringList&) {}
    // Sets up what the first sound would otherwise set up (the audio
    // output), so that it starts without delay. Does nothing by default.
    virtual void warm() {}
};

// The stage sound player: chooses the route by extension (any letter case),
// plays nothing for a missing file, and stops by name alone (the file may be
// gone by then). A loop plays on the wave channel whatever its file type,
// and stopLoop() ends it there.
class SoundPlayer {
public:
    explicit SoundPlayer(SoundBackend& backend) : m_backend(backend) {}
    void playSound(const QString& path);
    void stopSound(const QString& path);
    void playWaveLoop(const QString& path);
    // Stops the loop while one plays on the wave channel; a sound that
    // replaced it there plays on.
    void stopLoop();
    // Reads the existing files of `paths` ahead (see SoundBackend::prepare).
    void prepare(const QStringList& paths);
    SoundBackend& backend() { return m_backend; }

private:
    SoundBackend& m_backend;
    bool m_looping = false; // the wave channel plays a loop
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
// The files that stored names find inside sounds/, each once, in order; a
// name that finds none is left out quietly.
QStringList soundFiles(const ProgramFolder& folder, const QStringList& names);

} // namespace orvalen
