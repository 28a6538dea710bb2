#include "services/sound_player.h"

#include "platform/program_folder.h"
#include "platform/text_path.h"

#include <QDebug>
#include <QFileInfo>
#include <utility>

namespace orvalen {
namespace {

// A sound is played only when its file is there; a hidden file counts as
// missing, as a plain directory lookup would treat it.
bool soundFileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

QString lowerExtension(const QString& path)
{
    return fileExtension(path).toLower();
}

QString inSounds(const QString& name) { return QStringLiteral("sounds/") + name; }

// The file a stored name finds inside sounds/; empty for no name, a name
// that leads out of the folder by its form, or no such file.
QString foundSound(const ProgramFolder& folder, const QString& name)
{
    if (name.trimmed().isEmpty() || ProgramFolder::leavesByForm(name))
        return QString();
    return folder.resolve(inSounds(name));
}

} // namespace

void SoundPlayer::playSound(const QString& path)
{
    if (!soundFileExists(path))
        return;
    const QString ext = lowerExtension(path);
    if (ext == QLatin1String("mp3")) {
        m_backend.playTrack(path);
    } else if (ext == QLatin1String("wav")) {
        m_backend.playWave(path);
        m_looping = false;
    }
}

// Stopping needs only the name: a sound whose file was deleted or renamed
// while it played still stops.
void SoundPlayer::stopSound(const QString& path)
{
    if (path.size() <= 3)
        return;
    const QString ext = lowerExtension(path);
    if (ext == QLatin1String("mp3")) {
        m_backend.stopTrack(path);
    } else if (ext == QLatin1String("wav")) {
        m_backend.stopWave();
        m_looping = false;
    }
}

void SoundPlayer::playWaveLoop(const QString& path)
{
    if (!soundFileExists(path))
        return;
    m_backend.playWaveLoop(path);
    m_looping = true;
}

void SoundPlayer::stopLoop()
{
    if (std::exchange(m_looping, false))
        m_backend.stopWave();
}

void SoundPlayer::prepare(const QStringList& paths)
{
    QStringList existing;
    for (const QString& path : paths)
        if (soundFileExists(path))
            existing << path;
    m_backend.prepare(existing);
}

QString soundToPlay(const ProgramFolder& folder, const QString& name)
{
    if (name.trimmed().isEmpty())
        return QString();
    // Decided by the same rule as soundToStop: a sound that plays is stopped.
    const QString found = foundSound(folder, name);
    if (found.isEmpty())
        qWarning().noquote() << "Sound:" << name << "is no file inside" << folder.file(inSounds(QString()))
                             << "- nothing plays";
    return found;
}

QString soundToStop(const ProgramFolder& folder, const QString& name)
{
    if (name.trimmed().isEmpty() || ProgramFolder::leavesByForm(name))
        return QString();
    const QString found = folder.resolve(inSounds(name));
    return found.isEmpty() ? folder.file(inSounds(name)) : found;
}

QStringList soundFiles(const ProgramFolder& folder, const QStringList& names)
{
    QStringList files;
    for (const QString& name : names) {
        const QString found = foundSound(folder, name);
        if (!found.isEmpty() && !files.contains(found))
            files << found;
    }
    return files;
}

} // namespace orvalen
