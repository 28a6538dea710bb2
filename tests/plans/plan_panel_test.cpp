/*
 * Tests the plan list panel against a real DeskData.db in a temporary program folder, covering
 * saving, moving, deleting, loading and exporting plans, and checking that the table, the plan
 * submenu and the file agree. The first fixture wires the display, run commands, plan menu and
 * panel over one shared repository and current plan. A fake editor supplies names, moving texts
 * and plans, and a fake launcher records what would be opened. Counting hotkey hooks let each test
 * check that releases and registrations stay equal after panel actions. The second fixture builds
 * its panel only inside each test, so the folder can be made read-only or the disk filled before
 * the panel first touches the file.
 */
#include "plans/plan_panel.h"

#include "display/display_window.h"
#include "menus/plan_menu.h"
#include "plans/fake_plan_editor.h"
#include "services/help_links.h"
#include "stores/database.h"
#include "stores/desk_data_schema.h"
#include "stores/plan_repository.h"
#include "support/fake_launcher.h"
#include "support/quiet_display_host.h"
#include "support/file_size_limit.h"
#include "support/read_only_folder.h"
#include "support/temp_program.h"
#include "timing/count_session.h"
#include "timing/run_commands.h"
#include "stores/plan_codec.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// Counts each register and release call, so a test can compare the two totals after any sequence
// of panel actions.
class CountingHotkeys final : public HotkeyHooks {
public:
    void registerHotkeys() override { ++registered; }
    void releaseHotkeys() override { ++released; }
    int registered = 0;
    int released = 0;
};

// Members are built in declaration order, and later ones take references to earlier ones (the
// host, the current plan, the display's views, the commands, the repository), so reordering them
// would hand out references to objects not yet constructed.
struct PlanPanelTest : ::testing::Test {
    test::TempProgram program;
    HostState host;
    CurrentPlan currentPlan;
    test::QuietDisplayHost displayHost;
    DisplayWindow display{program.context, host, currentPlan, displayHost};
    CountSession session;
    EngineTimers timers{program.timers};
    RunCommands commands{EngineContext{program.context, host, currentPlan, session, display.countView(), timers}};
    QMenu submenu;
    // The menu and the panel share this one repository, which is how the tests expect a panel
    // change to show in submenuCaptions() with no reload of the menu.
    PlanRepository plans{program.context.folder};
    PlanMenu menu{program.context, plans, host, currentPlan, commands, display.elementView(), &submenu};
    CountingHotkeys hotkeys;
    test::FakePlanEditor editor;
    test::FakeLauncher desktop;
    PlanPanel panel{program.context, plans, editor, currentPlan, desktop, &hotkeys};

    // The panel was constructed before this runs, so after the file is recreated it must reload to
    // read the now-empty store. The fixed date keeps the default plan the same on every run.
    void SetUp() override
    {
        QFile::remove(program.file("DeskData.db"));
        ASSERT_TRUE(createDeskData(program.file("DeskData.db")));
        currentPlan.replace(ClockPlan::defaults(QDate(2026, 12, 9)));
        panel.reload();
    }

    // The name is set on every call because a successful save is expected to clear editor.name.
    void save(const QString& name, const QString& moving = "scroll")
    {
        editor.name = name;
        editor.moving = moving;
        panel.save();
    }
    // Selects whole rows, then moves the current index to the last given row with NoUpdate, so the
    // move does not change the selection. An empty list only clears the selection and leaves the
    // current index where it was.
    void select(QList<int> rows)
    {
        panel.table()->clearSelection();
        for (int r : rows)
            panel.table()->selectionModel()->select(panel.table()->model()->index(r, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.isEmpty())
            panel.table()->selectionModel()->setCurrentIndex(panel.table()->model()->index(rows.last(), 0),
                                                             QItemSelectionModel::NoUpdate);
    }
    // "number name" of every list row.
    QStringList rows() const
    {
        QStringList out;
        // Column 0 holds the shown, zero-padded number, for example "001". Joining it with the
        // stored name checks the numbering and the order in one comparison.
        for (int r = 0; r < panel.rowCount(); ++r)
            out << panel.table()->model()->index(r, 0).data().toString() + " " + panel.entryAt(r).name;
        return out;
    }
    QStringList submenuCaptions()
    {
        QStringList out;
        for (int i = 0; i < menu.planCount(); ++i)
            out << menu.caption(i);
        return out;
    }
    // Gives an empty string when nothing has been shown yet, so tests can compare without checking
    // the size first.
    QString lastMessage() const { return program.notifier.shown.empty() ? QString() : program.notifier.shown.back().text; }
};

} // namespace

