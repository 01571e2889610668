#pragma once

// The customer's sales, payments and returns drawn as torn-off receipts: what the entry is,
// its amount, whether it was edited or paid, a section working out the customer's balance
// before and after it, and a strip of its products' pictures. Also the block that draws the
// JSON note of a debt for products.

#include "core/page_fwd.h"
#include "core/records/customer/customer_trade_info_model.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPainterPath>
#include <QString>

namespace kavsar {
class ImageSource;
class NumberFormatStore;
}

namespace kavsar::customers {

enum class SaleEntryKind { sale, payment, returned };

// A sale when `trade`; otherwise a payment without products, or a return with them.
SaleEntryKind saleEntryKind(const CustomerTradeInfoModel& entry);

// The figures of one card: the total, paid and current debts cut toward zero to whole sums.
struct SaleCardFigures {
    double total = 0;
    double paid = 0;
    double discount = 0;
    double returnedSum = 0;
    double saleDebt = 0;
    double before = 0;
    double after = 0;
    bool showAfter = false;  // only a balance before of at least 100 (or not a number)
};
SaleCardFigures saleCardFigures(const CustomerTradeInfoModel& entry);

QColor saleCardBackground(const CustomerTradeInfoModel& entry);

// A receipt's outline with teeth 10 wide and 10 deep along the top and bottom edges.
QPainterPath zigZagClip(const QSizeF& size);

// One row of the card's section: its text, icon name and colour.
struct SaleCardRow {
    QString text;
    QString icon;
    QColor color;
    bool operator==(const SaleCardRow&) const = default;
};
// The section's text rows in order (the debt block of a payment's JSON note is not a row).
QList<SaleCardRow> saleCardRows(const CustomerTradeInfoModel& entry, const NumberFormatStore& formats, Tr& tr);
// The card's bold title.
QString saleCardTitle(const CustomerTradeInfoModel& entry, const NumberFormatStore& formats, Tr& tr);

class ZigZagCardWidget : public QFrame {
    Q_OBJECT

public:
    ZigZagCardWidget(const CustomerTradeInfoModel& entry, const NumberFormatStore& formats, Tr& tr, ImageSource& images,
                     QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openProduct(const ProductCutomerDtoList& product);

    const NumberFormatStore& m_formats;
    Tr& m_tr;
    ImageSource& m_images;
    QColor m_background;
};

// What a debt-for-products note holds: the long form ("grandTotal", "products") or the short
// one ("sum", "items", "desc").
struct DebtProductLine {
    QString name;
    double quantity = 0;
    double price = 0;
    double total = 0;
};
struct DebtProductNote {
    enum class Shape { nothing, raw, info, block };
    Shape shape = Shape::nothing;
    QString text;  // the raw text, for the raw and info shapes
    double total = 0;
    QString note;
    QList<DebtProductLine> items;
};
DebtProductNote readDebtProductNote(const QString& text);

class DebtProductInfoWidget : public QWidget {
    Q_OBJECT

public:
    DebtProductInfoWidget(const QString& text, const Tr& tr, QWidget* parent = nullptr);
};

}  // namespace kavsar::customers
