#pragma once

#include "core/page_fwd.h"
#include "core/orders/waiting.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

// One order of the board, read only: its main facts, its money, the instalment schedule of an
// instalment order and its product lines. Sends nothing.
class KanbanOrderDetailsDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 820;
    static constexpr int kDetailTwoColumnsFrom = 620;
    static constexpr int kFinanceFourColumnsFrom = 680;

    struct Entry {
        QString icon;
        QString label;
        QString value;
    };
    struct FinanceEntry {
        QString label;
        QString value;
        // The name the sheet knows the tile's colour by.
        QString tone;
    };

    // Sums are written with `money`, which must outlive the dialog.
    KanbanOrderDetailsDialog(Waiting order, const Tr& tr, const AppNumberFormatter& money, QWidget* parent = nullptr);

    // "#" + the short id + " • " + the status.
    static QString subtitle(const Waiting& order);
    static QList<Entry> mainEntries(const Waiting& order, const Tr& tr);
    static QList<FinanceEntry> financeEntries(const Waiting& order, const Tr& tr, const AppNumberFormatter& money);
    // The instalment line: the term, the down payment and the planned debt.
    static QString scheduleSummary(const Waiting& order, const Tr& tr, const AppNumberFormatter& money);
    // The room kept to the window's edge, by the window's width.
    static int edgeMargin(int windowWidth) { return windowWidth < 600 ? 12 : 28; }

    // As wide as the window allows up to the largest width, as tall as the sections up to
    // 88 % of the window.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void fitToWindow();

    Waiting m_order;
    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    QScrollArea* m_scroll;
};

}  // namespace kavsar::orders
