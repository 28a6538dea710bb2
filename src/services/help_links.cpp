#include "services/help_links.h"

#include "platform/notifier.h"
#include "platform/program_folder.h"
#include "stores/ini_store.h"
#include "stores/time_data_keys.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace orvalen {

namespace {

bool looksLikeLink(const QString& target)
{
    // A scheme of two letters or more: "https:", "mailto:". One letter is a
    // Windows drive ("C:\..."), not a link.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// What xdg-open is given: a link as it is, a file as its absolute path, so
// that a target never starts with "-" and reads as an option.
QString launchArgument(const QString& target)
{
    return looksLikeLink(target) ? target : QFileInfo(target).absoluteFilePath();
}

// The file an [About] address names, when it exists inside the program
// folder (links followed); otherwise an empty text.
QString fileInsideFolder(const QString& path, const ProgramFolder& folder)
{
    if (path.isEmpty() || folder.path().isEmpty())
        return QString();
    const QFileInfo file(QDir::isAbsolutePath(path) ? path : folder.resolve(path));
    const QString canonical = file.canonicalFilePath();
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    if (canonical.isEmpty() || root.isEmpty() || !file.isFile())
        return QString();
    return canonical.startsWith(root + u'/') ? canonical : QString();
}

// What an [About] address may open: the link itself for http and https, the
// file's path for a file inside the program folder, an empty text otherwise.
QString allowedAboutTarget(const QString& address, const ProgramFolder& folder)
{
    if (!looksLikeLink(address))
        return fileInsideFolder(address, folder);
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return QString();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QString() : address;
    if (scheme == QLatin1String("file"))
        return fileInsideFolder(url.toLocalFile(), folder);
    return QString();
}

// The two forms of the help as found in the program folder (letter case
// aside; empty when missing), and where each belongs.
struct HelpFiles {
    QString chm;
    QString html;
    QString chmName;
    QString htmlName;
};

void tellHelpNotOpened(const QString& chmLine, const QString& htmlLine, Notifier& notifier)
{
    notifier.notice(QStringLiteral("无法打开帮助文件：\n%1\n%2").arg(chmLine, htmlLine), Notifier::Icon::Warning);
}

// The HTML pages, tried after help.chm; `chmLine` names help.chm and why it
// did not open.
void openHelpPages(const HelpFiles& files, const QString& chmLine, Launcher& launcher, Notifier& notifier)
{
    if (files.html.isEmpty()) {
        tellHelpNotOpened(chmLine, files.htmlName + QStringLiteral("（不存在）"), notifier);
        return;
    }
    const QString html = files.html;
    launcher.open(launchArgument(html), [chmLine, html, &notifier](const QString& why) {
        tellHelpNotOpened(chmLine, html + QStringLiteral("（浏览器未能打开：%1）").arg(why), notifier);
    });
}

// Whether the desktop names a CHM viewer; viewers register either name of
// the type.
void askForChmViewer(Launcher& launcher, std::function<void(bool)> answer)
{
    launcher.defaultApplication(QStringLiteral("application/vnd.ms-htmlhelp"),
                                [&launcher, answer](const QString& viewer) {
                                    if (!viewer.isEmpty()) {
                                        answer(true);
                                        return;
                                    }
                                    launcher.defaultApplication(
                                        QStringLiteral("application/x-chm"),
                                        [answer](const QString& other) { answer(!other.isEmpty()); });
                                });
}

} // namespace

void openHelpFile(const ProgramFolder& folder, Launcher& launcher, Notifier& notifier)
{
    const HelpFiles files{folder.resolve(QStringLiteral("help.chm")), folder.resolve(QStringLiteral("help/index.html")),
                          folder.file(QStringLiteral("help.chm")), folder.file(QStringLiteral("help/index.html"))};
    if (files.chm.isEmpty() && files.html.isEmpty()) {
        notifier.notice(QStringLiteral("help.chm不存在，请保证文件完整"), Notifier::Icon::Question, 0, kAppTitle);
        return;
    }
    if (files.chm.isEmpty()) {
        openHelpPages(files, files.chmName + QStringLiteral("（不存在）"), launcher, notifier);
        return;
    }
    askForChmViewer(launcher, [files, &launcher, &notifier](bool viewer) {
        if (!viewer) {
            openHelpPages(files, files.chm + QStringLiteral("（没有可打开 CHM 文件的程序）"), launcher, notifier);
            return;
        }
        launcher.open(launchArgument(files.chm), [files, &launcher, &notifier](const QString& why) {
            openHelpPages(files, files.chm + QStringLiteral("（未能打开：%1）").arg(why), launcher, notifier);
        });
    });
}

QString aboutAddress(const IniStore& ini, const QString& key)
{
    return ini.read(time_data::kAbout, key, QString()).trimmed();
}

void openLinkOrFile(const QString& target, Launcher& launcher, Notifier& notifier)
{
    if (target.trimmed().isEmpty())
        return;
    launcher.open(launchArgument(target), [target, &notifier](const QString& why) {
        notifier.notice(QStringLiteral("无法打开：%1\n%2").arg(target, why), Notifier::Icon::Warning);
    });
}

void openAboutAddress(const QString& address, const ProgramFolder& folder, Launcher& launcher,
                        Notifier& notifier)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return;
    const QString target = allowedAboutTarget(text, folder);
    if (target.isEmpty()) {
        qWarning().noquote() << "About address refused (neither a web link nor a file of the program folder):" << text;
        notifier.notice(QStringLiteral("无法打开：%1\n只能打开 http:// 或 https:// 网址，或程序文件夹中的文件。").arg(text),
                        Notifier::Icon::Warning);
        return;
    }
    openLinkOrFile(target, launcher, notifier);
}

} // namespace orvalen
