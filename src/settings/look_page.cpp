/*
 * Builds the look page's grid and moves a ClockPlan into and out of it. The grid has one style row
 * per slot: a font list, a colour swatch and a size list, plus a centring box and a text field for
 * the two titles. Below the rows sit the display switches and the background controls. showPlan
 * and showSavedPlan fill the widgets from a plan, and writeInto copies them back. Sizes pass
 * through m_keptSizes: showSize records what a slot shows and the plan's own text, SizeList's
 * edited signal marks the slot changed, and sizeEntry writes the plan's text back until then.
 * showSimple and showLongTerm hide, disable or force switches, restoring values from m_stored, a
 * reference the page never copies.
 */
#include "settings/look_page.h"

#include "display/made_text_sizes.h"
#include "settings/colour_swatch.h"
#include "settings/named_list.h"
#include "settings/settings_rules.h"
#include "settings/size_list.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace orvalen {


LookPage::LookPage(const ClockPlan& stored, QWidget* parent) : QWidget(parent), m_stored(stored)
{
    auto* grid = new QGridLayout(this);
    // The headings fill columns 1 to 5; column 0 holds each row's name.
    const QStringList heads{"字体", "颜色", "大小", "居中", "文本"};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(makeLabel(heads[c], this), 0, c + 1);
    // rows[i] is looked up by slotIndex, so the order of these names must follow the slot indices,
    // not the order of kStyleSlots.
    const QStringList rows{"主标题", "副标题", "时间", "天数", "提示文字", "动态文本"};
    for (StyleSlot slot : kStyleSlots) {
        const size_t i = slotIndex(slot);
        StyleRow& r = m_styleRows[slot];
        // Row 0 holds the headings, so slot index i sits in grid row i+1; slot indices 0 to 5 fill
        // rows 1 to 6, leaving rows 7 and 8 for the switches below.
        const int row = int(i) + 1;
        r.name = makeLabel(rows[i], this);
        grid->addWidget(r.name, row, 0);
        r.font = new NamedList(this);
        r.font->setAccessibleName(rows[i] + QStringLiteral(" 字体"));
        r.font->setMinimumContentsLength(8);
        r.font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(r.font, row, 1);
        r.colour = new ColourSwatch(this);
        r.colour->setAccessibleName(rows[i] + QStringLiteral(" 颜色"));
        r.colour->setMaximumWidth(60);
        grid->addWidget(r.colour, row, 2);
        r.size = new SizeList(this);
        r.size->setAccessibleName(rows[i] + QStringLiteral(" 大小"));
        r.size->lineEdit()->setAccessibleName(rows[i] + QStringLiteral(" 大小"));
        // Typing in the size or choosing one of its entries marks the slot edited, so sizeEntry
        // stops writing the plan's kept text for it.
        connect(r.size, &SizeList::edited, this, [this, slot] { m_keptSizes[slot].edited = true; });
        grid->addWidget(r.size, row, 3);
        // Only the two title rows get a centring box (column 4) and a text field (column 5); the
        // other rows leave those cells empty.
        if (slot == StyleSlot::MainTitle || slot == StyleSlot::Subtitle) {
            TitleRow& t = slot == StyleSlot::MainTitle ? m_mainTitle : m_subtitle;
            t.centred = makeBox(QString(), this, rows[i] + QStringLiteral(" 居中"));
            grid->addWidget(t.centred, row, 4);
            t.text = new QLineEdit(this);
            t.text->setAccessibleName(rows[i] + QStringLiteral(" 文本"));
            grid->addWidget(t.text, row, 5);
        }
        // r refers into m_styleRows, a member array, so it stays valid for as long as the page and
        // its connection exist; a text's swatch passes false, so choosing its colour never clears
        // a picture.
        connect(r.colour, &ColourSwatch::clicked, this, [this, &r] { emit colourWanted(r.colour, false); });
    }
    // Never shown: it only carries centresThird from the plan through showSwitches and back out
    // through writeInto.
    m_spareCentreBox = makeBox(QStringLiteral("居中"), this);
    m_spareCentreBox->hide();
    m_stageLooksBox = makeBox(QStringLiteral("时间颜色、背景按精准设置"), this);
    m_weekdayBox = makeBox(QStringLiteral("提示文字显示星期"), this);
    m_scrollingTextBox = makeBox(QStringLiteral("显示动态文本"), this);
    grid->addWidget(m_stageLooksBox, 7, 0, 1, 3);
    grid->addWidget(m_weekdayBox, 7, 3, 1, 3);
    grid->addWidget(m_scrollingTextBox, 8, 0, 1, 3);
    auto* bg = new QHBoxLayout;
    m_backgroundCaption = makeLabel(QStringLiteral("背景色/图"), this);
    m_backgroundCaption->setObjectName(QStringLiteral("backgroundCaption"));
    bg->addWidget(m_backgroundCaption);
    m_background = new ColourSwatch(this);
    m_background->setAccessibleName(QStringLiteral("背景色/图"));
    bg->addWidget(m_background);
    m_backgroundPicture = makeDots(QStringLiteral("背景色/图 选择图片"), this);
    bg->addWidget(m_backgroundPicture);
    grid->addLayout(bg, 8, 3, 1, 3);
    // The empty row 9 and the text column take the spare space, so the controls stay packed at the
    // top left and the title fields widen.
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(5, 1);

    // Any change of the box reruns showStageLooks, which hides the clock colour and the background
    // controls while the box is checked.
    connect(m_stageLooksBox, &QCheckBox::stateChanged, this, [this] { showStageLooks(); });
    // The background swatch passes true, so chooseColour also clears the picture name it holds.
    connect(m_background, &ColourSwatch::clicked, this, [this] { emit colourWanted(m_background, true); });
    connect(m_backgroundPicture, &QToolButton::clicked, this, [this] { emit pictureWanted(m_background); });
}

