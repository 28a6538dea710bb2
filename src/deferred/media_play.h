#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

namespace orvalen {

// How often a sound plays: once, or pass after pass until it is stopped.
enum class Passes { Once, Loop };

// One play of a file through Qt's media player (MP3 and whatever else
// GStreamer decodes). Every pass runs on a player of its own, made for it:
// a player stopped and played again, or looped by itself, often stays
// silent on this platform. A new player takes a moment before it sounds, as
// long as the first pass took, so a loop starts each next pass that moment
// before the pass playing ends. A file that cannot be played is logged and
// the play ends.
class MediaPlay final : public QObject {
    Q_OBJECT
public:
    MediaPlay(const QString& path, Passes passes);
    ~MediaPlay() override;

    // Silences the play at once; it ends.
    void stop();
    // True from the start until the play ends or is stopped.
    bool isPlaying() const { return m_playing != nullptr; }

private:
    class Pass;
    void silence();
    void startPass();
    void passSounds(Pass* pass, qint64 position);
    void passEnded(Pass* pass);
    void passFailed(Pass* pass, const QString& error);
    void retire(Pass*& pass);

    QString m_path;
    Passes m_passes;
    Pass* m_playing = nullptr; // the latest pass
    Pass* m_ending = nullptr;  // a loop's pass before it, sounding its end
    QTimer m_nextPass;         // when a loop's next pass starts
    qint64 m_length = 0;       // of the file, in ms, once known
};

} // namespace orvalen
