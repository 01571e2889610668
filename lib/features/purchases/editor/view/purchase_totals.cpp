#include "features/purchases/editor/view/purchase_totals.h"

#include "core/translation/tr.h"
#include "features/purchases/editor/bloc/edit_purchase_state.h"
#include "features/settings/scales/scale_product_sync.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "core/formats/number_format.h"
#include "kit/style/money_formatter.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::purchases {

namespace {

QString purchaseTotalsLine(const Tr& tr, const QString& key, const QString& value) {
    return tr.text(key) + QStringLiteral(": ") + value;
}

}  // namespace

double purchaseDisplayGoodsSum(const EditPurchaseState& state) {
    const double rate = displayRate(state.currency);
    double sum = 0.0;
    for (const PurchaseProductsDto& line : state.purchaseUploadModel.purchaseProductsDto) {
        // A line's so'm price is so'm whatever its currency switch says, so it is never
        // multiplied by the rate.
        const double unit =
            line.isBuyPriceDollar && line.buyPriceDollar > 0.0 ? line.buyPriceDollar * rate : line.buyPrice;
        sum += roundPurchaseMoney(unit * line.purchasedQuantity);
    }
    return roundPurchaseMoney(sum);
}

double purchaseDisplayPaidSum(const EditPurchaseState& state) {
    const double rate = displayRate(state.currency);
    double sum = 0.0;
    for (const PaymentPurchaseDto& payment : state.purchaseUploadModel.paymentPurchaseDtoList)
        sum += roundPurchaseMoney(payment.isDollar ? payment.paidSum * rate : payment.paidSum);
    return roundPurchaseMoney(sum);
}

QString purchaseSavedMessage(const settings::ScaleProductSyncResult& scales, const Tr& tr) {
    if (scales.total > 0 && scales.sent == scales.total)
        return tr.text(QStringLiteral("Xarid saqlandi va %1 ta tarozi yozuvi yangilandi.")).arg(scales.sent);
    if (scales.total > 0)
        return tr.text(QStringLiteral("Xarid saqlandi. %1/%2 ta tarozi yozuvi yangilandi."))
            .arg(scales.sent)
            .arg(scales.total);
    if (scales.cancelled)
        return QStringLiteral("Xarid saqlandi. Tarozi bilan sinxronlash keyinga qoldi.");
    return tr.text(QStringLiteral("Muvaffaqiyatli amalga oshdi"));
}

PurchaseTotalsBox::PurchaseTotalsBox(const Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QFrame(parent), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("purchaseTotals"));
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            auto* divider = horizontalRule(this);
            divider->setObjectName(QStringLiteral("purchaseTotalsDivider"));
            column->addWidget(divider);
        }
        auto* line = new QLabel(this);
        line->setTextFormat(Qt::PlainText);
        column->addWidget(line);
        m_lines.append(line);
    }
}

void PurchaseTotalsBox::render(const EditPurchaseState& state) {
    const double goods = purchaseDisplayGoodsSum(state);
    const double costs = roundPurchaseMoney(state.totalOutlaySum);
    const AppNumberFormatter& money = m_formats.formatter();
    const QString values[] = {
        QString::number(qint64(state.totalCount())),
        MoneyFormatterX::formatToSum(money, goods, m_tr),
        MoneyFormatterX::formatToSum(money, costs, m_tr),
        MoneyFormatterX::formatToSum(money, roundPurchaseMoney(goods + costs), m_tr),
        MoneyFormatterX::formatToDollar(money, roundPurchaseMoney(goods / displayRate(state.currency))),
    };
    const QString keys[] = {QStringLiteral("purchase_form.total_products"),
                            QStringLiteral("purchase_form.pure_product_sum"), QStringLiteral("purchase_form.expense"),
                            QStringLiteral("purchase_form.total_sum_plus_expense"),
                            QStringLiteral("purchase_form.total_amount_usd")};
    for (int i = 0; i < 5; ++i)
        m_lines[i]->setText(purchaseTotalsLine(m_tr, keys[i], values[i]));
}

QStringList PurchaseTotalsBox::lines() const {
    QStringList texts;
    for (const QLabel* line : m_lines)
        texts.append(line->text());
    return texts;
}

PurchaseSummaryGrid::PurchaseSummaryGrid(const Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QFrame(parent), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("purchaseSummary"));
    auto* grid = new QGridLayout(this);
    const char* const icons[] = {"shopping_cart", "payments", "hourglass_empty", "account_balance_wallet"};
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QWidget(this);
        auto* row = paddedRow(cell, 4);
        auto* icon = new QLabel(cell);
        AppStyle::setIcon(*icon, QString::fromLatin1(icons[i]), AppColors::primary, 18);
        row->addWidget(icon);
        auto* text = new QLabel(cell);
        text->setTextFormat(Qt::PlainText);
        // One line: a narrow cell cuts it rather than growing the bar.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(text, 1);
        grid->addWidget(cell, i / 2, i % 2);
        m_cells.append(text);
    }
}

void PurchaseSummaryGrid::render(const EditPurchaseState& state) {
    const double goods = purchaseDisplayGoodsSum(state);
    const double paid = purchaseDisplayPaidSum(state);
    const double rest = roundPurchaseMoney(goods - paid);
    const QString keys[] = {QStringLiteral("purchase_summary.total"), QStringLiteral("purchase_summary.paid"),
                            QStringLiteral("purchase_summary.remaining"), QStringLiteral("purchase_summary.debt")};
    const double values[] = {goods, paid, rest, rest};
    for (int i = 0; i < 4; ++i) {
        m_cells[i]->setText(purchaseTotalsLine(m_tr, keys[i], m_formats.formatter().format(values[i])));
    }
}

QStringList PurchaseSummaryGrid::cells() const {
    QStringList texts;
    for (const QLabel* cell : m_cells)
        texts.append(cell->text());
    return texts;
}

}  // namespace kavsar::purchases
