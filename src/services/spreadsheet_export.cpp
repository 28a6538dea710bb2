/*
 * Exports a table as a spreadsheet file and opens it. exportToSpreadsheet asks the launcher which
 * application the desktop has for xlsx files, and only when that answer arrives does writeAndOpen
 * choose a format. A named program leads to an .xlsx workbook. No program, or a workbook that
 * fails to write, leads to a notice and then a .csv file. Whichever file was written is handed to
 * openLinkOrFile.
 */
#include "services/spreadsheet_export.h"

#include "platform/notifier.h"
#include "platform/program_folder.h"
#include "platform/runtime_library.h"
#include "services/help_links.h"
#include "services/xlsxwriter_library.h"

#include <QDebug>
#include <QStandardPaths>

namespace orvalen {

namespace {

const QString kXlsxType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// WPS Office installs its spreadsheet program as "et".
bool wpsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("et")).isEmpty();
}

void tell_csv_instead(Notifier& notifier)
{
    if (wpsInstalled())
        notifier.notice(QStringLiteral("1)WPS是早期版本，只能导出为csv文件，请升级到最新版本\r\r"
                                       "2)配置工具【兼容设置】要选中WPS Office兼容第三方系统和软件\r\r"
                                       "本次导出为csv文件，请升级WPS程序或更新设置"),
                        Notifier::Icon::Warning, 0, QStringLiteral("WPS程序提示"));
    else
        notifier.notice(QStringLiteral("没有安装WPS或Excel程序，导出为.csv文件"));
}

// Writes the workbook when there is a program for it, else (or when it
// cannot be written) the CSV file, and opens what was written.
void writeAndOpen(const QString& base, const ExportTable& table, bool spreadsheetProgram, Launcher& launcher,
                  Notifier& notifier)
{
    // No program for xlsx: the operator is told first, then control falls through to the CSV
    // below.
    if (!spreadsheetProgram) {
        tell_csv_instead(notifier);
    } else {
        QString why;
        const QString workbook = base + QStringLiteral(".xlsx");
        // Success opens the workbook and returns, so no CSV is written beside it.
        if (writeXlsx(workbook, table, &why)) {
            openLinkOrFile(workbook, launcher, notifier);
            return;
        }
        qWarning().noquote() << "export: the workbook" << workbook << "was not written:" << why;
        // The spreadsheet program is there: a missing libxlsxwriter is named.
        QString unavailable;
        if (!xlsxwriterLibrary(&unavailable))
            notifier.notice(missingLibraryText(unavailable) + QStringLiteral("\r\r本次导出为csv文件"),
                            Notifier::Icon::Warning);
        else
            tell_csv_instead(notifier);
    }
    // Reached only when no workbook was opened, from either branch above.
    QString why;
    const QString csv = base + QStringLiteral(".csv");
    if (!writeCsv(csv, table, &why)) {
        qWarning().noquote() << "export:" << csv << "was not written:" << why;
        // The write's own reason is shown as it is; nothing is opened.
        notifier.notice(why);
        return;
    }
    openLinkOrFile(csv, launcher, notifier);
}

} // namespace

void exportToSpreadsheet(const ProgramFolder& folder, ExportTable table, Launcher& launcher, Notifier& notifier)
{
    // An empty table asks the desktop nothing and writes no file.
    if (table.rows.isEmpty()) {
        notifier.notice(QStringLiteral("没有要导出的数据"));
        return;
    }
    // A base without an extension, e.g. sheet "Plan" gives <folder>/Plan, later Plan.xlsx or
    // Plan.csv.
    const QString base = folder.file(table.sheetName);
    launcher.defaultApplication(kXlsxType,
                                [base, table = std::move(table), &launcher, &notifier](const QString& program) {
                                    writeAndOpen(base, table, !program.isEmpty(), launcher, notifier);
                                });
}

} // namespace orvalen
