/*
 * Tests opening the help file, links and spreadsheet exports through a launcher and a notifier.
 * The fake launcher records each target and lets a test fail a launch later by its index. That
 * drives the fallback from help.chm to help/index.html and checks that one message names both
 * files and why each failed. The SystemLauncher tests put shell scripts named xdg-mime and
 * xdg-open alone on PATH. They check that failures are reported asynchronously, that a missing
 * xdg-open is reported, and that a hung xdg-mime is ended together with its child.
 */
#include "services/help_links.h"
#include "platform/program_folder.h"
#include "services/spreadsheet_export.h"
#include "services/system_launcher.h"
#include "support/fake_launcher.h"
#include "support/recording_notifier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// A desktop with a CHM viewer registered.
test::FakeLauncher chm_desktop()
{
    // A handler for application/x-chm makes the help go to a CHM viewer before the HTML pages.
    test::FakeLauncher launcher;
    launcher.handlers.insert(QStringLiteral("application/x-chm"), QStringLiteral("xchm.desktop"));
    return launcher;
}

// PATH holds only `dir` while the guard lives.
class OnlyOnPath {
public:
    // The old PATH is kept and restored in the destructor, and the folder is encoded with
    // QFile::encodeName for the environment.
    explicit OnlyOnPath(const QString& dir) : m_old(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(dir)); }
    ~OnlyOnPath() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

bool writeScript(const QString& path, const QByteArray& text)
{
    // A short write counts as failure. Owner read, write and execute permissions let the script
    // run as a program.
    QFile script(path);
    return script.open(QIODevice::WriteOnly) && script.write(text) == text.size()
           && script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A program folder with both forms of the help: help.chm and help/index.html.
bool makeBothHelpForms(const QTemporaryDir& dir)
{
    // The files are left empty: the tests only hand them to fakes or to scripts that never read
    // them.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("help"))))
        return false;
    for (const char* name : {"help.chm", "help/index.html"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace

TEST(HelpFile, missing_showsTheMessageAndLaunchesNothing)
{
    QTemporaryDir dir;
    test::FakeLauncher launcher;
    test::RecordingNotifier notifier;
    // An empty temporary folder, so there is no help.chm to find.
    openHelpFile(ProgramFolder(dir.path()), launcher, notifier);
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].text, QStringLiteral("help.chm不存在，请保证文件完整"));
    EXPECT_EQ(notifier.shown[0].icon, Notifier::Icon::Question);
    EXPECT_EQ(notifier.shown[0].title, QStringLiteral("Orvalen"));
    EXPECT_TRUE(launcher.desktop.isEmpty());
}

TEST(HelpFile, foundInAnyCase_isHandedToTheOpenerAsOneArgument)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("with blanks")));
    // An upper-case name in a folder with blanks must still be found and passed as one whole path.
    const QString help = dir.filePath(QStringLiteral("with blanks/HELP.CHM"));
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    test::FakeLauncher launcher = chm_desktop();
    test::RecordingNotifier notifier;
    openHelpFile(ProgramFolder(dir.filePath(QStringLiteral("with blanks"))), launcher, notifier);
    EXPECT_EQ(launcher.desktop, QStringList{help});
    EXPECT_TRUE(notifier.shown.empty());
}

