#include "features/counter/view/dialogs/many_payments_dialog.h"

#include "core/translation/tr.h"
#include "features/counter/widgets/counter_context.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace kavsar::counter {

namespace {

// Balances within a tiyin count as settled.
constexpr double kTolerance = 0.01;
// A payment method entry keeps its translation key, so a change of language renames it.
constexpr int kPaymentMethodKeyRole = Qt::UserRole + 1;

QString traderName(const UserModel& user) {
    return user.firstName + u' ' + user.lastName;
}

}  // namespace

// --- a row ----------------------------------------------------------------------------------

ManyPaymentRow::ManyPaymentRow(TradeWindowBloc& bloc, const NumberFormatStore& formats, Tr& tr, int index,
                               const QString& payMethodId, bool isDollar, bool saleIsDollar, QWidget* parent)
    : QWidget(parent),
      m_bloc(bloc),
      m_formats(formats),
      m_tr(tr),
      m_index(index),
      m_payMethodId(payMethodId),
      m_isDollar(isDollar),
      m_saleIsDollar(saleIsDollar) {
    setObjectName(QStringLiteral("paymentRow"));
    auto* grid = new QVBoxLayout(this);
    grid->setContentsMargins(0, 4, 0, 4);

    auto* first = new QHBoxLayout;
    auto* amountColumn = new QVBoxLayout;
    QLabel* amountCaption = plainLabel(QString(), this);
    bindText(*amountCaption, m_tr, QStringLiteral("payment_amount"));
    amountColumn->addWidget(amountCaption);
    m_amount = lineField(this, QStringLiteral("paymentAmount"), m_tr, QStringLiteral("summa"));
    m_amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), m_amount));
    amountColumn->addWidget(m_amount);
    m_amountError = plainLabel(QString(), this);
    m_amountError->setObjectName(QStringLiteral("paymentAmountError"));
    m_amountError->hide();
    amountColumn->addWidget(m_amountError);
    first->addLayout(amountColumn, 1);

    auto* currencyColumn = new QVBoxLayout;
    QLabel* currencyCaption = plainLabel(QString(), this);
    bindText(*currencyCaption, m_tr, QStringLiteral("currency_type"));
    currencyColumn->addWidget(currencyCaption);
    m_currency = new QPushButton(m_isDollar ? QStringLiteral("USD") : QStringLiteral("UZS"), this);
    m_currency->setObjectName(QStringLiteral("paymentCurrency"));
    m_currency->setCheckable(true);
    m_currency->setChecked(m_isDollar);
    currencyColumn->addWidget(m_currency);
    first->addLayout(currencyColumn);
    grid->addLayout(first);

    auto* second = new QHBoxLayout;
    auto* methodColumn = new QVBoxLayout;
    QLabel* methodCaption = plainLabel(QString(), this);
    bindText(*methodCaption, m_tr, QStringLiteral("payment_type"));
    methodColumn->addWidget(methodCaption);
    m_methods = new QComboBox(this);
    m_methods->setObjectName(QStringLiteral("paymentMethod"));
    followLanguage(*m_methods, m_tr, [this] {
        m_methods->setPlaceholderText(m_tr.text(QStringLiteral("payment_type_hint")));
        for (int entry = 0; entry < m_methods->count(); ++entry)
            m_methods->setItemText(entry, m_tr.text(m_methods->itemData(entry, kPaymentMethodKeyRole).toString()));
    });
    methodColumn->addWidget(m_methods);
    second->addLayout(methodColumn, 1);
    auto* remove = new QPushButton(QStringLiteral("×"), this);
    remove->setObjectName(QStringLiteral("paymentRemove"));
    second->addWidget(remove, 0, Qt::AlignBottom);
    grid->addLayout(second);

    connect(m_amount, &QLineEdit::textEdited, this, &ManyPaymentRow::onAmountEdited);
    connect(m_currency, &QPushButton::toggled, this, &ManyPaymentRow::onCurrencySwitched);
    connect(m_methods, &QComboBox::activated, this, [this](int entry) {
        const QString id = m_methods->itemData(entry).toString();
        if (!id.isEmpty())
            m_bloc.add(PaymentChangedInDifferent{id, m_index});
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        m_removed = true;
        m_bloc.add(RemoveDifferentPayMethod{m_index});
    });
}

