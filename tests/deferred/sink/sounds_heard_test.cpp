// The program's sound backend as it runs (on its sound thread), heard where
// it matters: at the sound server's sink. The test command starts a
// PulseAudio server with a null sink and names it in PULSE_SERVER.
#include "deferred/qt_sound_backend.h"
#include "services/deferred_module.h"
#include "services/sound_player.h"
#include "support/sink_recorder.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace orvalen::test {
namespace {

// A sine tone of whole periods, 16-bit PCM mono at 44.1 kHz, loud and with no
// silence at either end, so that a loop of it sounds without a break.
void writeTone(const QString& path, double seconds)
{
    constexpr int rate = 44100;
    const int count = int(seconds * rate);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + 2 * count);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(2 * rate) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(2 * count);
    for (int i = 0; i < count; ++i)
        out << qint16(std::lround(16000 * std::sin(2 * M_PI * 441.0 * i / rate)));
}

class SoundsHeardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "No sound server named in PULSE_SERVER (the test command starts one)";
        writeTone(wav, 0.5);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORVALEN_SOURCE_DIR") + "/tests/deferred/sink/tone.mp3", mp3));
        // As the program does after its first frame: the output is set up
        // before the first sound.
        backend.warm();
        QTest::qWait(1000);
        QString why;
        ASSERT_TRUE(recorder.start(&why)) << why.toStdString();
    }

    // Runs the event loop until `seconds` of the recording have passed.
    void recordUntil(double seconds)
    {
        while (recorder.seconds() < seconds)
            QTest::qWait(10);
    }

    QTemporaryDir dir;
    const QString wav = dir.filePath("tone.wav"); // 0.5 s
    const QString mp3 = dir.filePath("tone.mp3"); // 1 s
    DeferredSoundBackend backend{[] { return std::make_unique<QtSoundBackend>(); }};
    SoundPlayer sounds{backend};
    SinkRecorder recorder;
};

// A sound played again (an alarm after the start sound, each stage's
// sound) is heard again, every time.
TEST_F(SoundsHeardTest, soundsPlayedAgain_areHeardEachTime)
{
    double at = 0.2;
    for (int i = 0; i < 6; ++i, at += 0.9) {
        recordUntil(at);
        sounds.playSound(wav);
    }
    for (int i = 0; i < 3; ++i, at += 1.6) {
        recordUntil(at);
        sounds.playSound(mp3);
    }
    recordUntil(at + 0.5);
    const std::vector<Heard> heard = recorder.stop().bridged(0.15);
    ASSERT_EQ(heard.size(), 9u) << "6 WAV and 3 MP3 plays; heard " << describe(heard);
    // QSoundEffect lets the last tenth of a second or so of a sound played
    // once go unheard.
    for (int i = 0; i < 9; ++i)
        EXPECT_GE(heard[i].length(), i < 6 ? 0.35 : 0.85) << "play " << i + 1 << "; heard " << describe(heard);
}

// The final count-down's loop sounds on every pass until it is stopped,
// and nothing is heard after the stop.
TEST_F(SoundsHeardTest, loops_soundThroughoutUntilStopped_thenNothing)
{
    recordUntil(0.2);
    sounds.playWaveLoop(wav);
    recordUntil(5.2);
    sounds.stopSound(wav);
    recordUntil(6.7);
    sounds.playWaveLoop(mp3);
    recordUntil(11.7);
    sounds.stopLoop();
    recordUntil(13.2);
    const Recording recording = recorder.stop();
    const std::vector<Heard> loops = recording.bridged(0.6);
    ASSERT_EQ(loops.size(), 2u) << "a WAV and an MP3 loop, each stopped; heard " << describe(recording.heard);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(loops[i].length(), 4.7) << (i ? "MP3" : "WAV");
        EXPECT_LE(loops[i].length(), 5.4) << (i ? "MP3" : "WAV");
        EXPECT_LE(recording.longestGap(loops[i]), 0.1) << (i ? "MP3" : "WAV");
    }
    EXPECT_LT(loops[1].to, 12.2) << "the MP3 loop sounds on after its stop";
}

} // namespace
} // namespace orvalen::test
