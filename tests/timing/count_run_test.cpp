// Whole runs of a plan on the fake clock: every tick, stage, sound, menu
// state and run record of the run, in order.
#include "engine_fixture.h"
#include "stores/plan_codec.h"

namespace orvalen::test {
namespace {

// Zero-padded minutes and seconds for comparison with the clock text, e.g. 59 gives "00:59" and 65
// gives "01:05"; minutes do not wrap at 60.
QString mmss(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

class CountRunTest : public EngineTest {
protected:
    // Starts the run and lets its first tick pass: from here on every
    // advance(1000) ends 5 ms after a whole second of the count.
    void startRun()
    {
        start();
        advance(5);
    }
    // The plan's four stage times are 4, 3, 2 and 1 s, so in a 5 s plan a new stage begins at each
    // remaining second, the last one being the final count-down.
    ClockPlan shortPlan(const QString& combolist, int seconds)
    {
        ClockPlan p = defaultPlan();
        p.Time_all = QTime(0, 0, 0).addSecs(seconds);
        p.Time_one = QTime(0, 0, 4);
        p.Time_two = QTime(0, 0, 3);
        p.Time_three = QTime(0, 0, 2);
        p.Time_four = QTime(0, 0, 1);
        plan_codec::setFieldText(p, "checkone", "0111110"); // no continuous reminder
        plan_codec::setFieldText(p, "combolist", combolist);
        return p;
    }
};

TEST_F(CountRunTest, defaultPlan_showsEverySecondStageOvertimeAndLimitOnTime)
{
    open(defaultPlan());
    EXPECT_EQ(clock(), "01:00");
    EXPECT_TRUE(item(DesktopItem::Start)->isEnabled());

    // The first tick plays the start sound but still shows the full length; only the following
    // whole seconds move the clock.
    startRun();
    EXPECT_EQ(clock(), "01:00");
    EXPECT_EQ(window->hostState().run.stage(), Stage::Start);
    EXPECT_EQ(backend.take(), QStringList{"wav:alarm.wav"});
    EXPECT_FALSE(item(DesktopItem::Start)->isEnabled());
    EXPECT_TRUE(item(DesktopItem::Stop)->isEnabled());
    EXPECT_TRUE(item(DesktopItem::Pause)->isEnabled());
    EXPECT_FALSE(item(DesktopItem::Settings)->isEnabled());
    EXPECT_FALSE(item(DesktopItem::Exit)->isVisible());
    EXPECT_FALSE(windowButton("开始")->isEnabled());

    // Each stage change stops the wave that is playing before it plays the stage sound, so a stage
    // shows up as this pair.
    const QStringList stageSounds{"wavstop", "wav:Timeout.wav"};
    // k counts whole seconds after the first tick, so the clock reads 60 - k; the default plan's
    // stages fall at k = 10, 20, 30 and 40, i.e. at 50, 40, 30 and 20 s left.
    for (int k = 1; k <= 59; ++k) {
        advance(1000);
        ASSERT_EQ(clock(), mmss(60 - k)) << "second " << k;
        const QStringList sounds = backend.take();
        switch (k) {
        case 10:
            EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm1);
            EXPECT_EQ(sounds, stageSounds);
            break;
        // The stage label is checked one second after the stage began, and that second brings no
        // repeat of its sound.
        case 11:
            EXPECT_EQ(windowLabel("textLabel3")->text(), "阶段一");
            EXPECT_TRUE(sounds.isEmpty());
            break;
        case 20:
            EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm2);
            EXPECT_EQ(sounds, stageSounds);
            break;
        case 30:
            EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm3);
            EXPECT_EQ(sounds, stageSounds);
            break;
        case 40:
            // Continuous reminder: the final count-down sound loops and the
            // clock blinks through it.
            EXPECT_EQ(window->hostState().run.stage(), Stage::SecondsCountDown);
            EXPECT_EQ(sounds, (QStringList{"wavstop", "loop:Timeout.wav"}));
            EXPECT_TRUE(ticks().blinkTick->isEnabled());
            break;
        default:
            EXPECT_TRUE(sounds.isEmpty()) << "second " << k;
            break;
        }
    }
    // After 59 seconds the run is in the final count-down, and the label says so.
    EXPECT_EQ(windowLabel("textLabel3")->text(), "读秒");

