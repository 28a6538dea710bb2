/*
 * Implements the settings window's choosers. It fills the look page's font lists, takes a colour
 * from a dialog, imports a sound or picture into the program's folder and plays a preview. m_links
 * may replace the colour dialog and the file chooser. The Qt defaults are used only when m_links
 * supplies no replacement.
 */
#include "settings/settings_window.h"

#include "display/element_view.h"
#include "services/app_context.h"
#include "platform/notifier.h"
#include "services/file_dialog.h"
#include "services/import_check.h"
#include "services/save_file.h"
#include "services/sound_player.h"
#include "settings/colour_swatch.h"
#include "settings/look_page.h"
#include "settings/settings_controls.h"
#include "settings/settings_rules.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QSet>
#include <QTimer>

namespace orvalen {

namespace {

// Offered to the date line always, and to every text when the program folder holds font/Arial
// Black.ttf.
const QStringList kPreferredFonts{"Arial Black", "Trebuchet MS", "Arial", "新宋体", "微软雅黑", "华文楷体", "黑体"};

} // namespace

void SettingsWindow::fillFontLists()
{
    m_fontTimer->stop();
    const AppContext& ctx = m_ctx;
    const QStringList families = QFontDatabase::families();
    QStringList installed;
    if (ctx.folder.exists(QStringLiteral("font/Arial Black.ttf"))) {
        installed = kPreferredFonts;
    } else {
        // Without that font file, every desktop family whose name has no '@' is offered.
        for (const QString& family : families)
            if (!family.contains(QLatin1Char('@')))
                installed << family;
    }
    // All families, including those left out above, go to the page as a set, so it can tell which
    // offered names the desktop lacks.
    m_look->fillFontLists(installed, kPreferredFonts, QSet<QString>(families.begin(), families.end()));
}

void SettingsWindow::chooseColour(ColourSwatch* swatch, bool clearsPicture)
{
    QColor chosen;
    if (m_links.chooseColour) {
        chosen = m_links.chooseColour();
    } else {
        // Each time the Qt dialog is used, its custom colours are reset to black before it opens.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, Qt::black);
        chosen = QColorDialog::getColor(Qt::black, this, QStringLiteral("颜色"));
    }
    // An invalid colour, as the Qt dialog returns on cancel, leaves the swatch and its picture
    // unchanged.
    if (!chosen.isValid())
        return;
    swatch->setColour(PlanColour::fromColour(chosen));
    if (clearsPicture)
        swatch->clear();
}

QString SettingsWindow::importFile(FileKind kind)
{
    AppContext& ctx = m_ctx;
    const bool sound = kind == FileKind::Sound;
    const QString folder = ctx.folder.file(sound ? QStringLiteral("sounds") : QStringLiteral("picture"));
    QtFileChooser qtChooser(this);
    // A file chooser from m_links takes the place of the Qt one, which lives only for this call.
    FileChooser& chooser = m_links.files ? *m_links.files : static_cast<FileChooser&>(qtChooser);
    const QString path = fileDialog(chooser, ctx.notifier, false, QStringLiteral("导入文件名称"),
                                     sound ? soundFilter() : pictureFilter(), QString(), QString(), folder);
    if (path.isEmpty()) {
        ctx.notifier.notice(sound ? QStringLiteral("没有选择文件") : QStringLiteral("没有加载图片"),
                            Notifier::Icon::Question);
        return QString();
    }
    const QString name = QFileInfo(path).fileName();
    // A file named exactly "lnk" is dropped without a notice.
    if (name == QStringLiteral("lnk"))
        return QString();
    // Only a regular file the display can show or the player can play is
    // taken in; the copy is the program's own file, whatever the source's mode.
    const ImportKind importKind = sound ? ImportKind::Sound : ImportKind::Picture;
    const ImportSource source = readImportSource(path, importKind);
    if (source.result == ImportRead::Refused) {
        notice(importRefusal(path, importKind), 0);
        return QString();
    }
    QDir dir(folder);
    QString stored;
    // Anything other than Taken, or a folder that cannot be made, leaves stored empty, so the
    // notice below is shown.
    if (source.result == ImportRead::Taken && dir.mkpath(QStringLiteral("."))) {
        // Other plans name files of this folder: an existing file is reused
        // only when it holds the same contents, and is never overwritten.
        const QStringList taken = dir.entryList(QDir::Files);
        // Walks numbered names from 1. At the first free name it saves the file and stops, keeping
        // the name only if the save worked. A taken name is reused only if that file already holds
        // the same bytes. E.g. if name 1 holds other data and name 2 is free, the file is saved as
        // name 2.
        for (int n = 1; stored.isEmpty(); ++n) {
            const QString candidate = numberedFileName(name, n);
            if (!taken.contains(candidate)) {
                if (saveFile(dir.filePath(candidate), source.data, nullptr, SaveReport::ByCaller))
                    stored = candidate;
                break;
            }
            if (fileHolds(dir.filePath(candidate), source.data))
                stored = candidate;
        }
    }
    if (stored.isEmpty())
        notice(QStringLiteral("没有进行选择"), 800);
    return stored;
}

void SettingsWindow::playPreview(const QString& soundFile)
{
    AppContext& ctx = m_ctx;
    // Any sound already playing for this file is stopped before it plays again.
    ctx.sound().stopSound(soundToStop(ctx.folder, soundFile));
    ctx.sound().playSound(soundToPlay(ctx.folder, soundFile));
}

} // namespace orvalen
