// Figures for the saved plans with many plans stored: opening the plan panel,
// saving one more plan, moving one, deleting one, and opening the plan
// submenu (its rebuild after a change, and showing it). Each command is timed
// as the operator meets it (database, list, submenu rebuild); prints
// "name n min_ms median_ms max_ms" per figure.
//   plans_bench PLANS RUNS
#include "bench_support.h"
#include "display/display_window.h"
#include "menus/plan_menu.h"
#include "plans/fake_plan_editor.h"
#include "plans/plan_panel.h"
#include "stores/database.h"
#include "stores/desk_data_schema.h"
#include "stores/deskclock_rows.h"
#include "stores/plan_repository.h"
#include "stores/plan_codec.h"
#include "state/run_state.h"
#include "timing/count_session.h"
#include "timing/run_commands.h"
#include "support/fake_launcher.h"
#include "support/recording_notifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace orvalen;
using namespace orvalen::bench;

namespace {

// Creates DeskData.db with its schema and inserts `plans` rows inside one transaction. It returns
// false at the first failure: schema creation (whose error is printed), open, insert or commit.
bool fill(const QString& path, int plans)
{
    QString error;
    if (!createDeskData(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    Database db;
    if (!db.open(path, databasePassword()))
        return false;
    const ClockPlan plan = ClockPlan::defaults(QDate(2026, 12, 9));
    QStringList marks;
    // One ?N placeholder per deskclock column, in deskclockSelectList order, so positional binding
    // lines up. 1 is the id, 2 the name, 3 the welcome text, and from 4 on come the kFieldCount
    // plan fields.
    for (int i = 1; i <= deskclockColumns().size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    Transaction transaction(db);
    Statement insert(db, QStringLiteral("INSERT INTO deskclock (%1) VALUES (%2)")
                             .arg(deskclockSelectList(), marks.join(QStringLiteral(", "))));
    for (int id = 1; id <= plans; ++id) {
        // The single prepared statement is reused for every row, so it is reset before each
        // rebinding.
        insert.reset();
        insert.bindInt(1, id);
        insert.bindText(2, QStringLiteral("第%1位发言人").arg(id));
        insert.bindText(3, QStringLiteral("欢迎第%1位发言人").arg(id));
        for (int i = 0; i < plan_codec::kFieldCount; ++i)
            insert.bindText(i + 4, plan_codec::fieldText(plan, i));
        if (!insert.run())
            return false;
    }
    // The rows are only stored on commit. An earlier return false leaves the transaction
    // uncommitted.
    return transaction.commit();
}

// Each run is timed together with one processEvents, so work the command queues for the event loop
// is counted. min, median and max are then printed from all runs.
void measure(const char* name, int runs, const std::function<void(int)>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run(i);
        QCoreApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    const auto [best, worst] = std::minmax_element(ms.begin(), ms.end());
    std::printf("%s n=%d min_ms=%.1f median_ms=%.1f max_ms=%.1f\n", name, runs, *best, median(ms), *worst);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // PLANS is clamped to at least 2 and RUNS to at least 1. The defaults are 2000 plans and 20
    // runs.
    const int plans = argc > 1 ? std::max(2, atoi(argv[1])) : 2000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 20;

    SystemClock clock;
    QtTimerFactory timers;
    BenchProgram program(clock, timers);
    const test::RecordingNotifier& notifier = program.notifier; // answers Yes to the delete question
    if (!fill(program.folder() + QStringLiteral("DeskData.db"), plans))
        cannotMeasure("DeskData.db could not be filled with the plans");

    HostState host;
    CurrentPlan currentPlan;
    QuietHost displayHost;
    DisplayWindow display(program.context, host, currentPlan, displayHost);
    CountSession session;
    EngineTimers engineTimers(program.context.timers);
    // RunCommands is built directly on its own session and timers, without a DisplayEngine,
    // because PlanMenu needs it.
    RunCommands commands(EngineContext{program.context, host, currentPlan, session, display.countView(), engineTimers});
    QMenu submenu;
    PlanRepository savedPlans(program.context.folder);
    PlanMenu menu(program.context, savedPlans, host, currentPlan, commands, display.elementView(), &submenu);
    test::FakePlanEditor editor;
    test::FakeLauncher launcher; // the export is not measured
    PlanPanel panel(program.context, savedPlans, editor, currentPlan, launcher, nullptr);
    panel.resize(700, 400);
    panel.show();

    auto selectOnly = [&](int row) { panel.table()->selectRow(row); };
    measure("open_panel", runs, [&](int) { panel.reload(); });
    measure("save", runs, [&](int i) {
        editor.name = QStringLiteral("新增计划%1").arg(i);
        panel.save();
    });
    measure("move", runs, [&](int i) {
        // Each run moves a different row up. With 2000 plans and 20 runs, rows 1000 through 1019
        // are selected in turn.
        selectOnly(plans / 2 + i);
        panel.moveUp();
    });
    measure("delete", runs, [&](int) {
        // The middle row is recomputed from the current count, which shrinks by one after every
        // delete.
        selectOnly(panel.rowCount() / 2);
        panel.deleteSelected();
    });
    // Emits changed directly, so the time covers whatever is connected to it, with no database
    // write.
    measure("plan_submenu_rebuild", runs, [&](int) { emit savedPlans.changed(); });
    measure("plan_submenu_open", runs, [&](int) {
        // Shows the submenu, lets it be laid out and painted, then hides it so the next run opens
        // it again.
        submenu.popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        submenu.hide();
    });
    // Exits 2 when the notifier recorded any message, printing the first one.
    return notifier.shown.empty() ? 0 : (std::fprintf(stderr, "unexpected message: %s\n",
                                                       qPrintable(notifier.shown.front().text)), 2);
}