TEST_F(PlanPanelTest, saveMoveDeleteLoadExport_listSubmenuAndFileAgreeAfterARestart)
{
    // Saving copies from the editor, so the current plan must come out of the three saves
    // unchanged.
    const ClockPlan before = currentPlan.plan();
    // This edit exists only on the editor's plan, so finding it after a load proves that the
    // stored plan came from the editor.
    editor.plan.firsttext = "edited";
    for (const QString name : {"甲", "乙", "丙"})
        save(name, "text " + name);
    EXPECT_EQ(rows(), QStringList({"001 甲", "002 乙", "003 丙"}));
    EXPECT_EQ(submenuCaptions(), QStringList({"甲", "乙", "丙"}));
    EXPECT_TRUE(editor.name.isEmpty());
    EXPECT_EQ(currentPlan.plan(), before);

    // 丙 sits at row 2. The button click and the direct moveUp() call move it up twice, to row 0,
    // which then becomes the current row.
    select({2});
    panel.button(PlanPanel::Button::Up)->click();
    panel.moveUp();
    EXPECT_EQ(rows(), QStringList({"001 丙", "002 甲", "003 乙"}));
    EXPECT_EQ(panel.currentRow(), 0);
    // Row 1 is now 甲. The delete asks the recorded confirmation question exactly once.
    select({1});
    panel.deleteSelected();
    EXPECT_EQ(program.notifier.questions, QStringList{"确定删除数据吗？"});
    EXPECT_EQ(rows(), QStringList({"001 丙", "002 乙"}));
    EXPECT_EQ(submenuCaptions(), QStringList({"丙", "乙"}));
    // Six of each: three saves, two moves and one delete, each releasing the hotkeys and
    // registering them again once.
    EXPECT_EQ(hotkeys.released, 6);
    EXPECT_EQ(hotkeys.registered, 6);

    select({0});
    // Return on the table loads the selected row, which is 丙 after the moves.
    QTest::keyClick(panel.table(), Qt::Key_Return);
    ASSERT_TRUE(editor.loaded);
    EXPECT_EQ(editor.loaded->name, "丙");
    EXPECT_EQ(editor.loaded->movingText, "text 丙");
    EXPECT_EQ(editor.loaded->plan.firsttext, "edited");

    // The fake launcher has no spreadsheet handler, so the export falls back to CSV and says so.
    // The expected file has CRLF line ends, the 00:01:00 duration of the default plan, an empty
    // last column and a trailing empty line.
    panel.button(PlanPanel::Button::Export)->click();
    EXPECT_EQ(lastMessage(), "没有安装WPS或Excel程序，导出为.csv文件");
    EXPECT_EQ(desktop.desktop, QStringList{program.file("sheet1.csv")});
    EXPECT_EQ(program.readFile("sheet1.csv"), QByteArray("\xEF\xBB\xBF序号,阶段名称,动态文本,总时长,长期计时\r\n"
                                                         "1,丙,text 丙,00:01:00,\r\n2,乙,text 乙,00:01:00,\r\n\r\n"));

    // A fresh repository and panel over the same folder stand in for a restart. They must read the
    // two remaining plans from the file in their moved order. No hotkey hooks are passed here.
    test::FakePlanEditor otherEditor;
    PlanRepository restartedPlans(program.context.folder);
    PlanPanel restarted(program.context, restartedPlans, otherEditor, currentPlan, desktop, nullptr);
    restarted.show();
    EXPECT_EQ(restarted.rowCount(), 2);
    EXPECT_EQ(restarted.entryAt(1).name, "乙");
    PlanMenu restartedMenu(program.context, restartedPlans, host, currentPlan, commands, display.elementView(), nullptr);
    EXPECT_EQ(restartedMenu.caption(0), "丙");
    EXPECT_EQ(restartedMenu.caption(1), "乙");
}