TEST(HelpFile, failedViewerOrNoViewer_opensTheHtmlPages_andWhenNothingOpensOneMessageNamesBothFilesAndWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(makeBothHelpForms(dir));
    const QString chm = dir.filePath(QStringLiteral("help.chm"));
    const QString html = dir.filePath(QStringLiteral("help/index.html"));
    test::RecordingNotifier notifier;

    // No CHM viewer: the pages go to the browser; its failure names both.
    test::FakeLauncher launcher;
    // With no CHM handler, the pages go straight to the browser. The failure reported later
    // through fail(0) then produces one message that gives reasons for both files.
    openHelpFile(ProgramFolder(dir.path()), launcher, notifier);
    EXPECT_EQ(launcher.desktop, QStringList{html});
    EXPECT_TRUE(notifier.shown.empty());
    launcher.fail(0, QStringLiteral("no web browser"));
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_TRUE(notifier.shown[0].text.contains(chm + QStringLiteral("（没有可打开 CHM 文件的程序）")));
    EXPECT_TRUE(notifier.shown[0].text.contains(html + QStringLiteral("（浏览器未能打开：no web browser）")));

    // A viewer that fails: the pages are tried, and one message gives both reasons.
    test::FakeLauncher failing = chm_desktop();
    // With a CHM handler, help.chm is tried first. Only its failure starts the pages, and no new
    // message appears until they fail too.
    openHelpFile(ProgramFolder(dir.path()), failing, notifier);
    EXPECT_EQ(failing.desktop, QStringList{chm});
    failing.fail(0, QStringLiteral("xchm: cannot read"));
    EXPECT_EQ(failing.desktop, (QStringList{chm, html}));
    EXPECT_EQ(notifier.shown.size(), 1u);
    failing.fail(1, QStringLiteral("no web browser"));
    ASSERT_EQ(notifier.shown.size(), 2u);
    EXPECT_TRUE(notifier.shown[1].text.startsWith(QStringLiteral("无法打开帮助文件：")));
    EXPECT_TRUE(notifier.shown[1].text.contains(chm + QStringLiteral("（未能打开：xchm: cannot read）")));
    EXPECT_TRUE(notifier.shown[1].text.contains(html + QStringLiteral("（浏览器未能打开：no web browser）")));

    // With the pages removed, a failed viewer leads straight to a message saying that index.html
    // does not exist.
    ASSERT_TRUE(QFile::remove(html));
    test::FakeLauncher noPages = chm_desktop();
    openHelpFile(ProgramFolder(dir.path()), noPages, notifier);
    noPages.fail(0, QStringLiteral("xchm: cannot read"));
    ASSERT_EQ(notifier.shown.size(), 3u);
    EXPECT_TRUE(notifier.shown[2].text.contains(chm + QStringLiteral("（未能打开：xchm: cannot read）")));
    EXPECT_TRUE(notifier.shown[2].text.contains(QStringLiteral("help/index.html（不存在）")));
}

TEST(OpenUrl, linkGoesToTheOpenerAsItIs_aFailedOpenerNamesTargetAndWhy)
{
    test::FakeLauncher launcher;
    test::RecordingNotifier notifier;
    // A link with a blank, a query and quotes must reach the opener unchanged.
    const QString link = QStringLiteral("https://example.org/a b?x=1&y='2'");
    openLinkOrFile(link, launcher, notifier);
    EXPECT_EQ(launcher.desktop, QStringList{link});
    EXPECT_TRUE(notifier.shown.empty());
    launcher.fail(0, QStringLiteral("no method available"));
    EXPECT_EQ(notifier.texts(), QStringList{QStringLiteral("无法打开：%1\nno method available").arg(link)});

    // An [About] address likewise.
    openAboutAddress(QStringLiteral("https://example.org/videos"), ProgramFolder(), launcher, notifier);
    // The About address was the launcher's second target, so it is failed by index 1.
    launcher.fail(1, QStringLiteral("no web browser"));
    ASSERT_EQ(notifier.shown.size(), 2u);
    EXPECT_EQ(notifier.shown[1].text, QStringLiteral("无法打开：https://example.org/videos\nno web browser"));
}

TEST(OpenUrl, fileTargetIsMadeAbsoluteSoItNeverReadsAsAnOption)
{
    test::FakeLauncher launcher;
    test::RecordingNotifier notifier;
    // An option-like name becomes an absolute path beginning with '/'.
    openLinkOrFile(QStringLiteral("--help"), launcher, notifier);
    ASSERT_EQ(launcher.desktop.size(), 1);
    EXPECT_TRUE(launcher.desktop[0].startsWith(QLatin1Char('/')));
    EXPECT_TRUE(launcher.desktop[0].endsWith(QStringLiteral("/--help")));
}

