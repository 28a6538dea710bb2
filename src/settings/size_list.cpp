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
    // The list activates the entry matching the text on Return as well.
    connect(this, &QComboBox::activated, this, [this] {
        if (!m_confirming)
            emit edited();
    });
}

void SizeList::keyPressEvent(QKeyEvent* event)
{
    const bool confirms = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QScopedValueRollback<bool> confirming(m_confirming, m_confirming || confirms);
    NamedList::keyPressEvent(event);
}

} // namespace orvalen