TEST_F(PlanPanelTest, moves_refuseAtTheEdgesAndForSeveralRows_andTheKeyboardExtendsTheSelection)
{
    save("A");
    select({0});
    // With one row, both moves refuse, each with its own message.
    panel.moveUp();
    EXPECT_EQ(lastMessage(), "已经是第一行了");
    panel.moveDown();
    EXPECT_EQ(lastMessage(), "已经是最后一行了");
    save("B");
    // With two rows but no selection, the move refuses before checking any edge.
    panel.table()->clearSelection();
    panel.moveDown();
    EXPECT_EQ(lastMessage(), "请选中要移动的数据行");

    panel.table()->setFocus();
    panel.table()->setCurrentIndex(panel.table()->model()->index(0, 0));
    // Shift+Down from row 0 extends the selection to two rows, as a user would. A move is then
    // refused and the order stays as it was.
    QTest::keyClick(panel.table(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(panel.table()->selectionModel()->selectedRows().size(), 2);
    panel.moveDown();
    EXPECT_EQ(lastMessage(), "上下移动请只选中一行数据");
    EXPECT_EQ(rows(), QStringList({"001 A", "002 B"}));
    // Refused moves still keep releases and registrations in balance.
    EXPECT_EQ(hotkeys.released, hotkeys.registered);
}

TEST_F(PlanPanelTest, delete_findsPlansByTheirStoredNameAndSelectsTheRowAbove)
{
    // Names that the shown text cuts or pads alike stay apart.
    const QStringList names{"1", "2", "3", "4", "A\tB", "A", "A   B", "8", "9", "10"};
    for (const QString& name : names) {
        if (name.contains(QLatin1Char('\t'))) // stored before such names were refused
            ASSERT_TRUE(plans.save(name, "scroll", currentPlan.plan()).ok());
        else
            save(name);
    }
    // The plan stored through the repository is not yet in the panel's list until this reload.
    panel.reload();
    ASSERT_EQ(panel.rowCount(), 10);
    // Rows 4 and 5 hold "A\tB" and "A". Answering no must leave all ten plans.
    select({4, 5});
    program.notifier.answer = false;
    panel.deleteSelected();
    EXPECT_EQ(panel.rowCount(), 10);

    program.notifier.answer = true;
    // Both are deleted, so ten rows become eight. Row 4 is now "A   B", which a match on shown or
    // trimmed text could have confused with either deleted name. The current row becomes 3, the
    // row above the first deleted row (4 - 1).
    panel.deleteSelected();
    EXPECT_EQ(panel.rowCount(), 8);
    EXPECT_EQ(panel.entryAt(4).name, "A   B");
    // The numbers are rebuilt after the delete, so the last row reads 008.
    EXPECT_EQ(rows()[7], "008 10");
    EXPECT_EQ(panel.currentRow(), 3);
    EXPECT_EQ(menu.planCount(), 8);

    // A plan deleted elsewhere meanwhile: nothing is deleted, the list reloads.
    Database db = openDeskData(program.context.folder);
    ASSERT_TRUE(db.exec("DELETE FROM deskclock WHERE clockname = '8'"));
    db.close();
    // After the earlier delete the list is 1, 2, 3, 4, "A   B", 8, 9, 10, so row 5 is the plan
    // that is now gone. Row 0's plan "1" must survive, and the reload shows seven rows.
    select({0, 5});
    panel.deleteSelected();
    EXPECT_EQ(lastMessage(), "找不到该记录");
    EXPECT_EQ(rows().first(), "001 1");
    EXPECT_EQ(panel.rowCount(), 7);
}

TEST_F(PlanPanelTest, load_takesTheStoreValuesOnlyWhenRead_andSaveLeavesEverythingOnFailure)
{
    save("A");
    // These registry values are written after plan A was saved, so they differ from what the
    // stored plan holds.
    program.registry.writeText("stagefont", "黑体");
    program.registry.writeText("sizethree", "80/50/100/60/30/30/");
    // Both edits to the current plan happen before the load. The expected results keep the colour
    // "255" but replace the "1/2/" sizes.
    currentPlan.edit([&](ClockPlan& p) { p.stagecolour = PlanColour::fromText("255"); });
    currentPlan.edit([&](ClockPlan& p) { plan_codec::setFieldText(p, "sizethree", "1/2/"); });
    select({0});
    panel.loadCurrent();
    EXPECT_EQ(currentPlan.plan().stagefont, "黑体");
    EXPECT_EQ(currentPlan.plan().stagecolour.text, "255");
    // The expected text differs from the registry's in its fourth value: 60 becomes 50 in the
    // plan, while the 60 reaches the editor's date line as sizeDigits.
    EXPECT_EQ(plan_codec::fieldText(currentPlan.plan(), "sizethree"), "80/50/100/50/30/30/");
    EXPECT_EQ(editor.loadedDateLine.font, std::optional<QString>("黑体"));
    EXPECT_EQ(editor.loadedDateLine.sizeDigits, std::optional<int>(60));

    // A conversion error from the editor makes the save fail with the restricted-system message.
    editor.conversionError = "minutes of 报警1 empty";
    save("B");
    EXPECT_EQ(lastMessage(), "受限制或操作系统是精简版本，不支持本功能");
    editor.conversionError.clear();
    save("");
    EXPECT_EQ(lastMessage(), "没有填写阶段名称");
    EXPECT_EQ(rows(), QStringList{"001 A"});

    // With the database file gone, a load must leave the editor untouched and a save must report
    // the missing file.
    QFile::remove(program.file("DeskData.db"));
    editor.loaded.reset();
    panel.loadCurrent();
    EXPECT_FALSE(editor.loaded);
    save("C");
    EXPECT_EQ(lastMessage(), "DeskData.db文件不存在，请保存程序的完整性");
    EXPECT_EQ(hotkeys.released, hotkeys.registered);
}

TEST_F(PlanPanelTest, export_withASpreadsheetProgram_writesTextCells_andAnUnwritableWorkbookFallsBackToCsv)
{
    save("007");
    // Registering a handler for the xlsx MIME type makes the export write a workbook instead of
    // CSV.
    desktop.handlers["application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"] = "calc.desktop";
    panel.exportTable();
    ASSERT_EQ(desktop.desktop, QStringList{program.file("sheet1.xlsx")});
    QProcess unzip;
    // Reads the shared strings part straight from the zip, which needs an unzip program on PATH.
    // "007" must appear as a text cell, keeping its leading zeros.
    unzip.start("unzip", {"-p", program.file("sheet1.xlsx"), "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains("<t>007</t>"));

    // A folder in the workbook's place: the workbook is never opened, the
    // operator is told and gets the CSV file instead.
    QFile::remove(program.file("sheet1.xlsx"));
    // A folder with the workbook's name makes the workbook impossible to write. The CSV is opened
    // instead, with exactly one new message.
    ASSERT_TRUE(QDir(program.path()).mkdir("sheet1.xlsx"));
    const size_t shown = program.notifier.shown.size();
    panel.exportTable();
    EXPECT_EQ(desktop.desktop, (QStringList{program.file("sheet1.xlsx"), program.file("sheet1.csv")}));
    EXPECT_EQ(program.notifier.shown.size(), shown + 1);
}

// A save of plan "A" that DeskData.db refuses, with no plan saved before.
struct PlanPanelRefusedSave : ::testing::Test {
    test::TempProgram program;
    PlanRepository plans{program.context.folder};
    CurrentPlan currentPlan;
    test::FakePlanEditor editor;
    test::FakeLauncher desktop;

    // There is no panel member, so each test constructs its panel only after arranging the folder
    // or the disk.
    void SetUp() override
    {
        QFile::remove(program.file("DeskData.db"));
        ASSERT_TRUE(createDeskData(program.file("DeskData.db")));
        editor.plan = ClockPlan::defaults(QDate(2026, 12, 9));
        editor.name = "A";
    }
    // QStringList::value gives an empty string for index -1, so this is safe when nothing was
    // shown.
    QString lastMessage() const { return program.notifier.texts().value(program.notifier.texts().size() - 1); }
};

// The file opened only once its folder is read-only, as the program finds it.
TEST_F(PlanPanelRefusedSave, readOnlyFile_saysAfterTheGenericTextThatTheFileIsReadOnly)
{
    test::ReadOnlyFolder locked(program.path());
    // Some environments cannot make the folder read-only, and then the test is skipped rather than
    // failed.
    if (!locked.active())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    PlanPanel panel{program.context, plans, editor, currentPlan, desktop, nullptr};
    panel.save();
    const QString told = lastMessage();
    // The detail follows the generic save-failed text after two carriage returns.
    EXPECT_TRUE(told.startsWith(kSaveFailedText + "\r\r")) << told.toStdString();
    EXPECT_TRUE(told.contains("DeskData.db 是只读的")) << told.toStdString();
}

// The start fell back to reading only because the disk is full: the operator
// is told of the disk, not of a read-only file.
TEST_F(PlanPanelRefusedSave, fullDisk_saysAfterTheGenericTextThatTheDiskIsFull_andSavesOnceSpaceIsBack)
{
    PlanPanel panel{program.context, plans, editor, currentPlan, desktop, nullptr};
    {
        // Inside this scope the file size limit is zero, so the first reload, the save and the
        // second reload all meet a disk that takes no more bytes.
        test::FileSizeLimit fullDisk(0);
        ASSERT_TRUE(fullDisk.active());
        panel.reload();
        panel.save();
        panel.reload(); // the plans are read while the disk is full
    }
    const QString told = lastMessage();
    // The detail must name the full disk and must not mention a read-only file.
    EXPECT_TRUE(told.startsWith(kSaveFailedText + "\r\r磁盘已满")) << told.toStdString();
    EXPECT_FALSE(told.contains("只读")) << told.toStdString();

    // Space is back: the next save is stored.
    const size_t shown = program.notifier.shown.size();
    // Once the limit is gone, the same save succeeds: no message is shown and the plan appears in
    // the list.
    panel.save();
    EXPECT_EQ(program.notifier.shown.size(), shown);
    ASSERT_EQ(panel.rowCount(), 1);
    EXPECT_EQ(panel.entryAt(0).name, "A");
}
