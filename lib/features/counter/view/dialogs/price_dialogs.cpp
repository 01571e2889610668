#include "features/counter/view/dialogs/price_dialogs.h"

#include "core/translation/tr.h"
#include "features/counter/widgets/counter_context.h"
#include "kit/style/number_reader.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavsar::counter {

QString plainDecimal(double value) {
    return QString::fromStdString(toolkit::json::toText(boost::json::value(value)));
}

// --- line price -----------------------------------------------------------------------------

ChangePriceDialog::ChangePriceDialog(TradeWindowBloc& bloc, const NumberFormatStore& formats, Tr& tr, int lineIndex,
                                     QWidget* parent)
    : AppDialog(QString(), parent), m_bloc(bloc), m_formats(formats), m_tr(tr), m_lineIndex(lineIndex) {
    setObjectName(QStringLiteral("changePriceDialog"));
    setMaximumSize(368, 756);
    const TradeWindowState& state = m_bloc.state();
    if (lineIndex >= 0 && lineIndex < state.selectedProducts.size())
        m_line = state.selectedProducts[lineIndex];
    m_dollar = state.tradeUploadModel.dollarTrade;
    const AppNumberFormatter& formatter = m_formats.formatter();
    const QString currency = m_dollar ? QStringLiteral("USD") : QStringLiteral("UZS");

    QVBoxLayout* column = content();
    followLanguage(*this, m_tr, [this] { setTitle(m_tr.text(QStringLiteral("Mahsulot narxini o'zgartirish"))); });

    column->addWidget(
        plainLabel(m_tr.text(QStringLiteral("price_dialog.price")).arg(currency), this, LabelWrap::Words));
    auto* priceRow = new QHBoxLayout;
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("priceBox"));
    m_price->setPlaceholderText(m_tr.text(QStringLiteral("price_dialog.example"))
                                    .arg(formatCounterMoney(formatter, m_dollar ? 12.5 : 1200000, m_dollar)));
    priceRow->addWidget(m_price, 1);
    if (m_dollar)
        priceRow->addWidget(plainLabel(QStringLiteral("$"), this, LabelWrap::Words));
    column->addLayout(priceRow);
    if (m_dollar && m_line.buyPriceDollar == 0) {
        auto* warning = plainLabel(m_tr.text(QStringLiteral("price_dialog.no_usd_cost")), this, LabelWrap::Words);
        warning->setObjectName(QStringLiteral("priceWarning"));
        column->addWidget(warning);
    }
    m_errorLabel = plainLabel(QString(), this, LabelWrap::Words);
    m_errorLabel->setObjectName(QStringLiteral("priceError"));
    column->addWidget(m_errorLabel);
    m_inputError = plainLabel(QString(), this, LabelWrap::Words);
    m_inputError->setObjectName(QStringLiteral("priceInputError"));
    column->addWidget(m_inputError);

    column->addWidget(
        plainLabel(m_tr.text(QStringLiteral("price_dialog.sum_quantity")).arg(currency), this, LabelWrap::Words));
    auto* sumRow = new QHBoxLayout;
    m_sum = new QLineEdit(this);
    m_sum->setObjectName(QStringLiteral("sumBox"));
    m_sum->setPlaceholderText(m_tr.text(QStringLiteral("price_dialog.example")).arg(5000));
    sumRow->addWidget(m_sum, 1);
    if (m_dollar)
        sumRow->addWidget(plainLabel(QStringLiteral("$"), this, LabelWrap::Words));
    column->addLayout(sumRow);
    m_quantityLabel = plainLabel(QString(), this, LabelWrap::Words);
    m_quantityLabel->setObjectName(QStringLiteral("calculatedQuantity"));
    column->addWidget(m_quantityLabel);

    auto* buttons = new QHBoxLayout;
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("priceConfirm"));
    bindText(*m_confirm, m_tr, QStringLiteral("O'zgartirish"));
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("priceCancel"));
    bindText(*cancel, m_tr, QStringLiteral("Bekor qilish"));
    buttons->addWidget(m_confirm);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    const LocalizedNumberInputFormatter grouping =
        LocalizedNumberInputFormatter::forConfig(m_formats.currentConfig(), m_dollar ? 2 : 0);
    grouping.attachTo(m_price);
    grouping.attachTo(m_sum);
    m_price->setText(formatCounterMoney(formatter, lineUnitPrice(m_line, m_dollar), m_dollar));
    m_price->setCursorPosition(int(m_price->text().size()));

    connect(m_price, &QLineEdit::textChanged, this, &ChangePriceDialog::onPriceChanged);
    connect(m_sum, &QLineEdit::textChanged, this, &ChangePriceDialog::onSumChanged);
    connect(m_confirm, &QPushButton::clicked, this, &ChangePriceDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showState();
}

