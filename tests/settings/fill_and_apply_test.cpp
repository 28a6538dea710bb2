/*
 * Checks how the settings window is filled from a plan and its ini keys, and what apply() stores,
 * refuses or reports. Tests open a plan through the fixture, edit controls by their labels, and
 * call apply() or loadSavedPlan. They then compare storedPlan(), currentPlan, the ini file,
 * TimeData.db and the display view. Size lists are exercised hardest: a stored size text must come
 * back unchanged unless the operator changed what the list showed. Failure tests lock the store's
 * folder or the ini file and count the messages shown, while the rule functions reminderProblems
 * and monthLastDay are checked by tables of cases.
 */
#include "settings_fixture.h"

#include "platform/save_file.h"
#include "support/read_only_folder.h"

#include "settings/colour_swatch.h"
#include "settings/hotkey_field.h"
#include "settings/number_field.h"
#include "settings/settings_rules.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

namespace orvalen::test {
namespace {

using FillTest = SettingsTest;
using ApplyTest = SettingsTest;

// Shows `window` active and gives `control` the keyboard focus, so that keys
// go where the operator's go; false when either could not take it.
bool focusInActiveWindow(QWidget& window, QWidget* control)
{
    window.show();
    window.activateWindow();
    // qWaitForWindowActive waits for the window to become active and gives up after its timeout;
    // without activation, focus and key events would not reach the control.
    if (!control || !QTest::qWaitForWindowActive(&window))
        return false;
    control->setFocus();
    // setFocus can be refused, so the focus widget is read back rather than assumed.
    return QApplication::focusWidget() == control;
}

TEST_F(FillTest, planFieldsAndIniKeys_reachTheirControls)
{
    ClockPlan plan = defaultPlan();
    plan.Time_all = QTime(1, 30, 0);
    // checktwo's first digit is 2, which the box must not read as a tick.
    setStored(plan, "checktwo", "211111111111111111111");
    setStored(plan, "checkthree", "201111");
    // sizethree lists the sizes separated by '/'; here the clock's slot is empty.
    setStored(plan, "sizethree", "90/8//100/30/30/");
    // highsetfour holds two colour numbers separated by backslashes, read by the 读秒 swatches.
    setStored(plan, "highsetfour", "0\\65535\\");
    // background holds a colour number and a picture name; with a picture, the swatch shows
    // kWindowColour and the name.
    setStored(plan, "background", "-2147483643\\1.jpg");
    // An ini key outside the plan, read into 自动循环.
    program.ini.write("Marquee", "checkcycle", "1");
    // TimeData.db is read before opening, so the last line can prove that filling the window
    // writes nothing.
    const QByteArray before = program.readFile("TimeData.db");
    open(plan);

    EXPECT_EQ(field("总时长 时")->text(), "1");
    EXPECT_EQ(field("总时长 分")->text(), "30");
    EXPECT_EQ(field("报警1 秒")->text(), "50");
    EXPECT_FALSE(box("开始 提示文字")->isChecked()); // digit 2 is not a tick
    EXPECT_EQ(box("时间颜色、背景按精准设置")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list("主标题 大小")->currentText(), "90");
    // The stored 8 is shown as 10 in the subtitle list.
    EXPECT_EQ(list("副标题 大小")->currentText(), "10");
    EXPECT_EQ(list("时间 大小")->currentText(), "80"); // an empty size: the display's own
    EXPECT_EQ(swatch("读秒 时间颜色")->colour().text, "0");
    EXPECT_EQ(swatch("读秒 背景颜色")->colour().text, "65535");
    EXPECT_EQ(swatch("背景色/图")->colour(), kWindowColour);
    EXPECT_EQ(swatch("背景色/图")->text(), "1.jpg");
    EXPECT_EQ(hotkey("开始 热键")->text(), "无");
    EXPECT_EQ(list("滚动方式")->currentText(), "不滚动");
    EXPECT_EQ(field("动态文本 宽")->text(), "5000");
    EXPECT_TRUE(box("自动循环")->isChecked());
    EXPECT_EQ(program.readFile("TimeData.db"), before); // opening writes nothing
}

TEST_F(FillTest, fontsKeepThePlansOwnName)
{
    ClockPlan plan = defaultPlan();
    plan.firstfont = "No Such Font Family";
    SettingsWindow& w = open(plan);
    // A font name that is not installed stays in the list as stored, and apply() stores it back
    // unchanged.
    EXPECT_EQ(list("主标题 字体")->currentText(), "No Such Font Family");
    EXPECT_EQ(list("天数 字体")->count(), 7);
    ASSERT_TRUE(w.apply());
    EXPECT_EQ(storedPlan().firstfont, "No Such Font Family");
    // clockFont keeps the default plan's 新宋体.
    EXPECT_EQ(storedPlan().clockFont, "新宋体");
}

TEST(ReminderRules, messagesFollowTheChecks)
{
    // Each row gives the total and four stage times in seconds, which stages are used, the
    // reminder duration n, and the messages expected, in order.
    struct Row {
        int total, a1, a2, a3, a4;
        std::array<bool, 4> used;
        int n;
        QStringList expected;
    };
    const QString gap = "间隔\r\r要超【系统→提醒持续】设定值";
    // Worked rows: equal alarm times give only the 不能相同 message. A gap of 10 passes with n = 10
    // and fails with n = 11. Alarm 1 at 30, before alarm 2 at 40, fails even with n = 0. 读秒 at 3
    // passes with n = 3 while 2 fails. Gaps of 1 with n = 5 give one message for each pair of used
    // stages.
    const Row rows[] = {
        {60, 50, 50, 30, 20, {true, true, true, true}, 5, {"报警1和报警2提醒时间不能相同，请修改"}},
        {60, 50, 40, 30, 10, {true, false, false, false}, 10, {}},
        {60, 50, 40, 30, 10, {true, false, false, false}, 11, {"计时时长比报警1" + gap + "11秒以上，请修改"}},
        {60, 30, 40, 35, 20, {true, true, false, false}, 0, {"报警1比报警2" + gap + "0秒以上，请修改"}},
        {60, 50, 40, 30, 2, {false, false, false, true}, 3, {"读秒设定值，要大于【系统→提醒持续】设定值3秒，请修改"}},
        {60, 50, 40, 30, 3, {false, false, false, true}, 3, {}},
        {10, 9, 8, 7, 6, {true, true, true, false}, 5,
         {"计时时长比报警1" + gap + "5秒以上，请修改", "报警1比报警2" + gap + "5秒以上，请修改",
          "报警2比报警3" + gap + "5秒以上，请修改"}},
    };
    for (const Row& r : rows) {
        ReminderInput in;
        // QTime(0, 0).addSecs turns the seconds into times of day, so 60 becomes 00:01:00.
        in.times = {QTime(0, 0).addSecs(r.total), QTime(0, 0).addSecs(r.a1), QTime(0, 0).addSecs(r.a2),
                    QTime(0, 0).addSecs(r.a3), QTime(0, 0).addSecs(r.a4)};
        // stageUsed has four entries, for the four stage times after the total.
        in.stageUsed = r.used;
        in.duration = r.n;
        EXPECT_EQ(reminderProblems(in), r.expected);
    }
}

TEST_F(ApplyTest, refusedTimes_changeNothing)
{
    SettingsWindow& w = open(defaultPlan());
    // Text set on the display before apply; a refused plan must leave it showing.
    view().setElementText(DisplayElement::ScrollingText, "滚动中");
    const QByteArray ini = program.readFile("TimeData.db");
    field("报警2 秒")->setText("50"); // alarm 2 = alarm 1
    // The refusal comes from the reminder rules, with the same message as the first ReminderRules
    // row.
    EXPECT_FALSE(w.apply());
    EXPECT_EQ(program.notifier.texts(), QStringList{"报警1和报警2提醒时间不能相同，请修改"});
    // Neither the stored plan, the current plan, TimeData.db nor the display text changes, and the
    // ready view is not shown.
    EXPECT_EQ(storedPlan(), defaultPlan());
    EXPECT_EQ(currentPlan.plan(), defaultPlan());
    EXPECT_EQ(view().elementText(DisplayElement::ScrollingText), "滚动中");
    EXPECT_EQ(program.readFile("TimeData.db"), ini);
    EXPECT_EQ(readyShown, 0);
}

TEST_F(ApplyTest, acceptedPlan_isStoredWithItsIniKeysAndTheDisplayMadeReady)
{
    // currentrow is a key that an accepted apply() removes.
    program.ini.write("Marquee", "currentrow", "3");
    SettingsWindow& w = open(defaultPlan());
    field("总时长 分")->setText("2");
    hotkey("开始 热键")->setText("F5");
    hotkey("停止 热键")->setText("F5");
    box("阶段热键 Alt")->setChecked(true);
    ASSERT_TRUE(w.apply());
    const ClockPlan stored = storedPlan();
    EXPECT_EQ(stored.Time_all, QTime(0, 2, 0));
    // time_date comes out as 2000-01-01 though no date was entered.
    EXPECT_EQ(stored.time_date, QDate(2000, 1, 1));
    EXPECT_EQ(storedText(stored, "checkfour"), "0000");
    EXPECT_EQ(currentPlan.plan(), stored);
    // With start and stop both on F5, opentogetherstop is stored as 1.
    EXPECT_EQ(program.ini.read("Hotkey", "opentogetherstop", ""), "1");
    // With the Alt box ticked, the Hotkey key often is stored as 01.
    EXPECT_EQ(program.ini.read("Hotkey", "often", ""), "01");
    EXPECT_EQ(program.ini.read("Marquee", "currentrow", "absent"), "absent");
    EXPECT_EQ(program.ini.read("pictureset", "Delaytime", ""), "2");
    // After applying, the session only prepares: the count setup timer is enabled and the ready
    // view is shown once, with no message.
    EXPECT_TRUE(session.prepareOnly());
    EXPECT_TRUE(timers.countSetup->isEnabled());
    EXPECT_EQ(readyShown, 1);
    EXPECT_TRUE(program.notifier.shown.empty());
}

TEST_F(ApplyTest, greyedBoxes_areStoredBackGreyedUnlessTicked)
{
    ClockPlan plan = defaultPlan();
    // checkthree with digits of 2, which fill the boxes greyed (partially checked).
    setStored(plan, "checkthree", "202211");
    SettingsWindow& w = open(plan);
    box("显示动态文本")->setCheckState(Qt::Checked);
    box("主标题 居中")->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(w.apply());
    // Only one digit changes, from 2 to 1, for the ticked box; the box set to Unchecked leaves the
    // text as it was.
    EXPECT_EQ(storedText(storedPlan(), "checkthree"), "201211");
    EXPECT_EQ(storedPlan().stageLooks, Switch::Greyed);
    // Reopened from the stored plan, the greyed digit shows as partially checked again.
    open();
    EXPECT_EQ(box("时间颜色、背景按精准设置")->checkState(), Qt::PartiallyChecked);
}

TEST_F(ApplyTest, unreadableSizes_keepTheirTextAndDrawAtTheDisplaysOwnSize)
{
    auto titleDrawn = [&] {
        // Restyles the count view, then reads the main title's drawn point size.
        display->countView().styleForCount("01:00", QString());
        return view().elementFont(DisplayElement::MainTitle).pointSizeF();
    };
    // Five unreadable main title sizes: letters, an overflowing exponent, a number far past any
    // font size, a negative, and an empty slot.
    for (const QString sizes : {"abc/80/150/100/30/30/", "1e999/80/150/100/30/30/", "99999999999/80/150/100/30/30/",
                                "-5/80/150/100/30/30/", "/80/150/100/30/30/"}) {
        SettingsWindow& before = open(defaultPlan());
        // Applying the default plan first draws the title at 90, so the later 72 proves the new
        // plan was used.
        ASSERT_TRUE(before.apply());
        ASSERT_EQ(titleDrawn(), 90);
        ClockPlan plan = defaultPlan();
        setStored(plan, "sizethree", sizes);
        SettingsWindow& w = open(plan);
        // Each unreadable size shows as 72, the display's own size for the main title.
        EXPECT_EQ(list("主标题 大小")->currentText(), "72");
        ASSERT_TRUE(w.apply());
        // The text is stored back exactly, though it could not be read.
        EXPECT_EQ(storedText(storedPlan(), "sizethree"), sizes);
        EXPECT_EQ(titleDrawn(), 72) << sizes.toStdString();
    }
    // A size the operator types is stored as the whole number typed, even
    // one far beyond any font, which is drawn at the display's own size.
    list("主标题 大小")->setEditText("099999999999");
    ASSERT_TRUE(settings->apply());
    // The typed 099999999999 is stored as the number 99999999999, with the leading zero dropped,
    // and is still drawn at 72.
    EXPECT_EQ(storedText(storedPlan(), "sizethree"), "99999999999/80/150/100/30/30/");
    EXPECT_EQ(titleDrawn(), 72);
    open();
    // Reopened, the oversized stored value shows as 72 again.
    EXPECT_EQ(list("主标题 大小")->currentText(), "72");
    list("主标题 大小")->setEditText("60");
    ASSERT_TRUE(settings->apply());
    // A readable typed 60 replaces only the first slot and is drawn at 60.
    EXPECT_EQ(storedText(storedPlan(), "sizethree"), "60/80/150/100/30/30/");
    EXPECT_EQ(titleDrawn(), 60);
}

// A size left as shown, however it is left, keeps the plan's value: Return
// or keypad Enter on it, Tab away, its list opened and closed, or a click
// into it and then on 应用.
TEST_F(ApplyTest, sizesShownRoundedOrRaised_keepTheirStoredTextUntilChanged)
{
    ClockPlan plan = defaultPlan();
    // 8 shows as 10 and 150.5 as 150, so the lists' text differs from the stored text.
    setStored(plan, "sizethree", "90/8/150.5/100/30/30/");
    // Five ways of leaving a size list without choosing anything; each is tried on both sizes in a
    // freshly opened window.
    const std::pair<const char*, std::function<void(QComboBox*)>> leavings[] = {
        {"Return", [](QComboBox* size) { QTest::keyClick(size, Qt::Key_Return); }},
        {"keypad Enter", [](QComboBox* size) { QTest::keyClick(size, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Tab", [](QComboBox* size) { QTest::keyClick(size, Qt::Key_Tab); }},
        {"list opened and closed",
         [](QComboBox* size) {
             QTest::keyClick(size, Qt::Key_F4);
             // Escape goes to the opened popup view, closing it without a choice.
             QTest::keyClick(size->view(), Qt::Key_Escape);
         }},
        {"click into it", [](QComboBox* size) { QTest::mouseClick(size->lineEdit(), Qt::LeftButton); }},
    };
    for (const auto& [how, leave] : leavings) {
        SettingsWindow& w = open(plan);
        EXPECT_EQ(list("副标题 大小")->currentText(), "10");
        EXPECT_EQ(list("时间 大小")->currentText(), "150");
        for (const char* name : {"副标题 大小", "时间 大小"}) {
            QComboBox* size = list(name);
            // Focus is needed so the key clicks go through the combo box as the operator's would.
            ASSERT_TRUE(focusInActiveWindow(w, size)) << name;
            leave(size);
        }
        // A mouse click on 应用 rather than apply(), so the lists lose focus as they would for the
        // operator.
        QTest::mouseClick(button("应用"), Qt::LeftButton);
        EXPECT_EQ(storedText(storedPlan(), "sizethree"), "90/8/150.5/100/30/30/") << how;
    }
    // A real change to one slot stores that slot's new text and leaves the other slots, 8 and
    // 150.5 included, as stored.
    list("时间 大小")->setEditText("160");
    ASSERT_TRUE(settings->apply());
    EXPECT_EQ(storedText(storedPlan(), "sizethree"), "90/8/160/100/30/30/");
}

// A size the operator types, steps to or chooses is stored as the number
// shown, also one the list already showed for the plan's own size; the
// arrow keys and the opened list start from the size shown. A page filled
// again from a plan forgets the edits.
TEST_F(ApplyTest, sizesTypedOrChosen_areStoredAsShownEvenWhereTheListShowedThem)
{
    ClockPlan plan = defaultPlan();
    // 90.4, 150.5 and 30.5 show as 90, 150 and 30.
    setStored(plan, "sizethree", "90.4/8/150.5/100/30.5/30/");
    SettingsWindow& w = open(plan);
    QComboBox* subtitle = list("副标题 大小");
    ASSERT_TRUE(focusInActiveWindow(w, subtitle));
    subtitle->lineEdit()->clear();
    QTest::keyClicks(subtitle->lineEdit(), "10");
    EXPECT_EQ(subtitle->currentText(), "10"); // not completed to the entry 100
    QComboBox* title = list("主标题 大小");
    // Worked: from 85, Down gives 90, the same text shown for 90.4, but the slot now stores 90.
    title->setCurrentIndex(title->findText("85"));
    QTest::keyClick(title, Qt::Key_Down); // the next entry, 90, as the list showed 90.4
    EXPECT_EQ(title->currentText(), "90");
    QComboBox* clock = list("时间 大小");
    ASSERT_TRUE(focusInActiveWindow(w, clock));
    QTest::keyClick(clock, Qt::Key_Down); // the entry after the 150 shown
    // From the 150 shown for 150.5, Down goes to 160.
    EXPECT_EQ(clock->currentText(), "160");
    QComboBox* prompt = list("提示文字 大小");
    ASSERT_TRUE(focusInActiveWindow(w, prompt));
    QTest::keyClick(prompt, Qt::Key_F4);
    QTest::keyClick(prompt->view(), Qt::Key_Return); // the entry shown, 30, chosen from the opened list
    ASSERT_TRUE(w.apply());
    // Every touched slot stores the shown number (90, 10, 160, 30); the untouched 100 and last 30
    // keep their text.
    EXPECT_EQ(storedText(storedPlan(), "sizethree"), "90/10/160/100/30/30/");
    display->countView().styleForCount("01:00", QString());
    // The subtitle is drawn at the typed 10.
    EXPECT_EQ(view().elementFont(DisplayElement::Subtitle).pointSizeF(), 10);

    // An edit that is never applied, made before loading a saved plan.
    QTest::keyClicks(list("时间 大小")->lineEdit(), "0");
    SavedPlan saved;
    saved.name = "决赛";
    saved.plan = plan;
    // Loading refills every control, so the typed 0 and all earlier edits are lost and the plan's
    // own texts come back.
    w.loadSavedPlan(saved, StoredDateLineStyle{});
    ASSERT_TRUE(w.apply());
    EXPECT_EQ(storedText(storedPlan(), "sizethree"), "90.4/8/150.5/100/30.5/30/");
}

TEST_F(ApplyTest, unwritableStore_isReportedAndThePlanKept)
{
    SettingsWindow& w = open(defaultPlan());
    field("总时长 分")->setText("3");
    hotkey("开始 热键")->setText("F5");
    const QByteArray ini = program.readFile("TimeData.db");
    // ReadOnlyFolder makes the registry store's folder read-only for its lifetime; where that is
    // not possible, the test is skipped.
    ReadOnlyFolder locked(QFileInfo(program.registryPath()).absolutePath());
    if (!locked.active())
        GTEST_SKIP() << "cannot make the store's folder read-only here";
    QStringList told;
    // Collects the paths of save failures reported through the save-failure handler.
    setSaveFailureHandler([&told](const QString& path, const QString&) { told << path; });
    EXPECT_FALSE(w.apply());
    setSaveFailureHandler({});
    EXPECT_TRUE(told.isEmpty()); // 应用 names the cause itself, in its one message
    // One message only, and it names the permission problem (权限).
    ASSERT_EQ(program.notifier.shown.size(), 1u);
    EXPECT_TRUE(program.notifier.texts()[0].contains("权限")) << program.notifier.texts()[0].toStdString();
    EXPECT_EQ(program.readFile("TimeData.db"), ini); // put back
    // The current plan keeps its one-minute total, and the count setup timer stays off.
    EXPECT_EQ(currentPlan.plan().Time_all, QTime(0, 1, 0));
    EXPECT_FALSE(timers.countSetup->isEnabled());
}

TEST_F(ApplyTest, readOnlySettingsFile_changesNoFileNorTheDisplayAndIsToldOnce)
{
    SettingsWindow& w = open(defaultPlan());
    view().setElementText(DisplayElement::ScrollingText, "滚动中");
    field("总时长 分")->setText("3");
    hotkey("开始 热键")->setText("F5");
    const QByteArray ini = program.readFile("TimeData.db");
    // With only owner and group read rights, writing the ini file fails.
    ASSERT_TRUE(QFile::setPermissions(program.ini.file(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QStringList told;
    setSaveFailureHandler([&told](const QString& path, const QString&) { told << path; });
    EXPECT_FALSE(w.apply());
    setSaveFailureHandler({});
    // The failure may reach the operator as a notifier message or through the save-failure
    // handler, but only once in all.
    EXPECT_EQ(program.notifier.shown.size() + told.size(), 1u);
    EXPECT_TRUE(program.notifier.texts().value(0).contains("只读")) << program.notifier.texts().value(0).toStdString();
    // Nothing is half-applied: the plan, current plan, display text and TimeData.db all stay as
    // they were.
    EXPECT_EQ(storedPlan(), defaultPlan());
    EXPECT_EQ(currentPlan.plan(), defaultPlan());
    EXPECT_EQ(view().elementText(DisplayElement::ScrollingText), "滚动中");
    EXPECT_EQ(program.readFile("TimeData.db"), ini);
    EXPECT_EQ(readyShown, 0);
}

TEST_F(FillTest, numberFields_checkRangesWhileTypingAndOnLeaving)
{
    open(defaultPlan());
    // 75 is outside 0–59, so the field resets to 0 and names the range.
    field("总时长 分")->setText("75");
    EXPECT_EQ(field("总时长 分")->text(), "0");
    EXPECT_EQ(program.notifier.texts().value(0), "取值范围0-59之间");
    // Leading zeros are dropped.
    field("总时长 时")->setText("05");
    EXPECT_EQ(field("总时长 时")->text(), "5");
    field("总时长 时")->setText("99999999999"); // saturates: out of range, not 0 silently
    EXPECT_EQ(program.notifier.texts().value(1), "取值范围0-23之间");
    // Letters give 0 in the time fields, while LOGO 高 falls back to 100.
    field("总时长 秒")->setText("ab");
    EXPECT_EQ(field("总时长 秒")->text(), "0");
    field("LOGO 高")->setText("ab");
    EXPECT_EQ(field("LOGO 高")->text(), "100");
    field("提醒持续 秒")->setText("0");
    // leaveCheck finds 0 below 1–30, puts back 3 and names the range.
    field("提醒持续 秒")->leaveCheck();
    EXPECT_EQ(field("提醒持续 秒")->text(), "3");
    EXPECT_EQ(program.notifier.texts().last(), "取值范围1-30之间");
    // An empty field becomes 0 when left.
    field("报警1 分")->setText("");
    field("报警1 分")->leaveCheck();
    EXPECT_EQ(field("报警1 分")->text(), "0");
}

TEST_F(FillTest, dateFields_keepTheDayInsideTheMonth)
{
    open(defaultPlan());
    field("到期日期 年")->setText("2024");
    field("到期日期 月")->setText("2");
    field("到期日期 日")->setText("29");
    // Worked: 2024-02-29 is valid, but changing the year to 2023 clamps the day to 28.
    field("到期日期 年")->setText("2023");
    EXPECT_EQ(field("到期日期 日")->text(), "28");
    // Month 13 becomes 12; no message is checked for it.
    field("到期日期 月")->setText("13");
    EXPECT_EQ(field("到期日期 月")->text(), "12");
    // A year past 2999 is replaced by the fixture clock's year, and the range message is the first
    // one shown.
    field("到期日期 年")->setText("3000");
    EXPECT_EQ(field("到期日期 年")->text(), QString::number(program.clock.now().date().year()));
    EXPECT_EQ(program.notifier.texts().value(0), "取值范围2000-2999之间");
    // MonthOf::Before gives the last day of the month before, so mid-March 2024 gives 29 February,
    // a leap day.
    EXPECT_EQ(monthLastDay(QDate(2024, 3, 15), MonthOf::Before), QDate(2024, 2, 29));
}

TEST_F(FillTest, hotkeyFields_captureKeysAndRefuseClashes)
{
    open(defaultPlan());
    HotkeyField* start = hotkey("开始 热键");
    QTest::keyPress(start, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(start->text(), "Ctrl+Alt+S");
    // Shift with a function key is dropped: Shift+F5 shows as F5.
    QTest::keyPress(start, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(start->text(), "F5");
    // The shifted symbol is named by its digit, 1.
    QTest::keyPress(start, Qt::Key_Exclam, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(start->text(), "Shift+Ctrl+1");
    // KeypadModifier turns the digit into Num 3.
    QTest::keyPress(start, Qt::Key_3, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(start->text(), "Alt+Num 3");
    // A modifier alone shows a pending Ctrl+ and falls back to 无 once released.
    QTest::keyPress(start, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(start->text(), "Ctrl+");
    QTest::keyRelease(start, Qt::Key_Control);
    EXPECT_EQ(start->text(), "无");
    // Q is taken by 暂停/继续 first, so giving it to 开始 is refused: the field stays 无, with one
    // message.
    QTest::keyClick(hotkey("暂停/继续 热键"), Qt::Key_Q);
    QTest::keyClick(start, Qt::Key_Q);
    EXPECT_EQ(start->text(), "无");
    EXPECT_EQ(program.notifier.texts(), QStringList{"热键设置不能相同"});
}

} // namespace
} // namespace orvalen::test

namespace orvalen::test {
namespace {

TEST_F(FillTest, savedRow_fillsTheEditorWithTheStoresDateLineStyle)
{
    SettingsWindow& w = open(defaultPlan());
    SavedPlan saved;
    saved.name = "决赛";
    saved.movingText = "欢迎";
    saved.plan = defaultPlan();
    setStored(saved.plan, "sizethree", "90/80/150/100/30/"); // malformed: the default list
    setStored(saved.plan, "combolist", "402");
    setStored(saved.plan, "highsetstart", "0\\65535\\");
    saved.plan.stagefont = "黑体";
    // The store's date line style supplies the 天数 font 楷体 and size 77 in place of the plan's.
    w.loadSavedPlan(saved, StoredDateLineStyle{QStringLiteral("楷体"), std::nullopt, 77, 77.0});
    EXPECT_EQ(w.planName(), "决赛");
    EXPECT_EQ(w.movingText(), "欢迎");
    EXPECT_EQ(list("主标题 大小")->currentText(), "80");
    EXPECT_EQ(list("天数 大小")->currentText(), "77");
    EXPECT_EQ(list("天数 字体")->currentText(), "楷体");
    EXPECT_EQ(list("时间格式")->currentIndex(), 1);
    EXPECT_EQ(list("计时方式")->currentIndex(), 0);
    EXPECT_EQ(list("超时动作")->currentIndex(), 2);
    // highsetstart's second number fills the 开始 background colour, with no picture name.
    EXPECT_EQ(swatch("开始 背景颜色")->colour().text, "65535");
    EXPECT_EQ(swatch("开始 背景颜色")->text(), "");

    // All seven checkone digits set; the last one disables 计时方式.
    setStored(saved.plan, "checkone", "1111111");
    w.loadSavedPlan(saved, StoredDateLineStyle{});
    EXPECT_FALSE(list("计时方式")->isEnabled());
    EXPECT_EQ(list("超时动作")->currentIndex(), 1);
    EXPECT_EQ(currentPlan.plan().stagefont, "楷体"); // a failed read leaves it
    const auto edited = w.editedPlan(nullptr);
    ASSERT_TRUE(edited.has_value());
    // Only the last digit survives, and the six stage digits are cleared.
    EXPECT_EQ(storedText(*edited, "checkone"), "0000001");
}

TEST_F(ApplyTest, loadedRow_keepsItsOwnStageDigitsWhateverPlanIsCurrent)
{
    SavedPlan saved;
    saved.name = "初赛";
    saved.plan = defaultPlan();
    setStored(saved.plan, "checkone", "1011110"); // 报警1 off
    // combolist 010 sets 计时方式 to index 1.
    setStored(saved.plan, "combolist", "010");

    // Current plan with every alarm on: the row's 报警1 stays off, and 应用
    // stores the row's digits.
    SettingsWindow& w = open(defaultPlan());
    w.loadSavedPlan(saved, StoredDateLineStyle{});
    EXPECT_FALSE(box("报警1 剩余")->isChecked());
    EXPECT_TRUE(box("报警2 剩余")->isChecked());
    EXPECT_EQ(list("计时方式")->currentIndex(), 1);
    ASSERT_TRUE(w.apply());
    // The row's digits, not the current plan's, are stored.
    EXPECT_EQ(storedText(storedPlan(), "checkone"), "1011110");
    EXPECT_EQ(storedText(storedPlan(), "combolist"), "010");

    // A long-term current plan: loading a normal plan gives back its stage boxes.
    ClockPlan longTerm = defaultPlan();
    // 0000001 with combolist 201 is the long-term plan, whose six stage digits are 0.
    setStored(longTerm, "checkone", "0000001");
    setStored(longTerm, "combolist", "201");
    SettingsWindow& again = open(longTerm);
    again.loadSavedPlan(saved, StoredDateLineStyle{});
    // Each of the six stage switches takes the row's digit and is enabled again.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(stageSwitches()[i]->isChecked(), storedText(saved.plan, "checkone")[i] == QLatin1Char('1')) << i;
        EXPECT_TRUE(stageSwitches()[i]->isEnabled()) << i;
    }
    ASSERT_TRUE(again.apply());
    EXPECT_EQ(storedText(storedPlan(), "checkone"), "1011110");
}

TEST_F(ApplyTest, loadedRow_keepsTheSizesItCannotReadAndDrawsThemAtTheDisplaysOwn)
{
    SettingsWindow& w = open(defaultPlan());
    display->countView().styleForCount("01:00", QString());
    // The default plan draws the main title at 90 before loading.
    ASSERT_EQ(view().elementFont(DisplayElement::MainTitle).pointSizeF(), 90);
    SavedPlan saved;
    saved.name = "复赛";
    saved.plan = defaultPlan();
    // Only the fourth slot, 100, is readable; the others are letters, an overflowing exponent, a
    // huge number, a negative and an empty slot.
    const QString sizes = "abc/1e999/99999999999/100/-5//";
    setStored(saved.plan, "sizethree", sizes);
    w.loadSavedPlan(saved, StoredDateLineStyle{});
    EXPECT_EQ(list("主标题 大小")->currentText(), "72");
    // The clock size 99999999999 shows as 80, while the display's own size it is drawn at is
    // 80.25, so the list shows that size rounded.
    EXPECT_EQ(list("时间 大小")->currentText(), "80");
    ASSERT_TRUE(w.apply());
    // The sizes are stored back exactly as loaded.
    EXPECT_EQ(storedText(storedPlan(), "sizethree"), sizes);
    display->countView().styleForCount("01:00", QString());
    EXPECT_EQ(view().elementFont(DisplayElement::MainTitle).pointSizeF(), 72);
    EXPECT_EQ(view().elementFont(DisplayElement::Clock).pointSizeF(), 80.25);
}

} // namespace
} // namespace orvalen::test
