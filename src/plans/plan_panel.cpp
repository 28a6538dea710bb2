/*
 * Shows the saved plans in a three-column table and runs the panel's five button commands against
 * the PlanRepository. A successful save, and every move or delete that reaches the repository,
 * ends in reload(). That re-reads the list and resets PlanListModel, and because a reset drops the
 * view's selection, moves and deletes select a row again afterwards. Save, move and delete hold a
 * HotkeysReleased guard for their whole run, so the hotkeys come back on every return path. A
 * double click, or Return or Enter caught by the event filter, loads a plan by its row's stored
 * name through loadNamedPlan.
 */
#include "plans/plan_panel.h"

#include "plans/plan_editor.h"
#include "plans/plan_export.h"
#include "plans/plan_loader.h"
#include "platform/notifier.h"
#include "platform/text_path.h"
#include "services/app_context.h"
#include "services/row_table.h"
#include "stores/current_plan.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orvalen {

namespace {

// Line break used to join the parts of a message; two in a row leave an empty line between them.
const QString kCR = QStringLiteral("\r");

// Releases the global hotkeys for one command and registers them again on
// every way out of it.
class HotkeysReleased {
public:
    explicit HotkeysReleased(HotkeyHooks* hotkeys) : m_hotkeys(hotkeys)
    {
        if (m_hotkeys)
            m_hotkeys->releaseHotkeys();
    }
    ~HotkeysReleased()
    {
        if (m_hotkeys)
            m_hotkeys->registerHotkeys();
    }
    HotkeysReleased(const HotkeysReleased&) = delete;
    HotkeysReleased& operator=(const HotkeysReleased&) = delete;

private:
    // May be null, in which case the guard does nothing on either end.
    HotkeyHooks* m_hotkeys;
};

} // namespace