    // Zero: the count goes on as overtime on the main clock.
    advance(1000);
    EXPECT_EQ(window->hostState().run.stage(), Stage::Overtime);
    EXPECT_EQ(clock(), "00:00");
    EXPECT_EQ(backend.take(), stageSounds);
    // At zero the count-down tick hands over to the count-up tick, and the run state's tick kind
    // turns to Up.
    EXPECT_FALSE(ticks().countdownTick->isEnabled());
    EXPECT_TRUE(ticks().countupTick->isEnabled());
    EXPECT_EQ(host.run.tick(), CountTick::Up);
    // Reaching zero does not record the run, because the run goes on in overtime.
    EXPECT_EQ(commands->records, 0);
    EXPECT_FALSE(item(DesktopItem::Start)->isEnabled());

    // Overtime counts up from 00:01 on the same clock, one second per tick.
    for (int k = 1; k <= 9; ++k) {
        advance(1000);
        ASSERT_EQ(clock(), mmss(k)) << "overtime second " << k;
    }
    EXPECT_EQ(windowLabel("textLabel3")->text(), "已超时");

    // The overtime limit (10 s) ends the run.
    advance(1000);
    EXPECT_EQ(window->hostState().run.stage(), Stage::End);
    EXPECT_TRUE(window->hostState().run.endMarked());
    EXPECT_EQ(clock(), "时间到");
    // The end stops the looping count-down sound and plays the end sound once.
    EXPECT_EQ(backend.take(), (QStringList{"wavstop", "wav:Stop.wav"}));
    EXPECT_EQ(commands->records, 1);
    // At the end the start item and the window's start button turn into the clear action.
    EXPECT_EQ(item(DesktopItem::Start)->text().left(2), "清零");
    EXPECT_TRUE(item(DesktopItem::Start)->isEnabled());
    EXPECT_FALSE(item(DesktopItem::Stop)->isEnabled());
    EXPECT_FALSE(item(DesktopItem::Pause)->isEnabled());
    EXPECT_EQ(windowButton("开始")->text(), " 清零 ");
    // The measured times come from the ticks, which run a little after each whole second, so they
    // exceed the plan's 60 s and the 10 s limit by a few ms.
    EXPECT_EQ(session().record().countedDownMs, 60002);
    EXPECT_EQ(session().record().countedUpMs, 10002);

    // Once ended, nothing ticks: five more seconds neither change the clock nor add a record.
    advance(5000);
    EXPECT_FALSE(ticks().countdownTick->isEnabled());
    EXPECT_FALSE(ticks().countupTick->isEnabled());
    EXPECT_EQ(commands->records, 1);
    EXPECT_EQ(clock(), "时间到");
}

// A start sound whose backend holds the loop (a sound server being found,
// a decoder set up) comes after the count's first tick, which has armed the
// next one a whole second after the count's reference: the first second
// still lasts a second.
TEST_F(CountRunTest, slowStartSound_playsAfterTheFirstTick_firstSecondLastsASecond)
{
    // SlowSound records each wave's file name and when the count-down tick is due at that moment,
    // then steps the fake clock 700 ms, as a playback that holds the loop would.
    struct SlowSound final : SoundBackend {
        FakeTimers& timers;
        explicit SlowSound(FakeTimers& t) : timers(t) {}
        void playTrack(const QString&) override {}
        void stopTrack(const QString&) override {}
        void playWave(const QString& path) override
        {
            played << path.section(u'/', -1);
            tickDueWhenPlayed = timers.find("countdownTick")->dueAt();
            timers.clock().step(700);
        }
        void playWaveLoop(const QString&) override {}
        void stopWave() override {}
        QStringList played;
        qint64 tickDueWhenPlayed = -1;
    } slow{program.timers};
    // The player wraps SlowSound; it and SlowSound are locals, so the fixture's player must be put
    // back before the test returns.
    SoundPlayer slowPlayer{slow};

    open(defaultPlan());
    program.context.setSound(slowPlayer);
    // The count is measured from this instant, taken before start() runs.
    const qint64 reference = program.clock.monotonicMs();
    start();
    EXPECT_TRUE(slow.played.isEmpty()); // nothing before the first tick
    advance(5);
    EXPECT_EQ(slow.played, QStringList{"alarm.wav"});
    // The next tick is due a whole second plus kTickLagMs after the reference, not after the 700
    // ms the sound took, so the delay does not stretch the first second.
    EXPECT_EQ(slow.tickDueWhenPlayed, reference + 1000 + CountEngine::kTickLagMs);
    EXPECT_EQ(clock(), "01:00");
    // Up to exactly one second after the reference the clock has not moved, since the tick is due
    // kTickLagMs later.
    advance(reference + 1000 - program.clock.monotonicMs());
    EXPECT_EQ(clock(), "01:00");
    advance(CountEngine::kTickLagMs);
    EXPECT_EQ(clock(), "00:59");
    program.context.setSound(sound);
}

