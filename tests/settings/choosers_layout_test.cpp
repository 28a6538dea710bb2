/*
 * Drives the settings window through the SettingsTest fixture to check its file choosers and its
 * layout controls. The chooser tests set files.answer as the file the dialog returns and click a
 * chooser button. They then read the target control, program.notifier's messages and the program's
 * sounds/ and picture/ folders. The layout tests choose an element in 调整对象, call layoutStep, and
 * compare the display view with the ini and registry values. The last tests check the time preview
 * text against combolist digits, and where the plan panel sits in the window.
 */
#include "settings_fixture.h"
#include "support/png_bytes.h"
#include "support/recording_sound.h"

#include "display/panel.h"
#include "settings/colour_swatch.h"
#include "settings/settings_rules.h"
#include "stores/registry_values.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace orvalen::test {
namespace {

using ChooserTest = SettingsTest;
using LayoutTest = SettingsTest;

// Filter texts with balanced brackets that name these patterns.
void expectFilter(const QString& filter, const QStringList& patterns)
{
    // Equal counts of '(' and ')' catch a filter text whose brackets were cut off; the order of
    // the brackets is not checked.
    EXPECT_EQ(filter.count(QLatin1Char('(')), filter.count(QLatin1Char(')'))) << filter.toStdString();
    // Each pattern must be a whole space-separated token once brackets become spaces, so "声音
    // (*.wav *.mp3)" yields the tokens "*.wav" and "*.mp3", while "*.wa" would not match.
    for (const QString& p : patterns)
        EXPECT_TRUE(QString(filter).replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '))
                        .split(QLatin1Char(' ')).contains(p))
            << p.toStdString() << " in " << filter.toStdString();
}

TEST_F(ChooserTest, choosersOpenInTheirFolders_andRefuseFilesThatCannotBePlayedOrShown)
{
    open(defaultPlan());
    // Files are written to a temporary folder outside the program's own, so any copy the chooser
    // made would show up as a new file in sounds/ or picture/.
    QTemporaryDir outside;
    auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(outside.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // Snapshot of sounds/ before the refused choices; the same listing afterwards proves that no
    // refused file was copied in.
    const QStringList before = QDir(program.file("sounds")).entryList(QDir::Files);
    edit("报警1 声音文件")->setText("Timeout.wav");
    // Three refused sounds: an empty file, plain text named .mp3, and a sixteen-byte file. Each
    // must leave the field and the folder as they were and give one message naming the file.
    for (const QString& bad : {file("empty.wav", {}), file("words.mp3", "not a sound at all"),
                               file("huge.wav", QByteArray("RIFF\xf0\xff\xff\xffWAVEfmt ", 16))}) {
        // Messages are cleared each round, so the comparison below sees only this choice's
        // message.
        program.notifier.shown.clear();
        files.answer = bad;
        dots("报警1 选择声音文件")->click();
        EXPECT_EQ(edit("报警1 声音文件")->text(), "Timeout.wav");
        EXPECT_EQ(program.notifier.texts(),
                  QStringList{"无法导入：" + QFileInfo(bad).fileName() + " 不是能播放的声音文件（WAV 或 MP3）"});
    }
    EXPECT_EQ(QDir(program.file("sounds")).entryList(QDir::Files), before);
    // files.last records the last dialog request, and the sound chooser must open in sounds/.
    EXPECT_EQ(QDir::cleanPath(files.last.initialFolder), QDir::cleanPath(program.file("sounds")));
    expectFilter(files.last.filter, {"*.wav", "*.mp3", "*.WAV", "*.MP3"});

    // The stage picture text before the refused pictures; it must survive every refused choice.
    const QString stagePicture = swatch("报警2 背景颜色")->text();
    // The third picture is a valid PNG cut to its first 40 bytes, so a check of the name or the
    // header alone would not refuse it.
    for (const QString& bad : {file("empty.png", {}), file("text.png", "plain text"), file("cut.png", png(Qt::red).left(40))}) {
        program.notifier.shown.clear();
        files.answer = bad;
        dots("报警2 选择背景图片")->click();
        edit("LOGO图片")->setText("logo.png");
        // The same bad file also goes through the logo chooser, so each round expects two equal
        // messages.
        button("选择LOGO图片")->click();
        EXPECT_EQ(swatch("报警2 背景颜色")->text(), stagePicture);
        EXPECT_EQ(program.notifier.texts(),
                  QStringList(2, "无法导入：" + QFileInfo(bad).fileName() + " 不是能显示的图片文件"));
        // Neither chooser may leave a copy of a refused picture in picture/.
        EXPECT_FALSE(QFile::exists(program.file("picture/") + QFileInfo(bad).fileName()));
    }
    EXPECT_EQ(QDir::cleanPath(files.last.initialFolder), QDir::cleanPath(program.file("picture")));
    expectFilter(files.last.filter, {"*.png", "*.jpg", "*.bmp", "*.gif", "*.ico", "*.PNG"});

    // A whole PNG is accepted, and the logo field gets only the file's name, not its path.
    files.answer = file("good.png", png(Qt::green));
    button("选择LOGO图片")->click();
    EXPECT_EQ(edit("LOGO图片")->text(), "good.png");
}

TEST_F(ChooserTest, importedPicture_neverOverwritesAnotherOfTheSameName)
{
    open(defaultPlan());
    QTemporaryDir outside;
    const QString chosen = outside.filePath("bg.jpg");
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(Qt::blue));
    f.close();
    // picture/bg.jpg already exists with other bytes, so the import must pick a new name.
    program.writeFile("picture/bg.jpg", png(Qt::red));
    files.answer = chosen;

    dots("报警2 选择背景图片")->click();
    // The clash gives the copy the name bg(2).jpg, and choosing a picture also resets the swatch
    // colour to kWindowColour.
    EXPECT_EQ(swatch("报警2 背景颜色")->text(), "bg(2).jpg");
    EXPECT_EQ(swatch("报警2 背景颜色")->colour(), kWindowColour);
    // Both files keep their own bytes; the old one is not overwritten.
    EXPECT_EQ(program.readFile("picture/bg.jpg"), png(Qt::red));
    EXPECT_EQ(program.readFile("picture/bg(2).jpg"), png(Qt::blue));
    dots("报警3 选择背景图片")->click(); // the same file again reuses its copy
    EXPECT_EQ(swatch("报警3 背景颜色")->text(), "bg(2).jpg");

    // colour is what the fixture's colour dialog returns. Picking a colour clears the stage's
    // picture name, so a colour and a picture exclude each other.
    colour = QColor(255, 0, 0);
    swatch("报警2 背景颜色")->clicked();
    EXPECT_EQ(swatch("报警2 背景颜色")->colour().text, "255");
    EXPECT_EQ(swatch("报警2 背景颜色")->text(), "");

    // A missing file counts as no choice: the sound field keeps its text and the message is
    // 没有进行选择.
    files.answer = outside.filePath("missing.wav");
    edit("报警1 声音文件")->setText("Timeout.wav");
    dots("报警1 选择声音文件")->click();
    EXPECT_EQ(edit("报警1 声音文件")->text(), "Timeout.wav"); // filled only after a copy
    EXPECT_EQ(program.notifier.texts().last(), "没有进行选择");
    // An empty answer is the dialog returning nothing. Unlike the sound field, the logo field is
    // emptied.
    files.answer.clear();
    button("选择LOGO图片")->click();
    EXPECT_EQ(edit("LOGO图片")->text(), "");
    EXPECT_EQ(program.notifier.texts().last(), "没有加载图片");
}

TEST_F(ChooserTest, onlyRegularFilesAreImported_linksResolved_copyGetsTheProgramsOwnMode)
{
    open(defaultPlan());
    QTemporaryDir outside;
    const QStringList soundsBefore = QDir(program.file("sounds")).entryList(QDir::Files);
    const QString zero = outside.filePath("zero.wav");
    // A link to /dev/zero is not a regular file. It is refused with the sound message, and nothing
    // reaches sounds/.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    files.answer = zero;
    edit("报警1 声音文件")->setText("Timeout.wav");
    dots("报警1 选择声音文件")->click();
    EXPECT_EQ(edit("报警1 声音文件")->text(), "Timeout.wav");
    EXPECT_EQ(program.notifier.texts(), QStringList{"无法导入：zero.wav 不是能播放的声音文件（WAV 或 MP3）"});
    EXPECT_EQ(QDir(program.file("sounds")).entryList(QDir::Files), soundsBefore);

    program.notifier.shown.clear();
    // A folder named like a picture is refused as well.
    ASSERT_TRUE(QDir(outside.path()).mkdir("folder.png"));
    files.answer = outside.filePath("folder.png");
    button("选择LOGO图片")->click();
    EXPECT_EQ(program.notifier.texts(), QStringList{"无法导入：folder.png 不是能显示的图片文件"});

    // A picture anyone may write, chosen through a link: the copy is a
    // plain file with the mode the program gives its own files.
    QFile real(outside.filePath("real.bin"));
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.write(png(Qt::green));
    real.close();
    // The source is made world-writable, so a copy that kept the source's mode would differ from
    // the expected mode.
    ASSERT_EQ(::chmod(QFile::encodeName(real.fileName()).constData(), 0777), 0);
    files.answer = outside.filePath("linked.png");
    // linked.png is a symbolic link to real.bin; the copy takes the link's name but the target's
    // bytes.
    ASSERT_TRUE(QFile::link(real.fileName(), files.answer));
    dots("报警2 选择背景图片")->click();
    EXPECT_EQ(swatch("报警2 背景颜色")->text(), "linked.png");
    const QFileInfo copy(program.file("picture/linked.png"));
    EXPECT_FALSE(copy.isSymLink());
    EXPECT_TRUE(copy.isFile());
    EXPECT_EQ(program.readFile("picture/linked.png"), png(Qt::green));
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.filePath()).constData(), &status), 0);
    // Worked: with a umask of 022 the copy must have mode 0644, not the source's 0777.
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
}

