#pragma once

#include "features/counter/widgets/counter_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QList>
#include <QWidget>

namespace kavsar::counter {

// One cart line: number, name, quantity control, unit price and total, edit and delete.
class TradeItemRow : public QFrame {
    Q_OBJECT

public:
    TradeItemRow(CounterContext& context, int index, QWidget* parent = nullptr);

    struct Look {
        ProductTraderDto line;
        bool dollarSale = false;
        bool wholesale = false;
        bool backing = false;
        bool saleMinus = false;
        bool topRow = false;
    };
    void present(const Look& look);

    QLineEdit* quantityField() const { return m_quantity; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isUnknown() const { return m_look.line.productId.isEmpty(); }
    QString qty(double value) const;
    QString money(double value) const;
    void focusQuantity();
    void fitQuantityField();
    double stockOfLine() const;
    void onQuantityEdited(const QString& text);
    void onQuantitySubmitted();
    void step(double delta);
    void alert(const QString& text);
    void showLinkDialog();

    CounterContext& m_context;
    const int m_index;
    Look m_look;
    QLabel* m_number;
    QLabel* m_name;
    QToolButton* m_minus;
    QLineEdit* m_quantity;
    QToolButton* m_plus;
    QLabel* m_optTag;
    QLabel* m_unitPrice;
    QLabel* m_total;
    QToolButton* m_edit;
    QToolButton* m_delete;
};

// The cart, newest line on top.
class TradeTable : public QWidget {
    Q_OBJECT

public:
    explicit TradeTable(CounterContext& context, QWidget* parent = nullptr);

    // The row of the cart line at `index` (not its position on screen).
    TradeItemRow* rowOf(int index) const;

private:
    void render();

    CounterContext& m_context;
    QScrollArea* m_scroll;
    QWidget* m_body;
    QVBoxLayout* m_rowsLayout;
    QLabel* m_empty;  // what an empty cart says
    QList<TradeItemRow*> m_rows;  // by line index
};

}  // namespace kavsar::counter
