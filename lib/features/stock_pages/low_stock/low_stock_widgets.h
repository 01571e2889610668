#pragma once

// The pieces of the low-stock page: the period choice, the product card of the narrow
// layout and the table of the wide one. None holds a purchase quantity: each box shows and
// edits the page's text for its item.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar::stock_pages {

// A labelled drop-down of the look-ahead periods. It shows the owner's period and tells the
// days of the period the user chooses.
class DurationSelector : public QWidget {
    Q_OBJECT

public:
    using OnChanged = std::function<void(int days)>;

    // `tr` must outlive the selector.
    DurationSelector(const Tr& tr, OnChanged onChanged, QWidget* parent = nullptr);

    void setDays(int days);
    QComboBox* comboBox() const { return m_combo; }

private:
    const Tr& m_tr;
    OnChanged m_onChanged;
    QComboBox* m_combo;
};

// A purchase-quantity box: shows `text`, and runs `edited` with every change the user types.
using QuantityEdited = std::function<void(const QString& text)>;

// The look of the list's cards and their boxes, set once on the widget that holds them.

// One item of the narrow layout: its heading, five boxes (stock, minimum, branch, class and
// the purchase quantity) and the reasons behind the recommendation.
class LowStockProductCard : public QFrame {
    Q_OBJECT

public:
    LowStockProductCard(const Tr& tr, const boost::json::object& item, const QString& quantity, QuantityEdited edited,
                        QWidget* parent = nullptr);

    QLineEdit* quantityBox() const { return m_quantity; }

private:
    QLineEdit* m_quantity;
};

// The wide layout: one row an item, the purchase-quantity box in the last column.
class LowStockTable : public QTableWidget {
    Q_OBJECT

public:
    // `tr` must outlive the table.
    explicit LowStockTable(const Tr& tr, QWidget* parent = nullptr);

    // Empties the table for `count` rows, which showItem() then fills one by one; once they
    // are, fitColumns() sizes the columns to them.
    void setItemCount(int count);
    // Row `row` shows `item`, its box `quantity`; `edited` is run with every text typed there.
    void showItem(int row, const boost::json::object& item, const QString& quantity, QuantityEdited edited);
    void fitColumns();
    QLineEdit* quantityBox(int row) const;

private:
    void setTitles();

    const Tr& m_tr;
};

}  // namespace kavsar::stock_pages
