#pragma once

#include "core/page_fwd.h"
#include "core/records/waiting/waiting_upload_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

class TileGrid;

// An order's product lines under a header that folds them in and out; the header counts the
// lines. The open state is the widget's own from the start value on.
class ProductListWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTwoColumnsFrom = 700;

    // Sums are written with `money`, which must outlive the list.
    ProductListWidget(QList<WaitingProductDtoList> lines, bool initiallyExpanded, const Tr& tr,
                      const AppNumberFormatter& money, QWidget* parent = nullptr);

    bool isOpen() const { return m_open; }
    void toggle();

    // A line's card: the name, "quantity × price" and the line total.
    static QString quantityAndPrice(const WaitingProductDtoList& line, const Tr& tr, const AppNumberFormatter& money);

private:
    void applyTexts();
    QWidget* buildCard(const WaitingProductDtoList& line);
    void turnArrow(double angle);

    QList<WaitingProductDtoList> m_lines;
    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    bool m_open;
    QLabel* m_title;
    QLabel* m_count;
    QLabel* m_arrow;
    TileGrid* m_body;
    QVariantAnimation* m_turn;
    QVariantAnimation* m_fade;
};

}  // namespace kavsar::orders
