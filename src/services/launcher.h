#pragma once
#include <QString>

#include <functional>

namespace orvalen {

// Hands links and files to the desktop's opener and asks which application
// the desktop has for a type of file. Both answer later, from the event
// loop: nothing waits on another program.
class Launcher {
public:
    // Why a target could not be opened, in words for the operator.
    using Failed = std::function<void(const QString& why)>;
    // The desktop file of an application, or an empty text.
    using Answer = std::function<void(const QString& desktopFile)>;

    virtual ~Launcher() = default;
    // Opens `target` (a link, or a file as its absolute path) with the
    // desktop's default application. `failed` is called once when it could
    // not be opened; never when it was, nor once the launcher is gone.
    virtual void open(const QString& target, Failed failed) = 0;
    // Calls `answer` with the desktop file of the application registered for
    // `mimeType`, or an empty text when none is or the desktop cannot tell.
    virtual void defaultApplication(const QString& mimeType, Answer answer) = 0;
};

} // namespace orvalen
