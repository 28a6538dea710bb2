#include "services/system_launcher.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace orvalen {

namespace {

// Enough of xdg-open's standard error to hold its last line; a viewer it
// ran in the foreground may have written much more into the same file.
constexpr qint64 kErrorTail = 4096;

QString lastLine(QTemporaryFile& errors)
{
    if (!errors.isOpen() || !errors.seek(qMax<qint64>(0, errors.size() - kErrorTail)))
        return QString();
    const QStringList lines = QString::fromLocal8Bit(errors.readAll()).split(u'\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->trimmed().isEmpty())
            return line->trimmed();
    }
    return QString();
}

// xdg-open's exit statuses, for an opener that said nothing.
QString exitText(int code)
{
    const QString status = QStringLiteral("（xdg-open 退出状态 %1）").arg(code);
    switch (code) {
    case 1:
        return QStringLiteral("xdg-open 的参数有误") + status;
    case 2:
        return QStringLiteral("文件不存在") + status;
    case 3:
        return QStringLiteral("缺少打开它所需的程序") + status;
    case 4:
        return QStringLiteral("打开失败") + status;
    default:
        return QStringLiteral("未能打开") + status;
    }
}

// Ends an xdg-mime still running together with the programs it started:
// it leads a process group of its own. Its process is not reaped before
// it has finished, so the group's number is still its own.
void endQuestion(QProcess* process)
{
    if (process->state() == QProcess::NotRunning)
        return;
    const qint64 pid = process->processId();
    // A group not made yet (the question has only just started) leaves
    // xdg-mime itself, which is killed below.
    if (pid > 0 && ::kill(-pid_t(pid), SIGKILL) != 0 && errno != ESRCH)
        qWarning().noquote() << "xdg-mime's process group" << pid << "could not be ended:" << std::strerror(errno);
    process->kill();
}

} // namespace

SystemLauncher::~SystemLauncher()
{
    // A question without its answer is ended with all it started.
    const auto questions = m_questions->findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
    for (QProcess* process : questions) {
        process->disconnect();
        endQuestion(process);
        process->waitForFinished(100);
    }

    // An xdg-open still running waits on the viewer it started. Killing it
    // (in its own session) leaves that viewer running; its end is no longer
    // reported.
    const auto processes = m_processes.findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
    for (QProcess* process : processes) {
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(100);
        }
    }
}

void SystemLauncher::open(const QString& target, Failed failed)
{
    auto* process = new QProcess(&m_processes);
    auto* errors = new QTemporaryFile(QDir::temp().filePath(QStringLiteral("orvalen-open-XXXXXX")), process);
    if (errors->open()) {
        process->setStandardErrorFile(errors->fileName());
    } else {
        qWarning().noquote() << "xdg-open's messages are not kept: no temporary file:" << errors->errorString();
        process->setStandardErrorFile(QProcess::nullDevice());
    }
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process->setChildProcessModifier([] { ::setsid(); });

    // The failure is told from the event loop, never from inside QProcess's
    // signal or from inside this call.
    const auto report = [this, failed = std::move(failed)](const QString& why) {
        QMetaObject::invokeMethod(
            &m_processes, [failed, why] { failed(why); }, Qt::QueuedConnection);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, errors, target, report](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status == QProcess::NormalExit && code == 0)
                             return;
                         if (status == QProcess::CrashExit) {
                             qWarning().noquote() << "xdg-open crashed opening" << target;
                             report(QStringLiteral("xdg-open 意外终止"));
                             return;
                         }
                         const QString said = lastLine(*errors);
                         qWarning().noquote() << "xdg-open could not open" << target << "- exit status" << code
                                              << (said.isEmpty() ? QString() : QStringLiteral("- ") + said);
                         report(said.isEmpty() ? exitText(code) : said);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, target, report](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         qWarning().noquote() << "xdg-open could not start for" << target << ":"
                                              << process->errorString();
                         report(QStringLiteral("无法启动 xdg-open（请安装 xdg-utils）：%1").arg(process->errorString()));
                     });
    process->start(QStringLiteral("xdg-open"), {target});
}

void SystemLauncher::defaultApplication(const QString& mimeType, Answer answer)
{
    auto* process = new QProcess(m_questions);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its own session, so its own process group: xdg-mime is a script, and
    // what it runs is ended with it.
    process->setChildProcessModifier([] { ::setsid(); });

    const auto deliver = [this, answer = std::move(answer)](const QString& desktopFile) {
        QMetaObject::invokeMethod(
            &m_processes, [answer, desktopFile] { answer(desktopFile); }, Qt::QueuedConnection);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, mimeType, deliver](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0) {
                             qWarning().noquote() << "xdg-mime could not tell the application for" << mimeType
                                                  << "- exit status" << code;
                             deliver(QString());
                             return;
                         }
                         deliver(QString::fromUtf8(process->readAllStandardOutput()).trimmed());
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, deliver](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        qWarning().noquote() << "xdg-mime could not start:" << process->errorString();
        deliver(QString());
    });
    // A hanging xdg-mime is ended with what it started; its answers are
    // dropped from then on. One that has ended (or never started) has
    // answered already.
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [process, mimeType, deliver, ms = m_mimeTimeLimit.count()] {
        if (process->state() == QProcess::NotRunning)
            return;
        qWarning().noquote() << "xdg-mime gave no answer for" << mimeType << "within" << ms
                             << "ms; it is ended and no application is taken as named";
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        endQuestion(process);
        deliver(QString());
    });
    limit->start(m_mimeTimeLimit);
    process->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
}

} // namespace orvalen
