/*
 * Builds the program folder path and looks names up inside it. The folder is normalised once at
 * construction to an absolute, cleaned path with one trailing slash. resolve() walks a relative
 * name part by part, matching each part exactly or else without regard to case. It then refuses
 * any result whose real location falls outside the folder.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvalen {

namespace {

// An empty dir stays empty, which makes resolve() refuse every name; otherwise relative dirs
// resolve against the current directory, and the root stays "/".
QString with_one_slash(QString dir)
{
    if (dir.isEmpty())
        return QString();
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir == QLatin1String("/") ? dir : dir + u'/';
}

QString executable_folder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the executable's folder comes from the /proc/self/exe link,
    // else the current directory is used.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QDir::currentPath();
}

} // namespace

ProgramFolder::ProgramFolder(const QString& dir) : m_path(with_one_slash(dir)) {}

ProgramFolder ProgramFolder::fromEnvironment(const QStringList& arguments)
{
    // Index 0 is the program itself. The first folder option found wins, and a bare flag with no
    // value after it is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--program-folder") && i + 1 < arguments.size())
            return ProgramFolder(arguments.at(i + 1));
        // 17 is the length of "--program-folder=", so the rest of the argument is the folder.
        if (arg.startsWith(QLatin1String("--program-folder=")))
            return ProgramFolder(arg.mid(17));
    }
    const QString home = qEnvironmentVariable("ORVALEN_HOME");
    if (!home.isEmpty())
        return ProgramFolder(home);
    return ProgramFolder(executable_folder());
}

bool ProgramFolder::leavesByForm(const QString& relativeName)
{
    QString name = relativeName;
    name.replace(u'\\', u'/');
    // A Windows drive ("C:") never names something inside the folder.
    if (name.startsWith(u'/') || (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter()))
        return true;
    // Only a whole ".." part counts, so "a..b" stays inside.
    return name.split(u'/').contains(QLatin1String(".."));
}

QString ProgramFolder::resolve(const QString& relativeName) const
{
    if (m_path.isEmpty() || relativeName.isEmpty() || leavesByForm(relativeName))
        return QString();
    QString name = relativeName;
    name.replace(u'\\', u'/');
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    QString current = m_path; // always ends in "/"
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        // The exact spelling is tried first; otherwise the first entry in name order that matches
        // without regard to case is taken.
        if (QFileInfo::exists(current + part)) {
            current += part + u'/';
            continue;
        }
        const QStringList entries = QDir(current).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString found;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        if (found.isEmpty())
            return QString();
        current += found + u'/';
    }
    current.chop(1);
    // Only "." parts leave current equal to the folder without its slash, as with "./".
    if (current.size() < m_path.size())
        return QString(); // the name named the folder itself
    // A link inside the folder must not lead outside it.
    const QString realFolder = QFileInfo(m_path).canonicalFilePath();
    const QString real = QFileInfo(current).canonicalFilePath();
    // Comparing with a trailing slash keeps a sibling such as /data2 from passing as inside /data;
    // a missing path gives an empty canonical path and is refused.
    if (realFolder.isEmpty() || real.isEmpty()
        || !(real + u'/').startsWith(realFolder == QLatin1String("/") ? realFolder : realFolder + u'/'))
        return QString();
    return current;
}

} // namespace orvalen
