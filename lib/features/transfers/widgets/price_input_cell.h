#pragma once

// The price of one transfer line typed by hand (price type "CUSTOM"). It takes the line's
// price once, when it is made; afterwards the text is the user's, and each change that
// reads as a price, in the chosen number format, is handed on. Text that does not read
// leaves the line at its last price and marks the cell.

#include "core/formats/number_format.h"

#include <QLineEdit>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::transfers {

class PriceInputCell : public QLineEdit {
    Q_OBJECT

public:
    // The hint and tool tip are in the interface language of `tr` and follow a change.
    PriceInputCell(const Tr& tr, double price, const NumFormatConfig& format, std::function<void(double)> changed,
                   QWidget* parent = nullptr);

    // The text a cell starts with: empty for 0, else the shortest decimal text (12000, 12.5).
    static QString startText(double price);

private:
    void take(const QString& text);

    NumFormatConfig m_format;
    std::function<void(double)> m_changed;
};

}  // namespace kavsar::transfers