void LookPage::showPlan(const ClockPlan& p)
{
    for (StyleSlot slot : kStyleSlots) {
        // Each size list is refilled with sizeList(slot) before showSize, so findText in
        // SizeList::showSize can match a listed size.
        refillList(m_styleRows[slot].size, sizeList(slot));
        // A smallest of 10 raises small sizes: a stored 8.5 truncates to 8, and max(8, 10) shows
        // 10. sizeEntry still writes the plan's 8.5 while the list stays at 10.
        showSize(slot, p, 10);
    }
    showSwitches(p);
    showColoursAndTitles(p);
    showColourOrPicture(m_background, p.backgroundColour, p.backgroundPicture, false);
}

void LookPage::showSavedPlan(const ClockPlan& p, const QString& daysFont, std::optional<int> daysSize)
{
    const PerSlot<QString> fonts{{p.firstfont, p.secondfont, p.clockFont, p.stagefont, p.textfont, p.rollfont}};
    for (StyleSlot slot : kStyleSlots)
        showFont(slot, fonts[slot]);
    // A damaged size list shows the sizes it falls back to.
    ClockPlan complete = p;
    // completeFontSizes runs on a copy, so p itself stays as loaded.
    complete.completeFontSizes();
    // A smallest of 0 shows each size as it stands, only truncated to a whole number.
    for (StyleSlot slot : kStyleSlots)
        showSize(slot, complete, 0);
    // The date line keeps the per-user store's font and size.
    showFont(StyleSlot::DateLine, daysFont);
    if (daysSize) {
        // Resetting the kept size drops its text, so sizeEntry writes the date line's size as the
        // list shows it rather than the plan's entry.
        m_keptSizes[StyleSlot::DateLine] = {};
        m_styleRows[StyleSlot::DateLine].size->showSize(QString::number(*daysSize));
    }
    showSwitches(p);
    showColoursAndTitles(p);
    showColourOrPicture(m_background, p.backgroundColour, p.backgroundPicture, true);
}

void LookPage::showSize(StyleSlot slot, const ClockPlan& p, int smallest)
{
    KeptSize& kept = m_keptSizes[slot];
    // A size the plan cannot read shows the size the display draws it at.
    const std::optional<double> size = p.fontSize(slot);
    // int() truncates, so 12.7 shows as 12. An unreadable size shows the display's own size,
    // rounded to the nearest whole number.
    kept.shown = size ? QString::number(std::max(int(*size), smallest))
                      : QString::number(std::lround(kMadeTextSizes[slot]));
    // The plan's text is kept and edited is cleared, so an unchanged list writes back exactly what
    // the plan held.
    kept.text = p.fontSizeTexts[slot];
    kept.edited = false;
    m_styleRows[slot].size->showSize(kept.shown);
}