// 试听 plays a stage's sound from sounds/ only: a name that leads out of the
// folder plays and stops nothing.
TEST_F(ChooserTest, soundPreview_playsOnlyFromTheSoundsFolder)
{
    ASSERT_TRUE(program.writeFile("sounds/alarm.wav", "RIFF"));
    // x.wav lies one level above the program folder, so a name that climbs out of sounds/ could
    // reach a real file.
    ASSERT_TRUE(program.writeFile("../x.wav", "RIFF"));
    RecordingSoundBackend backend;
    SoundPlayer player(backend);
    program.context.setSound(player);
    ClockPlan plan = defaultPlan();
    plan.stages[Stage::Alarm1].sound = "alarm.wav";
    plan.stages[Stage::Alarm2].sound = "../../x.wav";
    open(plan);
    // take() drains what opening the window recorded, so only the two selections below are
    // compared.
    backend.take();
    list("试听")->setCurrentIndex(int(stageIndex(Stage::Alarm1)));
    list("试听")->setCurrentIndex(int(stageIndex(Stage::Alarm2)));
    // Choosing Alarm1 stops and plays alarm.wav. Choosing Alarm2, whose sound leads out of
    // sounds/, adds nothing, not even a stop.
    EXPECT_EQ(backend.take(), (QStringList{"wavstop", "wav:alarm.wav"}));
    program.context.silenceSound();
}

