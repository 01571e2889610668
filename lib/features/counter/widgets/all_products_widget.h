#pragma once

#include "features/counter/bloc/product_matches.h"
#include "features/counter/widgets/counter_context.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QWidget>

#include <functional>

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
        ProductMatches products;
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
    // Adds the next cards, up to a page, to the grid.
    void addCards();
    QWidget* buildPriceTypeBadge(bool isWholesale);

    CounterContext& m_context;
    bool m_backing;
    QLineEdit* m_search;
    QLabel* m_badge;
    QLabel* m_loadingRow;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    std::optional<Shown> m_shown;
    // The grid holds cards only for what was scrolled to: an offline list of tens of thousands
    // would otherwise be built whole on every change of the cart.
    QGridLayout* m_grid = nullptr;
    qsizetype m_cardCount = 0;
};

}  // namespace kavsar::counter
