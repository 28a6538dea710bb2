/*
 * Bundles what the count engine shares: the plan, the view, the run state, the sound player and
 * eight timers. The timers are created disabled with fixed intervals, and the destructor disables
 * them and clears their handlers. Each stage is handled by deriving three flags from the plan;
 * stageLooks sets the blinking, the run stage and the prompt, stageSound plays or stops sounds,
 * and stageCue does both in that order.
 */
#include "timing/engine_context.h"

#include "display/count_view.h"
#include "services/app_context.h"
#include "services/sound_player.h"
#include "stores/current_plan.h"
#include "state/run_state.h"
#include "state/run_controller.h"

namespace orvalen {
namespace {

struct StageFlags {
    bool alarm;      // an alarm or the seconds count-down
    bool on;         // the plan has the stage switched on (always the start and the end)
    bool continuous; // the final count-down of a continuous reminder
};

StageFlags stageFlags(const ClockPlan& p, Stage stage)
{
    // Only timed stages can be switched off in the plan; every other stage counts as on.
    return {isAlarm(stage), isTimed(stage) ? p.stageOn(stage) : true,
            stage == Stage::SecondsCountDown && p.continuousReminder};
}

} // namespace

EngineTimers::EngineTimers(TimerFactory& factory)
{
    struct Setting {
        std::unique_ptr<EngineTimer>* timer;
        const char* name;
        int interval;
    };
    // Intervals are in milliseconds; longTermTick has none because it is armed shot by shot, and
    // countSetup and clockSetup are posted.
    const Setting settings[] = {{&countdownTick, "countdownTick", 500}, {&countupTick, "countupTick", 500},
                                {&blinkTick, "blinkTick", 1000},        {&countSetup, "countSetup", 100},
                                {&clockSetup, "clockSetup", 100},       {&longTermTick, "longTermTick", 0},
                                {&restartTick, "restartTick", 1000},    {&networkTimeTick, "networkTimeTick", 60000}};
    for (const Setting& s : settings) {
        *s.timer = factory.create(QString::fromLatin1(s.name));
        (*s.timer)->setInterval(s.interval);
        (*s.timer)->setEnabled(false);
    }
}

EngineTimers::~EngineTimers()
{
    // Once the handlers are cleared, no timer keeps a handler that could run during teardown.
    for (auto* t : {&countdownTick, &countupTick, &blinkTick, &countSetup, &clockSetup, &longTermTick, &restartTick,
                    &networkTimeTick}) {
        (*t)->setEnabled(false);
        (*t)->setHandler({});
    }
}

void EngineTimers::stopCounting()
{
    countdownTick->setEnabled(false);
    countupTick->setEnabled(false);
}

void EngineContext::stageCue(Stage stage, int finalSeconds) const
{
    stageLooks(stage, finalSeconds);
    stageSound(stage);
}

void EngineContext::stageLooks(Stage stage, int finalSeconds) const
{
    const ClockPlan& p = plan.plan();
    const auto [alarm, on, continuous] = stageFlags(p, stage);

    if (stage != Stage::Start && on && p.blinksAt(stage)) {
        // Two blinks per unit: a continuous final count-down of 5 seconds gives 10; otherwise
        // tixingtime sets the count.
        timers.blinksLeft = continuous ? finalSeconds * 2 : p.tixingtime * 2;
        timers.blinkTick->setEnabled(true);
    }
    host.run.runStateWriter().enterStage(stage);
    view.rewindPrompt();
    if (stage != Stage::End)
        view.setPromptTicking(true);
    // A stage switched off still gets its look unless it is an alarm; the start never gets one.
    if (stage != Stage::Start && (on || !alarm) && isOn(p.stageLooks))
        view.applyStageLook(stage);
}

void EngineContext::stageSound(Stage stage) const
{
    const ClockPlan& p = plan.plan();
    const auto [alarm, on, continuous] = stageFlags(p, stage);

    SoundPlayer& sound = app.sound();
    if (alarm) {
        if (on && p.playsSoundAt(stage)) {
            // The previous stage's sound is stopped first so the new alarm does not play over it;
            // a continuous reminder loops the seconds count-down sound.
            sound.stopSound(soundToStop(app.folder, p.stages[previousStage(stage)].sound));
            if (continuous)
                sound.playWaveLoop(soundToPlay(app.folder, p.stages[Stage::SecondsCountDown].sound));
            else
                sound.playSound(soundToPlay(app.folder, p.stages[stage].sound));
        }
        return;
    }
    // From the overtime stage on, a count-down sound or loop still playing is stopped.
    if (stage >= Stage::Overtime)
        stopCountDownSound();
    if (on && p.playsSoundAt(stage))
        sound.playSound(soundToPlay(app.folder, p.stages[stage].sound));
}

void EngineContext::prepareSounds() const
{
    const ClockPlan& p = plan.plan();
    QStringList names;
    // Uses the same on and playsSoundAt test as stageSound, so each sound a stage may play is
    // prepared beforehand.
    for (Stage stage : kStages)
        if (stageFlags(p, stage).on && p.playsSoundAt(stage))
            names << p.stages[stage].sound;
    app.sound().prepare(soundFiles(app.folder, names));
}

void EngineContext::stopCountDownSound() const
{
    app.sound().stopSound(soundToStop(app.folder, plan.plan().stages[Stage::SecondsCountDown].sound));
    // The loop is stopped as well, since a continuous reminder plays the count-down sound as a
    // loop.
    app.sound().stopLoop();
}

void EngineContext::stopCountDownLoop() const
{
    // With no run under way the loop is left as it is.
    if (host.run.isUnderWay())
        app.sound().stopLoop();
}

} // namespace orvalen
