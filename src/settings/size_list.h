#pragma once
#include "settings/named_list.h"

namespace orvalen {

// The editable list of a text size. It tells when the operator edits the
// size: types in it, chooses an entry of its opened list, or steps to
// another entry with the arrow keys. The list also activates the entry
// matching the text on Return and Enter and whenever the field loses focus
// (Tab, a click elsewhere, its list opened); the size as it stands is not
// changed by that, so it is no edit.
class SizeList final : public NamedList {
    Q_OBJECT
public:
    explicit SizeList(QWidget* parent = nullptr);
    // Shows `size` with its entry, where the list has one, as the current
    // one: the arrow keys and the opened list start from the size shown.
    // Showing is no edit.
    void showSize(const QString& size);

signals:
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_keepingText = false; // Return, Enter or a focus loss is being handled
};

} // namespace orvalen