// The saved plans as the list shows them: 序号 (the position, three digits,
// four from 1000 on), 阶段名称 (up to its first line break or TAB) and
// 动态文本. Each row keeps its plan's stored ID and full name.
class PlanListModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all rows at once; the model reset makes the view drop its current index and
    // selection, so callers select a row again afterwards.
    void setEntries(QList<PlanListEntry> entries)
    {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }
    // QList::value gives a default-constructed entry for a row out of range rather than failing.
    PlanListEntry entry(int row) const { return m_entries.value(row); }

    // A flat table: only the invisible root has rows, and every row has three columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_entries.size())
            return {};
        const PlanListEntry& e = m_entries[index.row()];
        switch (index.column()) {
        case 0:
            // The number is the row's position in the list, not its stored ID, so it changes after
            // moves and deletes; row 6 shows 007.
            return QStringLiteral("%1").arg(index.row() + 1, 3, 10, QLatin1Char('0'));
        case 1:
            return cutAtControlChar(e.name);
        default:
            return e.movingText;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const std::array<QString, 3> headers{QStringLiteral("序号"), QStringLiteral("阶段名称"),
                                                    QStringLiteral("动态文本")};
        // Only the three horizontal display headers are custom; every other request falls back to
        // the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
            return headers[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QList<PlanListEntry> m_entries;
};

PlanPanel::PlanPanel(AppContext& ctx, PlanRepository& plans, PlanEditor& editor, CurrentPlan& currentPlan,
                     Launcher& launcher, HotkeyHooks* hotkeys, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_editor(editor), m_currentPlan(currentPlan), m_plans(plans), m_hotkeys(hotkeys),
      m_launcher(launcher)
{
    buildControls();
}

PlanPanel::~PlanPanel() = default;

void PlanPanel::buildControls()
{
    setObjectName(QStringLiteral("planPanel"));
    setAccessibleName(QStringLiteral("阶段设置"));

    m_model = new PlanListModel(this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setObjectName(QStringLiteral("planList"));
    m_table->setAccessibleName(QStringLiteral("阶段列表"));
    setUpRowTable(*m_table);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    // The number column keeps a fixed width, measured on its header text with a four-digit sample
    // plus 12 pixels, so numbers from 1000 on still fit.
    header->resizeSection(0, m_table->fontMetrics().horizontalAdvance(QStringLiteral("序号 0000")) + 12);
    // The name column starts twelve characters wide; the text column takes the remaining width.
    header->resizeSection(1, m_table->fontMetrics().horizontalAdvance(QStringLiteral("阶段名称阶段名称阶段名称")));
    header->setStretchLastSection(true);
    m_table->installEventFilter(this);
    connect(m_table, &QTableView::doubleClicked, this, [this] { loadCurrent(); });

    auto* buttons = new QHBoxLayout;
    const std::array<QString, 5> captions{QStringLiteral("保存"), QStringLiteral("上移"), QStringLiteral("下移"),
                                          QStringLiteral("删除"), QStringLiteral("导出")};
    // The three arrays follow the order of the Button enum, so m_buttons[int(which)] finds the
    // matching button.
    const std::array<void (PlanPanel::*)(), 5> commands{&PlanPanel::save, &PlanPanel::moveUp, &PlanPanel::moveDown,
                                                        &PlanPanel::deleteSelected, &PlanPanel::exportTable};
    const std::array<const char*, 5> objectNames{"saveButton", "upButton", "downButton", "deleteButton", "exportButton"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString::fromLatin1(objectNames[i]));
        b->setAccessibleName(captions[i]);
        // A click takes the focus first, so the editor's field checks run
        // before the command.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, commands[i]);
        buttons->addWidget(b);
        m_buttons[i] = b;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
}

// Return and Enter on the table load the current row; returning true keeps the key from reaching
// the table itself.
bool PlanPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            loadCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PlanPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing lists the plans as they are stored now; a window coming
    // back from being minimised is no new showing.
    if (!event->spontaneous())
        reload();
}

void PlanPanel::tell(const PlanMessage& message)
{
    // Every panel message goes through the notifier without an icon, with the message's own
    // timeout and title.
    m_ctx.notifier.notice(message.text, Notifier::Icon::None, message.timeoutMs, message.title);
}

// Logs the failure, then shows the missing-data text when the file is gone; any other status shows
// `message` as namingMissingLibrary shapes it with the result.
void PlanPanel::showFailure(const PlanMessage& message, const PlanResult& result, const char* what)
{
    qWarning().noquote() << "Plan panel:" << what << "failed:" << result.error;
    tell(result.status == PlanStatus::MissingFile ? PlanMessage{kMissingDeskDataText}
                                                  : namingMissingLibrary(message, result));
}

PlanListEntry PlanPanel::entryAt(int row) const
{
    return m_model->entry(row);
}

int PlanPanel::rowCount() const
{
    return m_model->rowCount();
}

int PlanPanel::currentRow() const
{
    return m_table->currentIndex().isValid() ? m_table->currentIndex().row() : -1;
}

void PlanPanel::reload()
{
    QList<PlanListEntry> entries;
    const PlanResult result = m_plans.list(&entries);
    // A failed read leaves the list empty rather than keeping the rows shown before.
    if (!result.ok()) {
        showFailure(PlanMessage{QStringLiteral("受限制或操作系统是精简版本，不支持本功能")}, result, "listing the plans");
        entries.clear();
    }

    m_model->setEntries(std::move(entries));
}

// The selection model lists rows in no fixed row order; sorting them ascending lets move and
// delete treat first() and last() as the lowest and highest selected rows.
QList<int> PlanPanel::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PlanPanel::selectRow(int row)
{
    // Rows out of range are ignored, for example selecting row 0 after the last plan was deleted.
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Makes this row the only selected one and the current index, so loadCurrent and the moves act
    // on it.
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

void PlanPanel::save()
{
    HotkeysReleased released(m_hotkeys);
    // Without the data file nothing is checked, and only the missing-data text appears.
    if (!m_plans.fileExists()) {
        tell(PlanMessage{kMissingDeskDataText});
        return;
    }
    const QString name = m_editor.planName();
    QString planError;
    const std::optional<ClockPlan> plan = m_editor.editedPlan(&planError);
    // The name lookup is handed over as a callback, so checkPlanSave decides whether to query the
    // repository; all its messages are shown before the verdict is acted on.
    const SaveCheckResult checks = checkPlanSave(
        name, [&](QString* error) { return m_plans.nameLookup(name, error); }, plan, planError);
    for (const PlanMessage& message : checks.messages)
        tell(message);
    switch (checks.verdict) {
    case SaveVerdict::Save:
        break;
    case SaveVerdict::RefusedFocusName:
        m_editor.focusNameField();
        return;
    case SaveVerdict::Refused:
        return;
    case SaveVerdict::Failed:
        qWarning().noquote() << "Plan panel: saving" << name << "failed:" << checks.error;
        return;
    }

    // Reached only on a Save verdict; the plan is stored under the editor's name together with its
    // moving text.
    const PlanResult result = m_plans.save(name, m_editor.movingText(), *plan);
    // A name found taken at store time is reported on its own and sends the user back to the name
    // field, instead of going through showFailure.
    if (result.status == PlanStatus::NameTaken) {
        tell(nameTakenMessage(name));
        m_editor.focusNameField();
        return;
    }
    if (!result.ok()) {
        showFailure(saveFailedMessage(result.refusal), result, "saving the plan");
        return;
    }
    // After a successful save the list is re-read and shown from its end, and the name fields are
    // cleared for the next entry.
    reload();
    m_table->scrollToBottom();
    m_editor.clearNameFields();
}

void PlanPanel::moveUp()
{
    move(-1);
}

void PlanPanel::moveDown()
{
    move(+1);
}

// `step` is -1 for up and +1 for down. The checks run in order: empty list, more than one row
// selected, none selected, already at the edge. Each refusal leaves the stored order untouched.
void PlanPanel::move(int step)
{
    HotkeysReleased released(m_hotkeys);
    const int count = rowCount();
    if (count == 0) {
        tell({step < 0 ? QStringLiteral("没有录入数据") : QStringLiteral("没有录入时钟名称"), 800, QString()});
        return;
    }
    const QList<int> selected = selectedRows();
    if (selected.size() > 1) {
        tell({QStringLiteral("上下移动请只选中一行数据"), 1500, QString()});
        return;
    }
    if (selected.isEmpty()) {
        tell({QStringLiteral("请选中要移动的数据行"), 800, QString()});
        return;
    }
    const int row = selected.first();
    if (step < 0 && row == 0) {
        tell({QStringLiteral("已经是第一行了"), 800, QString()});
        m_table->setFocus();
        return;
    }
    if (step > 0 && row == count - 1) {
        tell({QStringLiteral("已经是最后一行了"), 800, QString()});
        m_table->setFocus();
        return;
    }

    // The repository is given the row's entry, which carries its stored ID and full name, rather
    // than the row number.
    const PlanResult result = m_plans.move(entryAt(row), step);
    if (!result.ok()) {
        showFailure(result.status == PlanStatus::NotFound
                        ? PlanMessage{QStringLiteral("找不到该记录")}
                        : PlanMessage{QStringLiteral("移动未完成，阶段顺序保持不变") + kCR + kCR + result.error},
                    result, "moving the plan");
    }
    // The list is re-read even after a failure so that it shows the order actually stored; only a
    // success selects the moved row again, so row 3 moved up becomes row 2.
    reload();
    if (result.ok())
        selectRow(row + step);
    m_table->setFocus();
}

void PlanPanel::deleteSelected()
{
    HotkeysReleased released(m_hotkeys);
    if (!m_plans.fileExists()) {
        tell(PlanMessage{kMissingDeskDataText});
        return;
    }
    if (rowCount() == 0) {
        tell({QStringLiteral("没有记录可删除"), 800, QString()});
        return;
    }
    const QList<int> selected = selectedRows();
    if (selected.isEmpty()) {
        tell({QStringLiteral("请鼠标选中待删除的行") + kCR + kCR + QStringLiteral("同时按下shift按钮可连续多选") + kCR + kCR
                  + QStringLiteral("同时按下Ctrl按钮可间隔多选"),
              3000, QString()});
        return;
    }
    // A declined confirmation only returns the focus to the table.
    if (!m_ctx.notifier.ask(QStringLiteral("确定删除数据吗？"), QStringLiteral("提示"))) {
        m_table->setFocus();
        return;
    }

    QList<PlanListEntry> entries;
    // Entries are collected from the highest selected row down to the lowest.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        entries << entryAt(*it);
    const PlanResult result = m_plans.remove(entries);
    if (!result.ok()) {
        showFailure(result.status == PlanStatus::NotFound ? PlanMessage{QStringLiteral("找不到该记录")}
                                                               : PlanMessage{QStringLiteral("请使用最新版本的程序"), 800, {}},
                    result, "deleting plans");
    }
    reload();
    if (result.ok()) {
        // The row above the last deleted one stays selected; the first row
        // when there is none above.
        const int above = selected.last() - int(selected.size());
        selectRow(above < 1 ? 0 : above);
    }
    m_table->setFocus();
}

void PlanPanel::exportTable()
{
    exportPlanTable(m_plans, m_ctx.folder, m_launcher, m_ctx.notifier);
}

void PlanPanel::loadCurrent()
{
    // An empty list shows a notice, while a list with no current row does nothing.
    if (rowCount() == 0) {
        tell({QStringLiteral("没有录入数据"), 800, QString()});
        return;
    }
    const int row = currentRow();
    if (row < 0)
        return;
    QString error;
    // The plan is looked up by its full stored name. A returned message means failure and is
    // shown; on success the focus goes back to the table.
    const std::optional<PlanMessage> message =
        loadNamedPlan(m_plans, m_ctx.registry, m_currentPlan, m_editor, entryAt(row).name, &error);
    if (message) {
        qWarning().noquote() << "Plan panel: loading the plan failed:" << error;
        tell(*message);
        return;
    }
    m_table->setFocus();
}

} // namespace orvalen
