#include "deferred/media_play.h"

#include <QAudioOutput>
#include <QDebug>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

namespace orvalen {

// One pass: a player of its own with its audio output, playing the file
// from the start.
class MediaPlay::Pass final : public QObject {
public:
    Pass(const QString& path, MediaPlay* play) : QObject(play)
    {
        player->setAudioOutput(output);
        connect(player, &QMediaPlayer::positionChanged, play, [play, this](qint64 position) {
            if (position > 0)
                play->passSounds(this, position);
        });
        connect(player, &QMediaPlayer::mediaStatusChanged, play, [play, this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                play->passEnded(this);
        });
        connect(player, &QMediaPlayer::errorOccurred, play,
                [play, this](QMediaPlayer::Error, const QString& error) { play->passFailed(this, error); });
        player->setSource(QUrl::fromLocalFile(path));
        player->play();
        sincePlay.start();
    }

    QAudioOutput* const output = new QAudioOutput(this);
    QMediaPlayer* const player = new QMediaPlayer(this);
    QElapsedTimer sincePlay;
    bool timed = false; // its successor is timed
};

MediaPlay::MediaPlay(const QString& path, Passes passes) : m_path(path), m_passes(passes)
{
    m_nextPass.setSingleShot(true);
    m_nextPass.setTimerType(Qt::PreciseTimer);
    connect(&m_nextPass, &QTimer::timeout, this, &MediaPlay::startPass);
    startPass();
}

MediaPlay::~MediaPlay()
{
    silence();
}

void MediaPlay::stop()
{
    silence();
    deleteLater();
}

void MediaPlay::silence()
{
    m_nextPass.stop();
    retire(m_playing);
    retire(m_ending);
}

void MediaPlay::startPass()
{
    retire(m_ending);
    m_ending = m_playing;
    m_playing = new Pass(m_path, this);
}

// The first position a loop's pass reports tells when it began to sound,
// and so when it ends and how long the next one takes to sound.
void MediaPlay::passSounds(Pass* pass, qint64 position)
{
    if (m_passes != Passes::Loop || pass != m_playing || pass->timed)
        return;
    // The player may not know the length of a file without a header that
    // gives it: the end of a pass before tells it then.
    if (pass->player->duration() > 0)
        m_length = pass->player->duration();
    if (m_length <= 0)
        return; // not known yet: a later position tells again
    pass->timed = true;
    const qint64 takesToSound = std::max<qint64>(0, pass->sincePlay.elapsed() - position);
    m_nextPass.start(int(std::max<qint64>(0, m_length - position - takesToSound)));
}

// A pass that has played is let go after the signal that told its end.
void MediaPlay::passEnded(Pass* pass)
{
    m_length = std::max(m_length, pass->player->position());
    if (pass == m_ending) {
        retire(m_ending);
    } else if (pass == m_playing) {
        m_nextPass.stop();
        retire(m_playing);
        if (m_passes == Passes::Loop)
            startPass();
        else
            deleteLater();
    }
}

void MediaPlay::passFailed(Pass* pass, const QString& error)
{
    if (pass != m_playing && pass != m_ending)
        return;
    qWarning().noquote() << "Sound" << m_path << "cannot play:" << error;
    stop();
}

void MediaPlay::retire(Pass*& pass)
{
    if (!pass)
        return;
    pass->player->stop();
    pass->deleteLater();
    pass = nullptr;
}

} // namespace orvalen