std::optional<double> ChangePriceDialog::read(const QLineEdit* box) const {
    return readTypedNumber(m_formats.currentConfig(), box->text());
}

void ChangePriceDialog::recalculate() {
    const std::optional<double> sum = read(m_sum);
    const std::optional<double> price = read(m_price);
    m_quantity = sum && price && *price > 0 ? *sum / *price : -1.0;
}

void ChangePriceDialog::onSumChanged() {
    recalculate();
    showState();
}

void ChangePriceDialog::onPriceChanged() {
    recalculate();
    m_inputError->clear();
    checkPrice();
    showState();
}

void ChangePriceDialog::checkPrice() {
    const std::optional<double> entered = read(m_price);
    if (!entered)
        return;
    m_error.clear();
    const TradeWindowState& state = m_bloc.state();
    double catalogue = lineUnitPrice(m_line, m_dollar);
    double purchase = m_dollar ? m_line.buyPriceDollar : m_line.buyPrice;
    for (const ProductForTradeModel& product : state.products) {
        if (product.productId == m_line.productId) {
            catalogue = m_dollar ? product.salePriceDollar : product.salePrice;
            purchase = m_dollar ? product.buyPriceDollar : product.buyPrice;
            break;
        }
    }
    const std::optional<TradeSettingModel>& setting =
        state.branch ? state.branch->tradeSetting : std::optional<TradeSettingModel>();
    if (setting && !setting->activeDiscount && *entered < catalogue) {
        m_error = m_tr.text(QStringLiteral("price_dialog.no_discount")).arg(plainDecimal(catalogue));
    } else if (setting && setting->activeDiscount && setting->maxDiscountPercent > 0) {
        const double lowest = catalogue * (1 - setting->maxDiscountPercent / 100.0);
        if (*entered < lowest - 0.01)
            m_error = m_tr.text(QStringLiteral("price_dialog.max_discount"))
                          .arg(plainDecimal(setting->maxDiscountPercent), plainDecimal(lowest));
    }
    if (m_error.isEmpty() && state.businessModel.cheapSellingPrice && *entered < purchase)
        m_error = m_tr.text(QStringLiteral("price_dialog.below_cost"));
}

void ChangePriceDialog::showState() {
    m_errorLabel->setText(m_error);
    m_errorLabel->setVisible(!m_error.isEmpty());
    m_inputError->setVisible(!m_inputError->text().isEmpty());
    m_confirm->setEnabled(m_error.isEmpty());
    const bool shown = m_quantity > 0 && !m_sum->text().isEmpty();
    m_quantityLabel->setVisible(shown);
    if (shown)
        m_quantityLabel->setText(
            m_tr.text(QStringLiteral("price_dialog.quantity"))
                .arg(formatQuantity(m_formats.formatter(), m_quantity) + u' ' + m_line.selectMeasurement));
}

void ChangePriceDialog::confirm() {
    if (!m_error.isEmpty())
        return;
    const std::optional<double> price = read(m_price);
    // A price that is not a number, or nothing at all, would silently give the goods away.
    if (!price || *price <= 0) {
        m_inputError->setText(m_tr.text(QStringLiteral("price_dialog.wrong_price")));
        showState();
        return;
    }
    if (m_lineIndex < 0 || m_lineIndex >= m_bloc.state().selectedProducts.size()) {
        reject();
        return;
    }
    m_bloc.add(ChangeProductPrice{*price, m_lineIndex, m_dollar});
    const std::optional<double> sum = read(m_sum);
    if (sum && *sum > 0 && m_quantity > 0)
        m_bloc.add(UpdateCount{m_lineIndex, m_quantity});
    accept();
}

// --- sale discount --------------------------------------------------------------------------

