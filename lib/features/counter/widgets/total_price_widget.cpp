#include "features/counter/widgets/total_price_widget.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/repolish.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::counter {

namespace {

QString plainDecimal(double value) {
    if (std::floor(value) == value)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', 15);
}

}  // namespace

TotalPriceWidget::TotalPriceWidget(CounterContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("totalPriceWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);

    auto* first = new QHBoxLayout;
    m_count = plainLabel(QString(), this, QStringLiteral("totalCount"));
    m_beforeDiscount = plainLabel(QString(), this, QStringLiteral("totalBeforeDiscount"));
    QFont struck = m_beforeDiscount->font();
    struck.setStrikeOut(true);
    m_beforeDiscount->setFont(struck);
    first->addWidget(m_count);
    first->addStretch();
    first->addWidget(m_beforeDiscount);
    column->addLayout(first);

    m_discountRow = new QWidget(this);
    auto* second = flushRow(m_discountRow);
    m_discountLabel = plainLabel(QString(), m_discountRow, QStringLiteral("discountLabel"));
    m_discountAmount = plainLabel(QString(), m_discountRow, QStringLiteral("discountAmount"));
    second->addWidget(m_discountLabel);
    second->addStretch();
    second->addWidget(m_discountAmount);
    column->addWidget(m_discountRow);

    auto* third = new QHBoxLayout;
    m_priceTypeTag = plainLabel(QString(), this, QStringLiteral("priceTypeTag"));
    auto* payColumn = new QVBoxLayout;
    m_payableCaption = plainLabel(QString(), this, QStringLiteral("payableCaption"));
    m_payable = plainLabel(QString(), this, QStringLiteral("payableAmount"));
    m_payableCaption->setAlignment(Qt::AlignRight);
    m_payable->setAlignment(Qt::AlignRight);
    payColumn->addWidget(m_payableCaption);
    payColumn->addWidget(m_payable);
    third->addWidget(m_priceTypeTag, 0, Qt::AlignBottom);
    third->addStretch();
    third->addLayout(payColumn);
    column->addLayout(third);

    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &TotalPriceWidget::render);
    connect(&m_context.tr, &Tr::languageChanged, this, &TotalPriceWidget::render);
    connect(&m_context.formats, &NumberFormatStore::changed, this, &TotalPriceWidget::render);
    // Made over a cart there already is, it shows it before the cart next changes.
    render();
}

QString TotalPriceWidget::amountText(const AppNumberFormatter& formatter, double amount, bool dollarSale) {
    // The sum to pay keeps its tiyins where the format has decimals: it is the very amount a
    // payment takes.
    return dollarSale ? QStringLiteral("$") + formatCounterMoney(formatter, amount, true) : formatter.format(amount);
}

void TotalPriceWidget::render() {
    const TradeWindowState& state = m_context.bloc.state();
    const AppNumberFormatter& formatter = m_context.formats.formatter();
    const bool dollarSale = state.tradeUploadModel.dollarTrade;
    const double percent = state.tradeUploadModel.discountPercent;
    const double beforeDiscount = state.totalSum();
    const double payable = state.amountDue();
    const double discount = roundMoney(beforeDiscount - payable);

    m_count->setText(m_context.tr.text(QStringLiteral("product_count")) + QStringLiteral(": ") +
                     plainDecimal(state.getTotalCount()));
    const bool discounted = percent > 0;
    m_beforeDiscount->setVisible(discounted);
    m_beforeDiscount->setText(amountText(formatter, beforeDiscount, dollarSale));
    m_discountRow->setVisible(discounted);
    m_discountLabel->setText(
        m_context.tr.text(QStringLiteral("Chegirma (%1%):")).arg(QString::number(percent, 'f', 1)));
    m_discountAmount->setText(QStringLiteral("- ") + amountText(formatter, discount, dollarSale));

    const bool wholesale = state.priceType == PriceType::wholesale;
    m_priceTypeTag->setText(m_context.tr.text(wholesale ? QStringLiteral("OPTOM") : QStringLiteral("DONA")));
    if (m_priceTypeTag->property("wholesale") != wholesale) {
        m_priceTypeTag->setProperty("wholesale", wholesale);
        repolish(*m_priceTypeTag);
    }
    m_payableCaption->setText(m_context.tr.text(QStringLiteral("To'lanadigan summa:")).toUpper());
    m_payable->setText(amountText(formatter, payable, dollarSale));
}

}  // namespace kavsar::counter