double ManyPaymentRow::rate() const {
    return m_bloc.state().exchangeRate;
}

// Amounts are written without grouping, with the chosen format's decimal separator, so
// that the box reads back what it shows.
QString ManyPaymentRow::decimalText(double value) const {
    QString text = QString::number(value, 'f', 2);
    const QString separator = m_formats.currentConfig().decimalSeparator;
    if (!separator.isEmpty())
        text.replace(u'.', separator);
    return text;
}

QString ManyPaymentRow::zeroText() const {
    const QString separator = m_formats.currentConfig().decimalSeparator;
    return QStringLiteral("0") + (separator.isEmpty() ? QStringLiteral(".") : separator) + QStringLiteral("0");
}

TypedAmount ManyPaymentRow::readAmount() const {
    return readTypedAmount(m_formats.currentConfig(), m_amount->text());
}

QString ManyPaymentRow::amountProblem() const {
    if (m_amount->text().trimmed().isEmpty())
        return QString();
    const TypedAmount typed = readAmount();
    if (typed.tooLarge)
        return tooLargeAmountText();
    return typed.value ? QString() : m_tr.text(QStringLiteral("Summa noto'g'ri kiritildi"));
}

void ManyPaymentRow::onAmountEdited(const QString& text) {
    // Text that holds no number, or more than a till takes, must not count as a payment.
    const QString problem = text.isEmpty() ? QString() : amountProblem();
    m_amountError->setText(problem);
    m_amountError->setVisible(!problem.isEmpty());
    if (text.isEmpty())
        return;
    if (!problem.isEmpty()) {
        // Typed key by key, the digits before the refused one were an amount: it goes too.
        m_bloc.add(PriceChangedInDifferent{0.0, m_index});
        return;
    }
    const std::optional<double> typed = readAmount().value;
    double amount = *typed;
    if (m_saleIsDollar && !m_isDollar)
        amount = rate() > 0 ? amount / rate() : 0.0;
    else if (!m_saleIsDollar && m_isDollar)
        amount = amount * rate();
    m_bloc.add(PriceChangedInDifferent{roundMoney(amount), m_index});
    const TradeWindowState& state = m_bloc.state();
    m_bloc.add(UpdateDebtOrChange{roundMoney(state.amountDue() - state.totalManyPaidSum())});
}

void ManyPaymentRow::onCurrencySwitched(bool isDollar) {
    m_isDollar = isDollar;
    m_currency->setText(isDollar ? QStringLiteral("USD") : QStringLiteral("UZS"));
    m_bloc.add(DollarToggledInDifferentPayment{m_index, isDollar});
    const double shown = readAmount().value.value_or(0.0);
    double converted = 0.0;
    if (isDollar)
        converted = rate() > 0 ? shown / rate() : 0.0;
    else
        converted = shown * rate();
    m_amount->setText(decimalText(converted));
    m_amountError->hide();
}