TEST_F(CountRunTest, shortPlanWithStop_endsAtZeroShowsEndTextAndClearsToReady)
{
    ClockPlan p = shortPlan("101", 5);
    plan_codec::setFieldText(p, "checkfour", "0100"); // the clock shows the end text
    open(p);
    startRun();
    // Drops the start sound so the check after zero sees the stage and end sounds only.
    backend.take();
    int left = 5;
    // One advance per stage: with the stage times 4 to 1 s each second of the 5 s plan begins the
    // next stage.
    for (Stage alarm : kAlarmStages) {
        advance(1000);
        ASSERT_EQ(clock(), mmss(--left));
        EXPECT_EQ(window->hostState().run.stage(), alarm);
    }
    advance(1000);
    EXPECT_EQ(clock(), "时间到");
    EXPECT_EQ(window->hostState().run.stage(), Stage::End);
    // With the end text on, the clock panel shows "时间到" while the prompt panel is hidden and its
    // ticking has stopped.
    EXPECT_TRUE(windowPanel("textPanel3")->isHidden());
    EXPECT_FALSE(window->countView().isPromptTicking());
    EXPECT_FALSE(windowPanel("clockPanel")->isHidden());
    QStringList sounds = backend.take();
    // Only the last two sounds are checked; the stage sounds of the count come before them in the
    // same take.
    EXPECT_EQ(sounds.mid(sounds.size() - 2), (QStringList{"wavstop", "wav:Stop.wav"}));
    EXPECT_EQ(commands->records, 1);
    EXPECT_EQ(item(DesktopItem::Start)->text().left(2), "清零");
    EXPECT_FALSE(ticks().countdownTick->isEnabled());
    EXPECT_FALSE(ticks().countupTick->isEnabled());

    // The operator's clear: ready, the end sound stopped, the plan's length back.
    commands->startTiming();
    // advance(0) lets events queued by the command run before the checks.
    advance(0);
    EXPECT_EQ(item(DesktopItem::Start)->text().left(2), "开始");
    EXPECT_TRUE(item(DesktopItem::Start)->isEnabled());
    EXPECT_EQ(backend.take(), QStringList{"wavstop"});
    EXPECT_EQ(clock(), "00:05");
    // After the clear the clock stays at the plan's length: the run is ready, not running.
    advance(3000);
    EXPECT_EQ(clock(), "00:05");
    EXPECT_FALSE(ticks().countdownTick->isEnabled());
    EXPECT_EQ(commands->records, 1);
}

