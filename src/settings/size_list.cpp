/*
 * A digits-only editable size list that emits edited when the operator types or chooses an entry.
 * It stays silent when Return, Enter or a focus loss makes the list activate the matching entry
 * itself; m_keepingText marks those moments.
 */
#include "settings/size_list.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

namespace orvalen {

SizeList::SizeList(QWidget* parent) : NamedList(parent)
{
    setEditable(true);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    // A size is typed whole: no inline completion turns "10" into "100".
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SizeList::edited);
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_keepingText)
            emit edited();
    });
}

void SizeList::showSize(const QString& size)
{
    // With no matching entry, findText gives -1 and nothing is current; setEditText then still
    // shows the size.
    setCurrentIndex(findText(size));
    setEditText(size);
}

void SizeList::keyPressEvent(QKeyEvent* event)
{
    const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The rollback restores the previous flag when the handler returns; the OR keeps an outer
    // handling's true in place.
    const QScopedValueRollback<bool> keeping(m_keepingText, m_keepingText || confirms);
    NamedList::keyPressEvent(event);
}

void SizeList::focusOutEvent(QFocusEvent* event)
{
    const QScopedValueRollback<bool> keeping(m_keepingText, true);
    NamedList::focusOutEvent(event);
}

} // namespace orvalen
