#pragma once

#include <QLineEdit>

namespace tavrel {

/// An entry box for hexadecimal texts (page, address, data): typed keys pass the hex key
/// filter (a-f become A-F, other characters are dropped), and pasted or dropped text is
/// taken only when it is hexadecimal and fits. The no-data mark "xx" the program may show
/// in it is replaced as a whole by the first digit typed or removed by one Backspace.
class HexEntryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit HexEntryBox(int maxLength, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tavrel