DiscountDialog::DiscountDialog(double totalSum, double discountPercent, double limitPercent, Tr& tr, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_totalSum(totalSum), m_limitPercent(limitPercent) {
    setObjectName(QStringLiteral("discountDialog"));
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("Chegirma qo'shish"))); });
    QVBoxLayout* column = content();

    auto* modes = new QHBoxLayout;
    m_percentButton = new QPushButton(this);
    bindText(*m_percentButton, tr, QStringLiteral("price_dialog.percent_mode"));
    m_percentButton->setObjectName(QStringLiteral("discountPercentMode"));
    m_sumButton = new QPushButton(this);
    bindText(*m_sumButton, tr, QStringLiteral("price_dialog.sum_mode"));
    m_sumButton->setObjectName(QStringLiteral("discountSumMode"));
    modes->addWidget(m_percentButton);
    modes->addWidget(m_sumButton);
    column->addLayout(modes);

    m_label = plainLabel(QString(), this, LabelWrap::Words);
    column->addWidget(m_label);
    auto* valueRow = new QHBoxLayout;
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("discountValue"));
    m_value->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d{0,2}")), m_value));
    valueRow->addWidget(m_value, 1);
    m_suffix = plainLabel(QString(), this, LabelWrap::Words);
    valueRow->addWidget(m_suffix);
    column->addLayout(valueRow);
    m_totalLine = plainLabel(m_tr.text(QStringLiteral("price_dialog.total")).arg(plainDecimal(m_totalSum)), this,
                             LabelWrap::Words);
    m_totalLine->setObjectName(QStringLiteral("discountTotal"));
    column->addWidget(m_totalLine);
    m_inputError = plainLabel(QString(), this, LabelWrap::Words);
    m_inputError->setObjectName(QStringLiteral("discountError"));
    m_inputError->hide();
    column->addWidget(m_inputError);

    QPushButton* confirm =
        addCancelPrimaryRow(column, this, tr, {QStringLiteral("discountCancel"), QStringLiteral("Bekor qilish")},
                            {QStringLiteral("discountConfirm"), QStringLiteral("Tasdiqlash")});

    // Enter confirms: a mode button, which empties the box, must not be the one it presses.
    m_percentButton->setAutoDefault(false);
    m_sumButton->setAutoDefault(false);
    confirm->setDefault(true);
    connect(m_percentButton, &QPushButton::clicked, this, [this] { setPercentMode(true); });
    connect(m_sumButton, &QPushButton::clicked, this, [this] { setPercentMode(false); });
    connect(confirm, &QPushButton::clicked, this, &DiscountDialog::confirm);
    setPercentMode(true);
    if (discountPercent > 0)
        m_value->setText(QString::number(discountPercent, 'f', 2));
}

void DiscountDialog::setPercentMode(bool percent) {
    m_percent = percent;
    m_value->clear();
    m_inputError->hide();
    m_percentButton->setProperty("chosen", percent);
    m_sumButton->setProperty("chosen", !percent);
    repolish(*m_percentButton);
    repolish(*m_sumButton);
    m_label->setText(percent ? m_tr.text(QStringLiteral("price_dialog.percent_label"))
                             : m_tr.text(QStringLiteral("price_dialog.sum_label")));
    m_value->setPlaceholderText(percent
                                    ? m_tr.text(QStringLiteral("price_dialog.percent_example"))
                                    : m_tr.text(QStringLiteral("price_dialog.largest")).arg(plainDecimal(m_totalSum)));
    m_suffix->setText(percent ? QStringLiteral("%") : m_tr.text(QStringLiteral("price_dialog.som")));
    m_totalLine->setVisible(!percent);
}

void DiscountDialog::confirm() {
    const std::optional<double> value = parseNumber(m_value->text());
    // An empty box is no discount value: it must not quietly become 0.
    if (!value) {
        m_inputError->setText(m_tr.text(QStringLiteral("price_dialog.no_value")));
        m_inputError->show();
        return;
    }
    // A typo must not give the goods away: what the label promises and the branch allows
    // is all the dialog takes.
    if (const QString why = refusal(*value); !why.isEmpty()) {
        m_inputError->setText(why);
        m_inputError->show();
        return;
    }
    m_result = DiscountResult{*value, m_percent};
    accept();
}

QString DiscountDialog::refusal(double value) const {
    if (m_limitPercent <= 0)
        return m_tr.text(QStringLiteral("price_dialog.branch_no_discount"));
    const QString branchLimit =
        m_tr.text(QStringLiteral("price_dialog.branch_limit")).arg(plainDecimal(m_limitPercent));
    if (m_percent) {
        if (value <= 100 && value <= m_limitPercent)
            return QString();
        return m_limitPercent < 100 ? branchLimit : m_tr.text(QStringLiteral("price_dialog.percent_range"));
    }
    const double largest = roundMoney(m_totalSum * m_limitPercent / 100.0);
    if (value <= largest)
        return QString();
    if (m_limitPercent < 100)
        return m_tr.text(QStringLiteral("price_dialog.branch_limit_sum"))
            .arg(plainDecimal(m_limitPercent), plainDecimal(largest));
    return m_tr.text(QStringLiteral("price_dialog.over_total"));
}

}  // namespace kavsar::counter
