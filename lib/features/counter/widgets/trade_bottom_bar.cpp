#include "features/counter/widgets/trade_bottom_bar.h"

#include "kit/style/app_toast.h"
#include "kit/widgets/app_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kavsar::counter {

namespace {

// The tones the bar's buttons take from the sheet.
const QString kAmber = QStringLiteral("amber");
const QString kOrange = QStringLiteral("orange");
const QString kBlue = QStringLiteral("blue");
const QString kGreen = QStringLiteral("green");
const QString kRed = QStringLiteral("red");

bool settingOn(const TradeWindowState& state, bool TradeSettingModel::*flag) {
    if (!state.branch || !state.branch->tradeSetting)
        return true;
    return (*state.branch->tradeSetting).*flag;
}

}  // namespace

TradeBottomBar::TradeBottomBar(CounterContext& context, const settings::SettingsCubit& settings, Options options,
                               QWidget* parent)
    : QWidget(parent), m_context(context), m_settings(settings), m_options(std::move(options)) {
    setObjectName(QStringLiteral("tradeBottomBar"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(5, 5, 5, 5);
    m_row->setSpacing(5);
    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &TradeBottomBar::render);
    connect(&m_settings, &settings::SettingsCubit::stateChanged, this, &TradeBottomBar::render);
    connect(&m_context.tr, &Tr::languageChanged, this, &TradeBottomBar::render);
    render();
}

QList<PayMethodModel> TradeBottomBar::quickPayMethods(const QList<PayMethodModel>& payMethods) {
    static const QStringList quick{QStringLiteral("naqd"), QStringLiteral("plastikkarta"), QStringLiteral("bankorqali"),
                                   QStringLiteral("plastik"), QStringLiteral("bank")};
    QList<PayMethodModel> found;
    for (const PayMethodModel& method : payMethods) {
        if (quick.contains(method.type.toLower()))
            found.append(method);
    }
    return found;
}

QString TradeBottomBar::text(const char* key) const {
    return m_context.tr.text(QString::fromUtf8(key));
}

QString TradeBottomBar::saleIdForPayments() const {
    const auto& tradeId = m_context.bloc.state().tradeId;
    if (tradeId && !tradeId->isEmpty())
        return *tradeId;
    return m_options.saleId;
}

QList<TradeBottomBar::Button> TradeBottomBar::buttons() {
    if (m_options.orderMode)
        return orderModeButtons();
    const auto& tradeId = m_context.bloc.state().tradeId;
    if (tradeId && !tradeId->isEmpty())
        return editButtons();
    return newSaleButtons();
}

QList<TradeBottomBar::Button> TradeBottomBar::orderModeButtons() {
    const TradeWindowState& state = m_context.bloc.state();
    QList<Button> row{{QStringLiteral("orderButton"), text("buyurtma_olish"), kAmber, state.isValid(), false,
                       [this] { createOrderFromPage(); }}};
    if (m_options.onOpenOrders)
        row.append({QStringLiteral("ordersButton"), text("orders"), kBlue, true, false, m_options.onOpenOrders});
    return row;
}

QList<TradeBottomBar::Button> TradeBottomBar::editButtons() {
    const TradeWindowState& state = m_context.bloc.state();
    return {
        {QStringLiteral("variousPaymentButton"), text("various_payment"), kBlue, state.isValid(), false,
         [this] { openManyPayments(false); }},
        {QStringLiteral("saveButton"), text("save"), kGreen, state.isValid(), false,
         [this] {
             if (m_context.bloc.state().manyPayments.isEmpty()) {
                 openManyPayments(false);
                 return;
             }
             m_context.bloc.add(ManyPaymentsSubmited{saleIdForPayments(), false, false});
         }},
    };
}

QList<TradeBottomBar::Button> TradeBottomBar::newSaleButtons() {
    const TradeWindowState& state = m_context.bloc.state();
    const bool hideSell = m_settings.state().hideSell;
    const bool hidden = state.backing.value_or(false);
    QList<Button> row;
    if (settingOn(state, &TradeSettingModel::showOrder))
        row.append({QStringLiteral("orderButton"), text("buyurtma_olish"), kAmber, state.isValid(), hidden,
                    [this] { takeOrder(); }});
    if (!hideSell && settingOn(state, &TradeSettingModel::showHold))
        row.append({QStringLiteral("holdButton"), text("ushlab_turish"), kOrange, !state.selectedProducts.isEmpty(),
                    hidden, [this] {
                        m_context.bloc.add(HoldCurrentTrade{});
                        AppToast::successToast(this, m_context.tr.text(QStringLiteral("counter_line.held")));
                    }});
    if (!hideSell && settingOn(state, &TradeSettingModel::showMixedPayment))
        row.append({QStringLiteral("variousPaymentButton"), text("various_payment"), kBlue, state.isValid(), hidden,
                    [this] { openManyPayments(true); }});
    if (!hideSell) {
        const double percent = state.tradeUploadModel.discountPercent;
        const QString label =
            percent > 0 ? m_context.tr.text(QStringLiteral("Chegirma: %1%")).arg(QString::number(percent, 'f', 1))
                        : text("chegirma_qoshish");
        row.append({QStringLiteral("discountButton"), label, kGreen, true, hidden, [this] { applyDiscount(); }});
    }
    if (!hideSell && settingOn(state, &TradeSettingModel::showFastPayment)) {
        for (const PayMethodModel& method : quickPayMethods(state.payMethods)) {
            row.append({QStringLiteral("quickPay_") + method.id,
                        m_context.tr.text(QStringLiteral("payment_method.") + method.type.toLower()), kGreen,
                        state.isValid(), hidden, [this, method] { quickPay(method); }});
        }
    }
    row.append({QStringLiteral("clearButton"), text("clear"), kRed, true, hidden, [this] { askToClearCart(); }});
    return row;
}

void TradeBottomBar::render() {
    const QList<Button> next = buttons();
    // Actions read the state when they run, so buttons that look the same are kept.
    if (next == m_shown)
        return;
    for (QWidget* widget : m_widgets) {
        widget->hide();
        widget->deleteLater();
    }
    m_widgets.clear();
    for (const Button& button : next) {
        auto* push = new QPushButton(button.label, this);
        push->setObjectName(button.name);
        push->setMinimumHeight(55);
        push->setMaximumHeight(55);
        push->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        push->setEnabled(button.enabled);
        push->setProperty("tone", button.tone);
        connect(push, &QPushButton::clicked, this, button.action);
        QSizePolicy policy = push->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        push->setSizePolicy(policy);
        push->setVisible(!button.hidden);
        m_row->addWidget(push);
        m_widgets.append(push);
    }
    m_shown = next;
}

void TradeBottomBar::quickPay(const PayMethodModel& method) {
    const TradeWindowState& state = m_context.bloc.state();
    const bool dollarSale = state.tradeUploadModel.dollarTrade;
    const double amountDue = state.amountDue();
    m_context.bloc.add(ManyPaymentsCanceled{});
    m_context.bloc.add(AddDifferentPayment{method.id, amountDue, dollarSale});
    m_context.bloc.add(ManyPaymentsSubmited{m_options.saleId, false, false});
}

QCoro::Task<void> TradeBottomBar::applyDiscount() {
    const QPointer<TradeBottomBar> self(this);
    const TradeWindowState& state = m_context.bloc.state();
    if (state.totalSum() <= 0) {
        AppToast::errorToast(this, m_context.tr.text(QStringLiteral("Avval mahsulot qo'shing")));
        co_return;
    }
    auto opened = m_context.dialogs.showDiscountDialog(this, state.totalSum(), state.tradeUploadModel.discountPercent,
                                                       saleDiscountLimit(state.branch));
    const std::optional<DiscountResult> result = co_await opened;
    if (!self || !result)
        co_return;
    m_context.bloc.add(ApplyDiscount{result->value, result->isPercent});
}

void TradeBottomBar::askToClearCart() {
    // An empty cart has nothing to lose.
    if (m_context.bloc.state().selectedProducts.isEmpty()) {
        m_context.bloc.add(ClearTrade{});
        return;
    }
    const QPointer<TradeBottomBar> self(this);
    const AppDialog::Confirmation question{
        text("clear"), m_context.tr.text(QStringLiteral("Savatdagi barcha mahsulotlar o‘chirilsinmi?")), text("clear"),
        m_context.tr.text(QStringLiteral("Bekor qilish")), true};
    AppDialog::confirm(this, question, [self] {
        if (self)
            self->m_context.bloc.add(ClearTrade{});
    });
}

QCoro::Task<void> TradeBottomBar::takeOrder() {
    const QPointer<TradeBottomBar> self(this);
    auto opened = m_context.dialogs.showAddWaitingDialog(this, m_context.bloc, m_context.client);
    const bool stored = co_await opened;
    if (!self || !stored)
        co_return;
    AppToast::successToast(this, m_context.tr.text(QStringLiteral("Buyurtma muvaffaqiyatli olindi!")));
    m_context.bloc.add(ClearTrade{});
}

QCoro::Task<void> TradeBottomBar::createOrderFromPage() {
    const QPointer<TradeBottomBar> self(this);
    const TradeWindowState& state = m_context.bloc.state();
    if (state.totalSum() <= 0 || state.selectedProducts.isEmpty())
        co_return;
    auto opened = m_context.dialogs.showAddWaitingDialog(this, m_context.bloc, m_context.client);
    const bool stored = co_await opened;
    if (!self || !stored)
        co_return;
    AppToast::successToast(this, m_context.tr.text(QStringLiteral("Buyurtma muvaffaqiyatli olindi!")));
    if (m_options.onOrderTaken) {
        m_options.onOrderTaken();
        co_return;
    }
    if (m_options.closePage)
        QTimer::singleShot(0, this, m_options.closePage);
}

QCoro::Task<void> TradeBottomBar::openManyPayments(bool cancelRowsFirst) {
    if (cancelRowsFirst)
        m_context.bloc.add(ManyPaymentsCanceled{});
    const QString saleId = cancelRowsFirst ? m_options.saleId : saleIdForPayments();
    auto opened = m_context.dialogs.showManyPaymentsDialog(this, m_context.bloc, saleId, false);
    co_await opened;
}

}  // namespace kavsar::counter
