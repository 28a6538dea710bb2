/*
 * Tests of the about window's picture and caption: a FakeLauncher records every address the window
 * hands to the desktop, and the program's notifier records every notice it shows. The picture
 * opens the address stored under About/url, or the program's own help pages when none is stored,
 * and then closes the window as accepted. The caption closes the window and opens nothing. An
 * address that is neither a web link nor a file inside the program folder opens nothing and raises
 * exactly one notice naming it.
 */
#include "about/about_window.h"

#include "support/fake_launcher.h"
#include "support/temp_program.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace orvalen;
using namespace orvalen::test;

TEST(AboutWindow, pictureOpensTheStoredAddressOnceAndCloses_captionOnlyCloses)
{
    TempProgram program;
    // The stored address has spaces around it; the expected launch shows that they are trimmed
    // before opening.
    program.ini.write("About", "url", " https://example.org/videos ");
    FakeLauncher launcher;
    AboutWindow window(program.context, launcher);
    window.show();
    window.picture()->click();
    EXPECT_EQ(launcher.desktop, QStringList{"https://example.org/videos"});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);

    // The second window shares the first launcher, so a count that stays at 1 proves the caption
    // opened nothing.
    AboutWindow other(program.context, launcher);
    other.show();
    other.caption()->click();
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(launcher.desktop.size(), 1);
}

TEST(AboutWindow, noAddressStored_pictureOpensTheProgramsOwnHelpPages)
{
    TempProgram program;
    // The help pages exist only in a built program folder, so without them the test is skipped
    // rather than failed.
    if (!program.context.folder.exists("help/index.html"))
        GTEST_SKIP() << "the built program folder is not there";
    FakeLauncher launcher;
    AboutWindow window(program.context, launcher);
    window.picture()->click();
    EXPECT_EQ(launcher.desktop, QStringList{program.context.folder.resolve("help/index.html")});
    EXPECT_TRUE(program.notifier.shown.empty());
}

TEST(AboutWindow, addressNeitherWebLinkNorProgramFile_opensNothingAndSaysSoOnce)
{
    TempProgram program;
    ASSERT_TRUE(program.writeFile("pages/video.html", "<p>x</p>"));
    QTemporaryDir outside;
    QFile elsewhere(outside.filePath("page.html"));
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.close();
    const QString inside = QFileInfo(program.file("pages/video.html")).canonicalFilePath();

    // Each pair holds a stored address and the path expected to open, with an empty value meaning
    // nothing opens. Paths inside the program folder, relative or as file URLs, open as their
    // canonical path. Files outside the folder, a ".." path climbing out of it, a javascript
    // address, an https address with no host and a bare word are all refused.
    const std::vector<std::pair<QString, QString>> cases{
        {"http://example.org/v", "http://example.org/v"},
        {"HTTPS://example.org/v?a=1", "HTTPS://example.org/v?a=1"},
        {"pages/video.html", inside},
        {QUrl::fromLocalFile(inside).toString(), inside},
        {QUrl::fromLocalFile(elsewhere.fileName()).toString(), ""},
        {elsewhere.fileName(), ""},
        {"pages/../../page.html", ""},
        {"javascript:alert(1)", ""},
        {"https:///nohost", ""},
        {"example", ""},
    };
    for (const auto& [address, opened] : cases) {
        SCOPED_TRACE(address.toStdString());
        program.ini.write("About", "url", address);
        program.notifier.shown.clear();
        // Each case gets a fresh launcher so that opens from earlier cases do not count.
        FakeLauncher launcher;
        AboutWindow window(program.context, launcher);
        window.picture()->click();
        if (opened.isEmpty()) {
            EXPECT_TRUE(launcher.desktop.isEmpty());
            ASSERT_EQ(program.notifier.shown.size(), 1u);
            EXPECT_TRUE(program.notifier.shown[0].text.contains(address));
        } else {
            // Joining with "|" makes a second, unexpected open show up as a mismatch.
            EXPECT_EQ(launcher.desktop.join('|').toStdString(), opened.toStdString());
            EXPECT_TRUE(program.notifier.shown.empty());
        }
    }
}