TEST_F(LayoutTest, heldButtonSteps_moveAndStoreAtOnce)
{
    SettingsWindow& w = open(defaultPlan());
    // Choosing 副标题 puts the placeholder text 副标题 into the display.
    list("调整对象")->setCurrentIndex(1); // 副标题
    EXPECT_EQ(view().elementText(DisplayElement::Subtitle), "副标题");
    const double left = view().elementRect(DisplayElement::Subtitle).left();
    // Ten steps right move the subtitle by 500, so each step moves it 50.
    for (int i = 0; i < 10; ++i)
        w.layoutStep(LayoutMove::Right);
    EXPECT_EQ(view().elementRect(DisplayElement::Subtitle).left(), left + 500);
    // Every step is written straight away to both the ini key pictureleft1 and the registry's left
    // position for element 1.
    EXPECT_EQ(program.ini.read("clocksite", "pictureleft1", ""), QString::number(int(left + 500)));
    EXPECT_EQ(registry_values::positionLeft(program.registry, 1, -1), int(left + 500));

    // The logo is given a width of 6000, so centring has a known result.
    display->layout().setTwipsGeometry(display->findChild<Panel*>("logoBox"), qQNaN(), qQNaN(), 6000, qQNaN());
    list("调整对象")->setCurrentIndex(5);
    w.layoutStep(LayoutMove::Centre);
    // Worked: (1280 × 15 − 6000) / 2 = (19200 − 6000) / 2 = 6600, the left edge that centres a
    // 6000-wide logo in 19200.
    EXPECT_EQ(view().elementRect(DisplayElement::Logo).left(), (1280 * 15 - 6000) / 2);

    // With 调整大小 ticked, steps change the chosen element's size list instead of its position.
    box("调整大小")->setChecked(true);
    list("调整对象")->setCurrentIndex(0);
    list("主标题 大小")->setEditText("230");
    w.layoutStep(LayoutMove::Up);
    EXPECT_EQ(list("主标题 大小")->currentText(), "230");
    list("主标题 大小")->setEditText("7"); // not an entry: counts as the first
    w.layoutStep(LayoutMove::Down);
    EXPECT_EQ(list("主标题 大小")->currentText(), "50");

    w.close();
    settings.reset();
    EXPECT_TRUE(!view().isElementShown(DisplayElement::Subtitle)); // the placeholder goes with the window
}

