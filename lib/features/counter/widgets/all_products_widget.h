#pragma once

#include "features/counter/widgets/counter_context.h"

#include <QFrame>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace kavsar::counter {

// One product of the catalogue: photo, name, price, stock and how many the cart holds.
class ProductItemCard : public QFrame {
    Q_OBJECT

public:
    ProductItemCard(CounterContext& context, const ProductForTradeModel& product, bool dollarSale, bool wholesale,
                    const QString& priceText, double cartQuantity, std::function<void()> onTap,
                    QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// The catalogue grid: the search results when there are any, else the branch's products.
class AllProductsWidget : public QWidget {
    Q_OBJECT

public:
    AllProductsWidget(CounterContext& context, bool backing, QWidget* parent = nullptr);

    // A price in the counter's money format, "$" in front in a dollar sale.
    QString formatMoney(bool isDollar, double amount) const;

private:
    struct Shown {
        QList<ProductForTradeModel> products;
        QList<ProductTraderDto> cart;
        bool dollarSale = false;
        bool wholesale = false;
        bool loading = false;
        bool searching = false;
        // The prices are written in it: a new choice redraws the cards.
        NumberFormatOption format = NumberFormatOption::spaceDot2;
        bool operator==(const Shown&) const = default;
    };

    void render();
    QWidget* buildPriceTypeBadge(bool isWholesale);

    CounterContext& m_context;
    bool m_backing;
    QLineEdit* m_search;
    QLabel* m_badge;
    QLabel* m_loadingRow;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    std::optional<Shown> m_shown;
};

}  // namespace kavsar::counter