TEST(SystemLauncher, failingXdgOpen_helpNamesBothFilesAndWhy_exportNamesItsFile_missingXdgOpenIsTold)
{
    // xdg-mime names a program for every type; xdg-open fails for the help
    // with a line on standard error, and silently for anything else.
    QTemporaryDir tools;
    // xdg-mime names a program for every type. xdg-open exits 4 with a message on standard error
    // for .chm and .html, and exits 3 silently for anything else.
    ASSERT_TRUE(writeScript(tools.filePath(QStringLiteral("xdg-mime")), "#!/bin/sh\necho viewer.desktop\n"));
    ASSERT_TRUE(writeScript(tools.filePath(QStringLiteral("xdg-open")),
                            "#!/bin/sh\ncase \"$1\" in *.chm|*.html)\n"
                            "  echo \"xdg-open: no method available for opening '$1'\" >&2; exit 4;;\nesac\nexit 3\n"));
    const OnlyOnPath path(tools.path());
    QTemporaryDir dir;
    ASSERT_TRUE(makeBothHelpForms(dir));
    const QString chm = dir.filePath(QStringLiteral("help.chm"));
    const QString html = dir.filePath(QStringLiteral("help/index.html"));
    SystemLauncher launcher;
    test::RecordingNotifier notifier;

    openHelpFile(ProgramFolder(dir.path()), launcher, notifier);
    // openHelpFile returns before the scripts finish. qWaitFor runs the event loop for up to 10 s
    // until the asynchronous failure arrives.
    EXPECT_TRUE(notifier.shown.empty()); // nothing waits on xdg-mime or xdg-open
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.shown.empty(); }, 10000));
    const QString said = QStringLiteral("xdg-open: no method available for opening '%1'");
    EXPECT_TRUE(notifier.shown[0].text.contains(chm + QStringLiteral("（未能打开：%1）").arg(said.arg(chm))))
        << notifier.shown[0].text.toStdString();
    EXPECT_TRUE(notifier.shown[0].text.contains(html + QStringLiteral("（浏览器未能打开：%1）").arg(said.arg(html))))
        << notifier.shown[0].text.toStdString();

    // xdg-mime names a program for xlsx, so a workbook is written. xdg-open's silent exit 3 leads
    // to a message giving that exit status.
    exportToSpreadsheet(ProgramFolder(dir.path()), ExportTable{QStringLiteral("sheet1"), {QStringLiteral("序号")},
                                                               {{QStringLiteral("1")}}},
                        launcher, notifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.shown.size() == 2; }, 10000));
    EXPECT_EQ(notifier.shown[1].text, QStringLiteral("无法打开：%1\n缺少打开它所需的程序（xdg-open 退出状态 3）")
                                          .arg(dir.filePath(QStringLiteral("sheet1.xlsx"))));

    // With xdg-open removed, the process cannot start, and the message advises installing
    // xdg-utils.
    ASSERT_TRUE(QFile::remove(tools.filePath(QStringLiteral("xdg-open"))));
    openLinkOrFile(QStringLiteral("https://example.org/"), launcher, notifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.shown.size() == 3; }, 10000));
    EXPECT_TRUE(notifier.shown[2].text.startsWith(
        QStringLiteral("无法打开：https://example.org/\n无法启动 xdg-open（请安装 xdg-utils）")))
        << notifier.shown[2].text.toStdString();
}