TEST_F(LayoutTest, noElementChosen_oneMessageAndNoMove)
{
    SettingsWindow& w = open(defaultPlan());
    // "none" as the default tells an absent key apart, so the check also holds when pictureleft1
    // was never written.
    const QString savedLeft = program.ini.read("clocksite", "pictureleft1", "none");
    w.layoutStep(LayoutMove::Right);
    // Exactly one message, and the stored position stays untouched.
    EXPECT_EQ(program.notifier.texts(), QStringList{"请选择调整对象"});
    EXPECT_EQ(program.ini.read("clocksite", "pictureleft1", "none"), savedLeft);
}

TEST(TimePreview, followsFormatAndMode)
{
    ClockPlan p;
    // The total of 1:02:03 is 3723 seconds.
    p.Time_all = QTime(1, 2, 3);
    const QTime now(9, 8, 7);
    // Worked from the rows: first digits 0, 1 and 2 give 3723, 62:03 and 01:02:03. A second digit
    // of 1 shows zeros, and 2 shows the time now, 09:08:07, cut to 09:08 with a first digit of 1.
    // A first digit of 3 gives empty text.
    const std::pair<QString, QString> rows[] = {{"000", "3723"}, {"100", "62:03"}, {"200", "01:02:03"},
                                                {"010", "00"},   {"210", "00:00:00"}, {"120", "09:08"},
                                                {"020", "09:08:07"}, {"300", ""}};
    for (const auto& [combolist, text] : rows) {
        // setStored writes the three digits into the plan's combolist text before each preview.
        setStored(p, "combolist", combolist);
        EXPECT_EQ(timePreviewText(p, now), text) << combolist.toStdString();
    }
}

} // namespace
} // namespace orvalen::test

namespace orvalen::test {
namespace {

TEST_F(ChooserTest, planPanel_sitsInTheAreaThatItsBoxShows)
{
    SettingsWindow& w = open(defaultPlan());
    // The window must be shown, because a child only reports isVisible when all its ancestors are
    // visible.
    w.show();
    auto* panel = new QWidget;
    w.setPlanPanel(panel);
    // The panel stays hidden until the 阶段设置 box is ticked; then it shows along with the stage name
    // field.
    EXPECT_FALSE(panel->isVisible());
    box("阶段设置")->setChecked(true);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(edit("阶段名称")->isVisible());
    // The panel ends up inside the window, so Qt's parent ownership deletes it with the window.
    EXPECT_TRUE(w.isAncestorOf(panel));
}

} // namespace
} // namespace orvalen::test
