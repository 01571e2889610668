#pragma once

// The lines of one stock count on its detail screen: a table where there is room for its six
// columns, cards one under another where there is not (a narrow window).

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

class QResizeEvent;

namespace kavsar {
class Tr;
}

namespace kavsar::stock_counts {

struct ReviziyaDetailLine {
    QString name;
    QString unit;
    double quantity = 0;  // the counted difference: below 0 is a shortage
    double lastAmount = 0;
    double buyPrice = 0;
};

class ReviziyaDetailLines : public QWidget {
    Q_OBJECT

public:
    // Narrower than this, the table's columns do not fit and the lines are cards.
    static constexpr int kTableWidth = 600;

    ReviziyaDetailLines(const Tr& tr, QWidget* parent = nullptr);

    void setLines(QList<ReviziyaDetailLine> lines);
    bool showsCards() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillTable();
    void fillCards();
    QWidget* card(const ReviziyaDetailLine& line, QWidget* parent) const;
    void chooseLayout();

    const Tr& m_tr;
    QList<ReviziyaDetailLine> m_lines;
    QStackedWidget* m_stack;
    QTableWidget* m_table;
    QWidget* m_cards;
    QVBoxLayout* m_cardColumn;
};

}  // namespace kavsar::stock_counts