// An xdg-mime that waits on a child of its own which hangs: at its time
// limit, and when the program quits before it answered, the child is ended
// with it.
TEST(SystemLauncher, hangingXdgMime_isEndedWithItsChildAtItsLimitAndAtQuit_helpOpensThePages_exportWritesCsv)
{
    QTemporaryDir tools;
    ASSERT_TRUE(writeScript(tools.filePath(QStringLiteral("xdg-mime")),
                            "#!/bin/sh\n/bin/sh -c 'echo $$ >> \"$1\"; exec /bin/sleep 60' child \"${0%/*}/children\"\n"));
    // Each target passed to xdg-open is appended to "opened", so the test sees the launches in
    // order.
    ASSERT_TRUE(writeScript(tools.filePath(QStringLiteral("xdg-open")),
                            "#!/bin/sh\necho \"$1\" >> \"${0%/*}/opened\"\n"));
    const OnlyOnPath path(tools.path());
    QTemporaryDir dir;
    ASSERT_TRUE(makeBothHelpForms(dir));
    test::RecordingNotifier notifier;
    const auto lines = [&tools](const char* name) {
        QFile file(tools.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    const auto opened = [&] { return lines("opened"); };
    // A child that has ended and waits only to be reaped counts as gone.
    const auto childrenGone = [&] {
        for (const QString& pid : lines("children")) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
                return false;
        }
        return true;
    };
    {
        // Within the 200 ms limit, xdg-mime never answers. The help is then expected to open the
        // HTML pages, with no message, and the hung child must end.
        SystemLauncher launcher(std::chrono::milliseconds(200));
        openHelpFile(ProgramFolder(dir.path()), launcher, notifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opened().isEmpty(); }, 10000));
        EXPECT_EQ(opened(), QStringList{dir.filePath(QStringLiteral("help/index.html"))});
        EXPECT_TRUE(notifier.shown.empty());
        ASSERT_FALSE(lines("children").isEmpty());
        EXPECT_TRUE(QTest::qWaitFor(childrenGone, 5000));

        // With no answer on the spreadsheet type either, the export writes and opens the CSV and
        // gives its one message.
        exportToSpreadsheet(ProgramFolder(dir.path()), ExportTable{QStringLiteral("sheet1"), {QStringLiteral("序号")},
                                                                   {{QStringLiteral("1")}}},
                            launcher, notifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened().size() == 2; }, 10000));
        EXPECT_EQ(opened().last(), dir.filePath(QStringLiteral("sheet1.csv")));
        ASSERT_EQ(notifier.shown.size(), 1u);
        EXPECT_EQ(notifier.shown[0].text, QStringLiteral("没有安装WPS或Excel程序，导出为.csv文件"));
    }
    // The number of children already started, so the next block can wait for one more.
    const qsizetype asked = lines("children").size();
    {
        // The one-minute limit is never reached. The launcher is destroyed while xdg-mime is still
        // waiting, and the child started by this query must still end.
        SystemLauncher launcher(std::chrono::minutes(1));
        launcher.defaultApplication(QStringLiteral("text/html"), [](const QString&) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return lines("children").size() > asked; }, 10000));
    }
    EXPECT_TRUE(QTest::qWaitFor(childrenGone, 5000));
}

// WPS Office's spreadsheet program on PATH, with no program named for xlsx:
// the export says how to make WPS take workbooks, and writes the CSV file.
TEST(SpreadsheetExport, wpsOnPathButNoProgramForXlsx_givesTheWpsAdviceAndWritesCsv)
{
    QTemporaryDir tools, dir;
    // An empty script named et stands for WPS's spreadsheet program. The fake launcher names no
    // program for xlsx, so the WPS advice is shown and the CSV is opened.
    ASSERT_TRUE(writeScript(tools.filePath(QStringLiteral("et")), "#!/bin/sh\n"));
    const OnlyOnPath path(tools.path());
    test::FakeLauncher launcher;
    test::RecordingNotifier notifier;
    exportToSpreadsheet(ProgramFolder(dir.path()),
                        ExportTable{QStringLiteral("sheet1"), {QStringLiteral("序号")}, {{QStringLiteral("1")}}},
                        launcher, notifier);
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].title, QStringLiteral("WPS程序提示"));
    EXPECT_EQ(launcher.desktop, QStringList{dir.filePath(QStringLiteral("sheet1.csv"))});
}
