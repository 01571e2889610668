#pragma once

// The totals of the purchase form: the box beside the extra costs and the grid over the submit
// buttons, and the message of a saved purchase. They show display values: dollars at the
// business's rate, or at the fallback rate while no rate is known (what a save sends is the
// state's own so'm total).

#include <QFrame>
#include <QList>

class QLabel;

namespace kavsar {
class NumberFormatStore;
class Tr;
}
namespace kavsar::settings {
struct ScaleProductSyncResult;
}

namespace kavsar::purchases {

struct EditPurchaseState;

// The goods sum shown: each line's unit buy price (a dollar line's dollar price at the display
// rate; its so'm price while it has no dollar price) times its quantity.
double purchaseDisplayGoodsSum(const EditPurchaseState& state);
// The payments shown, dollar rows at the display rate.
double purchaseDisplayPaidSum(const EditPurchaseState& state);

// What a saved purchase tells: how many of its scale records were written, or that the
// writing was put off.
QString purchaseSavedMessage(const settings::ScaleProductSyncResult& scales, const Tr& tr);

// Products, goods sum, extra costs, both together, and the goods sum in dollars.
class PurchaseTotalsBox : public QFrame {
    Q_OBJECT

public:
    PurchaseTotalsBox(const Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);

    void render(const EditPurchaseState& state);
    QStringList lines() const;

private:
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QList<QLabel*> m_lines;
};

// Total, paid, remaining and debt, two cells a row.
class PurchaseSummaryGrid : public QFrame {
    Q_OBJECT

public:
    PurchaseSummaryGrid(const Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);

    void render(const EditPurchaseState& state);
    QStringList cells() const;

private:
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QList<QLabel*> m_cells;
};

}  // namespace kavsar::purchases
