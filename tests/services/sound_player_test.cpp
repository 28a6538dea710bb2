/*
 * Tests the sound player against a backend that records its calls. The player picks the track or
 * the wave channel by extension in any case, and plays only files that exist, but stops by name
 * even when the file is gone. Stored names resolve only inside the sounds folder. The deferred
 * backend must return every call at once and run the calls on its own thread in their order, even
 * while set-up is still blocked. The Qt backend must end stopped on files it cannot decode.
 */
#include "deferred/qt_sound_backend.h"
#include "services/deferred_module.h"
#include "services/sound_player.h"
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/wait_until.h"

namespace orvalen {
namespace {

// Records every call in order. prepare and warm are not overridden here.
class RecordingBackend final : public SoundBackend {
public:
    void playTrack(const QString& p) override { calls << "playTrack " + p; }
    void stopTrack(const QString& p) override { calls << "stopTrack " + p; }
    void playWave(const QString& p) override { calls << "playWave " + p; }
    void playWaveLoop(const QString& p) override { calls << "playWaveLoop " + p; }
    void stopWave() override { calls << "stopWave"; }
    QStringList calls;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    // Creates any folders in the name and writes content that is not a sound, so the file exists
    // but cannot be decoded.
    QString make(const QString& name)
    {
        const QString path = dir.path() + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("not a real sound");
        return path;
    }
    QTemporaryDir dir;
    RecordingBackend backend;
    SoundPlayer player{backend};
};

TEST_F(SoundPlayerTest, play_choosesTheRouteByExtensionInAnyCase)
{
    const QString mp3 = make("a.MP3"), wav = make("b.Wav"), other = make("c.ogg");
    player.playSound(mp3);
    player.playSound(wav);
    player.playSound(other);
    // Case does not matter for .MP3 and .Wav, and .ogg takes neither channel, so it is not played.
    EXPECT_EQ(backend.calls, (QStringList{"playTrack " + mp3, "playWave " + wav}));
}

TEST_F(SoundPlayerTest, missingOrExtensionlessFiles_playNothing)
{
    // In "dir.wav/sound" the dot is in the folder name, so the file has no extension and is not
    // played.
    const QString bare = make("sound"), dotted = make("dir.wav/sound");
    player.playSound(dir.path() + "/missing.wav");
    player.playSound(bare);
    player.playSound(dotted);
    player.playSound(QString());
    player.playWaveLoop(dir.path() + "/missing.wav");
    EXPECT_TRUE(backend.calls.isEmpty());
}

TEST_F(SoundPlayerTest, stop_stopsByNameEvenWhenTheFileIsGone)
{
    const QString mp3 = make("a.mp3"), wav = make("b.wav");
    // The stops come out as expected even though no sound was played first. A .wav stop becomes a
    // plain stopWave. An unknown extension and an empty name stop nothing.
    player.stopSound(mp3);
    player.stopSound(wav);
    player.stopSound("a.w");
    player.stopSound(QString());
    // A looping reminder whose file was deleted or renamed while it played.
    const QString loop = make("loop.wav"), track = make("gone.MP3");
    player.playWaveLoop(loop);
    player.playSound(track);
    QFile::remove(loop);
    QFile::rename(track, dir.path() + "/moved.mp3");
    // The loop's file was removed and the track was renamed, yet both stops still reach the
    // backend by their old paths.
    player.stopSound(loop);
    player.stopSound(track);
    EXPECT_EQ(backend.calls, (QStringList{"stopTrack " + mp3, "stopWave", "playWaveLoop " + loop,
                                          "playTrack " + track, "stopWave", "stopTrack " + track}));
}

TEST_F(SoundPlayerTest, storedName_playsAndStopsTheSameFile_orNothingWhenItLeadsOutOfSounds)
{
    const QString inside = make("sounds/x.wav");
    make("x.wav");
    const ProgramFolder folder(dir.path());
    // "x.wav" resolves to the copy under sounds, not the one at the folder root. Absolute,
    // backslash, drive-relative and parent-escaping names give an empty path for both play and
    // stop.
    EXPECT_EQ(soundToPlay(folder, "x.wav"), inside);
    EXPECT_EQ(soundToStop(folder, "x.wav"), inside);
    for (const QString& name : QStringList{"/x.wav", "\\x.wav", "C:x.wav", "a\\..\\x.wav", "../x.wav"}) {
        EXPECT_EQ(soundToPlay(folder, name), QString()) << name.toStdString();
        EXPECT_EQ(soundToStop(folder, name), QString()) << name.toStdString();
    }
}

// A loop plays on the wave channel whatever its file type, and its stop
// ends it there; a sound that replaced it on that channel plays on.
TEST_F(SoundPlayerTest, loop_playsAnyFileOnTheWaveChannel_stopLoopEndsOnlyALoop)
{
    const QString wav = make("loop.wav"), mp3 = make("loop.mp3"), once = make("once.wav");
    // An mp3 loop still goes to the wave channel. The second stopLoop adds nothing because the
    // loop already ended.
    player.playWaveLoop(mp3);
    player.stopLoop();
    player.stopLoop();
    player.playWaveLoop(wav);
    // playSound(once) replaces the loop on the wave channel, so the stopLoop that follows must not
    // stop it.
    player.playSound(once);
    player.stopLoop();
    EXPECT_EQ(backend.calls, (QStringList{"playWaveLoop " + mp3, "stopWave", "playWaveLoop " + wav, "playWave " + once}));
}

// Setting up the audio output can take hundreds of milliseconds: the
// program's backend does it on a sound thread and every call returns at
// once, the calls running there in their order.
TEST_F(SoundPlayerTest, deferredBackend_returnsAtOnceWhileTheBackendIsBusy_inOrderOnItsThread)
{
    // A mutex guards the shared list because calls are recorded on the sound thread while the test
    // reads them. add() marks any call made on the display's thread, which the expected list has
    // none of.
    struct Shared {
        QSemaphore setUpMayEnd;
        QMutex lock;
        QStringList calls;
        void add(const QString& call)
        {
            const QMutexLocker locked(&lock);
            calls << call + (QThread::currentThread() == qApp->thread() ? " (on the display's thread)" : "");
        }
        QStringList taken()
        {
            const QMutexLocker locked(&lock);
            return calls;
        }
    } shared;
    struct SlowToSetUp final : SoundBackend {
        Shared& s;
        explicit SlowToSetUp(Shared& shared) : s(shared) {}
        // warm blocks until the test releases the semaphore, for at most 20 s. A timeout records a
        // different word and fails the final comparison.
        void warm() override { s.add(s.setUpMayEnd.tryAcquire(1, 20000) ? "warm" : "warm held the caller"); }
        void playTrack(const QString& p) override { s.add("playTrack " + p); }
        void stopTrack(const QString& p) override { s.add("stopTrack " + p); }
        void playWave(const QString& p) override { s.add("playWave " + p); }
        void playWaveLoop(const QString& p) override { s.add("playWaveLoop " + p); }
        void stopWave() override { s.add("stopWave"); }
        void prepare(const QStringList& p) override { s.add("prepare " + p.join(u',')); }
    };
    const QString mp3 = make("a.mp3"), wav = make("b.wav");
    {
        DeferredSoundBackend deferred([&] { return std::make_unique<SlowToSetUp>(shared); });
        SoundPlayer sounds(deferred);
        // Nothing is recorded for this stop, as the final expected list shows.
        sounds.stopSound(wav); // nothing played yet: nothing to stop
        sounds.prepare({mp3});  // waits for the thread, and is replaced
        // The missing file is dropped, leaving only the wav in the expected prepare.
        sounds.prepare({wav, dir.path() + "/missing.wav"});
        deferred.warm();
        sounds.playSound(wav);
        sounds.playSound(mp3);
        sounds.stopSound(mp3);
        sounds.playWaveLoop(wav);
        // Every call above returned while warm was still blocked, so nothing has been recorded
        // yet.
        EXPECT_TRUE(shared.taken().isEmpty());
        shared.setUpMayEnd.release();
        // The six entries are warm, prepare, playWave, playTrack, stopTrack and playWaveLoop.
        EXPECT_TRUE(test::wait_until([&] { return shared.taken().size() == 6; }));
        // This stop is queued just before destruction and still appears last, as stopWave.
        sounds.stopSound(wav);
    } // the last call still runs before the thread ends
    EXPECT_EQ(shared.taken(), (QStringList{"warm", "prepare " + wav, "playWave " + wav, "playTrack " + mp3,
                                           "stopTrack " + mp3, "playWaveLoop " + wav, "stopWave"}));
}

TEST_F(SoundPlayerTest, qtBackend_undecodableFilesEndStopped)
{
    const QString mp3 = make("bad.mp3"), wav = make("bad.wav");
    // The real Qt backend is given the junk files written by make().
    QtSoundBackend qt;
    SoundPlayer real(qt);
    real.playSound(mp3);
    real.playSound(mp3); // again: restarts the same channel
    real.playSound(wav);
    real.playWaveLoop(wav);
    // Gives the event loop a turn so decoding errors can be delivered before the stops.
    QCoreApplication::processEvents();
    real.stopSound(mp3);
    real.stopSound(wav);
    EXPECT_FALSE(qt.isPlaying());
    real.playSound(mp3);
    // Played again after the stops, the undecodable files must still end with nothing playing,
    // which is waited for.
    real.playWaveLoop(wav);
    // The decoder's error stops what it cannot play; nothing keeps running.
    EXPECT_TRUE(test::wait_until([&] { return !qt.isPlaying(); }));
}

} // namespace
} // namespace orvalen
