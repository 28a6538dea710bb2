#pragma once
#include "services/launcher.h"

#include <QString>

namespace orvalen {

class IniStore;
class Notifier;
class ProgramFolder;

// Opens the help: help.chm of the program folder when the desktop has a
// program for CHM files, otherwise, or when that program fails, the same
// pages as HTML (help/index.html) in the default browser. When neither
// opens, one message says so: "help.chm不存在，请保证文件完整" when both are
// missing, otherwise a message naming help.chm and help/index.html and why
// each did not open. Returns at once; the outcome comes from the event loop.
void openHelpFile(const ProgramFolder& folder, Launcher& launcher, Notifier& notifier);

// An address kept in section [About] of TimeData.db: `url` (the about
// window's picture), `link6` and `link16` (the Ctrl-held desktop menu items).
// Empty when it is not set; the program carries no address of its own.
QString aboutAddress(const IniStore& ini, const QString& key);

// Opens a link, or a file as its absolute path, with the desktop's default
// application; when that fails, a message names the target and why.
void openLinkOrFile(const QString& target, Launcher& launcher, Notifier& notifier);

// Opens an address read from [About] only when it is an http:// or https://
// link or an existing file inside the program folder (a name relative to the
// folder, an absolute path or a file: link). Anything else (a file elsewhere,
// another scheme such as javascript:, a bare word) opens nothing and gives
// one message naming the address.
void openAboutAddress(const QString& address, const ProgramFolder& folder, Launcher& launcher,
                        Notifier& notifier);

} // namespace orvalen