bool ManyPaymentRow::render(const TradeWindowState& state, bool mayFill) {
    {
        const QSignalBlocker quiet(m_methods);
        m_methods->clear();
        int current = -1;
        for (const PayMethodModel& method : state.payMethods) {
            const QString key = QStringLiteral("payment_method.") + method.type.toLower();
            m_methods->addItem(m_tr.text(key), method.id);
            m_methods->setItemData(m_methods->count() - 1, key, kPaymentMethodKeyRole);
            if (method.id == m_payMethodId && current < 0)
                current = m_methods->count() - 1;
        }
        m_methods->setCurrentIndex(current);
    }
    const QString text = m_amount->text();
    if (!mayFill || (!text.isEmpty() && text != zeroText()))
        return false;
    // What the other rows leave unpaid: the balance plus what this row already holds.
    const double own = m_index < state.manyPayments.size() ? state.manyPayments[m_index].paidSum : 0.0;
    const double unpaid = roundMoney(state.amountDue() - state.totalManyPaidSum() + own);
    if (unpaid > 0) {
        double shown = unpaid;
        if (m_saleIsDollar && !m_isDollar)
            shown = unpaid * rate();
        else if (!m_saleIsDollar && m_isDollar)
            shown = rate() > 0 ? unpaid / rate() : 0.0;
        m_amount->setText(decimalText(shown));
    } else {
        m_amount->setText(zeroText());
    }
    m_amountError->hide();
    const double take = unpaid > 0 ? unpaid : 0.0;
    if (take == own)
        return false;
    m_bloc.add(PriceChangedInDifferent{take, m_index});
    return true;
}

// --- the dialog -----------------------------------------------------------------------------