TEST_F(CountRunTest, countUpWithLength_countsUpAlarmsAtRemainingTimesEndsAtLength)
{
    // With this combolist the clock counts up from 00:00, while the alarms keep their remaining
    // times: Time_one 8 s falls at 10 - 8 = 2 s counted, Time_two 5 s at 10 - 5 = 5 s.
    ClockPlan p = shortPlan("111", 10);
    p.Time_one = QTime(0, 0, 8);
    p.Time_two = QTime(0, 0, 5);
    open(p);
    EXPECT_EQ(clock(), "00:00");
    startRun();
    EXPECT_EQ(clock(), "00:00");
    // Counting up on the display still runs on the count-down tick, as CountTick::Down shows.
    EXPECT_EQ(host.run.tick(), CountTick::Down);
    for (int k = 1; k <= 9; ++k) {
        advance(1000);
        ASSERT_EQ(clock(), mmss(k));
        if (k == 2) {
            EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm1);
        }
        if (k == 5) {
            EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm2);
        }
    }
    // The tenth second reaches the plan's length, which ends the run on the length itself instead
    // of going on.
    advance(1000);
    EXPECT_EQ(clock(), "00:10"); // the plan length
    EXPECT_EQ(window->hostState().run.stage(), Stage::End);
    EXPECT_EQ(commands->records, 1);
    EXPECT_FALSE(ticks().countupTick->isEnabled());
}

