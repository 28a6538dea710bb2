#pragma once
#include "settings/named_list.h"

namespace orvalen {

// The editable list of a text size. It tells when the operator edits the
// size: types in it, chooses an entry of its opened list, or steps to
// another entry with the arrow keys. Return on the size as it stands
// changes nothing, so it is no edit.
class SizeList final : public NamedList {
    Q_OBJECT
public:
    explicit SizeList(QWidget* parent = nullptr);

signals:
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_confirming = false; // Return or Enter is being handled
};

} // namespace orvalen