QString LookPage::sizeEntry(StyleSlot slot) const
{
    const KeptSize& kept = m_keptSizes[slot];
    const QString typed = m_styleRows[slot].size->currentText().trimmed();
    // A slot with no kept text, or one the operator has edited, always takes the digits path
    // below.
    if (kept.text && !kept.edited) {
        // A size left as the list shows it keeps the plan's text, also one
        // shown as a whole number or raised to the list's smallest size.
        const std::optional<double> stored = fontSizeOfText(*kept.text);
        // Either the list still shows what showSize put there, or what is typed reads, through
        // fontSizeOfText, as the same size as the plan's text; e.g. the plan's "12.0" shown as
        // "12" is written back as "12.0".
        if (typed == kept.shown || (stored && fontSizeOfText(typed) == stored))
            return *kept.text;
    }
    QString digits = typed;
    // The validator allows only digits, so this only strips leading zeros: "007" becomes "7",
    // while "0" stays "0" because one character is always kept.
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

void LookPage::showFont(StyleSlot slot, const QString& name)
{
    QComboBox* list = m_styleRows[slot].font;
    int i = list->findText(name);
    // A non-empty name missing from the list is appended and chosen. An empty missing name gives
    // index -1, which clears the selection.
    if (i < 0 && !name.isEmpty()) {
        list->addItem(name);
        i = list->count() - 1;
    }
    list->setCurrentIndex(i);
}

void LookPage::showSwitches(const ClockPlan& p)
{
    showSwitch(m_stageLooksBox, p.stageLooks);
    showSwitch(m_weekdayBox, p.showsWeekday);
    showSwitch(m_scrollingTextBox, p.showsScrollingText);
    showSwitch(m_mainTitle.centred, p.centresTitle);
    showSwitch(m_subtitle.centred, p.centresSubtitle);
    showSwitch(m_spareCentreBox, p.centresThird);
}

void LookPage::showColoursAndTitles(const ClockPlan& p)
{
    const PerSlot<const PlanColour*> colours{{&p.firstcolour, &p.secondcolour, &p.clockcolour, &p.stagecolour,
                                              &p.textcolour, &p.rollcolour}};
    for (StyleSlot slot : kStyleSlots)
        m_styleRows[slot].colour->setColour(*colours[slot]);
    m_mainTitle.text->setText(p.firsttext);
    m_subtitle.text->setText(p.secondtext);
}

void LookPage::writeInto(ClockPlan& plan) const
{
    const PerSlot<QString*> fonts{{&plan.firstfont, &plan.secondfont, &plan.clockFont, &plan.stagefont,
                                   &plan.textfont, &plan.rollfont}};
    const PerSlot<PlanColour*> colours{{&plan.firstcolour, &plan.secondcolour, &plan.clockcolour,
                                        &plan.stagecolour, &plan.textcolour, &plan.rollcolour}};
    for (StyleSlot slot : kStyleSlots) {
        const StyleRow& r = m_styleRows[slot];
        // While a list is still empty the plan keeps its own font name for that slot instead of an
        // empty one.
        if (r.font->count() > 0) // before the font lists are filled the plan's own names stay
            *fonts[slot] = r.font->currentText();
        *colours[slot] = r.colour->colour();
        // Every slot gets an entry from sizeEntry, so the size list is marked complete just below.
        plan.fontSizeTexts[slot] = sizeEntry(slot);
    }
    plan.fontSizesComplete = true;
    plan.firsttext = m_mainTitle.text->text();
    plan.secondtext = m_subtitle.text->text();
    plan.backgroundColour = m_background->colour();
    plan.backgroundPicture = m_background->text();
    plan.stageLooks = boxSwitch(m_stageLooksBox);
    plan.showsWeekday = boxSwitch(m_weekdayBox);
    plan.showsScrollingText = boxSwitch(m_scrollingTextBox);
    plan.centresTitle = boxSwitch(m_mainTitle.centred);
    plan.centresSubtitle = boxSwitch(m_subtitle.centred);
    plan.centresThird = boxSwitch(m_spareCentreBox);
}

void LookPage::fillFontLists(const QStringList& installed, const QStringList& preferred, const QSet<QString>& families)
{
    const ClockPlan& p = m_stored;
    const PerSlot<QString> planFonts{{p.firstfont, p.secondfont, p.clockFont, p.stagefont, p.textfont, p.rollfont}};
    for (StyleSlot slot : kStyleSlots) {
        QComboBox* list = m_styleRows[slot].font;
        const QString& planFont = planFonts[slot];
        // The date line offers only the preferred names; every other text offers the installed
        // ones.
        QStringList entries = slot == StyleSlot::DateLine ? preferred : installed;
        // The plan's own name stays an entry, so an apply that leaves the
        // font alone stores it unchanged, installed or not.
        if (!planFont.isEmpty() && !entries.contains(planFont))
            entries.prepend(planFont);
        // Refilling drops any name showFont appended earlier, so the plan's name is added back
        // above when it is missing.
        refillList(list, entries);
        for (int e = 0; e < list->count(); ++e) {
            // A name this desktop lacks is drawn in the family fontconfig
            // matches for it (a CJK font for the Chinese names), and says so.
            const QString name = list->itemText(e);
            // A name not among the desktop's families gets a tooltip naming the family QFontInfo
            // resolves it to.
            if (!families.contains(name))
                list->setItemData(e, QStringLiteral("显示为 ") + QFontInfo(QFont(name)).family(), Qt::ToolTipRole);
        }
        int chosen = list->findText(planFont);
        // If neither the plan's font nor this fallback is listed, index -1 leaves no font chosen.
        if (chosen < 0)
            chosen = list->findText(QStringLiteral("新宋体"));
        // Blocking the list's signals keeps this programmatic choice from reaching anything
        // connected to them.
        const QSignalBlocker block(list);
        list->setCurrentIndex(chosen);
    }
}

int LookPage::stepSize(StyleSlot slot, int direction)
{
    QComboBox* list = m_styleRows[slot].size;
    // A size that is not an entry counts as the first entry.
    int i = std::max(list->findText(list->currentText()), 0);
    // Steps stop at both ends: with five entries and index 4, a step up stays at 4. A direction of
    // 0 keeps the index.
    if (direction > 0 && i < list->count() - 1)
        ++i;
    else if (direction < 0 && i > 0)
        --i;
    // setCurrentIndex emits neither activated nor textEdited, so the slot is not marked edited;
    // sizeEntry still writes the new number unless it reads as the plan's kept size.
    list->setCurrentIndex(i);
    return sizeAt(slot, i);
}

void LookPage::showLongTerm(bool on)
{
    // The weekday and the days' style belong to long-term plans.
    if (on)
        showSwitch(m_weekdayBox, m_stored.showsWeekday);
    else
        m_weekdayBox->setChecked(false);
    m_weekdayBox->setEnabled(on);
    // Visibility follows simple mode, not the long-term setting; the box is only disabled when
    // long-term is off.
    m_weekdayBox->setVisible(!m_simple);
    const StyleRow& days = m_styleRows[StyleSlot::DateLine];
    // The date line's controls are usable only in long-term mode.
    days.font->setEnabled(on);
    days.size->setEnabled(on);
    days.colour->setEnabled(on);
}

void LookPage::showSimple(bool simple, bool longTerm)
{
    m_simple = simple;
    const bool full = !simple;
    const ClockPlan& p = m_stored;
    // Simple mode: no per-stage looks, both titles centred, no scrolling text.
    auto showStored = [&](QCheckBox* box, bool simpleValue, Switch stored) {
        if (simple)
            box->setChecked(simpleValue);
        else
            showSwitch(box, stored);
    };
    showStored(m_stageLooksBox, false, p.stageLooks);
    m_stageLooksBox->setVisible(full);
    showStored(m_mainTitle.centred, true, p.centresTitle);
    m_mainTitle.centred->setVisible(full);
    showStored(m_subtitle.centred, true, p.centresSubtitle);
    m_subtitle.centred->setVisible(full);
    // Simple mode hides the prompt and scrolling-text rows entirely: name, font, size and colour.
    for (StyleSlot slot : {StyleSlot::Prompt, StyleSlot::ScrollingText}) {
        const StyleRow& r = m_styleRows[slot];
        for (QWidget* w : std::initializer_list<QWidget*>{r.name, r.font, r.size, r.colour})
            w->setVisible(full);
    }
    showStored(m_scrollingTextBox, false, p.showsScrollingText);
    m_scrollingTextBox->setVisible(full);
    // A simple long-term plan always shows the weekday; every other case starts from the stored
    // switch.
    if (simple && longTerm)
        m_weekdayBox->setChecked(true);
    else
        showSwitch(m_weekdayBox, p.showsWeekday);
    if (!longTerm)
        m_weekdayBox->setChecked(false); // the weekday belongs to long-term plans only
    // The weekday box shows only in full mode for a long-term plan.
    m_weekdayBox->setVisible(full && longTerm);
}

void LookPage::showStageLooks()
{
    // Only a fully checked box hides these controls; unchecked or partially checked keeps them
    // shown.
    const bool shown = m_stageLooksBox->checkState() != Qt::Checked;
    for (QWidget* w : std::initializer_list<QWidget*>{m_styleRows[StyleSlot::Clock].colour, m_backgroundCaption, m_background,
                                                      m_backgroundPicture})
        w->setVisible(shown);
}

} // namespace orvalen