TEST_F(CountRunTest, pauseAndContinue_pausedTimeIsNotCounted)
{
    ClockPlan p = defaultPlan();
    plan_codec::setFieldText(p, "combolist", "101");
    open(p);
    startRun();
    // Ten seconds bring the default plan to its first stage at 50 s left.
    advance(10'000);
    EXPECT_EQ(clock(), "00:50");
    EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm1);
    backend.take();

    // pauseTiming toggles: this call pauses, and the item and button then offer 继续.
    commands->pauseTiming();
    EXPECT_EQ(item(DesktopItem::Pause)->text().left(2), "继续");
    EXPECT_EQ(windowButton("暂停")->text(), " 继续 ");
    // While paused the clock stands and the count-down tick is off, so 30 s pass uncounted.
    advance(30'000);
    EXPECT_EQ(clock(), "00:50");
    EXPECT_FALSE(ticks().countdownTick->isEnabled());

    // The second call continues; the 30 s paused are in the run's record exactly.
    commands->pauseTiming();
    EXPECT_EQ(item(DesktopItem::Pause)->text().left(2), "暂停");
    EXPECT_EQ(session().record().pausedMs, 30000);
    // The count resumes a whole second after continuing, so one second later it reads 00:49.
    advance(1000);
    EXPECT_EQ(clock(), "00:49");
    advance(9'000);
    EXPECT_EQ(clock(), "00:40");
    EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm2);
    // Stage 1 does not come again after the pause.
    EXPECT_EQ(backend.take(), (QStringList{"wavstop", "wav:Timeout.wav"}));

    // 39 990 ms after 00:40 leaves the count 10 ms short of zero; the next 20 ms cross it, and
    // with this combolist zero ends the run instead of going into overtime.
    advance(39'990);
    EXPECT_EQ(clock(), "00:01");
    EXPECT_EQ(window->hostState().run.stage(), Stage::SecondsCountDown);
    advance(20);
    EXPECT_EQ(window->hostState().run.stage(), Stage::End);
    EXPECT_EQ(commands->records, 1);
}

TEST_F(CountRunTest, operatorStopMidCount_recordsOnceWithoutEndStage)
{
    open(defaultPlan());
    startRun();
    advance(15'000);
    // Fifteen seconds leave 45 s, inside the first stage of the default plan.
    EXPECT_EQ(clock(), "00:45");
    backend.take();

    commands->stopTiming();
    EXPECT_EQ(item(DesktopItem::Start)->text().left(2), "清零");
    EXPECT_FALSE(item(DesktopItem::Stop)->isEnabled());
    // After the stop the record is already written once; the stage stays where it was, the clock
    // stands at 00:45 and no sound follows.
    advance(1000);
    EXPECT_EQ(commands->records, 1);
    EXPECT_FALSE(ticks().countdownTick->isEnabled());
    EXPECT_EQ(window->hostState().run.stage(), Stage::Alarm1);
    EXPECT_EQ(clock(), "00:45");
    EXPECT_TRUE(backend.take().isEmpty());
    advance(5000);
    EXPECT_EQ(commands->records, 1);
    EXPECT_EQ(clock(), "00:45");
}

// The final count-down's looping sound (the default plan's 持续提醒) ends
// with a run ended before its overtime: by 停止, also while paused and with
// no end sound, or by a plan chosen in its place. 暂停 leaves it looping.
TEST_F(CountRunTest, runEndedInTheFinalCountDown_endsItsLoopingSound)
{
    // Starts a run and moves 42 s on, 2 s past the start of the default plan's final count-down at
    // 20 s left, where Timeout.wav loops.
    const auto twoSecondsIntoTheCountDown = [this] {
        startRun();
        advance(42'000);
        ASSERT_EQ(host.run.stage(), Stage::SecondsCountDown);
        ASSERT_EQ(backend.looping(), "Timeout.wav");
    };
    open(defaultPlan());
    twoSecondsIntoTheCountDown();
    commands->stopTiming();
    EXPECT_EQ(backend.looping(), "");
    commands->startTiming(); // 清零

    // A plan without start and end sounds, so the looping sound is the only wave that could still
    // be playing after a stop.
    ClockPlan silent = defaultPlan();
    silent.stages[Stage::Start].sound.clear();
    silent.stages[Stage::End].sound.clear();
    // Taking the plan with KeepRun while ready; advance(0) lets its queued set-up run before the
    // next start.
    commands->takePlan(silent, PlanTaken::KeepRun);
    advance(0);
    twoSecondsIntoTheCountDown();
    // Pausing leaves the loop playing, as the check three seconds later shows; only the stop ends
    // it.
    commands->pauseTiming();
    advance(3000);
    EXPECT_EQ(backend.looping(), "Timeout.wav");
    commands->stopTiming();
    EXPECT_EQ(backend.looping(), "");
    advance(3000);
    commands->startTiming(); // 清零
    EXPECT_EQ(backend.looping(), "");

    twoSecondsIntoTheCountDown();
    // Taking a plan during the count ends the run: the stage is back at Start, the loop has
    // stopped, and the records stay at two, one for each run ended by 停止.
    commands->takePlan(silent, PlanTaken::KeepRun);
    advance(3000);
    EXPECT_EQ(host.run.stage(), Stage::Start);
    EXPECT_EQ(backend.looping(), "");
    EXPECT_EQ(commands->records, 2);
}

// The loop ends on the channel it plays on, whatever its file type (an MP3
// loops on the wave channel too), and with a run ended before its overtime
// whatever stage the run has reached: a switched-off 报警3 timed below 读秒
// moves the stage on while the loop plays.
TEST_F(CountRunTest, finalCountDownLoop_endsWithItsRunWhateverItsFileAndStage)
{
    // The file must exist in the sounds folder for the stage to use it.
    program.writeFile(QStringLiteral("sounds/tick.mp3"), QByteArray("ID3"));
    ClockPlan mp3 = defaultPlan();
    mp3.stages[Stage::SecondsCountDown].sound = QStringLiteral("tick.mp3");
    open(mp3);
    startRun();
    // The start prepares every stage sound of the plan, the MP3 among them, in this order.
    EXPECT_EQ(backend.prepared, (QStringList{"alarm.wav", "Timeout.wav", "tick.mp3", "Stop.wav"}));
    advance(42'000);
    ASSERT_EQ(backend.looping(), "tick.mp3");
    commands->stopTiming();
    EXPECT_EQ(backend.looping(), "");
    commands->startTiming(); // 清零
    startRun();
    // Fifty-nine seconds after a fresh start the count is at 00:01 with the MP3 still looping; the
    // step to zero enters overtime, which ends the loop.
    advance(59'000);
    ASSERT_EQ(backend.looping(), "tick.mp3");
    advance(1000);
    EXPECT_EQ(host.run.stage(), Stage::Overtime);
    EXPECT_EQ(backend.looping(), "");
    // Ten seconds of overtime end the run, and the clear brings it back to ready for the next
    // plan.
    advance(10'000);
    commands->startTiming(); // 清零

    // The third alarm at 15 s left falls inside the final count-down, which starts at 20 s, and is
    // switched off, so at 45 s counted the stage moves to Alarm3 without a sound of its own while
    // the loop goes on.
    ClockPlan lateAlarm = defaultPlan();
    lateAlarm.Time_three = QTime(0, 0, 15);
    lateAlarm.stages[Stage::Alarm3].on = false;
    commands->takePlan(lateAlarm, PlanTaken::KeepRun);
    advance(0);
    startRun();
    advance(46'000);
    ASSERT_EQ(host.run.stage(), Stage::Alarm3);
    ASSERT_EQ(backend.looping(), "Timeout.wav");
    commands->stopTiming();
    EXPECT_EQ(backend.looping(), "");
}

TEST_F(CountRunTest, stopThenClearWithinATick_recordsOnceAndLeavesNoTickRunning)
{
    open(defaultPlan());
    startRun();
    advance(15'000);
    commands->stopTiming();
    // The clear comes before the tick that would follow the stop, so both commands are handled
    // within one tick.
    commands->startTiming(); // the clear, before the next tick
    advance(0);
    EXPECT_EQ(commands->records, 1);
    EXPECT_EQ(item(DesktopItem::Start)->text().left(2), "开始");
    EXPECT_FALSE(ticks().countdownTick->isEnabled());
    EXPECT_FALSE(ticks().countupTick->isEnabled());
    // The clear shows the plan's full length again, and 20 s later nothing has counted or been
    // recorded twice.
    EXPECT_EQ(clock(), "01:00");
    advance(20'000);
    EXPECT_EQ(clock(), "01:00");
    EXPECT_EQ(commands->records, 1);
}

TEST_F(CountRunTest, resetWithDelay_clearsAtOnceKeepsEndSoundAndRestartsAfterThreeSeconds)
{
    ClockPlan p = shortPlan("102", 5);
    plan_codec::setFieldText(p, "checkfour", "0010"); // delayed restart on
    // The restart delay of 3 s is read from the ini file.
    program.ini.write("pictureset", "Delaytime", "3");
    open(p);
    startRun();
    // Four seconds leave 00:01 of the 5 s plan; the take drops the start and stage sounds.
    advance(4000);
    backend.take();

    // Zero ends the run, records it and starts the restart countdown at 3 with its own tick.
    advance(1000); // zero
    EXPECT_EQ(commands->records, 1);
    EXPECT_EQ(session().restartSecondsLeft(), 3);
    EXPECT_TRUE(ticks().restartTick->isEnabled());
    EXPECT_EQ(item(DesktopItem::Start)->text().left(2), "开始"); // back to ready at once
    EXPECT_TRUE(item(DesktopItem::Start)->isEnabled());
    // The end sound plays on: the clear that the end ran did not stop it.
    EXPECT_EQ(backend.take(), (QStringList{"wavstop", "wav:Stop.wav"}));

    advance(100); // the prepare-only set-up keeps the delayed restart
    EXPECT_EQ(clock(), "00:05");
    EXPECT_TRUE(ticks().restartTick->isEnabled());
    EXPECT_FALSE(ticks().countdownTick->isEnabled());

    // One second after zero one restart second has gone; two more take it to 0 with the start
    // still enabled and no sound.
    advance(900);
    EXPECT_EQ(session().restartSecondsLeft(), 2);
    advance(2000);
    EXPECT_EQ(session().restartSecondsLeft(), 0);
    EXPECT_TRUE(item(DesktopItem::Start)->isEnabled());
    EXPECT_TRUE(backend.take().isEmpty());

    // The extra 5 ms let the new run's first tick pass, as in startRun, so the start sound and
    // Start stage are there.
    advance(1000 + 100 + 5); // the fourth delay tick starts the run
    EXPECT_FALSE(item(DesktopItem::Start)->isEnabled());
    EXPECT_FALSE(ticks().restartTick->isEnabled());
    EXPECT_EQ(window->hostState().run.stage(), Stage::Start);
    EXPECT_EQ(backend.take(), QStringList{"wav:alarm.wav"});
    // The new run counts down from the plan's length again; four more seconds end it, which makes
    // the second record.
    advance(1000);
    EXPECT_EQ(clock(), "00:04");
    advance(4000);
    EXPECT_EQ(commands->records, 2);
}

TEST_F(CountRunTest, everyTimeFormat_countsInItsFormatAndNeverStandsStill)
{
    // texts holds the clock text at four moments: after start(), after the first tick, and one and
    // two seconds later.
    struct Case {
        QString combolist;
        QStringList texts; // after the set-up, after the first tick, after 1 s, after 2 s
    };
    // The first case (65 s as a plain count) and the time-of-day cases set at 09:00 show the texts
    // follow the combolist; "121" reads 09:00 throughout because two seconds do not change the
    // minute.
    const Case cases[] = {
        {"001", {"65", "65", "64", "63"}},
        {"101", {"01:05", "01:05", "01:04", "01:03"}},
        {"201", {"00:01:05", "00:01:05", "00:01:04", "00:01:03"}},
        {"301", {"01:05", "01:05", "01:04", "01:03"}},
        {"401", {"01:05", "01:05", "01:04", "01:03"}},
        {"501", {"01:05", "01:05", "01:04", "01:03"}},
        {"011", {"00", "0", "1", "2"}},
        {"111", {"00:00", "00:00", "00:01", "00:02"}},
        {"211", {"00:00:00", "00:00:00", "00:00:01", "00:00:02"}},
        {"511", {"00:00", "00:00", "00:01", "00:02"}},
        {"021", {"09:00:00", "09:00:00", "09:00:01", "09:00:02"}},
        {"121", {"09:00", "09:00", "09:00", "09:00"}},
        {"221", {"09:00:00", "09:00:00", "09:00:01", "09:00:02"}},
        {"521", {"09:00:00", "09:00:00", "09:00:01", "09:00:02"}},
    };
    // 65 s makes minutes and seconds both non-zero in the count-down texts.
    ClockPlan p = shortPlan("101", 65);
    open(p);
    int runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combolist.toStdString());
        // Only the combolist changes between cases; the plan stays open.
        currentPlan.edit([&](ClockPlan& p) { plan_codec::setFieldText(p, "combolist", c.combolist); });
        // Each case starts at 09:00:00 by the wall clock, so time-of-day texts do not depend on
        // the earlier cases.
        program.clock.setNow(QDateTime(program.clock.now().date(), QTime(9, 0, 0)));
        start(); // the set-up, at 09:00:00.000
        EXPECT_EQ(clock(), c.texts[0]);
        advance(5);
        EXPECT_EQ(clock(), c.texts[1]);
        advance(1000);
        EXPECT_EQ(clock(), c.texts[2]);
        advance(1000);
        EXPECT_EQ(clock(), c.texts[3]);
        // Stop, one second for the tick, then the clear: each case leaves one more record and a
        // ready run for the next.
        commands->stopTiming();
        advance(1000);
        EXPECT_EQ(commands->records, ++runs);
        commands->startTiming(); // clear
        advance(0);
    }
}

TEST_F(CountRunTest, countAcrossMidnight_endsOnTimeForEveryClockSource)
{
    // The run is repeated for each clock source passed to open().
    for (const QString source : {"0", "1", "2"}) {
        SCOPED_TRACE(source.toStdString());
        // The start at 23:59:57.400 puts midnight inside the 5 s run.
        program.clock.setNow(QDateTime(QDate(2026, 12, 8), QTime(23, 59, 57, 400)));
        open(shortPlan("101", 5), source);
        startRun();
        EXPECT_EQ(clock(), "00:05");
        for (int k = 1; k <= 4; ++k) {
            advance(1000);
            ASSERT_EQ(clock(), mmss(5 - k)) << "second " << k;
        }
        EXPECT_EQ(window->hostState().run.stage(), Stage::SecondsCountDown);
        advance(1000);
        EXPECT_EQ(window->hostState().run.stage(), Stage::End);
        EXPECT_EQ(commands->records, 1);
        // The fake clock has passed midnight by the end, yet the run ended after its 5 s.
        EXPECT_EQ(program.clock.now().date(), QDate(2026, 12, 9));
        // Engine and window are dropped so the next source opens on a fresh pair.
        engine.reset();
        window.reset();
    }
}

} // namespace
} // namespace orvalen::test
