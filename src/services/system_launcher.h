#pragma once
#include "services/launcher.h"

#include <QObject>

#include <chrono>

namespace orvalen {

// The desktop through xdg-utils: `xdg-open <target>` opens, `xdg-mime query
// default <type>` answers. Each runs as a process this object watches and
// owns, deleted once it has finished. An opener that exits with a failure,
// or cannot start, is logged and reported with why: xdg-open's last line of
// standard error, else a text for its exit status.
//
// Destroying this object (closing the program) neither waits on an opened
// viewer nor ends it. Without a desktop environment xdg-open stays until the
// viewer it started is closed; it runs in a session of its own, so killing
// it leaves the viewer running, and its standard error goes to a temporary
// file, not a pipe, so the viewer never writes into a pipe nobody reads.
//
// An xdg-mime that has not answered within `mimeTimeLimit` is ended and
// logged; the answer is then that the desktop names no application. Each
// xdg-mime runs in a process group of its own, and is ended with what it
// started: at its limit, and with this object when it has not answered.
class SystemLauncher final : public Launcher {
public:
    explicit SystemLauncher(std::chrono::milliseconds mimeTimeLimit = std::chrono::seconds(3))
        : m_mimeTimeLimit(mimeTimeLimit)
    {
    }
    ~SystemLauncher() override;
    SystemLauncher(const SystemLauncher&) = delete;
    SystemLauncher& operator=(const SystemLauncher&) = delete;

    void open(const QString& target, Failed failed) override;
    void defaultApplication(const QString& mimeType, Answer answer) override;

private:
    std::chrono::milliseconds m_mimeTimeLimit;
    // The parent of the processes under way; the context of their answers,
    // which are dropped with it.
    QObject m_processes;
    // The parent of the xdg-mime questions under way, inside m_processes.
    QObject* m_questions = new QObject(&m_processes);
};

} // namespace orvalen