ManyPaymentsDialog::ManyPaymentsDialog(TradeWindowBloc& bloc, const NumberFormatStore& formats, Tr& tr, QString saleId,
                                       bool addOnly, QWidget* parent)
    : AppDialog(QString(), parent),
      m_bloc(bloc),
      m_formats(formats),
      m_tr(tr),
      m_saleId(std::move(saleId)),
      m_addOnly(addOnly),
      m_saleIsDollar(bloc.state().tradeUploadModel.dollarTrade) {
    setObjectName(QStringLiteral("manyPaymentsDialog"));
    followLanguage(*this, m_tr, [this] { setTitle(m_tr.text(QStringLiteral("To‘lovlarni taqsimlash"))); });
    setMaximumSize(680, 760);
    QVBoxLayout* column = content();

    m_banner = plainLabel(QString(), this);
    m_banner->setObjectName(QStringLiteral("paymentsBanner"));
    column->addWidget(m_banner);

    m_originalTotal = plainLabel(QString(), this);
    m_originalTotal->setObjectName(QStringLiteral("paymentsOriginalTotal"));
    QFont struck = m_originalTotal->font();
    struck.setStrikeOut(true);
    m_originalTotal->setFont(struck);
    column->addWidget(m_originalTotal);
    m_total = plainLabel(QString(), this);
    m_total->setObjectName(QStringLiteral("paymentsTotal"));
    column->addWidget(m_total);

    m_traderBox = new QWidget(this);
    auto* traderColumn = flushColumn(m_traderBox);
    QLabel* traderCaption = plainLabel(QString(), m_traderBox);
    bindText(*traderCaption, m_tr, QStringLiteral("Sotuvchi (Trader)"));
    traderColumn->addWidget(traderCaption);
    m_traders = new QComboBox(m_traderBox);
    m_traders->setObjectName(QStringLiteral("paymentsTrader"));
    followLanguage(*m_traders, m_tr,
                   [this] { m_traders->setPlaceholderText(m_tr.text(QStringLiteral("Sotuvchini tanlang"))); });
    traderColumn->addWidget(m_traders);
    column->addWidget(m_traderBox);
    connect(m_traders, &QComboBox::activated, this, [this](int entry) {
        const QList<UserModel>& traders = m_bloc.state().traders;
        if (entry >= 0 && entry < traders.size())
            m_bloc.add(TraderChanged{traders[entry]});
    });

    auto* rowsHost = new QWidget(this);
    m_rowsColumn = flushColumn(rowsHost);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(rowsHost);
    column->addWidget(scroll, 1);

    auto* add = new QPushButton(this);
    bindText(*add, m_tr, QStringLiteral("add"), QStringLiteral("+ "));
    add->setObjectName(QStringLiteral("paymentsAdd"));
    column->addWidget(add);
    connect(add, &QPushButton::clicked, this, [this] {
        const TradeWindowState& state = m_bloc.state();
        if (state.payMethods.isEmpty())
            return;
        m_bloc.add(AddDifferentPayment{state.payMethods.first().id, std::max(0.0, balance(state)), std::nullopt});
    });

    auto* ticks = new QHBoxLayout;
    m_changeGiven = new QCheckBox(this);
    bindText(*m_changeGiven, m_tr, QStringLiteral("was_change_given"));
    m_changeGiven->setObjectName(QStringLiteral("paymentsChangeGiven"));
    ticks->addWidget(m_changeGiven);
    m_printReceipt = new QCheckBox(this);
    bindText(*m_printReceipt, m_tr, QStringLiteral("Chekni chiqarish"));
    m_printReceipt->setObjectName(QStringLiteral("paymentsPrintReceipt"));
    ticks->addWidget(m_printReceipt);
    column->addLayout(ticks);
    connect(m_printReceipt, &QCheckBox::clicked, this,
            [this](bool checked) { m_bloc.add(TogglePrintReceipt{checked}); });

    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton(this);
    bindText(*exit, m_tr, QStringLiteral("exit"), QStringLiteral("× "));
    exit->setObjectName(QStringLiteral("paymentsExit"));
    m_sell = new QPushButton(this);
    bindText(*m_sell, m_tr, QStringLiteral("sell"), QStringLiteral("✓ "));
    m_sell->setObjectName(QStringLiteral("paymentsSell"));
    buttons->addWidget(exit);
    buttons->addWidget(m_sell);
    column->addLayout(buttons);
    connect(exit, &QPushButton::clicked, this, [this] {
        m_bloc.add(ManyPaymentsCanceled{});
        reject();
    });
    connect(m_sell, &QPushButton::clicked, this, &ManyPaymentsDialog::onSell);

    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ManyPaymentsDialog::render);

    const TradeWindowState& state = m_bloc.state();
    m_bloc.add(UpdateDebtOrChange{balance(state)});
    // The first row is paid in cash. A counter still loading when the dialog opens (a card
    // hands its order over right after the page opened) names its pay methods later: the row
    // comes with them.
    const auto addCashRow = [this](const TradeWindowState& shown) {
        if (shown.payMethods.isEmpty())
            return false;
        if (shown.manyPayments.isEmpty()) {
            PayMethodModel cash = shown.payMethods.first();
            for (const PayMethodModel& method : shown.payMethods) {
                if (method.type == QStringLiteral("Naqd")) {
                    cash = method;
                    break;
                }
            }
            m_bloc.add(AddDifferentPayment{cash.id, 0.0, m_saleIsDollar});
        }
        return true;
    };
    if (!addCashRow(state)) {
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting = connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this, addCashRow, waiting] {
            if (m_bloc.state().payMethods.isEmpty())
                return;
            disconnect(*waiting);
            addCashRow(m_bloc.state());
        });
    }
    connect(&m_tr, &Tr::languageChanged, this, &ManyPaymentsDialog::render);
}

double ManyPaymentsDialog::balance(const TradeWindowState& state) const {
    return roundMoney(state.amountDue() - state.totalManyPaidSum());
}

void ManyPaymentsDialog::syncRows(const TradeWindowState& state) {
    // A row is known by its pay method: rows behind a removed one move up with their
    // amounts, and a row whose method changed starts afresh.
    QList<ManyPaymentRow*> old = m_rows;
    QList<ManyPaymentRow*> kept;
    for (int i = 0; i < state.manyPayMethods.size(); ++i) {
        const QString& id = state.manyPayMethods[i].id;
        ManyPaymentRow* row = nullptr;
        for (ManyPaymentRow* candidate : old) {
            if (!candidate->isRemoved() && candidate->payMethodId() == id) {
                row = candidate;
                old.removeOne(candidate);
                break;
            }
        }
        if (!row) {
            const bool isDollar = i < state.manyPayments.size() && state.manyPayments[i].isDollar;
            row = new ManyPaymentRow(m_bloc, m_formats, m_tr, i, id, isDollar, m_saleIsDollar);
        }
        row->setIndex(i);
        kept.append(row);
    }
    // A row removed by its own button is still inside that button's click: it goes after.
    for (ManyPaymentRow* gone : old)
        retireWidget(gone);
    for (int i = 0; i < kept.size(); ++i)
        m_rowsColumn->insertWidget(i, kept[i]);
    m_rows = kept;
}

// The banner and the totals keep their own form, two decimals without grouping ("50000.00").
QString ManyPaymentsDialog::money(double amount) {
    return QString::number(amount, 'f', 2);
}

void ManyPaymentsDialog::render() {
    const TradeWindowState state = m_bloc.state();
    const double left = balance(state);
    QString balanceLook;
    if (left < -kTolerance) {
        m_banner->setText(m_tr.text(QStringLiteral("change_due")) + QStringLiteral(": ") + money(-left));
        balanceLook = QStringLiteral("change");
    } else if (left > kTolerance) {
        m_banner->setText(m_tr.text(QStringLiteral("customer_owes")) + QStringLiteral(": ") + money(left));
        balanceLook = QStringLiteral("owes");
    } else {
        m_banner->setText(m_tr.text(QStringLiteral("payment_balanced")));
        balanceLook = QStringLiteral("even");
    }
    if (m_banner->property("balance").toString() != balanceLook) {
        m_banner->setProperty("balance", balanceLook);
        repolish(*m_banner);
    }
    const bool discounted = state.tradeUploadModel.discountPercent > 0;
    m_originalTotal->setVisible(discounted);
    m_originalTotal->setText(m_tr.text(QStringLiteral("Asl summa: ")) + money(state.totalSum()));
    m_total->setText(m_tr.text(QStringLiteral("total2")) + QStringLiteral(": ") + money(state.amountDue()));

    m_traderBox->setVisible(!state.traders.isEmpty());
    {
        const QSignalBlocker quiet(m_traders);
        m_traders->clear();
        int current = -1;
        for (const UserModel& trader : state.traders) {
            m_traders->addItem(traderName(trader));
            if (state.selectedTrader && state.selectedTrader->id == trader.id && current < 0)
                current = m_traders->count() - 1;
        }
        m_traders->setCurrentIndex(current);
    }
    {
        const QSignalBlocker quiet(m_printReceipt);
        m_printReceipt->setChecked(state.printReceipt);
    }
    // One sale at a time: nothing more is sent while the controller is busy with one.
    m_sell->setEnabled(state.status != TradeStatus::loading);

    syncRows(state);
    // One row takes the unpaid rest per state; the others see the state that follows, so
    // two empty rows never both take the same rest.
    bool filled = false;
    for (ManyPaymentRow* row : m_rows)
        filled = row->render(state, !filled) || filled;
}

void ManyPaymentsDialog::onSell() {
    const TradeWindowState& state = m_bloc.state();
    if (state.status == TradeStatus::loading)
        return;
    for (ManyPaymentRow* row : m_rows) {
        if (const QString problem = row->amountProblem(); !problem.isEmpty()) {
            AppToast::errorToast(this, problem);
            return;
        }
    }
    const bool settled = state.isManyPaymentsValid() || balance(state) <= kTolerance;
    // A payment added to a stored sale leaves its debt where the sale already keeps it.
    const bool toStoredSale = m_addOnly && !m_saleId.trimmed().isEmpty();
    if (!settled && !state.customer && !toStoredSale) {
        AppToast::errorToast(this, m_tr.text(QStringLiteral("select_customer_warning")));
        return;
    }
    m_sell->setEnabled(false);
    m_bloc.add(ManyPaymentsSubmited{m_saleId, m_changeGiven->isChecked(), m_addOnly});
    accept();
}

}  // namespace kavsar::counter
